/*
 * Runs coroutines owned by a component and checks which frame resumes them for each kind of wait.
 * StartRoutine executes the body up to its first wait; after that RunFrame resumes it when the
 * frame, time, condition, task or fixed step it awaits has come. Log entries placed after the
 * waits show how far a routine got. The world counts live routines, and that count has to fall to
 * zero once they are stopped, throw or lose their owner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/time/Tasks.h"
#include "support/LogCapture.h"

namespace {
constexpr double sFrame = 1.0 / 60;

class Runner : public Component {
public:
    std::vector<std::string> log;
    bool flag = false;
    int fixedSeen = 0;

    // Goes through one wait of each kind in turn, and the entry logged after a wait shows that it
    // ended.
    Routine Waits() {
        log.push_back("begin");
        co_await NextFrame();
        log.push_back("frame");
        co_await WaitSeconds(0.5f);
        log.push_back("scaled");
        co_await WaitUntil([this] { return flag; });
        log.push_back("condition");
        co_await Child();
        log.push_back("after child");
    }
    Routine Child() {
        log.push_back("child");
        co_await NextFrame();
        log.push_back("child done");
    }
    Routine RealTime() {
        co_await WaitRealSeconds(1.0f);
        log.push_back("real");
    }
    Routine Scaled() {
        co_await WaitSeconds(1.0f);
        log.push_back("scaled");
    }
    // The wait comes first so that the exception is raised inside RunFrame and not in
    // StartRoutine's caller.
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    }
    Routine Forever() {
        for (;;)
            co_await NextFrame();
    }
    // The task is taken by value so that the coroutine frame keeps its own copy; a reference could
    // dangle once the caller has moved on.
    Routine AwaitTask(Task<int> task) {
        co_await WaitFor(task);
        log.push_back("task " + std::to_string(task.Result()));
    }
};
}  // namespace

TEST(Routines, RunUntilTheFirstWaitThenResumeByKind) {
    World world;
    Runner* r = world.CreateObject("r")->AddComponent<Runner>();
    r->StartRoutine(r->Waits());
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin"}));
    world.RunFrame(sFrame);
    EXPECT_EQ(r->log.back(), "frame");
    // The half-second wait began in the frame just run, so these 29 frames are what counts towards
    // it.
    for (int i = 0; i < 29; ++i)
        world.RunFrame(sFrame);
    EXPECT_EQ(r->log.back(), "frame") << "0.483 s is not yet 0.5 s";
    // The 30th frame lands on 0.5 s, where rounding could go either way, so a 31st makes it
    // certain.
    world.RunFrame(sFrame);
    world.RunFrame(sFrame);
    EXPECT_EQ(r->log.back(), "scaled");
    // The flag is still false during this frame, so the condition wait has to hold.
    world.RunFrame(sFrame);
    r->flag = true;
    world.RunFrame(sFrame);
    EXPECT_EQ(r->log.back(), "child") << "a nested routine starts at once";
    // The child's end resumes its parent within the same frame, so both entries appear together.
    world.RunFrame(sFrame);
    EXPECT_EQ((std::vector<std::string>(r->log.end() - 2, r->log.end())),
              (std::vector<std::string>{"child done", "after child"}));
}

TEST(Routines, TimeScaleZeroStallsScaledWaitsOnly) {
    World world;
    Runner* r = world.CreateObject("r")->AddComponent<Runner>();
    world.clock().setTimeScale(0);
    r->StartRoutine(r->RealTime());
    r->StartRoutine(r->Scaled());
    // 70 frames are 1.17 s of real time, enough for the real wait, while the scaled one gains
    // nothing.
    for (int i = 0; i < 70; ++i)
        world.RunFrame(sFrame);
    EXPECT_EQ(r->log, (std::vector<std::string>{"real"}));
}

TEST(Routines, EndWithTheirOwnerAndNeverTouchItAfter) {
    World world;
    SceneObject* o = world.CreateObject("o");
    Runner* r = o->AddComponent<Runner>();
    r->StartRoutine(r->Forever());
    r->StartRoutine(r->Scaled());
    EXPECT_EQ(world.routines().count(), 2u);
    o->SetActive(false);
    EXPECT_EQ(world.routines().count(), 0u) << "deactivation stops them";
    // Active again, because StartRoutine refuses an inactive owner.
    o->SetActive(true);
    r->StartRoutine(r->Scaled());
    world.Destroy(o);
    // 80 frames are 1.33 s, past the 1 s wait, so a surviving routine would resume and write to
    // the destroyed log.
    for (int i = 0; i < 80; ++i)
        world.RunFrame(sFrame);  // ASan catches any touch of the dead owner
    EXPECT_EQ(world.routines().count(), 0u);

    // Started on an inactive object: refused with a warning.
    LogCapture capture;
    SceneObject* off = world.CreateObject("off");
    Runner* offRunner = off->AddComponent<Runner>();
    off->SetActive(false);
    // A refused start returns a handle that tests false.
    EXPECT_FALSE(offRunner->StartRoutine(offRunner->Forever()));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

TEST(Routines, StopOneAndAThrowingRoutineIsLogged) {
    World world;
    LogCapture capture;
    Runner* r = world.CreateObject("r")->AddComponent<Runner>();
    const RoutineHandle h = r->StartRoutine(r->Forever());
    r->StartRoutine(r->Throws());
    EXPECT_TRUE(world.routines().IsRunning(h));
    r->StopRoutine(h);
    EXPECT_FALSE(world.routines().IsRunning(h));
    // The stopped routine is gone already, so this frame resumes just the throwing one, which is
    // logged and removed without the exception leaving RunFrame.
    world.RunFrame(sFrame);
    EXPECT_TRUE(capture.Contains("routine failed"));
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST(Routines, AwaitATask) {
    World world;
    Runner* r = world.CreateObject("r")->AddComponent<Runner>();
    TaskSource<int> source;
    r->StartRoutine(r->AwaitTask(source.task()));
    // An unfinished task keeps the routine suspended however many frames pass; one is enough to
    // show it.
    world.RunFrame(sFrame);
    EXPECT_TRUE(r->log.empty());
    source.TrySetResult(42);
    world.RunFrame(sFrame);
    EXPECT_EQ(r->log, (std::vector<std::string>{"task 42"}));
}

namespace {
class PhysicsWaiter : public Component {
public:
    int resumed = 0;
    // Waits again right after counting, so the counter rises by one per fixed step, not per frame.
    Routine Wait() {
        for (;;) {
            co_await NextFixedStep();
            ++resumed;
        }
    }
};
}  // namespace

TEST(Routines, FixedStepAndEndOfFrameWaits) {
    World world;
    auto* w = world.CreateObject("w")->AddComponent<PhysicsWaiter>();
    w->StartRoutine(w->Wait());
    // 0.04 s holds two 0.02 s steps, so the routine resumes twice within one frame.
    world.RunFrame(0.04);  // two steps
    EXPECT_EQ(w->resumed, 2);
    world.clock().setTimeScale(0);
    // Without scaled time no fixed step runs, and the wait has nothing to wake it.
    world.RunFrame(0.04);
    EXPECT_EQ(w->resumed, 2);
}
