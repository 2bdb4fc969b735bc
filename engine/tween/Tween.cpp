#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

double Tween::FullDuration() const {
    const int loops = mLoops < 0 ? 1 : mLoops;
    return double(mDelay) + double(mDuration) * loops;
}

float Tween::EasedTime(double t, int loop) const {
    if (mLoopType == LoopType::Yoyo && loop % 2 == 1) t = 1.0 - t;
    return Easing::Evaluate(mEase, float(t), mOvershoot);
}

void Tween::Fire(const std::function<void()>& callback) {
    if (callback && !mKilled) callback();
}

void Tween::GoTo(double time) {
    if (time < 0.0) time = 0.0;
    const double before = mElapsed;
    mElapsed = time;
    // A destroyed target is never touched again; the runner drops top-level tweens for it.
    if (mHasTarget && !mTarget) return;

    if (time < mDelay) {
        // Moving back into the delay (a sequence playing backwards) shows the start value.
        if (mStarted && time < before) {
            mAppliedLoop = 0;
            Apply(0.0f, 0);
        }
        mComplete = false;
        return;
    }
    if (!mStarted) {
        mStarted = true;
        Startup();
        if (mSpeedBased) {
            const float speed = mDuration;
            mDuration = speed > 0.0f ? ChangeMagnitude() / speed : 0.0f;
            mSpeedBased = false;
        }
        Fire(mOnStart);
        if (mKilled) return;
    }

    const double active = time - mDelay;
    int loop = 0;
    double t = 1.0;
    bool done = false;
    if (mDuration <= 0.0f) {
        loop = mLoops < 0 ? 0 : mLoops - 1;
        done = mLoops >= 0;
    } else {
        const double finished = std::floor(active / mDuration);
        if (mLoops >= 0 && finished >= mLoops) {
            loop = mLoops - 1;
            done = true;
        } else {
            const double cap = double(std::numeric_limits<int>::max() - 1);
            loop = int(finished < cap ? finished : cap);
            t = (active - finished * mDuration) / mDuration;
        }
    }

    // Close every loop crossed since the last update, so each ends exactly on its end value
    // (an incremental loop builds on it) and its step callback fires.
    while (mAppliedLoop < loop) {
        Apply(1.0f, mAppliedLoop);
        ++mAppliedLoop;
        Fire(mOnStepComplete);
        if (mKilled) return;
    }
    if (mAppliedLoop > loop) mAppliedLoop = loop;

    Apply(t, loop);
    Fire(mOnUpdate);
    if (mKilled) return;
    if (done) {
        if (!mComplete) {
            mComplete = true;
            Fire(mOnStepComplete);
            Fire(mOnComplete);
        }
    } else {
        mComplete = false;
    }
}

void Tween::Restart(bool play) {
    mElapsed = 0.0;
    mComplete = false;
    mPlaying = play;
    if (mStarted && !(mHasTarget && !mTarget)) {
        mAppliedLoop = 0;
        Apply(0.0f, 0);
    }
    mAppliedLoop = 0;
    OnRewound();
}

void Tween::ForceComplete() {
    if (mComplete || mKilled) return;
    if (mLoops >= 0) {
        GoTo(FullDuration());
        return;
    }
    // An endless tween has no last loop: stop at the end of the current one.
    if (!mStarted) GoTo(mDelay);
    if (mKilled || (mHasTarget && !mTarget)) return;
    Apply(1.0f, mAppliedLoop);
    mComplete = true;
    Fire(mOnStepComplete);
    Fire(mOnComplete);
}
