#include "engine/tween/Sequence.h"

#include <algorithm>
#include <utility>

Sequence::Sequence() {
    // The nested tweens carry their own eases; the timeline itself runs evenly.
    mEase = Ease::Linear;
}

void Sequence::Insert(float atSeconds, Tween& child) {
    atSeconds = std::max(0.0f, atSeconds);
    Item item;
    item.start = atSeconds;
    item.tween = &child;
    const auto at = std::upper_bound(mItems.begin(), mItems.end(), atSeconds,
                                     [](float s, const Item& i) { return s < i.start; });
    mItems.insert(at, std::move(item));
    mLastStart = atSeconds;
    mDuration = std::max(mDuration, atSeconds + float(child.FullDuration()));
}

void Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    atSeconds = std::max(0.0f, atSeconds);
    Item item;
    item.start = atSeconds;
    item.callback = std::move(callback);
    const auto at = std::upper_bound(mItems.begin(), mItems.end(), atSeconds,
                                     [](float s, const Item& i) { return s < i.start; });
    mItems.insert(at, std::move(item));
    mDuration = std::max(mDuration, atSeconds);
}

void Sequence::Prepend(float seconds) {
    if (seconds <= 0.0f) return;
    for (Item& item : mItems)
        item.start += seconds;
    mLastStart += seconds;
    mDuration += seconds;
}

void Sequence::Apply(double t, int loop) {
    // Linear timelines skip the float ease so long sequences keep their callbacks on time.
    double time;
    if (ease() == Ease::Linear)
        time = (loopType() == LoopType::Yoyo && loop % 2 == 1 ? 1.0 - t : t) * mDuration;
    else
        time = double(EasedTime(t, loop)) * mDuration;
    if (loop != mLastLoop) {
        // A yoyo turns round where it stands; the other loop kinds start the timeline over.
        if (loopType() != LoopType::Yoyo && loop > mLastLoop) {
            RewindChildren();
            mTimePlayed = -1.0;
        }
        mLastLoop = loop;
    }
    Drive(mTimePlayed, time);
    mTimePlayed = time;
}

void Sequence::OnRewound() {
    mTimePlayed = -1.0;
    mLastLoop = 0;
}

void Sequence::Drive(double from, double to) {
    if (to >= from) {
        for (size_t i = 0; i < mItems.size() && !IsKilled(); ++i) {
            const Item& item = mItems[i];
            if (to + sTimeSlack < item.start) break;  // sorted: nothing later has been reached yet
            if (item.callback) {
                if (from + sTimeSlack < item.start) item.callback();
                continue;
            }
            Tween& child = *item.tween;
            if (from > item.end() && child.IsComplete()) continue;
            child.GoTo(std::min(to - item.start, child.FullDuration()));
        }
        return;
    }
    // Backwards (a yoyo or a rewind): undo in reverse order, so earlier tweens on the same
    // value win, as they would have at that time going forwards.
    for (size_t i = mItems.size(); i-- > 0 && !IsKilled();) {
        const Item& item = mItems[i];
        if (!item.tween || from + sTimeSlack < item.start) continue;
        if (to > item.end()) continue;
        item.tween->GoTo(std::max(0.0, to - item.start));
    }
}

void Sequence::RewindChildren() {
    for (size_t i = mItems.size(); i-- > 0;) {
        Tween* child = mItems[i].tween;
        if (!child || !child->IsStarted()) continue;
        child->Restart(true);
    }
}
