/*
 * Checks the scalar helpers of Maths at their awkward points: rounding ties, values too large for
 * int, angles that wrap, empty ranges and zero time steps. The table-driven tests put each row
 * under SCOPED_TRACE, so a failure names the row that caused it. The convergence and speed-limit
 * tests for SmoothDamp share RunSmoothDamp, which steps the function frame by frame and condenses
 * the run into a DampRun to assert on.
 */
#include "engine/math/Maths.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

TEST(Maths, ApproximatelyScalesWithMagnitude) {
    struct Case {
        const char* why;
        float a;
        float b;
        bool expected;
    };
    // The tolerance grows with the values: a gap of 0.5 passes at 1e6, while 0.0001 fails near 1.
    // Next to zero it shrinks to a few denormal steps, so even 1e-30 counts as different from 0.
    const Case cases[] = {
        {"equal", 1.0f, 1.0f, true},
        {"float noise near one", 1.0f, 1.0f + 1e-7f, true},
        {"a clear difference near one", 1.0f, 1.0001f, false},
        {"relative tolerance for big values", 1e6f, 1e6f + 0.5f, true},
        {"big values far apart", 1e6f, 1e6f + 10.0f, false},
        {"both zero", 0.0f, 0.0f, true},
        {"zero and a tiny normal float", 0.0f, 1e-30f, false},
        {"zero and a few denormal steps", 0.0f, 5.0f * Maths::Epsilon, true},
        {"opposite signs", -1.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Maths::Approximately(c.a, c.b), c.expected);
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(Maths::Approximately(c.b, c.a), c.expected);
    }
    EXPECT_GT(Maths::Epsilon, 0.0f);
    // The smallest normal float is about 1.2e-38, so Epsilon has to be a denormal. It is not the
    // spacing of floats near one and is far too small to serve as a general tolerance.
    EXPECT_LT(Maths::Epsilon, 1e-44f);
}

TEST(Maths, RoundsHalfToEven) {
    struct Case {
        float value;
        int expected;
    };
    // Ties go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. std::round would
    // give 1, 2 and 3 for these. The values just off a tie show that ordinary rounding still
    // applies there.
    const Case cases[] = {
        {0.5f, 0},   {1.5f, 2},    {2.5f, 2},    {3.5f, 4},      {-0.5f, 0}, {-1.5f, -2},
        {-2.5f, -2}, {2.4999f, 2}, {2.5001f, 3}, {-2.5001f, -3}, {0.0f, 0},  {7.0f, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Maths::RoundToInt(c.value), c.expected);
        EXPECT_EQ(Maths::Round(c.value), static_cast<float>(c.expected));
    }
}

