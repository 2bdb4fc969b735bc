#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/EngineObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenId.h"

/// What happens when a loop ends: start over, play backwards, or start over from the end
/// value adding the same change again.
enum class LoopType { Restart, Yoyo, Incremental };

class Sequence;
class TweenRunner;

/// One animation over time: delay, loops, ease, id, target and callbacks, shared by value
/// tweens and sequences. The runner owns every tween; code controls them through TweenHandle.
class Tween {
public:
    Tween() = default;
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    /// Seconds of one loop, without the delay.
    float duration() const { return mDuration; }
    float delay() const { return mDelay; }
    /// -1 is endless.
    int loops() const { return mLoops; }
    /// Seconds since the tween was (re)started, delay included.
    double elapsed() const { return mElapsed; }
    /// Delay plus every loop, in seconds; one loop's worth when endless.
    double FullDuration() const;
    bool IsStarted() const { return mStarted; }
    bool IsComplete() const { return mComplete; }
    bool IsKilled() const { return mKilled; }
    bool IsPlaying() const { return mPlaying && !mComplete && !mKilled; }
    bool IsNested() const { return mParent != nullptr; }

    /// Moves to `time` seconds since the start (delay included): starts the tween when the
    /// delay is over, applies the value and fires the callbacks passed on the way.
    void GoTo(double time);
    void Advance(float seconds) { GoTo(mElapsed + seconds); }

protected:
    /// Once, when the delay is over: read the start values here.
    virtual void Startup() {}
    /// Applies the state at normalised time t (0..1) of loop number `loop` (0 = first).
    virtual void Apply(double t, int loop) = 0;
    /// After a restart or rewind put the tween back at its start.
    virtual void OnRewound() {}
    /// Size of the change, for speed-based durations (units of the value).
    virtual float ChangeMagnitude() const { return 0.0f; }
    /// Swaps the given end value for the start; the current value becomes the end.
    virtual bool MakeFrom() { return false; }

    /// Applies yoyo mirroring and the ease.
    float EasedTime(double t, int loop) const;
    LoopType loopType() const { return mLoopType; }
    Ease ease() const { return mEase; }
    bool relative() const { return mRelative; }

    float mDuration = 0.0f;  // seconds per loop

private:
    friend class TweenRunner;
    friend class TweenHandle;
    friend class Sequence;

    void Fire(const std::function<void()>& callback);
    void Restart(bool play);
    void ForceComplete();

    // Settings
    float mDelay = 0.0f;  // seconds
    int mLoops = 1;
    LoopType mLoopType = LoopType::Restart;
    Ease mEase = Easing::sDefault;
    float mOvershoot = Easing::sBackOvershoot;
    bool mUnscaled = false;
    bool mAutoKill = true;
    bool mRelative = false;
    bool mSpeedBased = false;  // mDuration holds units per second until the start
    bool mHasTarget = false;
    TweenId mId;
    Ref<EngineObject> mTarget;
    std::function<void()> mOnStart, mOnUpdate, mOnStepComplete, mOnComplete, mOnKill;

    // State
    double mElapsed = 0.0;
    int mAppliedLoop = 0;
    bool mStarted = false;
    bool mComplete = false;
    bool mPlaying = true;
    bool mKilled = false;
    Sequence* mParent = nullptr;  // owner of a nested tween; both live in the runner
    uint32_t mSlot = 0;
    uint64_t mSerial = 0;
};
