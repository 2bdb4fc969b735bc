/*
 * Checks that the monotonic clock never runs backwards, whether it reads the system or is scripted
 * by a test. Scripting pins the reading, moves it by hand or charges a step per read, and going
 * back to the system carries on from the last scripted value.
 */
#include "engine/time/MonotonicClock.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/World.h"
#include "engine/time/Time.h"

TEST(MonotonicClock, SystemReadingMovesWithinAFrameAndNeverGoesBack) {
    World world;
    const double first = Time::realtimeNow();
    // Starting equal makes the loop run at least once, and its iteration cap ends the test if the
    // clock never moves.
    double later = first;
    // Spin until the steady clock visibly moves; the frame clock does not move meanwhile.
    for (int i = 0; i < 10'000'000 && later == first; ++i)
        later = Time::realtimeNow();
    EXPECT_GT(later, first);
    EXPECT_EQ(world.clock().realtimeSinceStartup(), 0.0);
}

TEST(MonotonicClock, ScriptedReadingsAdvanceOnlyWhenTold) {
    MonotonicClock clock;
    clock.SetFixed(5.0);
    EXPECT_TRUE(clock.IsScripted());
    EXPECT_DOUBLE_EQ(clock.NowSeconds(), 5.0);
    EXPECT_DOUBLE_EQ(clock.NowSeconds(), 5.0);
    clock.Advance(0.004);
    EXPECT_DOUBLE_EQ(clock.NowSeconds(), 5.004);

    // The step is added after the value is taken: the first read still returns 5.004 and the
    // second 5.007.
    clock.SetStepPerRead(0.003);
    EXPECT_DOUBLE_EQ(clock.NowSeconds(), 5.004);
    EXPECT_DOUBLE_EQ(clock.NowSeconds(), 5.007) << "each reading costs the step";
    // With the step left on, the reads below would move the clock themselves and hide whether
    // Advance was ignored.
    clock.SetStepPerRead(0);

    struct Case {
        const char* why;
        double amount;
    };
    const Case ignored[] = {{"negative", -1.0},
                            {"not a number", std::numeric_limits<double>::quiet_NaN()},
                            {"infinite", std::numeric_limits<double>::infinity()}};
    const double before = clock.NowSeconds();
    for (const Case& c : ignored) {
        SCOPED_TRACE(c.why);
        clock.Advance(c.amount);
        EXPECT_DOUBLE_EQ(clock.NowSeconds(), before);
    }
    clock.SetFixed(1.0);
    EXPECT_DOUBLE_EQ(clock.NowSeconds(), before) << "pinning earlier keeps the clock monotonic";
}

TEST(MonotonicClock, ReturnToTheSystemContinuesFromTheScriptedReading) {
    MonotonicClock clock;
    // 1000 s is far more than the test takes, so a system reading without an offset would fall
    // behind it.
    clock.Advance(1000.0);
    const double scripted = clock.NowSeconds();
    EXPECT_GE(scripted, 1000.0);
    clock.UseSystem();
    EXPECT_FALSE(clock.IsScripted());
    EXPECT_GE(clock.NowSeconds(), scripted);
}
