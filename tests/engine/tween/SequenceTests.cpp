/*
 * Builds tween sequences, plays them in 1/16 s frames and checks nested values at chosen moments.
 * Placement happens first: appends, joins, inserts and intervals fix the timeline, and once it has
 * started further additions are refused. From then on the sequence drives its children, so its
 * loops, time source and kill apply to them as well. Children read their start values when the
 * playhead reaches them, which lets one tween carry on from where another ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "support/LogCapture.h"

namespace {

constexpr double sStep = 0.0625;

// Adding 0.5 rounds to the nearest frame count, so a quotient slightly below a whole number does
// not lose a frame. Times that are multiples of 0.0625 are hit exactly.
void Advance(World& world, double seconds) {
    for (int i = 0, n = int(seconds / sStep + 0.5); i < n; ++i)
        world.RunFrame(sStep);
}

// Both lambdas keep a reference to the caller's float, so it has to outlive the tween.
TweenHandle Linear(float& value, float end, float duration) {
    return Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
}

}  // namespace

TEST(Sequence, AppendJoinInsertIntervalsAndCallbacks) {
    World world;
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    std::vector<std::string> log;
    SequenceHandle s = Tweens::NewSequence();
    s.PrependInterval(0.25f);         // nothing placed yet: only lengthens the start
    s.Append(Linear(a, 1.0f, 1.0f));  // 0.25 .. 1.25
    // Join starts with the last appended tween, and being shorter it leaves the end at 1.25.
    s.Join(Linear(b, 1.0f, 0.5f));    // 0.25 .. 0.75
    s.AppendInterval(0.5f);           // .. 1.75
    s.AppendCallback([&] { log.push_back("mid"); });
    s.Append(Linear(c, 1.0f, 0.5f));        // 1.75 .. 2.25
    // Insert takes an absolute time and does not move the end, which stays at 2.25.
    s.Insert(0.0f, Linear(d, 1.0f, 0.5f));  // 0 .. 0.5
    s.PrependInterval(0.5f);                // everything 0.5 later
    s.OnComplete([&] { log.push_back("done"); });
    // 2.25 s of content plus the 0.5 s put in front at the end.
    EXPECT_FLOAT_EQ(s.timelineDuration(), 2.75f);

    // After the shift d runs from 0.5 to 1.0 and is halfway, while a is just about to start at
    // 0.75.
    Advance(world, 0.75);
    EXPECT_FLOAT_EQ(d, 0.5f);
    EXPECT_FLOAT_EQ(a, 0.0f);
    // Now a, from 0.75 to 1.75, is halfway and b, from 0.75 to 1.25, has just ended; the callback
    // waits at 2.25.
    Advance(world, 0.5);  // 1.25
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_TRUE(log.empty());
    Advance(world, 1.0);  // 2.25: inside the interval's end, callback passed, c not yet
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_EQ(log, std::vector<std::string>{"mid"});
    EXPECT_FLOAT_EQ(c, 0.0f);
    Advance(world, 0.25);
    EXPECT_FLOAT_EQ(c, 0.5f);
    Advance(world, 1.0);
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"mid", "done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST(Sequence, NestedTweensReadTheirStartWhenReached) {
    World world;
    Transform& t = world.CreateObject("o")->transform();
    SequenceHandle s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(t, 2.0f, 0.5f).SetEase(Ease::Linear));
    // Relative means 1 is added to the x found on arrival, 2 + 1 = 3. Had the start been read at
    // creation, x would end at 1.
    s.Append(Tweens::LocalMoveX(t, 1.0f, 0.5f).SetRelative().SetEase(Ease::Linear));
    s.Append(Tweens::NewSequence().Append(Tweens::LocalMoveY(t, 4.0f, 0.5f)));  // a sequence inside
    // A quarter second into the second move, x is halfway from 2 to 3.
    Advance(world, 0.75);
    EXPECT_FLOAT_EQ(t.localPosition().x, 2.5f);
    Advance(world, 1.0);
    EXPECT_EQ(t.localPosition(), Vec3(3, 4, 0));
}

TEST(Sequence, LoopsOfTheWholeTimeline) {
    struct Case {
        const char* why;
        LoopType type;
        float xAt1_5, alphaAt1_875, xAt1_875;
    };
    // One pass: fade in 0.25 s, move x to 4 in 0.5 s, fade out 0.25 s.
    const Case cases[] = {
        {"restart starts every pass from the first values", LoopType::Restart, 2.0f, 0.5f, 4.0f},
        {"yoyo plays the second pass backwards", LoopType::Yoyo, 2.0f, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        World world;
        Transform& t = world.CreateObject("hand")->transform();
        float alpha = 0.0f;
        int passes = 0;
        SequenceHandle s = Tweens::NewSequence();
        s.Append(Linear(alpha, 1.0f, 0.25f));
        s.Append(Tweens::LocalMoveX(t, 4.0f, 0.5f).SetEase(Ease::Linear));
        // Fades from the 1 left by the first fade; its start would be 0 if it were read now.
        s.Append(Linear(alpha, 0.0f, 0.25f));
        s.SetLoops(-1, c.type).OnStepComplete([&] { ++passes; });
        // 0.875 s is halfway through the fade out, with the move already finished.
        Advance(world, 0.875);
        EXPECT_FLOAT_EQ(alpha, 0.5f);
        EXPECT_FLOAT_EQ(t.localPosition().x, 4.0f);
        // Half a second into the second pass x is 2 either way, since the middle of the timeline
        // is the same forwards and backwards.
        Advance(world, 0.625);  // 1.5
        EXPECT_EQ(passes, 1);
        EXPECT_FLOAT_EQ(alpha, 1.0f);
        EXPECT_FLOAT_EQ(t.localPosition().x, c.xAt1_5);
        // Restart is at 0.875 of the pass, with x at 4. Yoyo is at 1 - 0.875 = 0.125, before the
        // move, with x back at 0. Alpha is halfway through a fade in both.
        Advance(world, 0.375);  // 1.875
        EXPECT_FLOAT_EQ(alpha, c.alphaAt1_875);
        EXPECT_FLOAT_EQ(t.localPosition().x, c.xAt1_875);
        Advance(world, 0.25);
        EXPECT_EQ(passes, 2);
    }
}

TEST(Sequence, UnscaledSequenceRunsWhilePausedAndKillTakesItsChildren) {
    World world;
    world.clock().setTimeScale(0.0f);
    float a = 0.0f;
    int childCompletes = 0;
    SequenceHandle s = Tweens::NewSequence();
    s.Append(Linear(a, 1.0f, 1.0f).OnComplete([&] { ++childCompletes; }));
    s.AppendInterval(1.0f);
    // Set on the sequence alone; the child follows it although its own time source was never
    // changed.
    s.SetUnscaledTime().SetId("box");
    // At 1 s the child is complete but the trailing interval keeps the sequence alive until 2 s,
    // so the kill below has something to act on.
    Advance(world, 1.0);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_EQ(childCompletes, 1);
    Tweens::Kill("box");
    EXPECT_EQ(world.Service<TweenRunner>().activeCount(), 0u);
    Advance(world, 1.0);
}

TEST(Sequence, MisuseIsRefusedWithAWarning) {
    World world;
    LogCapture log;
    float a = 0.0f, b = 0.0f;
    SequenceHandle s = Tweens::NewSequence();
    TweenHandle child = Linear(a, 1.0f, 1.0f);
    s.Append(child);
    child.Kill();  // a nested tween is controlled through its sequence
    EXPECT_TRUE(child.IsActive());
    Advance(world, 0.25);
    // Refusing the append leaves b as an ordinary tween, which the runner plays by itself.
    s.Append(Linear(b, 1.0f, 1.0f));  // the sequence has started
    // One warning comes from killing the nested child, the other from the late append.
    EXPECT_GE(log.Count(LogLevel::Warning), 2u);
    // b was created just before this second, so it gets exactly its full duration.
    Advance(world, 1.0);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f) << "the refused tween runs on its own";
}
