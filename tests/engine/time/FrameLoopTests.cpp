/*
 * Checks how one World frame is put together: stage order, fixed-step accumulation, game and wall
 * clocks, and tasks whose continuations come back through the main loop. Hooks, component
 * callbacks, routines and posted functions append to a shared log, and comparing it whole fixes
 * both order and count. RunFrame is what moves scaled and unscaled time, while the wall clock is
 * pinned and advanced by hand. Task continuations are held back until a later RunFrame, even when
 * another thread completes the task.
 */
#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/time/Tasks.h"

namespace {
constexpr double sFrame = 1.0 / 60;

class Phases : public Component {
public:
    // Has to be set before the first frame, because the callbacks dereference it without a check.
    std::vector<std::string>* log = nullptr;
    void OnStart() override {
        log->push_back("start");
        StartRoutine(Each());
        // A zero delay does not run the call on the spot: it waits for the delayed-call stage,
        // after update in the same frame.
        Schedule("Delayed", 0.0f, [this] { log->push_back("delayed"); });
    }
    void FixedUpdate(float) override { log->push_back("fixed"); }
    void Update(float) override { log->push_back("update"); }
    void LateUpdate(float) override { log->push_back("late"); }
    // Waits before it logs, so a routine started in frame 1 first shows up in frame 2.
    Routine Each() {
        for (;;) {
            co_await NextFrame();
            log->push_back("routine");
        }
    }
};

class FixedCounter : public Component {
public:
    int steps = 0;
    void FixedUpdate(float step) override {
        EXPECT_FLOAT_EQ(step, 0.02f);
        ++steps;
    }
};
}  // namespace

TEST(FrameLoop, PhasesRunInTheDocumentedOrder) {
    std::vector<std::string> log;
    World world;
    world.loop().AddHook(FrameStage::Input, [&](float) { log.push_back("input"); });
    world.loop().AddHook(FrameStage::PhysicsStep, [&](float) { log.push_back("physics"); });
    world.loop().AddHook(FrameStage::Tweens, [&](float) { log.push_back("tweens"); });
    world.loop().AddHook(FrameStage::Animators, [&](float) { log.push_back("animators"); });
    world.loop().AddHook(FrameStage::Render, [&](float) { log.push_back("render"); });
    world.mainQueue().Post([&] { log.push_back("posted"); });
    // The log is assigned after AddComponent returns, which works because OnStart is left to the
    // first RunFrame.
    world.CreateObject("o")->AddComponent<Phases>()->log = &log;
    world.RunFrame(0.02);  // exactly one fixed step
    world.RunFrame(0.02);
    // "posted", "start" and "delayed" happen once and so are missing from the second frame, while
    // "routine" is missing here because it is still in its first wait.
    const std::vector<std::string> frame1 = {"input",   "posted", "start",     "fixed", "physics", "update",
                                             "delayed", "tweens", "animators", "late",  "render"};
    const std::vector<std::string> frame2 = {"input",  "fixed",     "physics", "update", "routine",
                                             "tweens", "animators", "late",    "render"};
    std::vector<std::string> expected = frame1;
    expected.insert(expected.end(), frame2.begin(), frame2.end());
    EXPECT_EQ(log, expected);
}

TEST(FrameLoop, FixedStepsAccumulateAndStopAtTimeScaleZero) {
    World world;
    auto* c = world.CreateObject("o")->AddComponent<FixedCounter>();
    // A zero-length frame gets the component started without adding time, so the next 60 frames
    // make up exactly the second being measured: 1 / 0.02 = 50 steps.
    world.RunFrame(0);  // start
    for (int i = 0; i < 60; ++i)
        world.RunFrame(sFrame);
    EXPECT_EQ(c->steps, 50) << "one second of 0.02 s steps";
    world.clock().setTimeScale(0);
    const float before = world.clock().time();
    // These 30 frames add 0.5 s to unscaled time, 1.0 + 0.5 = 1.5, while scaled time and the step
    // count stay put.
    for (int i = 0; i < 30; ++i)
        world.RunFrame(sFrame);
    EXPECT_EQ(c->steps, 50);
    EXPECT_FLOAT_EQ(world.clock().time(), before);
    EXPECT_NEAR(world.clock().unscaledTime(), 1.5f, 1e-4f);
    world.clock().setTimeScale(1);
    // Uncapped, 5 s would ask for 250 fixed steps in a single frame.
    world.RunFrame(5.0);  // a long stall is capped
    EXPECT_LE(world.loop().lastStepCount(), FrameLoop::sMaxStepsPerFrame);
    EXPECT_NEAR(world.clock().deltaTime(), Clock::sMaxDeltaTime, 1e-6f);
}

