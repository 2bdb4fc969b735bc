/*
 * Keeps the entries of one phase sorted by order and matches them to components by ticket. Adding
 * issues a ticket that is stored in both entry and component, and removing clears the component's
 * copy, so the old entry stops matching until Settle erases it.
 */
#include "engine/core/PhaseList.h"

#include <algorithm>

#include "engine/core/Component.h"

void PhaseList::Add(Component& c, int order) {
    uint32_t ticket = sNextTicket++;
    if (ticket == 0) ticket = sNextTicket++;  // 0 means "not enrolled"
    c.mTickets[mIndex] = ticket;
    const Entry e{&c, ticket, order};
    // Inserting during a run could move the entry being visited.
    if (mDepth > 0)
        mPending.push_back(e);
    else
        Insert(e);
}

void PhaseList::Remove(Component& c) {
    if (c.mTickets[mIndex] == 0) return;
    c.mTickets[mIndex] = 0;
    ++mStale;
}

bool PhaseList::IsValid(const Entry& e) const {
    return e.component->mTickets[mIndex] == e.ticket;
}

void PhaseList::Insert(const Entry& e) {
    // Equal orders keep arrival order, so most inserts land at the end.
    auto at = std::upper_bound(mEntries.begin(), mEntries.end(), e.order,
                               [](int order, const Entry& x) { return order < x.order; });
    mEntries.insert(at, e);
}

void PhaseList::Settle() {
    if (mStale > 0) {
        std::erase_if(mEntries, [this](const Entry& e) { return !IsValid(e); });
        mStale = 0;
    }
    if (!mPending.empty()) {
        std::vector<Entry> pending;
        pending.swap(mPending);
        // A component added and removed within the same run is dropped here.
        for (const Entry& e : pending)
            if (IsValid(e)) Insert(e);
    }
}
