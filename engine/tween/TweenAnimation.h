#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tweens.h"

/// A tween of its own transform that a template sets up in fields: kind, end value, duration,
/// ease, delay, loops. Plays by itself once started when autoPlay is set; pauses while disabled.
class TweenAnimation final : public Component {
public:
    enum class Kind { Move, LocalMove, Rotate, LocalRotate, Scale };

    Kind kind = Kind::LocalMove;
    Vec3 endValue;          // position, Euler degrees or scale, by kind
    float duration = 1.0f;  // seconds per loop
    Ease ease = Easing::sDefault;
    float delay = 0.0f;  // seconds
    int loops = 1;       // -1 endless
    LoopType loopType = LoopType::Restart;
    bool relative = false;  // endValue is a change from where the transform starts
    RotateMode rotateMode = RotateMode::Fast;
    bool unscaledTime = false;
    bool autoPlay = true;
    std::string id;  // empty: no id

    /// Resumes a paused animation, else starts a new one from where the transform stands.
    void Play();
    /// Kills the animation where it stands.
    void Stop();
    bool IsPlaying() const { return mTween.IsPlaying(); }
    /// Changes the end value; a running animation starts over towards it from where it stands.
    void setEndValue(const Vec3& value);
    const TweenHandle& tween() const { return mTween; }

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    TweenHandle Make();

    TweenHandle mTween;
    bool mPausedByDisable = false;
};
