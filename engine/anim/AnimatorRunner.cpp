/*
 * Updates registered animators from a frame hook in two passes: evaluation for the whole list,
 * then IK. Add and Remove can be repeated without effect thanks to the animator's own mRunnerKnows
 * flag. The list holds plain pointers, so an animator must be removed before it is destroyed.
 */
#include "engine/anim/AnimatorRunner.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

AnimatorRunner::AnimatorRunner(World& world) : mWorld(world) {
    mHook = world.loop().AddHook(FrameStage::Animators, [this](float dt) { Run(dt); });
}

AnimatorRunner::~AnimatorRunner() {
    mWorld.loop().RemoveHook(mHook);
}

void AnimatorRunner::Add(Animator& animator) {
    if (animator.mRunnerKnows) return;
    animator.mRunnerKnows = true;
    mAnimators.push_back(&animator);
    ++mLive;
}

void AnimatorRunner::Remove(Animator& animator) {
    if (!animator.mRunnerKnows) return;
    animator.mRunnerKnows = false;
    --mLive;
    const auto it = std::find(mAnimators.begin(), mAnimators.end(), &animator);
    if (it == mAnimators.end()) return;
    // Erasing here would shift entries under the index loops in Run, so the slot is emptied
    // instead.
    if (mRunning)
        *it = nullptr;  // compacted after the run
    else
        mAnimators.erase(it);
}

void AnimatorRunner::Run(float scaledDt) {
    mRunning = true;
    const float unscaledDt = float(mWorld.clock().unscaledDeltaTime());
    // Animators enabled during the run wait for the next frame.
    const size_t count = mAnimators.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* a = mAnimators[i];
        if (!a) continue;
        const float dt = a->updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaledDt : scaledDt;
        World::Guard(*a, "Animator update", [&] { a->Evaluate(dt); });
    }
    // Slots are read again because an animator may have been removed during the first pass.
    for (size_t i = 0; i < count; ++i)
        if (Animator* a = mAnimators[i]) World::Guard(*a, "Animator IK", [&] { a->RunIK(); });
    std::erase(mAnimators, nullptr);
    mRunning = false;
}