TEST(Clocks, WallClockTicksAndDates) {
    World world;
    LocalDateTime when;
    when.year = 2026;
    when.month = 12;
    when.day = 31;
    when.hour = 23;
    when.minute = 59;
    when.second = 30;
    world.wallClock().SetFixed(when);
    const int64_t day = world.wallClock().DayNumber();
    // 23:59:30 plus 31 s is 00:00:01, so one advance carries through minute, hour, day, month and
    // year.
    world.wallClock().AdvanceSeconds(31);
    const LocalDateTime next = world.wallClock().Now();
    EXPECT_EQ(world.wallClock().DayNumber(), day + 1);
    EXPECT_EQ(next.year, 2027);
    EXPECT_EQ(next.month, 1);
    EXPECT_EQ(next.day, 1);
    EXPECT_EQ(next.second, 1);
    EXPECT_EQ(next.dayOfWeek, 5) << "1 January 2027 is a Friday";
    // A default-constructed date is the origin of the tick count.
    EXPECT_EQ(WallClock::ToTicks(LocalDateTime{}), 0);
    EXPECT_EQ(WallClock::FromTicks(WallClock::ToTicks(when)).minute, 59);
    world.wallClock().UseSystem();
    EXPECT_GT(world.wallClock().Now().year, 2000);
}

TEST(Tasks, FirstOutcomeWinsAndContinuationsRunOnTheMainThreadNextFrame) {
    World world;
    TaskSource<int> source;
    Task<int> task = source.task();
    int seen = 0;
    task.Then([&](const Task<int>& t) { seen = t.Result(); });
    // The return value tells the caller whether its outcome was the one taken; the later error is
    // refused and the result stays 7.
    EXPECT_TRUE(source.TrySetResult(7));
    EXPECT_FALSE(source.TrySetError("late"));
    EXPECT_EQ(seen, 0) << "never inside the completing call";
    world.RunFrame(sFrame);
    EXPECT_EQ(seen, 7);
    EXPECT_TRUE(task.IsSucceeded());

    TaskSource<> cancelled;
    EXPECT_TRUE(cancelled.TrySetCancelled());
    EXPECT_TRUE(cancelled.task().IsCancelled());
    EXPECT_FALSE(cancelled.TrySetResult());
}

TEST(Tasks, DelayUsesRealTimeAndWhenAnyPicksTheFirst) {
    World world;
    world.clock().setTimeScale(0);  // real-time waits go on while paused
    // The two delays differ so that advancing real time by 20 finishes one and leaves the other
    // waiting.
    Task<> slow = Tasks::Delay(30);
    Task<> fast = Tasks::Delay(20);
    Task<size_t> first = Tasks::WhenAny(std::vector<Task<>>{slow, fast});
    world.RunFrame(sFrame);
    EXPECT_FALSE(fast.IsDone());
    world.clock().AdvanceRealTime(20);
    world.RunFrame(sFrame);
    EXPECT_TRUE(fast.IsDone());
    EXPECT_FALSE(slow.IsDone());
    // WhenAny learns of the finished task through a continuation, so it is given one more frame
    // before its result is read.
    world.RunFrame(sFrame);
    ASSERT_TRUE(first.IsDone());
    // The result is an index into the vector passed in: slow is 0, fast is 1.
    EXPECT_EQ(first.Result(), 1u);
}

TEST(Tasks, CompletionFromAnotherThreadArrivesInOrder) {
    World world;
    TaskSource<int> source;
    std::vector<int> order;
    source.task().Then([&](const Task<int>& t) { order.push_back(t.Result()); });
    std::thread worker([&] {
        world.mainQueue().Post([&] { order.push_back(1); });
        source.TrySetResult(2);
    });
    // Joining first guarantees that both the post and the completion are queued before the frame
    // drains them, which makes the order predictable.
    worker.join();
    world.RunFrame(sFrame);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(FrameLoop, HooksMayRemoveThemselvesOrAddOthersWhileTheStageRuns) {
    World world;
    std::vector<std::string> log;
    // Declared ahead of the hook so the lambda can capture it; the id is filled in before the
    // stage first runs.
    int self = 0;
    self = world.loop().AddHook(FrameStage::Tweens, [&](float) {
        log.push_back("once");
        world.loop().RemoveHook(self);
        world.loop().AddHook(FrameStage::Tweens, [&](float) { log.push_back("added"); });
    });
    world.loop().AddHook(FrameStage::Tweens, [&](float) { log.push_back("steady"); });
    world.RunFrame(sFrame);
    world.RunFrame(sFrame);
    // Frame 1 gives "once", "steady": removing the running hook does not skip its neighbour, and
    // the new hook waits. Frame 2 gives "steady", "added".
    EXPECT_EQ(log, (std::vector<std::string>{"once", "steady", "steady", "added"}));
}

TEST(Clocks, WallClockIgnoresAbsurdAdvancesAndKeepsWeekdaysBeforeYearOne) {
    World world;
    // The cast picks the overload that takes ticks rather than a date.
    world.wallClock().SetFixed(int64_t(0));
    world.wallClock().AdvanceSeconds(std::numeric_limits<double>::quiet_NaN());
    // So many seconds cannot be expressed in 64-bit ticks, so the advance is dropped instead of
    // being converted.
    world.wallClock().AdvanceSeconds(1e300);
    EXPECT_EQ(world.wallClock().NowTicks(), 0);
    // Negative ticks matter here because the C++ remainder of a negative number is negative or
    // zero, so a plain modulo could give a weekday below 0.
    const LocalDateTime before = WallClock::FromTicks(-WallClock::sTicksPerDay);  // 31 December of year 0
    EXPECT_EQ(before.dayOfWeek, 0) << "a Sunday, never negative";
}
