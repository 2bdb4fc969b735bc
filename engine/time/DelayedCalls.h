#pragma once
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

class Component;

/// Calls scheduled by name on a component, due on scaled time. Earlier due
/// times run first; equal ones in the order they were scheduled.
class DelayedCalls {
public:
    /// intervalSeconds <= 0 is a one-shot call.
    void Schedule(Component& owner, std::string name, double dueTime, double intervalSeconds,
                  std::function<void()> call);
    void Cancel(Component& owner, std::string_view name);
    void CancelAll(Component& owner);
    bool IsScheduled(const Component& owner, std::string_view name) const;
    size_t count() const { return mLive; }

    /// Runs the calls due at `now` (scaled seconds).
    void RunDue(double now);
    void Clear();

private:
    struct Call {
        uint64_t seq = 0;  // 0 = free slot
        double interval = 0;
        Ref<Component> owner;
        int ownerId = 0;
        std::string name;
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct Due {
        double time;
        uint64_t seq;
        uint32_t slot;
        bool operator>(const Due& o) const { return time != o.time ? time > o.time : seq > o.seq; }
    };

    void Free(uint32_t slot);
    void AdjustOwnerCount(Call& call, int delta);

    std::vector<Call> mCalls;
    std::vector<uint32_t> mFree;
    std::priority_queue<Due, std::vector<Due>, std::greater<Due>> mQueue;
    uint64_t mNextSeq = 1;
    size_t mLive = 0;
};
