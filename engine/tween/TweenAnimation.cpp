/*
 * Keeps one tween handle and builds a new tween from the component's fields whenever a fresh run
 * is needed. Play, Stop and setEndValue may replace or drop that handle, while the enable and
 * disable hooks only resume and pause it. Fields are read in Make alone, so editing one leaves an
 * existing tween as it was.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/Transform.h"

void TweenAnimation::Play() {
    if (mTween.IsActive() && !mTween.IsComplete()) {
        mTween.Play();
        return;
    }
    mTween = Make();
}

void TweenAnimation::Stop() {
    mTween.Kill();
    mTween = {};
    mPausedByDisable = false;
}

void TweenAnimation::setEndValue(const Vec3& value) {
    endValue = value;
    if (!mTween.IsActive()) return;
    // Read before Kill, since a handle to a dead tween reports false.
    const bool playing = mTween.IsPlaying();
    mTween.Kill();
    mTween = Make();
    if (!playing) mTween.Pause();
}

TweenHandle TweenAnimation::Make() {
    Transform& t = transform();
    TweenHandle made;
    switch (kind) {
    case Kind::Move:
        made = Tweens::Move(t, endValue, duration);
        break;
    case Kind::LocalMove:
        made = Tweens::LocalMove(t, endValue, duration);
        break;
    case Kind::Rotate:
        made = Tweens::Rotate(t, endValue, duration, rotateMode);
        break;
    case Kind::LocalRotate:
        made = Tweens::LocalRotate(t, endValue, duration, rotateMode);
        break;
    case Kind::Scale:
        made = Tweens::Scale(t, endValue, duration);
        break;
    }
    // Our own target, so destroying this component stops the animation with it.
    made.SetTarget(this)
        .SetEase(ease)
        .SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetRelative(relative)
        .SetUnscaledTime(unscaledTime);
    if (!id.empty()) made.SetId(id);
    return made;
}

void TweenAnimation::OnStart() {
    // Without the check, a tween made earlier and then paused would be set playing again.
    if (autoPlay && !mTween.IsActive()) Play();
}

void TweenAnimation::OnEnable() {
    // Only a pause made by OnDisable is undone, so an animation paused by other code stays paused.
    if (mPausedByDisable) mTween.Play();
    mPausedByDisable = false;
}

void TweenAnimation::OnDisable() {
    if (!mTween.IsPlaying()) return;
    mTween.Pause();
    mPausedByDisable = true;
}

void TweenAnimation::OnDestroy() {
    Stop();
}
