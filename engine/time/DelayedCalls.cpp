/*
 * Keeps calls in reusable slots, with a heap of due entries that refer to them by slot and
 * sequence number. Schedule fills a slot and pushes an entry, Cancel only marks the slot, and
 * RunDue pops entries and runs their calls. The owner's mScheduledCount and mLive follow the
 * uncancelled calls, and the cancelled flag keeps a call from being subtracted twice.
 */
#include "engine/time/DelayedCalls.h"

#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/World.h"

void DelayedCalls::Schedule(Component& owner, std::string name, double dueTime, double intervalSeconds,
                            std::function<void()> call) {
    if (!call) return;
    uint32_t slot;
    if (!mFree.empty()) {
        slot = mFree.back();
        mFree.pop_back();
    } else {
        slot = uint32_t(mCalls.size());
        mCalls.emplace_back();
    }
    Call& c = mCalls[slot];
    c.seq = mNextSeq++;
    c.interval = intervalSeconds;
    c.owner = Ref<Component>(&owner);
    c.ownerId = owner.instanceId();
    c.name = std::move(name);
    c.fn = std::move(call);
    c.cancelled = false;
    ++owner.mScheduledCount;
    ++mLive;
    mQueue.push(Due{dueTime, c.seq, slot});
}

void DelayedCalls::AdjustOwnerCount(Call& call, int delta) {
    if (Component* owner = call.owner.Get()) owner->mScheduledCount += delta;
}

void DelayedCalls::Free(uint32_t slot) {
    Call& c = mCalls[slot];
    // A cancelled call was already taken off both counts when it was cancelled.
    if (!c.cancelled) AdjustOwnerCount(c, -1);
    if (!c.cancelled) --mLive;
    // Puts seq back to 0, which is how the scans recognise a free slot.
    c = Call{};
    mFree.push_back(slot);
}

void DelayedCalls::Cancel(Component& owner, std::string_view name) {
    const int id = owner.instanceId();
    for (Call& c : mCalls) {
        if (c.seq == 0 || c.cancelled || c.ownerId != id || c.name != name) continue;
        // The slot doesn't go to mFree yet, because its queue entry still refers to it; RunDue
        // frees it.
        c.cancelled = true;
        --owner.mScheduledCount;
        --mLive;
        c.fn = nullptr;  // release captures now; the queue entry is dropped when it comes up
    }
}

void DelayedCalls::CancelAll(Component& owner) {
    const int id = owner.instanceId();
    for (Call& c : mCalls) {
        if (c.seq == 0 || c.cancelled || c.ownerId != id) continue;
        c.cancelled = true;
        --mLive;
        c.fn = nullptr;
    }
    owner.mScheduledCount = 0;
}

bool DelayedCalls::IsScheduled(const Component& owner, std::string_view name) const {
    const int id = owner.instanceId();
    for (const Call& c : mCalls)
        if (c.seq != 0 && !c.cancelled && c.ownerId == id && c.name == name) return true;
    return false;
}

void DelayedCalls::RunDue(double now) {
    while (!mQueue.empty() && mQueue.top().time <= now) {
        const Due due = mQueue.top();
        mQueue.pop();
        Call& c = mCalls[due.slot];
        if (c.seq != due.seq) continue;  // slot reused since
        if (c.cancelled || !c.owner) {
            Free(due.slot);
            continue;
        }
        Component& owner = *c.owner;
        if (c.interval > 0) {
            // Reschedule before calling, so the call can cancel itself.
            double next = due.time + c.interval;
            // Catch up on a late frame, but an interval too small to matter fires once a frame.
            if (next <= now && c.interval < 1e-3)
                next = std::nextafter(now, std::numeric_limits<double>::infinity());
            mQueue.push(Due{next, c.seq, due.slot});
            std::function<void()> fn = c.fn;  // the slot may move while the call schedules more
            World::Guard(owner, "delayed call", fn);
        } else {
            // A one-shot is no longer scheduled while it runs.
            std::function<void()> fn = std::move(c.fn);
            // The function had to be moved out first, since Free clears the slot; whatever it
            // schedules may take this same slot.
            Free(due.slot);
            World::Guard(owner, "delayed call", fn);
        }
    }
}

void DelayedCalls::Clear() {
    // Owners outlive the table, so their counts are lowered before the calls are dropped.
    for (Call& c : mCalls)
        if (c.seq != 0 && !c.cancelled) AdjustOwnerCount(c, -1);
    mCalls.clear();
    mFree.clear();
    mQueue = {};
    mLive = 0;
}
