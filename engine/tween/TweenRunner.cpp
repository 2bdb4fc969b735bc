/*
 * Owns tweens in numbered slots and moves the top-level ones forward each frame. Add stores a
 * tween and returns its slot and serial, Find turns these back into a pointer, and Nest hands a
 * tween over to a sequence. Killing takes two steps: MarkKilled sets a flag and Compact later
 * frees the memory, because a callback may kill a tween whose code is still running. The bulk
 * calls by id, by target or for all share ForEachTop, which collects the matches and applies one
 * action to those still alive.
 */
#include "engine/tween/TweenRunner.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"

TweenRunner::TweenRunner(World& world) : mWorld(world) {
    // Slot 0 stays empty, as it is the slot of a default handle; Find rejects it.
    mSlots.emplace_back();
    mHook = mWorld.loop().AddHook(FrameStage::Tweens, [this](float scaledSeconds) {
        Update(scaledSeconds, mWorld.clock().unscaledDeltaTime());
    });
}

TweenRunner::~TweenRunner() {
    // The world is going: no callbacks, and every target is gone already.
    mWorld.loop().RemoveHook(mHook);
}

TweenHandle TweenRunner::Add(std::unique_ptr<Tween> tween) {
    uint32_t slot;
    // A reused slot gets a fresh serial: if slot 3 held serial 7 and now holds 12, an old handle
    // (3, 7) finds nothing.
    if (!mFree.empty()) {
        slot = mFree.back();
        mFree.pop_back();
    } else {
        slot = uint32_t(mSlots.size());
        mSlots.emplace_back();
    }
    Tween* raw = tween.get();
    raw->mSlot = slot;
    raw->mSerial = sNextSerial++;
    mSlots[slot].tween = std::move(tween);
    mSlots[slot].serial = raw->mSerial;
    mTop.push_back(raw);
    return TweenHandle(slot, raw->mSerial);
}

Tween* TweenRunner::Find(uint32_t slot, uint64_t serial) const {
    if (slot == 0 || slot >= mSlots.size() || mSlots[slot].serial != serial) return nullptr;
    Tween* tween = mSlots[slot].tween.get();
    // A killed tween stays in its slot until Compact, so the flag has to be checked too.
    return tween && !tween->mKilled ? tween : nullptr;
}

bool TweenRunner::Nest(Tween& child, Sequence& parent) {
    // One parent at most: Release frees children through their sequence, so a tween in two
    // sequences would be released twice.
    if (&child == &parent || child.mParent || child.mStarted || child.mKilled || parent.mStarted) {
        Log::Warning("[Tween] a tween can join a sequence only once, before either has started; ignored");
        return false;
    }
    if (child.mLoops < 0) {
        Log::Warning("[Tween] an endless tween cannot sit inside a sequence; it plays one loop");
        // A child's end time comes from its loop count, and endless loops have no end.
        child.mLoops = 1;
    }
    if (child.mSpeedBased) {
        Log::Warning("[Tween] a speed-based tween inside a sequence needs a known duration; using the speed "
                     "as seconds");
        // A speed of 5 now means 5 seconds.
        child.mSpeedBased = false;
    }
    child.mParent = &parent;
    mNeedsCompact = true;  // drops it from the top-level list
    return true;
}

void TweenRunner::Update(float scaledSeconds, float unscaledSeconds) {
    Scope scope(*this);
    // The loop uses an index because Add may grow mTop during a callback, which would invalidate
    // iterators.
    const size_t count = mTop.size();  // tweens made from callbacks wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        Tween& tween = *mTop[i];
        if (tween.mKilled || tween.mParent) continue;
        if (tween.mHasTarget && !tween.mTarget) {
            MarkKilled(tween, false);  // its callbacks may reach into the destroyed target
            continue;
        }
        if (!tween.mPlaying || tween.mComplete) continue;
        tween.Advance(tween.mUnscaled ? unscaledSeconds : scaledSeconds);
        // Read after Advance, as callbacks may have killed or restarted the tween or changed its
        // auto-kill setting.
        if (tween.mComplete && tween.mAutoKill && !tween.mKilled) MarkKilled(tween, true);
    }
}

void TweenRunner::Kill(Tween& tween, bool complete) {
    if (tween.mKilled) return;
    Scope scope(*this);
    // Its callbacks may kill the tween themselves; MarkKilled then returns without a second kill
    // callback.
    if (complete) tween.ForceComplete();
    MarkKilled(tween, true);
}

void TweenRunner::MarkKilled(Tween& tween, bool fireKill) {
    if (tween.mKilled) return;
    tween.mKilled = true;  // first, so a kill from the kill callback is a no-op
    if (fireKill && tween.mOnKill) tween.mOnKill();
    // Children go with their sequence, nested sequences included, but their own kill callbacks do
    // not fire.
    if (auto* sequence = dynamic_cast<Sequence*>(&tween))
        sequence->ForEachChild([this](Tween& child) { MarkKilled(child, false); });
    mNeedsCompact = true;
    if (mDepth == 0) Compact();
}

void TweenRunner::Compact() {
    // A kill from inside a callback may leave that tween's code still on the stack: only free
    // between stages, never while one is running.
    if (mDepth > 0) return;
    mNeedsCompact = false;
    // Freeing waits until mTop is rebuilt, so the list never holds a pointer to a freed tween.
    std::vector<Tween*> dead;
    size_t kept = 0;
    for (Tween* tween : mTop) {
        if (tween->mKilled) {
            if (!tween->mParent) dead.push_back(tween);  // a sequence frees its own children
            continue;
        }
        // Nested tweens leave the list but stay alive in their slots.
        if (tween->mParent) continue;
        mTop[kept++] = tween;
    }
    mTop.resize(kept);
    for (Tween* tween : dead)
        Release(*tween);
}

