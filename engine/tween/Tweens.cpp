/*
 * Builds tweens over a transform's position, rotation and scale, the clock's time scale and
 * delayed calls, and hands them to the current world's runner. The shortcuts wrap a getter and a
 * setter around a raw pointer, pass the tween through Add, which gives the runner ownership, and
 * then chain SetTarget on the returned handle. That target is what covers the raw pointer's
 * lifetime, so a new shortcut that captures an object needs it too. Tagging after Add leaves no
 * gap, since an added tween first moves in the next tween stage. The group functions forward to
 * the same runner and keep no state here.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenRunner.h"

namespace {

// Looked up again on each call and never cached, so after a change of world the calls reach the
// new world's runner.
TweenRunner& Runner() {
    return World::Current().Service<TweenRunner>();
}

/// A call after a delay: the delay is its whole duration, so a pause or a kill holds it.
class DelayedCallTween final : public Tween {
public:
    DelayedCallTween(float delay, std::function<void()> call) : mCall(std::move(call)) {
        // A negative delay becomes 0, and so does NaN, because it fails the comparison.
        mDuration = delay > 0.0f ? delay : 0.0f;
    }

protected:
    // Progress below 1 does nothing: with a delay of 2 seconds, t is 0.5 after one second and the
    // call waits until t reaches 1. The flag keeps further steps at the end from calling again.
    void Apply(double t, int) override {
        if (t >= 1.0 && !mCalled) {
            // Set before the call runs, so a callback that steps this same tween to its end again
            // cannot fire it a second time.
            mCalled = true;
            if (mCall) mCall();
        }
    }
    // Arms the call again, so a tween that is rewound and replayed fires once more.
    void OnRewound() override { mCalled = false; }

private:
    std::function<void()> mCall;
    bool mCalled = false;
};

// One-axis setters write back the whole vector so the other axes keep what others set.
TweenHandle AxisTween(Transform& transform, int axis, float end, float duration, bool local) {
    // The lambdas outlive this function, so they copy a pointer to the transform. Getter and
    // setter branch on the same `local` flag; mixing spaces would make the value jump at the first
    // step.
    Transform* t = &transform;
    return Tweens::To<float>([t, axis, local] { return (local ? t->localPosition() : t->position())[axis]; },
                             [t, axis, local](float v) {
                                 // Read afresh at every step, not captured at the start. This lets
                                 // MoveX and MoveY run on one transform together: if y has become
                                 // 3 by the time x reaches 5, the write is (5, 3, z).
                                 Vec3 p = local ? t->localPosition() : t->position();
                                 p[axis] = v;
                                 local ? t->setLocalPosition(p) : t->setPosition(p);
                             },
                             end, duration)
        .SetTarget(t);
}

// The mode picks the value type that is interpolated. From 0 to 270 degrees about one axis, Fast
// slerps quaternions and turns 90 degrees the other way, while Beyond360 goes through all 270. An
// end of 360 is the same orientation as 0 to a quaternion, so Fast would not turn at all.
TweenHandle RotateTween(Transform& transform, Vec3 endEuler, float duration, RotateMode mode, bool local) {
    Transform* t = &transform;
    if (mode == RotateMode::Fast)
        return Tweens::To<Quat>([t, local] { return local ? t->localRotation() : t->rotation(); },
                                [t, local](Quat q) { local ? t->setLocalRotation(q) : t->setRotation(q); },
                                Quat::FromEuler(endEuler), duration)
            .SetTarget(t);
    // The angles are read only when the tween takes its start value, then interpolated as plain
    // numbers. Whatever range the transform reports angles in therefore cannot disturb a spin
    // under way.
    return Tweens::To<Vec3>([t, local] { return local ? t->localEulerAngles() : t->eulerAngles(); },
                            [t, local](Vec3 e) { local ? t->setLocalEulerAngles(e) : t->setEulerAngles(e); },
                            endEuler, duration)
        .SetTarget(t);
}

}  // namespace

// Every tween made here ends up in this call, those from To and Property included. The caller's
// pointer is empty afterwards; use the returned handle.
TweenHandle Tweens::Add(std::unique_ptr<Tween> tween) {
    return Runner().Add(std::move(tween));
}

// Property sets the transform as target itself, so no SetTarget is chained here.
TweenHandle Tweens::Move(Transform& transform, Vec3 end, float duration) {
    return Property(transform, &Transform::position, &Transform::setPosition, end, duration);
}
TweenHandle Tweens::MoveX(Transform& transform, float end, float duration) {
    return AxisTween(transform, 0, end, duration, false);
}
TweenHandle Tweens::MoveY(Transform& transform, float end, float duration) {
    return AxisTween(transform, 1, end, duration, false);
}
TweenHandle Tweens::MoveZ(Transform& transform, float end, float duration) {
    return AxisTween(transform, 2, end, duration, false);
}
TweenHandle Tweens::LocalMove(Transform& transform, Vec3 end, float duration) {
    return Property(transform, &Transform::localPosition, &Transform::setLocalPosition, end, duration);
}
TweenHandle Tweens::LocalMoveX(Transform& transform, float end, float duration) {
    return AxisTween(transform, 0, end, duration, true);
}
TweenHandle Tweens::LocalMoveY(Transform& transform, float end, float duration) {
    return AxisTween(transform, 1, end, duration, true);
}
TweenHandle Tweens::LocalMoveZ(Transform& transform, float end, float duration) {
    return AxisTween(transform, 2, end, duration, true);
}
TweenHandle Tweens::Rotate(Transform& transform, Vec3 endEuler, float duration, RotateMode mode) {
    return RotateTween(transform, endEuler, duration, mode, false);
}
TweenHandle Tweens::LocalRotate(Transform& transform, Vec3 endEuler, float duration, RotateMode mode) {
    return RotateTween(transform, endEuler, duration, mode, true);
}
TweenHandle Tweens::Scale(Transform& transform, Vec3 end, float duration) {
    return Property(transform, &Transform::localScale, &Transform::setLocalScale, end, duration);
}

// Has no target, so the group calls by target pass it by. On scaled time it is slowed by the very
// value it writes, and once the scale is 0 a scaled tween back to 1 would never advance.
TweenHandle Tweens::TimeScale(float end, float duration) {
    Clock* clock = &World::Current().clock();  // the runner, and so this tween, dies with the world
    return To<float>([clock] { return clock->timeScale(); }, [clock](float s) { clock->setTimeScale(s); },
                     end, duration);
}

// The punches go to Add directly, not through To, so they must set their target themselves.
// Reading and writing the local value lets a moving parent still carry the transform.
TweenHandle Tweens::PunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato,
                                  float elasticity) {
    Transform* t = &transform;
    return Add(std::make_unique<PunchTween>([t] { return t->localPosition(); },
                                            [t](Vec3 p) { t->setLocalPosition(p); }, punch, duration, vibrato,
                                            elasticity))
        .SetTarget(t);
}
// Works on Euler angles rather than a quaternion, so the same Vec3 tween serves position, rotation
// and scale.
TweenHandle Tweens::PunchRotation(Transform& transform, Vec3 punchEuler, float duration, int vibrato,
                                  float elasticity) {
    Transform* t = &transform;
    return Add(std::make_unique<PunchTween>([t] { return t->localEulerAngles(); },
                                            [t](Vec3 e) { t->setLocalEulerAngles(e); }, punchEuler, duration,
                                            vibrato, elasticity))
        .SetTarget(t);
}
TweenHandle Tweens::PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato,
                               float elasticity) {
    Transform* t = &transform;
    return Add(std::make_unique<PunchTween>([t] { return t->localScale(); },
                                            [t](Vec3 s) { t->setLocalScale(s); }, punch, duration, vibrato,
                                            elasticity))
        .SetTarget(t);
}

// Built like the punches, with the strength and other options left to `settings`.
TweenHandle Tweens::ShakePosition(Transform& transform, float duration,
                                  const ShakeTween::Settings& settings) {
    Transform* t = &transform;
    return Add(std::make_unique<ShakeTween>([t] { return t->localPosition(); },
                                            [t](Vec3 p) { t->setLocalPosition(p); }, duration, settings))
        .SetTarget(t);
}
TweenHandle Tweens::ShakeRotation(Transform& transform, float duration,
                                  const ShakeTween::Settings& settings) {
    Transform* t = &transform;
    return Add(std::make_unique<ShakeTween>([t] { return t->localEulerAngles(); },
                                            [t](Vec3 e) { t->setLocalEulerAngles(e); }, duration, settings))
        .SetTarget(t);
}
TweenHandle Tweens::ShakeScale(Transform& transform, float duration, const ShakeTween::Settings& settings) {
    Transform* t = &transform;
    return Add(std::make_unique<ShakeTween>([t] { return t->localScale(); },
                                            [t](Vec3 s) { t->setLocalScale(s); }, duration, settings))
        .SetTarget(t);
}

// Even a delay of 0 does not run `call` in here; the earliest moment is the next tween stage. No
// target is set, so a `call` that reaches into an object needs SetTarget on the returned handle.
TweenHandle Tweens::DelayedCall(float delay, std::function<void()> call) {
    return Add(std::make_unique<DelayedCallTween>(delay, std::move(call))).SetEase(Ease::Linear);
}

// The sequence is added empty, as a top-level tween of its own. Tweens nested in it later are
// moved by it alone.
SequenceHandle Tweens::NewSequence() {
    return SequenceHandle(Add(std::make_unique<Sequence>()));
}

// Reaches top-level tweens only, so one nested in a sequence is neither killed nor counted. With
// `complete` the tweens jump to their ends first, which runs their complete callbacks before this
// returns.
int Tweens::Kill(const TweenId& id, bool complete) {
    return Runner().Kill(id, complete);
}
int Tweens::KillTarget(const EngineObject& target, bool complete) {
    return Runner().KillTarget(target, complete);
}
int Tweens::KillAll(bool complete) {
    return Runner().KillAll(complete);
}
int Tweens::Pause(const TweenId& id) {
    return Runner().Pause(id);
}
int Tweens::PauseTarget(const EngineObject& target) {
    return Runner().PauseTarget(target);
}
int Tweens::PauseAll() {
    return Runner().PauseAll();
}
int Tweens::PlayAll() {
    return Runner().PlayAll();
}
int Tweens::CompleteAll() {
    return Runner().CompleteAll();
}
int Tweens::RestartAll() {
    return Runner().RestartAll();
}
int Tweens::Play(const TweenId& id) {
    return Runner().Play(id);
}
int Tweens::PlayTarget(const EngineObject& target) {
    return Runner().PlayTarget(target);
}
int Tweens::Complete(const TweenId& id) {
    return Runner().Complete(id);
}
int Tweens::CompleteTarget(const EngineObject& target) {
    return Runner().CompleteTarget(target);
}
int Tweens::Restart(const TweenId& id) {
    return Runner().Restart(id);
}
int Tweens::RestartTarget(const EngineObject& target) {
    return Runner().RestartTarget(target);
}
// A paused tween still counts, so true does not mean that anything is moving.
bool Tweens::IsTweening(const TweenId& id) {
    return Runner().IsTweening(id);
}
bool Tweens::IsTweeningTarget(const EngineObject& target) {
    return Runner().IsTweeningTarget(target);
}
