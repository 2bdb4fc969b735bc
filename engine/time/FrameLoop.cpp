/*
 * Drives one frame of a world: RunFrame advances the clock, then takes hooks, posted work, timers
 * and the world's phases through a fixed order. Scaled time not yet used by physics is carried
 * between frames in mAccumulator. Hooks removed while RunHooks is active are only marked, and
 * mHookDepth tells when they can be erased.
 */
#include "engine/time/FrameLoop.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

int FrameLoop::AddHook(FrameStage stage, Hook hook) {
    const int token = mNextToken++;
    mHooks.push_back({token, stage, std::move(hook)});
    return token;
}

void FrameLoop::RemoveHook(int token) {
    for (HookEntry& h : mHooks)
        if (h.token == token) {
            // Tokens are handed out from 1, so 0 can mark a removed entry, which RunHooks skips.
            h.token = 0;
            mHooksDirty = true;
        }
    if (mHookDepth == 0 && mHooksDirty) {
        std::erase_if(mHooks, [](const HookEntry& h) { return h.token == 0; });
        mHooksDirty = false;
    }
}

void FrameLoop::AddRealTimer(double realTime, std::function<void()> fn) {
    if (fn) mTimers.push_back({realTime, std::move(fn)});
}

void FrameLoop::RunHooks(FrameStage stage, float arg) {
    // In place and by index: a hook may add hooks (they wait for the next frame) or remove them.
    ++mHookDepth;
    const size_t count = mHooks.size();
    for (size_t i = 0; i < count; ++i) {
        HookEntry& h = mHooks[i];
        if (h.token == 0 || h.stage != stage) continue;
        try {
            h.hook(arg);
        } catch (const std::exception& ex) {
            Log::Error("[FrameLoop] stage hook threw: {}", ex.what());
        }
    }
    // Only the outermost call erases; a nested one would shift entries under the loop that is
    // still running.
    if (--mHookDepth == 0 && mHooksDirty) {
        std::erase_if(mHooks, [](const HookEntry& e) { return e.token == 0; });
        mHooksDirty = false;
    }
}

void FrameLoop::RunTimers(double now) {
    if (mTimers.empty()) return;
    std::vector<Timer> due;
    // Due timers are moved out before the first one runs, so a timer may add others to mTimers;
    // those wait for the next RunTimers even when already due.
    std::erase_if(mTimers, [&](Timer& t) {
        if (t.due > now) return false;
        due.push_back(std::move(t));
        return true;
    });
    for (auto& t : due) {
        try {
            t.fn();
        } catch (const std::exception& ex) {
            Log::Error("[FrameLoop] timer threw: {}", ex.what());
        }
    }
}

void FrameLoop::RunFrame(World& world, double unscaledDelta) {
    Clock& clock = world.clock();
    const float dt = clock.BeginFrame(unscaledDelta);

    RunHooks(FrameStage::Input, float(unscaledDelta));
    world.mainQueue().Drain();
    RunTimers(clock.realtimeSinceStartup());
    world.RunStarts();

    // Fixed steps, on scaled time: none run at time scale 0.
    mAccumulator += dt;
    int steps = 0;
    // The small tolerance counts a step that rounding left just short. With dt 0.05 the first
    // frame runs two steps and keeps 0.01, and the next runs three.
    while (mAccumulator >= Clock::sFixedStep - 1e-7 && steps < sMaxStepsPerFrame) {
        mAccumulator -= Clock::sFixedStep;
        ++steps;
        clock.EnterFixedStep();
        world.RunPhase(Phase::FixedUpdate, Clock::sFixedStep);
        RunHooks(FrameStage::PhysicsStep, Clock::sFixedStep);
        world.routines().ResumeFixedStep();
        clock.ExitFixedStep();
    }
    // Drops the backlog once the cap is hit, so it can't pile up: 1.0 s of scaled time runs 17
    // steps, and the 0.66 s left becomes 0.02.
    if (steps == sMaxStepsPerFrame) mAccumulator = std::min(mAccumulator, double(Clock::sFixedStep));
    mLastSteps = steps;
    world.RunStarts();

    world.RunPhase(Phase::Update, dt);
    world.routines().ResumeFrame();
    world.delayedCalls().RunDue(clock.timeExact());
    RunHooks(FrameStage::Tweens, dt);
    RunHooks(FrameStage::Animators, dt);
    world.RunPhase(Phase::LateUpdate, dt);
    RunHooks(FrameStage::Render, float(unscaledDelta));
    world.routines().ResumeEndOfFrame();
    world.ProcessDestroys();
}
