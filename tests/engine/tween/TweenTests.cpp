/*
 * Covers the tween engine through the Tweens functions and TweenHandle: interpolation, timing,
 * loops, rotation, ids, targets and callbacks. Each test owns a World, starts tweens or delayed
 * calls, runs fixed frames with Advance and compares the outcome with values worked out by hand.
 * Linear easing makes those values proportional to elapsed time. Getters and setters capture
 * locals by reference, so the locals must outlive the frames that run the tweens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr double sStep = 0.0625;  // exact in binary, so times add up without drift

void Advance(World& world, double seconds) {
    for (int i = 0, n = int(seconds / sStep + 0.5); i < n; ++i)
        world.RunFrame(sStep);
}

// The lambdas refer to the caller's variable, not to this function's parameter, so they stay valid
// after the return for as long as that variable lives.
TweenHandle Linear(float& value, float end, float duration) {
    return Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
}

// Has no behaviour; tests use its identity as a tween target or id, and its destruction to end a
// tween.
class Probe : public Component {};

}  // namespace

TEST(Tween, EveryValueKindInterpolates) {
    World world;
    float f = 0.0f;
    int i = 0;
    Vec2 v2;
    Vec4 v4;
    Color c = Color::Black();
    Quat q = Quat::Identity();
    auto linear = [](TweenHandle h) { h.SetEase(Ease::Linear); };
    linear(Tweens::To<float>([&] { return f; }, [&](float x) { f = x; }, 10.0f, 1.0f));
    linear(Tweens::To<int>([&] { return i; }, [&](int x) { i = x; }, 3, 1.0f));
    linear(Tweens::To<Vec2>([&] { return v2; }, [&](Vec2 x) { v2 = x; }, Vec2(2, 4), 1.0f));
    linear(Tweens::To<Vec4>([&] { return v4; }, [&](Vec4 x) { v4 = x; }, Vec4(4, 0, 0, 8), 1.0f));
    linear(Tweens::To<Color>([&] { return c; }, [&](Color x) { c = x; }, Color(1, 1, 1, 0), 1.0f));
    linear(
        Tweens::To<Quat>([&] { return q; }, [&](Quat x) { q = x; }, Quat::AngleAxis(90, Vec3::Up()), 1.0f));
    Advance(world, 0.5);
    EXPECT_FLOAT_EQ(f, 5.0f);
    EXPECT_EQ(i, 2) << "1.5 rounds to the nearest whole number";
    EXPECT_EQ(v2, Vec2(1, 2));
    EXPECT_EQ(v4, Vec4(2, 0, 0, 4));
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    // Black starts opaque, so alpha falls from 1 to 0 and is 0.5 at half time.
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_NEAR(Quat::Angle(q, Quat::AngleAxis(45, Vec3::Up())), 0.0f, 0.05f);
    Advance(world, 0.5);
    EXPECT_FLOAT_EQ(f, 10.0f);
    EXPECT_EQ(i, 3);
}

TEST(Tween, ReadsItsStartValueWhenTheDelayEnds) {
    World world;
    float v = 0.0f;
    bool started = false;
    Linear(v, 10.0f, 1.0f).SetDelay(0.5f).OnStart([&] { started = true; });
    Advance(world, 0.25);
    EXPECT_EQ(v, 0.0f) << "nothing moves during the delay";
    EXPECT_FALSE(started);
    v = 6.0f;              // someone else moves the value before the tween starts
    Advance(world, 0.75);  // half way through the tween
    EXPECT_TRUE(started);
    // One second less the 0.5 s delay is half the tween: from 6 towards 10 gives 8. A start read
    // at creation would give 5.
    EXPECT_FLOAT_EQ(v, 8.0f);
}

TEST(Tween, UnscaledRunsAtTimeScaleZeroWhileScaledIsFrozen) {
    World world;
    world.clock().setTimeScale(0.0f);
    float scaled = 0.0f, unscaled = 0.0f;
    Linear(scaled, 1.0f, 1.0f);
    Linear(unscaled, 1.0f, 1.0f).SetUnscaledTime();
    Advance(world, 0.5);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    world.clock().setTimeScale(0.5f);
    Advance(world, 0.5);
    // Half a second at scale 0.5 adds 0.25 s to the scaled tween, while the unscaled one gets the
    // full 0.5 s and ends.
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
}

TEST(Tween, LoopKinds) {
    struct Case {
        const char* why;
        LoopType type;
        int loops;
        // Value after 1.25 s, a quarter into the second loop, and value once all loops are over.
        float at1_25, atEnd;
        int steps;
    };
    // A quarter into the second loop, a range of 0 to 1 gives 0.25 for restart, 1 - 0.25 for yoyo
    // and 1 + 0.25 for incremental. Three yoyo loops go up, down, up and end at 1; two end at 0.
    const Case cases[] = {
        {"restart starts over", LoopType::Restart, 3, 0.25f, 1.0f, 3},
        {"yoyo comes back on odd loops", LoopType::Yoyo, 3, 0.75f, 1.0f, 3},
        {"yoyo with an even count ends at the start", LoopType::Yoyo, 2, 0.75f, 0.0f, 2},
        {"incremental adds the change each loop", LoopType::Incremental, 3, 1.25f, 3.0f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        World world;
        float v = 0.0f;
        int steps = 0, completes = 0;
        Linear(v, 1.0f, 1.0f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            ++completes;
        });
        Advance(world, 1.25);
        EXPECT_FLOAT_EQ(v, c.at1_25);
        // 6.25 s in all outlasts the longest case of 3 s, so the extra frames also show that
        // nothing moves or fires after completion.
        Advance(world, 5.0);
        EXPECT_FLOAT_EQ(v, c.atEnd);
        // The last loop counts as a step too, so steps equals the loop count.
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(completes, 1);
    }
}

TEST(Tween, EndlessIncrementalSpinKeepsTurningBeyond360) {
    World world;
    Transform& t = world.CreateObject("gem")->transform();
    Tweens::LocalRotate(t, Vec3(0, 360, 0), 1.0f, RotateMode::Beyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    Advance(world, 0.25);
    EXPECT_NEAR(t.localEulerAngles().y, 90.0f, 0.01f);
    Advance(world, 1.25);  // one and a half turns in all
    // 1.5 turns are 540 degrees, read back as 180. The second loop starts where the first ended,
    // and -1 loops leave the tween running.
    EXPECT_NEAR(t.localEulerAngles().y, 180.0f, 0.01f);
    EXPECT_TRUE(Tweens::IsTweeningTarget(t));
}

TEST(Tween, FastRotationTakesTheShortWay) {
    World world;
    Transform& t = world.CreateObject("o")->transform();
    t.setLocalEulerAngles(Vec3(0, 350, 0));
    Tweens::LocalRotate(t, Vec3(0, 10, 0), 1.0f).SetEase(Ease::Linear);
    Advance(world, 0.5);
    const float y = t.localEulerAngles().y;
    // From 350 to 10 the short way is 20 degrees through zero, so the midpoint may read just above
    // 0 or just below 360; the long way would read 180.
    EXPECT_TRUE(y < 0.01f || y > 359.99f) << y;
    Advance(world, 0.5);
    Tweens::Rotate(t, Vec3(0, 360, 0), 1.0f, RotateMode::Fast).SetRelative().SetEase(Ease::Linear);
    Advance(world, 0.5);
    // The first tween left the object at 10 degrees, and a relative 360 ends at that same
    // orientation, so half way it is still at 10.
    EXPECT_NEAR(Quat::Angle(t.localRotation(), Quat::FromEuler(0, 10, 0)), 0.0f, 0.05f)
        << "a whole turn is no turn the short way";
}

TEST(Tween, RelativeFromAndAxisShortcuts) {
    World world;
    Transform& a = world.CreateObject("a")->transform();
    a.setLocalPosition(Vec3(2, 0, 0));
    Tweens::LocalMove(a, Vec3(1, 0, 0), 1.0f).SetRelative().SetDelay(0.5f);
    a.setLocalPosition(Vec3(4, 0, 0));  // read only when the delay ends
    Advance(world, 2.0);
    // 4 + 1 = 5; a start read at creation would have ended at 3.
    EXPECT_EQ(a.localPosition(), Vec3(5, 0, 0));

    Transform& b = world.CreateObject("b")->transform();
    b.setLocalScale(Vec3(1));
    // From swaps the ends: the scale runs from the given 0 back to the 1 it had before the call.
    Tweens::Scale(b, 0.0f, 1.0f).From().SetDelay(0.5f);
    EXPECT_EQ(b.localScale(), Vec3(0)) << "the from value shows at once, through the delay";
    Advance(world, 2.0);
    EXPECT_EQ(b.localScale(), Vec3(1));

    Transform& c = world.CreateObject("c")->transform();
    Tweens::MoveX(c, 3.0f, 1.0f);
    Tweens::MoveY(c, -2.0f, 1.0f);
    Tweens::LocalMoveZ(c, 1.0f, 1.0f);
    Advance(world, 1.0);
    EXPECT_EQ(c.position(), Vec3(3, -2, 1)) << "one-axis tweens leave the other axes to others";
}

TEST(Tween, SpeedBasedDurationComesFromTheDistance) {
    World world;
    Transform& t = world.CreateObject("o")->transform();
    bool done = false;
    // With SetSpeedBased the 2.0 is units per second, so four units take 2 s.
    Tweens::Move(t, Vec3(4, 0, 0), 2.0f).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] {
        done = true;
    });
    Advance(world, 1.0);
    EXPECT_FLOAT_EQ(t.position().x, 2.0f);
    EXPECT_FALSE(done);
    Advance(world, 1.0);
    EXPECT_TRUE(done);
}

TEST(Tween, DestroyedTargetKillsItsTweensWithoutCallbacks) {
    World world;
    SceneObject* o = world.CreateObject("o");
    Probe* probe = o->AddComponent<Probe>();
    int callbacks = 0;
    Tweens::LocalMove(o->transform(), Vec3(5, 0, 0), 1.0f)
        .OnComplete([&] { ++callbacks; })
        .OnKill([&] { ++callbacks; })
        .OnUpdate([&] { ++callbacks; });
    float v = 0.0f;
    // The setter writes a plain float, so it is SetTarget that ties this tween to the component's
    // lifetime.
    Linear(v, 1.0f, 1.0f).SetTarget(probe).OnKill([&] { ++callbacks; });
    Advance(world, 0.25);
    // OnUpdate has been counting during the first frames, so the total is saved here and must not
    // change afterwards, not even through OnKill.
    const int before = callbacks;
    world.DestroyImmediate(o);
    Advance(world, 1.0);
    EXPECT_EQ(callbacks, before);
    EXPECT_FLOAT_EQ(v, 0.25f) << "the value tween of the destroyed component stopped too";
    EXPECT_EQ(world.Service<TweenRunner>().activeCount(), 0u);
}

TEST(Tween, KillByIdWithAndWithoutCompleting) {
    World world;
    float a = 0.0f, b = 0.0f, c = 0.0f;
    int completes = 0, kills = 0;
    Linear(a, 1.0f, 1.0f).SetId("pop").OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Linear(b, 1.0f, 1.0f).SetId(1).OnComplete([&] { ++completes; });
    Linear(c, 1.0f, 1.0f).SetId("1");
    Advance(world, 0.5);
    EXPECT_EQ(Tweens::Kill("pop"), 1);
    EXPECT_EQ(completes, 0) << "a plain kill does not complete";
    EXPECT_EQ(kills, 1);
    // Passing true completes before the kill: b jumps from 0.5 to 1 and OnComplete runs.
    EXPECT_EQ(Tweens::Kill(1, true), 1) << "an int id never matches the string \"1\"";
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening("1"));
    EXPECT_FALSE(Tweens::IsTweening("pop"));
    Advance(world, 0.25);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(c, 0.75f);
}

TEST(Tween, ObjectIdsAndTargetsGroupTweens) {
    World world;
    SceneObject* o = world.CreateObject("o");
    Probe* group = o->AddComponent<Probe>();
    float a = 0.0f, b = 0.0f;
    Linear(a, 1.0f, 1.0f).SetId(group);
    Linear(b, 1.0f, 1.0f).SetTarget(group);
    Tweens::LocalMove(o->transform(), Vec3(1, 0, 0), 1.0f);
    // Only a carries the component as its id; b has it as target, which an id lookup does not
    // match.
    EXPECT_EQ(Tweens::Pause(TweenId(group)), 1);
    // The tween of b and the move are killed; the one of a survives, since an id is not a target.
    // It is still paused, so the next frames leave it at 0.
    EXPECT_EQ(Tweens::KillTarget(*o), 2) << "an object as target reaches its components' tweens";
    Advance(world, 0.5);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(Tweens::Play(TweenId(group)), 1);
    Advance(world, 0.5);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST(Tween, TimeScaleTweenPausedAndPlayedById) {
    World world;
    // On scaled time this tween would slow itself down as the scale it drives falls, so it runs
    // unscaled.
    Tweens::TimeScale(0.0f, 1.0f).SetEase(Ease::Linear).SetUnscaledTime().SetId("SetTimeScale");
    Advance(world, 0.5);
    EXPECT_FLOAT_EQ(world.clock().timeScale(), 0.5f);
    Tweens::Pause("SetTimeScale");
    Advance(world, 1.0);
    EXPECT_FLOAT_EQ(world.clock().timeScale(), 0.5f);
    Tweens::Play("SetTimeScale");
    Advance(world, 0.5);
    EXPECT_FLOAT_EQ(world.clock().timeScale(), 0.0f);
    EXPECT_FALSE(Tweens::IsTweening("SetTimeScale"));
}

TEST(Tween, HandleControl) {
    World world;
    float v = 0.0f;
    int completes = 0;
    // With auto-kill off the tween stays after completing, so the same handle can rewind and
    // restart it below.
    TweenHandle h = Linear(v, 1.0f, 1.0f).SetAutoKill(false).OnComplete([&] { ++completes; });
    Advance(world, 0.5);
    h.Pause();
    Advance(world, 0.5);
    EXPECT_FLOAT_EQ(v, 0.5f);
    h.Complete();
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(h.IsActive()) << "kept: auto-kill is off";
    h.Rewind();
    EXPECT_EQ(v, 0.0f);
    Advance(world, 0.5);
    EXPECT_EQ(v, 0.0f) << "rewind leaves it paused";
    // Restart also lifts the pause that Rewind left, so 0.25 s moves the value to 0.25.
    h.Restart();
    Advance(world, 0.25);
    EXPECT_FLOAT_EQ(v, 0.25f);
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    h.SetEase(Ease::InQuad).Play();  // harmless on a dead tween
    Advance(world, 1.0);
    EXPECT_FLOAT_EQ(v, 0.25f);
}

TEST(Tween, KillingAndCreatingInsideCallbacksIsSafe) {
    World world;
    float a = 0.0f, b = 0.0f, c = 0.0f;
    TweenHandle second = Linear(b, 1.0f, 2.0f);
    TweenHandle self;
    // The lambda refers to self, which is assigned only after the chain returns; that works
    // because the callback first runs in a later frame.
    self = Linear(a, 1.0f, 0.25f).OnComplete([&] {
        second.Kill();
        self.Kill();
        Linear(c, 1.0f, 0.25f);  // first moves next frame
        Tweens::KillAll();       // reaches the new one too
        Linear(c, 1.0f, 0.25f);
    });
    Advance(world, 0.25);
    EXPECT_FLOAT_EQ(a, 1.0f);
    // The callback ran in the last of these four frames and a new tween waits for the next one, so
    // c is still 0 and needs 0.25 s more.
    EXPECT_EQ(c, 0.0f);
    EXPECT_FALSE(second.IsActive());
    Advance(world, 0.25);
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_EQ(world.Service<TweenRunner>().activeCount(), 0u);
}

TEST(Tween, DelayedCallsScaledOrUnscaledAndKillable) {
    World world;
    SceneObject* o = world.CreateObject("o");
    std::vector<std::string> log;
    Tweens::DelayedCall(0.5f, [&] { log.push_back("scaled"); });
    Tweens::DelayedCall(0.5f, [&] { log.push_back("unscaled"); }).SetUnscaledTime();
    Tweens::DelayedCall(0.25f, [&] { log.push_back("killed by id"); }).SetId("wait");
    Tweens::DelayedCall(0.25f, [&] { log.push_back("killed by target"); }).SetTarget(o);
    // The scale changes after the calls are scheduled, so a scaled wait must follow the clock as
    // it runs, not as it was at creation.
    world.clock().setTimeScale(0.0f);
    Tweens::Kill("wait");
    Tweens::KillTarget(*o);
    Advance(world, 1.0);
    EXPECT_EQ(log, std::vector<std::string>{"unscaled"});
    world.clock().setTimeScale(1.0f);
    // The scaled wait gained nothing in the frozen second, so it needs its whole 0.5 s now.
    Advance(world, 0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"unscaled", "scaled"}));
}
