/*
 * Makes kill and complete callbacks call back into Tweens by id, then checks the counts, values
 * and callbacks that result.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

// Kills reached from inside kill and complete callbacks must not free a tween whose code is still running.
TEST(TweenCallbacks, KillsFromCallbacksFiredByKillOrCompleteAreSafe) {
    World world;
    float a = 0, b = 0;
    Tweens::To<float>([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).SetId("first").OnKill([] {
        Tweens::Kill(std::string("other"));
    });
    Tweens::To<float>([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).SetId("other");
    // Returns 1 although two tweens end, since the count covers the id asked for and not the
    // nested kill.
    EXPECT_EQ(Tweens::Kill(std::string("first")), 1);
    EXPECT_FALSE(Tweens::IsTweening(std::string("other")));

    int completed = 0;
    float c = 0;
    Tweens::To<float>([&] { return c; }, [&](float v) { c = v; }, 1.0f, 1.0f).SetId("t").OnComplete([&] {
        ++completed;
        Tweens::Kill(std::string("t"));
    });
    // No frame has run yet, so Complete itself sets c to its end and fires the callback, whose own
    // kill must not raise completed to 2.
    Tweens::Complete(std::string("t"));
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(c, 1.0f);
    world.RunFrame(1.0 / 60);
    EXPECT_FALSE(Tweens::IsTweening(std::string("t")));
}
