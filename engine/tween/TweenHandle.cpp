/*
 * Looks the tween up by slot and serial on every call, so a handle holds no pointer that could go
 * stale. Settings go through Get and write straight into the tween's fields, nested or not;
 * playback controls go through GetControllable, which turns nested tweens away. Calls that can
 * fire callbacks open a runner Scope or leave that to the runner's Kill, because a callback may
 * kill the tween being worked on.
 */
#include "engine/tween/TweenHandle.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenRunner.h"

namespace {

TweenRunner* CurrentRunner() {
    return World::HasCurrent() ? World::Current().FindService<TweenRunner>() : nullptr;
}

}  // namespace

Tween* TweenHandle::Get() const {
    if (mSerial == 0) return nullptr;
    TweenRunner* runner = CurrentRunner();
    return runner ? runner->Find(mSlot, mSerial) : nullptr;
}

Tween* TweenHandle::GetControllable(TweenRunner*& runner, const char* what) const {
    // Set even when the result is null; callers use it only after checking the returned tween.
    runner = CurrentRunner();
    Tween* tween = runner && mSerial ? runner->Find(mSlot, mSerial) : nullptr;
    if (tween && tween->IsNested()) {
        Log::Warning("[Tween] {} on a tween inside a sequence; control the sequence instead", what);
        return nullptr;
    }
    return tween;
}

bool TweenHandle::IsPlaying() const {
    const Tween* t = Get();
    return t && t->IsPlaying();
}

bool TweenHandle::IsComplete() const {
    const Tween* t = Get();
    return t && t->IsComplete();
}

double TweenHandle::elapsed() const {
    const Tween* t = Get();
    return t ? t->elapsed() : 0.0;
}

TweenHandle& TweenHandle::SetEase(Ease ease, float overshoot) {
    if (Tween* t = Get()) {
        t->mEase = ease;
        // Each call replaces the overshoot too, with the default when none is given.
        t->mOvershoot = overshoot;
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    Tween* t = Get();
    // GoTo subtracts the delay from the elapsed time, so a change after the start would make the
    // tween jump. Negative delays become 0.
    if (t && !t->mStarted) t->mDelay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (Tween* t = Get()) {
        // -5 becomes -1, 0 becomes 1 and 3 stays 3.
        t->mLoops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        t->mLoopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUnscaledTime(bool unscaled) {
    if (Tween* t = Get()) t->mUnscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::SetId(TweenId id) {
    if (Tween* t = Get()) t->mId = std::move(id);
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const EngineObject* target) {
    if (Tween* t = Get()) {
        t->mTarget = Ref<EngineObject>(target);
        // Kept apart from the reference so that a destroyed target can be told from none at all.
        t->mHasTarget = target != nullptr;
    }
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    Tween* t = Get();
    if (t && !t->mStarted) t->mRelative = relative;
    return *this;
}

TweenHandle& TweenHandle::From() {
    Tween* t = Get();
    if (t && !t->MakeFrom()) Log::Warning("[Tween] From needs a value tween that has not started; ignored");
    return *this;
}

TweenHandle& TweenHandle::SetSpeedBased(bool speedBased) {
    Tween* t = Get();
    // After the start mDuration already holds seconds, and a nested tween needs seconds from the
    // outset because its end time on the timeline is worked out from them.
    if (t && !t->mStarted && !t->mParent) t->mSpeedBased = speedBased;
    return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    if (Tween* t = Get()) t->mAutoKill = autoKill;
    return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> callback) {
    // Restart leaves mStarted set, so this does not fire again on a restart.
    if (Tween* t = Get()) t->mOnStart = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (Tween* t = Get()) t->mOnUpdate = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnStepComplete(std::function<void()> callback) {
    if (Tween* t = Get()) t->mOnStepComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (Tween* t = Get()) t->mOnComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> callback) {
    if (Tween* t = Get()) t->mOnKill = std::move(callback);
    return *this;
}

void TweenHandle::Play() {
    TweenRunner* runner;
    // A complete tween stays still, since the runner skips it; Restart is what moves it again.
    if (Tween* t = GetControllable(runner, "Play")) t->mPlaying = true;
}

void TweenHandle::Pause() {
    TweenRunner* runner;
    if (Tween* t = GetControllable(runner, "Pause")) t->mPlaying = false;
}

void TweenHandle::Restart() {
    TweenRunner* runner;
    if (Tween* t = GetControllable(runner, "Restart")) {
        TweenRunner::Scope scope(*runner);  // restarting fires callbacks
        t->Restart(true);
    }
}

void TweenHandle::Rewind() {
    TweenRunner* runner;
    if (Tween* t = GetControllable(runner, "Rewind")) {
        TweenRunner::Scope scope(*runner);
        t->Restart(false);
    }
}

void TweenHandle::Complete() {
    TweenRunner* runner;
    if (Tween* t = GetControllable(runner, "Complete")) {
        TweenRunner::Scope scope(*runner);  // the complete callback may kill this very tween
        t->ForceComplete();
        // The end is already reached, so Kill is not asked to complete; if a callback killed the
        // tween, Kill returns at once.
        if (t->mComplete && t->mAutoKill) runner->Kill(*t, false);
    }
}

void TweenHandle::Kill(bool complete) {
    TweenRunner* runner;
    if (Tween* t = GetControllable(runner, "Kill")) runner->Kill(*t, complete);
}
