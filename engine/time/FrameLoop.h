#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

class World;

/// Engine areas above the core plug into the frame at these points.
enum class FrameStage {
    Input,        // before anything else: pointer and key state for this frame
    PhysicsStep,  // inside each fixed step, after the components' FixedUpdate (argument: the step)
    Tweens,       // after delayed calls (argument: scaled delta)
    Animators,    // after tweens (argument: scaled delta)
    Render,       // after late updates (argument: unscaled delta)
    Quantity
};

/// One frame, in this order: input, posted work and real-time timers, starts,
/// fixed steps (FixedUpdate, physics, routines waiting for the step), starts for
/// objects made during the steps, updates, routines, delayed calls, tweens,
/// animators, late updates, render, end-of-frame routines, destroyed objects removed.
class FrameLoop {
public:
    using Hook = std::function<void(float)>;
    static constexpr int sMaxStepsPerFrame = 17;  // a third of a second of physics

    /// Returns a token for RemoveHook. Hooks of one stage run in the order added.
    int AddHook(FrameStage stage, Hook hook);
    void RemoveHook(int token);

    /// Runs once `realTime` (seconds since start-up) is reached, on the main thread.
    void AddRealTimer(double realTime, std::function<void()> fn);

    void RunFrame(World& world, double unscaledDelta);
    /// Fixed steps run by the last frame; tests read it.
    int lastStepCount() const { return mLastSteps; }

private:
    void RunHooks(FrameStage stage, float arg);
    void RunTimers(double now);

    struct HookEntry {
        int token;
        FrameStage stage;
        Hook hook;
    };
    struct Timer {
        double due;
        std::function<void()> fn;
    };
    std::deque<HookEntry> mHooks;  // stable while hooks add hooks; removed ones have token 0
    int mHookDepth = 0;
    bool mHooksDirty = false;
    std::vector<Timer> mTimers;
    double mAccumulator = 0;
    int mNextToken = 1;
    int mLastSteps = 0;
};