TEST(Maths, IntConversionsSaturateInsteadOfOverflowing) {
    // Casting a float that doesn't fit in an int is undefined behaviour in C++, so the conversions
    // have to clamp to the int limits first and turn NaN into 0.
    EXPECT_EQ(Maths::RoundToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Maths::FloorToInt(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(Maths::CeilToInt(std::nanf("")), 0);
    EXPECT_EQ(Maths::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Maths::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Maths::CeilToInt(1.0001f), 2);
}

TEST(Maths, DeltaAngleIsShortestWithinHalfOpenRange) {
    struct Case {
        float current;
        float target;
        float expected;
    };
    // Half a turn could go either way and is reported as +180, even from 0 to -180. One degree
    // further the sign flips: 0 to 181 gives 181 - 360 = -179.
    const Case cases[] = {
        {0, 90, 90},    {90, 0, -90},    {350, 10, 20}, {10, 350, -20}, {0, 180, 180},
        {180, 0, 180},  {0, -180, 180},  {0, 540, 180}, {720, 30, 30},  {-45, 45, 90},
        {0, 181, -179}, {0, -179, -179}, {0, 360, 0},   {30, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        const float d = Maths::DeltaAngle(c.current, c.target);
        EXPECT_NEAR(d, c.expected, 1e-4f);
        EXPECT_GT(d, -180.0f);
        EXPECT_LE(d, 180.0f);
    }
}

TEST(Maths, RepeatAndPingPongWrap) {
    struct Case {
        float t;
        float length;
        float repeat;
        float pingPong;
    };
    // Repeat wraps upwards for negative input: -1 with length 3 gives -1 + 3 = 2. PingPong folds
    // over a period of twice the length: 4 is on the way back and gives 6 - 4 = 2, and -1 mirrors
    // to 1.
    const Case cases[] = {
        {0.0f, 3.0f, 0.0f, 0.0f}, {2.0f, 3.0f, 2.0f, 2.0f},  {3.0f, 3.0f, 0.0f, 3.0f},
        {4.0f, 3.0f, 1.0f, 2.0f}, {6.0f, 3.0f, 0.0f, 0.0f},  {-1.0f, 3.0f, 2.0f, 1.0f},
        {7.5f, 3.0f, 1.5f, 1.5f}, {-4.0f, 3.0f, 2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(Maths::Repeat(c.t, c.length), c.repeat, 1e-5f);
        EXPECT_NEAR(Maths::PingPong(c.t, c.length), c.pingPong, 1e-5f);
    }
    // A tiny negative value rounds to exactly length in float; it must still land in [0, length).
    const float r = Maths::Repeat(-1e-8f, 360.0f);
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, 360.0f);
    // A zero length leaves no range to wrap into; the result is 0, not the NaN that a division by
    // the length could bring.
    EXPECT_EQ(Maths::Repeat(5.0f, 0.0f), 0.0f);
}

TEST(Maths, AngleHelpersTakeTheShortWayRound) {
    // The result is not wrapped: 350 plus half of the 20 degree difference gives 360, not 0.
    EXPECT_NEAR(Maths::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Maths::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(Maths::LerpAngle(0.0f, 90.0f, 2.0f), 90.0f, 1e-4f);  // t clamped
    EXPECT_NEAR(Maths::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // A step longer than the remaining 20 degrees returns the target as it was passed, 10 and not
    // the equivalent 370.
    EXPECT_NEAR(Maths::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f, 1e-4f);
    EXPECT_NEAR(Maths::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f, 1e-6f);
    EXPECT_NEAR(Maths::MoveTowards(0.0f, -10.0f, 30.0f), -10.0f, 1e-6f);
}

TEST(Maths, InterpolationClampsAndHandlesDegenerateRanges) {
    EXPECT_EQ(Maths::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Maths::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(Maths::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Maths::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Maths::InverseLerp(2.0f, 4.0f, 10.0f), 1.0f);
    // Equal ends would mean 0 / 0, so the helper answers 0.
    EXPECT_EQ(Maths::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    EXPECT_EQ(Maths::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The curve is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625, times the span of 10.
    EXPECT_NEAR(Maths::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f, 1e-5f);
    EXPECT_EQ(Maths::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
}

TEST(Maths, SmallHelpers) {
    // Zero counts as positive, negative zero included, so multiplying by Sign doesn't wipe out a
    // value.
    EXPECT_EQ(Maths::Sign(0.0f), 1.0f);
    EXPECT_EQ(Maths::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Maths::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Maths::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Maths::Clamp(-1.5f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Maths::Clamp(0.5f, 0, 1), 0.5f);  // mixed arguments take the float overload
    EXPECT_EQ(Maths::Max(0.25f, 0), 0.25f);
    EXPECT_EQ(Maths::Min(3, 4), 3);
    EXPECT_EQ(Maths::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Maths::Max({3, 7, 2}), 7);
    // An empty list has no largest element; the answer is 0.
    EXPECT_EQ(Maths::Max(std::initializer_list<float>{}), 0.0f);
}

// Runs the spring at a fixed frame step and reports what a caller would notice.
struct DampRun {
    float final;
    // Set if any frame ended beyond the target, even if the value came back later.
    bool overshot;
    float fastest;  // units/second
};

// The same velocity variable goes into each call, so the spring keeps its momentum between frames.
// dt must be above zero, because speed is measured as distance over dt.
static DampRun RunSmoothDamp(float from, float to, float smoothTime, float maxSpeed, float dt, int frames) {
    float value = from;
    float velocity = 0.0f;
    DampRun run{from, false, 0.0f};
    for (int i = 0; i < frames; ++i) {
        const float next = Maths::SmoothDamp(value, to, velocity, smoothTime, maxSpeed, dt);
        run.fastest = std::max(run.fastest, std::fabs(next - value) / dt);
        // The product is positive when next lies beyond the target in the direction of travel.
        // Going from 5 to -5, a next of -6 gives -10 * -1 = 10. With from equal to to it stays
        // zero, so such a run can't report an overshoot.
        if ((to - from) * (next - to) > 0.0f) run.overshot = true;
        value = next;
    }
    run.final = value;
    return run;
}

TEST(Maths, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        const char* why;
        float from;
        float to;
        float smoothTime;
        float dt;
    };
    const Case cases[] = {
        {"typical frame rate", 0.0f, 10.0f, 0.3f, 1.0f / 60.0f},
        {"downwards", 5.0f, -5.0f, 0.3f, 1.0f / 60.0f},
        {"step much larger than smooth time", 0.0f, 10.0f, 0.05f, 0.5f},
        {"zero smooth time is clamped, not a division by zero", 0.0f, 1.0f, 0.0f, 1.0f / 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // At 1/60 s, 600 frames make 10 seconds, over thirty times the 0.3 s smooth time, so the
        // value has time to settle.
        const DampRun run = RunSmoothDamp(c.from, c.to, c.smoothTime, Maths::Infinity, c.dt, 600);
        EXPECT_FALSE(run.overshot);
        EXPECT_NEAR(run.final, c.to, 1e-3f);
    }
}

TEST(Maths, SmoothDampRespectsMaxSpeed) {
    // Sixty frames make one second, in which a cap of 4 units/s covers about 4 of the 100 units.
    // The target stays far away, so the cap is in force for nearly the whole run.
    const DampRun run = RunSmoothDamp(0.0f, 100.0f, 0.5f, 4.0f, 1.0f / 60.0f, 60);
    EXPECT_LE(run.fastest, 4.0f * 1.001f);
    EXPECT_GT(run.fastest, 3.5f);  // the cap is what limits it, not the spring
    EXPECT_FALSE(run.overshot);
}

TEST(Maths, SmoothDampWithZeroStepChangesNothing) {
    float velocity = 2.0f;
    // A paused frame must return the current value and keep the velocity, so that motion resumes
    // where it left off.
    EXPECT_EQ(Maths::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, Maths::Infinity, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 2.0f);
}
