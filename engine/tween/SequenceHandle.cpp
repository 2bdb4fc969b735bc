/*
 * Turns chained building calls into placements on a sequence that the runner owns. Each edit first
 * passes through Building, which refuses once playback has begun; tween placements go through
 * Place, which nests the child in the runner before putting it on the timeline. Refused calls
 * still return the handle, so a chain carries on with that step left out.
 */
#include "engine/tween/SequenceHandle.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenRunner.h"

Sequence* SequenceHandle::Building() const {
    // A handle to some other kind of tween ends as null here, like a dead handle, without a
    // warning.
    auto* sequence = dynamic_cast<Sequence*>(Get());
    if (sequence && sequence->IsStarted()) {
        Log::Warning("[Tween] a sequence cannot change once it has started; ignored");
        return nullptr;
    }
    return sequence;
}

SequenceHandle& SequenceHandle::Place(float atSeconds, const TweenHandle& tween, bool join) {
    Sequence* sequence = Building();
    Tween* child = tween.Get();
    if (!sequence || !child) return *this;
    if (join) atSeconds = sequence->lastStart();
    // Nest goes first because it turns endless loops into one and speeds into seconds, and the
    // child's FullDuration depends on both.
    if (World::Current().Service<TweenRunner>().Nest(*child, *sequence)) sequence->Insert(atSeconds, *child);
    return *this;
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    const Sequence* sequence = Building();
    return sequence ? Place(sequence->duration(), tween, false) : *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    // The 0 is not used: Place swaps in the last start time.
    return Place(0.0f, tween, true);
}

SequenceHandle& SequenceHandle::Insert(float atSeconds, const TweenHandle& tween) {
    return Place(atSeconds, tween, false);
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    // Extend adds unchecked, so a negative interval would shorten the timeline.
    if (Sequence* sequence = Building(); sequence && seconds > 0.0f) sequence->Extend(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    if (Sequence* sequence = Building()) sequence->Prepend(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (Sequence* sequence = Building()) sequence->InsertCallback(sequence->duration(), std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (Sequence* sequence = Building()) sequence->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

float SequenceHandle::timelineDuration() const {
    const Tween* t = Get();
    return t ? t->duration() : 0.0f;
}
