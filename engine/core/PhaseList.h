#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class Component;

/// The components enrolled in one per-frame phase, in (order, start) order.
/// Changes while the list runs are safe: additions wait in a pending list and
/// removals are skipped by ticket, then compacted after the run.
class PhaseList {
public:
    explicit PhaseList(int index) : mIndex(index) {}

    void Add(Component& c, int order);
    void Remove(Component& c);

    template <class F> void Run(F&& call) {
        ++mDepth;
        const size_t count = mEntries.size();
        for (size_t i = 0; i < count; ++i) {
            const Entry& e = mEntries[i];
            if (!IsValid(e)) continue;
            call(*e.component);
        }
        --mDepth;
        if (mDepth == 0) Settle();
    }

    /// Drops stale entries and merges pending ones. Must run before the memory
    /// of any removed component is freed.
    void Settle();
    size_t size() const { return mEntries.size() + mPending.size(); }

private:
    struct Entry {
        Component* component;
        uint32_t ticket;
        int order;
    };
    bool IsValid(const Entry& e) const;
    void Insert(const Entry& e);

    int mIndex;
    int mDepth = 0;
    size_t mStale = 0;
    std::vector<Entry> mEntries;
    std::vector<Entry> mPending;
    static inline uint32_t sNextTicket = 1;
};
