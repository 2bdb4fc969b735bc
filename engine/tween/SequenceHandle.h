#pragma once
#include <functional>

#include "engine/tween/TweenHandle.h"

class Sequence;

/// Handle to a sequence: builds its timeline. A tween placed in a sequence is moved only by
/// it from then on. Building is allowed until the sequence starts.
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(const TweenHandle& sequence) : TweenHandle(sequence) {}

    /// After everything placed so far.
    SequenceHandle& Append(const TweenHandle& tween);
    /// At the same time as the tween placed last.
    SequenceHandle& Join(const TweenHandle& tween);
    /// At `atSeconds` on the timeline, whatever else is there.
    SequenceHandle& Insert(float atSeconds, const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    /// Pushes everything placed so far later by `seconds`.
    SequenceHandle& PrependInterval(float seconds);
    /// Called when the timeline passes this point going forwards.
    SequenceHandle& AppendCallback(std::function<void()> callback);
    SequenceHandle& InsertCallback(float atSeconds, std::function<void()> callback);

    /// Seconds of one pass through the timeline so far.
    float timelineDuration() const;

private:
    /// The sequence while it can still be built; null (with a warning) once started.
    Sequence* Building() const;
    SequenceHandle& Place(float atSeconds, const TweenHandle& tween, bool join);
};