void TweenRunner::Release(Tween& tween) {
    // Children go first: the list that names them is destroyed with the sequence.
    if (auto* sequence = dynamic_cast<Sequence*>(&tween))
        sequence->ForEachChild([this](Tween& child) { Release(child); });
    const uint32_t slot = tween.mSlot;
    mSlots[slot].serial = 0;
    mFree.push_back(slot);
    mSlots[slot].tween.reset();  // last: `tween` dies here
}

bool TweenRunner::HasTarget(const Tween& tween, const EngineObject& target) {
    const EngineObject* own = tween.mTarget.Get();
    if (!own) return false;
    if (own == &target) return true;
    // A tween aimed at a component also matches the object that holds it, so killing an object's
    // tweens reaches those of its components. The reverse does not hold: passing a component
    // misses tweens aimed at its object.
    if (auto* component = dynamic_cast<const Component*>(own))
        return static_cast<const EngineObject*>(&component->object()) == &target;
    return false;
}

template <class Match> int TweenRunner::ForEachTop(Match&& match, Action action) {
    // Collected first: the actions fire callbacks that may add or kill tweens.
    std::vector<std::pair<uint32_t, uint64_t>> found;
    for (Tween* tween : mTop)
        if (!tween->mKilled && !tween->mParent && match(*tween))
            found.emplace_back(tween->mSlot, tween->mSerial);
    Scope scope(*this);
    int touched = 0;
    for (auto [slot, serial] : found) {
        // An earlier action may have killed this one, so it is looked up again and left out of the
        // count. If three match and the first one's kill callback kills the second, the result is
        // 2.
        if (Tween* tween = Find(slot, serial)) {
            Do(*tween, action);
            ++touched;
        }
    }
    return touched;
}

void TweenRunner::Do(Tween& tween, Action action) {
    switch (action) {
    case Action::Kill:
        Kill(tween, false);
        break;
    case Action::KillComplete:
        Kill(tween, true);
        break;
    case Action::Pause:
        tween.mPlaying = false;
        break;
    case Action::Play:
        tween.mPlaying = true;
        break;
    case Action::Complete:
        tween.ForceComplete();
        if (tween.mComplete && tween.mAutoKill) Kill(tween, false);
        break;
    case Action::Restart:
        tween.Restart(true);
        break;
    }
}

int TweenRunner::Kill(const TweenId& id, bool complete) {
    return ForEachTop([&](const Tween& t) { return t.mId == id; },
                      complete ? Action::KillComplete : Action::Kill);
}
int TweenRunner::KillTarget(const EngineObject& target, bool complete) {
    return ForEachTop([&](const Tween& t) { return HasTarget(t, target); },
                      complete ? Action::KillComplete : Action::Kill);
}
int TweenRunner::KillAll(bool complete) {
    return ForEachTop([](const Tween&) { return true; }, complete ? Action::KillComplete : Action::Kill);
}
int TweenRunner::Pause(const TweenId& id) {
    return ForEachTop([&](const Tween& t) { return t.mId == id; }, Action::Pause);
}
int TweenRunner::PauseTarget(const EngineObject& target) {
    return ForEachTop([&](const Tween& t) { return HasTarget(t, target); }, Action::Pause);
}
// The pause is a flag on each current tween, so tweens added later still play.
int TweenRunner::PauseAll() {
    return ForEachTop([](const Tween&) { return true; }, Action::Pause);
}
int TweenRunner::Play(const TweenId& id) {
    return ForEachTop([&](const Tween& t) { return t.mId == id; }, Action::Play);
}
int TweenRunner::PlayTarget(const EngineObject& target) {
    return ForEachTop([&](const Tween& t) { return HasTarget(t, target); }, Action::Play);
}
int TweenRunner::PlayAll() {
    return ForEachTop([](const Tween&) { return true; }, Action::Play);
}
int TweenRunner::Complete(const TweenId& id) {
    return ForEachTop([&](const Tween& t) { return t.mId == id; }, Action::Complete);
}
int TweenRunner::CompleteTarget(const EngineObject& target) {
    return ForEachTop([&](const Tween& t) { return HasTarget(t, target); }, Action::Complete);
}
int TweenRunner::CompleteAll() {
    return ForEachTop([](const Tween&) { return true; }, Action::Complete);
}
// Paused tweens and complete ones that were kept are included, and they play again from the start.
int TweenRunner::RestartAll() {
    return ForEachTop([](const Tween&) { return true; }, Action::Restart);
}
int TweenRunner::Restart(const TweenId& id) {
    return ForEachTop([&](const Tween& t) { return t.mId == id; }, Action::Restart);
}
int TweenRunner::RestartTarget(const EngineObject& target) {
    return ForEachTop([&](const Tween& t) { return HasTarget(t, target); }, Action::Restart);
}

// Paused tweens and those still in their delay count; complete ones do not.
bool TweenRunner::IsTweening(const TweenId& id) const {
    for (const Tween* t : mTop)
        if (!t->mKilled && !t->mParent && !t->mComplete && t->mId == id) return true;
    return false;
}

bool TweenRunner::IsTweeningTarget(const EngineObject& target) const {
    for (const Tween* t : mTop)
        if (!t->mKilled && !t->mParent && !t->mComplete && HasTarget(*t, target)) return true;
    return false;
}

// Unlike IsTweening, this also counts complete tweens that were kept.
size_t TweenRunner::activeCount() const {
    size_t n = 0;
    for (const Tween* t : mTop)
        if (!t->mKilled && !t->mParent) ++n;
    return n;
}
