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
    std::erase_if(mHooks, [token](const HookEntry& h) { return h.token == token; });
}

void FrameLoop::AddRealTimer(double realTime, std::function<void()> fn) {
    if (fn) mTimers.push_back({realTime, std::move(fn)});
}

void FrameLoop::RunHooks(FrameStage stage, float arg) {
    // Copy: a hook may add or remove hooks.
    std::vector<Hook> hooks;
    for (const HookEntry& h : mHooks)
        if (h.stage == stage) hooks.push_back(h.hook);
    for (auto& hook : hooks) {
        try {
            hook(arg);
        } catch (const std::exception& ex) {
            Log::Error("[FrameLoop] stage hook threw: {}", ex.what());
        }
    }
}

void FrameLoop::RunTimers(double now) {
    if (mTimers.empty()) return;
    std::vector<Timer> due;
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
    while (mAccumulator >= Clock::sFixedStep - 1e-7 && steps < sMaxStepsPerFrame) {
        mAccumulator -= Clock::sFixedStep;
        ++steps;
        clock.EnterFixedStep();
        world.RunPhase(Phase::FixedUpdate, Clock::sFixedStep);
        RunHooks(FrameStage::PhysicsStep, Clock::sFixedStep);
        world.routines().ResumeFixedStep();
        clock.ExitFixedStep();
    }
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
