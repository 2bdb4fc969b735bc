#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/ValueTween.h"

class EngineObject;
class Transform;

/// How a rotation tween turns: Fast takes the shortest way to the end rotation; Beyond360
/// turns by the full difference of the Euler angles, so +360 degrees is a whole spin.
enum class RotateMode { Fast, Beyond360 };

/// Making and controlling the current world's tweens. Durations are seconds, angles degrees.
/// Shortcuts on a transform use it as their target; group control by target also reaches a
/// scene object's component tweens when given the object.
class Tweens final {
public:
    Tweens() = delete;

    /// Any value kind (float, int, Vec2, Vec3, Vec4, Quat, Color) through a getter and a setter.
    /// Give a target when the lambdas reach into an object, so a destroyed one is never touched.
    template <class T>
    static TweenHandle To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
        return Add(
            std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), std::move(end), duration));
    }
    /// A property of an engine object through its accessor pair, the object as target:
    /// `Tweens::Property(group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 0.0f, 0.3f)`.
    template <class C, class Get, class Set, class V>
    static TweenHandle Property(C& target, Get getter, Set setter, V end, float duration) {
        using T = std::decay_t<V>;
        C* object = &target;  // only called while the target lives
        return To<T>([object, getter] { return T(std::invoke(getter, *object)); },
                     [object, setter](T v) { std::invoke(setter, *object, v); }, T(std::move(end)), duration)
            .SetTarget(object);
    }

    // Transform shortcuts: world and local position, one axis alone, rotation and scale.
    static TweenHandle Move(Transform& transform, Vec3 end, float duration);
    static TweenHandle MoveX(Transform& transform, float end, float duration);
    static TweenHandle MoveY(Transform& transform, float end, float duration);
    static TweenHandle MoveZ(Transform& transform, float end, float duration);
    static TweenHandle LocalMove(Transform& transform, Vec3 end, float duration);
    static TweenHandle LocalMoveX(Transform& transform, float end, float duration);
    static TweenHandle LocalMoveY(Transform& transform, float end, float duration);
    static TweenHandle LocalMoveZ(Transform& transform, float end, float duration);
    /// World rotation to Euler angles.
    static TweenHandle Rotate(Transform& transform, Vec3 endEuler, float duration,
                              RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotate(Transform& transform, Vec3 endEuler, float duration,
                                   RotateMode mode = RotateMode::Fast);
    /// Local scale.
    static TweenHandle Scale(Transform& transform, Vec3 end, float duration);
    static TweenHandle Scale(Transform& transform, float end, float duration) {
        return Scale(transform, Vec3(end), duration);
    }

    /// The world's global time scale; usually wants SetUnscaledTime().
    static TweenHandle TimeScale(float end, float duration);

    // Punches (local position, local Euler angles, local scale): vibrato is swings per second,
    // elasticity 0..1 how far each swing passes back beyond the start.
    static TweenHandle PunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                                     float elasticity = 1.0f);
    static TweenHandle PunchRotation(Transform& transform, Vec3 punchEuler, float duration, int vibrato = 10,
                                     float elasticity = 1.0f);
    static TweenHandle PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1.0f);
    // Shakes of the same three values.
    static TweenHandle ShakePosition(Transform& transform, float duration,
                                     const ShakeTween::Settings& settings = {});
    static TweenHandle ShakeRotation(Transform& transform, float duration,
                                     const ShakeTween::Settings& settings = {});
    static TweenHandle ShakeScale(Transform& transform, float duration,
                                  const ShakeTween::Settings& settings = {});

    /// Calls `call` after `delay` seconds (scaled, unless SetUnscaledTime); kill it like any tween.
    static TweenHandle DelayedCall(float delay, std::function<void()> call);
    static SequenceHandle NewSequence();

    // Group control; each returns how many tweens it touched.
    static int Kill(const TweenId& id, bool complete = false);
    static int KillTarget(const EngineObject& target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Pause(const TweenId& id);
    static int PauseTarget(const EngineObject& target);
    static int PauseAll();
    static int Play(const TweenId& id);
    static int PlayTarget(const EngineObject& target);
    static int PlayAll();
    static int Complete(const TweenId& id);
    static int CompleteTarget(const EngineObject& target);
    static int CompleteAll();
    static int Restart(const TweenId& id);
    static int RestartTarget(const EngineObject& target);
    static int RestartAll();
    static bool IsTweening(const TweenId& id);
    static bool IsTweeningTarget(const EngineObject& target);

    /// Hands a tween made by an area's own shortcut to the current world's runner.
    static TweenHandle Add(std::unique_ptr<Tween> tween);
};
