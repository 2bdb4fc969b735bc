#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"

class EngineObject;
class TweenRunner;

/// Weak handle to a tween of the current world: every call on a killed tween does nothing.
/// Settings return the handle so they chain; those that shape the start (delay, relative,
/// from, speed-based) count only before the tween has started.
class TweenHandle {
public:
    TweenHandle() = default;

    /// Not killed yet (complete tweens kept by SetAutoKill(false) stay active).
    bool IsActive() const { return Get() != nullptr; }
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Seconds since the start, delay included; 0 for a dead tween.
    double elapsed() const;

    TweenHandle& SetEase(Ease ease, float overshoot = Easing::sBackOvershoot);
    /// Seconds before the start; the start value is read when it is over.
    TweenHandle& SetDelay(float seconds);
    /// loops -1 is endless; 0 counts as 1.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Advance by unscaled time: keeps moving at time scale 0.
    TweenHandle& SetUnscaledTime(bool unscaled = true);
    TweenHandle& SetId(TweenId id);
    /// The tween dies with its target, without callbacks, and never touches it once it is destroyed.
    TweenHandle& SetTarget(const EngineObject* target);
    /// The end value is a change from the start value.
    TweenHandle& SetRelative(bool relative = true);
    /// Plays from the given end value to the current one; the given value shows at once.
    TweenHandle& From();
    /// The duration given at creation is a speed (units, or degrees, per second).
    TweenHandle& SetSpeedBased(bool speedBased = true);
    /// False keeps a complete tween so it can be restarted or rewound; kill it yourself.
    TweenHandle& SetAutoKill(bool autoKill);

    TweenHandle& OnStart(std::function<void()> callback);
    TweenHandle& OnUpdate(std::function<void()> callback);
    /// At the end of every loop, the last included.
    TweenHandle& OnStepComplete(std::function<void()> callback);
    TweenHandle& OnComplete(std::function<void()> callback);
    /// When killed by code or after completing; not when its target is destroyed.
    TweenHandle& OnKill(std::function<void()> callback);

    void Play();
    void Pause();
    /// Back to the start, delay included, and playing.
    void Restart();
    /// Back to the start and paused.
    void Rewind();
    /// Jumps to the end (an endless tween: to the end of its current loop) and fires complete.
    void Complete();
    /// `complete` first jumps to the end; either way the tween is gone afterwards.
    void Kill(bool complete = false);

    bool operator==(const TweenHandle& other) const = default;

    /// Null once killed, outside a world, or for an empty handle. Valid for the current call only.
    Tween* Get() const;

protected:
    friend class TweenRunner;
    TweenHandle(uint32_t slot, uint64_t serial) : mSlot(slot), mSerial(serial) {}
    /// The live top-level tween and its runner; null (with a warning) for a nested one.
    Tween* GetControllable(TweenRunner*& runner, const char* what) const;

    uint32_t mSlot = 0;
    uint64_t mSerial = 0;
};
