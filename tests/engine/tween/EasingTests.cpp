/*
 * Compares the easing curves with tabulated values, then checks their end points, time clamping
 * and overshoot parameter. Most checks call Easing::Evaluate directly with a time from 0 to 1. The
 * last one goes through a running tween to see which curve is used when none is chosen.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"

TEST(Easing, MatchesTheStandardFormulasAtQuarterHalfAndThreeQuarters) {
    // The samples can be worked out by hand. InQuad at 0.25 is 0.25 * 0.25 = 0.0625. An Out curve
    // is its In curve turned round, 1 - In(1 - t), so OutQuad at 0.25 is 1 - 0.5625 = 0.4375.
    // InOut curves pass through 0.5 at half time.
    struct Case {
        Ease ease;
        const char* name;
        float at25, at50, at75;
    };
    // Values of the published closed forms (back overshoot 1.70158, elastic period 0.3 / 0.45).
    const Case cases[] = {
        {Ease::Linear, "Linear", 0.250000000f, 0.500000000f, 0.750000000f},
        {Ease::InSine, "InSine", 0.076120467f, 0.292893219f, 0.617316568f},
        {Ease::OutSine, "OutSine", 0.382683432f, 0.707106781f, 0.923879533f},
        {Ease::InOutSine, "InOutSine", 0.146446609f, 0.500000000f, 0.853553391f},
        {Ease::InQuad, "InQuad", 0.062500000f, 0.250000000f, 0.562500000f},
        {Ease::OutQuad, "OutQuad", 0.437500000f, 0.750000000f, 0.937500000f},
        {Ease::InOutQuad, "InOutQuad", 0.125000000f, 0.500000000f, 0.875000000f},
        {Ease::InCubic, "InCubic", 0.015625000f, 0.125000000f, 0.421875000f},
        {Ease::OutCubic, "OutCubic", 0.578125000f, 0.875000000f, 0.984375000f},
        {Ease::InOutCubic, "InOutCubic", 0.062500000f, 0.500000000f, 0.937500000f},
        {Ease::InQuart, "InQuart", 0.003906250f, 0.062500000f, 0.316406250f},
        {Ease::OutQuart, "OutQuart", 0.683593750f, 0.937500000f, 0.996093750f},
        {Ease::InOutQuart, "InOutQuart", 0.031250000f, 0.500000000f, 0.968750000f},
        {Ease::InQuint, "InQuint", 0.000976562f, 0.031250000f, 0.237304688f},
        {Ease::OutQuint, "OutQuint", 0.762695312f, 0.968750000f, 0.999023438f},
        {Ease::InOutQuint, "InOutQuint", 0.015625000f, 0.500000000f, 0.984375000f},
        {Ease::InExpo, "InExpo", 0.005524272f, 0.031250000f, 0.176776695f},
        {Ease::OutExpo, "OutExpo", 0.823223305f, 0.968750000f, 0.994475728f},
        {Ease::InOutExpo, "InOutExpo", 0.015625000f, 0.500000000f, 0.984375000f},
        {Ease::InCirc, "InCirc", 0.031754163f, 0.133974596f, 0.338562172f},
        {Ease::OutCirc, "OutCirc", 0.661437828f, 0.866025404f, 0.968245837f},
        {Ease::InOutCirc, "InOutCirc", 0.066987298f, 0.500000000f, 0.933012702f},
        {Ease::InBack, "InBack", -0.064136563f, -0.087697500f, 0.182590312f},
        {Ease::OutBack, "OutBack", 0.817409688f, 1.087697500f, 1.064136563f},
        {Ease::InOutBack, "InOutBack", -0.099681844f, 0.500000000f, 1.099681844f},
        {Ease::InElastic, "InElastic", -0.005524272f, -0.015625000f, 0.088388348f},
        {Ease::OutElastic, "OutElastic", 0.911611652f, 1.015625000f, 1.005524272f},
        {Ease::InOutElastic, "InOutElastic", 0.011969444f, 0.500000000f, 0.988030556f},
        {Ease::InBounce, "InBounce", 0.027343750f, 0.234375000f, 0.527343750f},
        {Ease::OutBounce, "OutBounce", 0.472656250f, 0.765625000f, 0.972656250f},
        {Ease::InOutBounce, "InOutBounce", 0.117187500f, 0.500000000f, 0.882812500f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tolerance leaves room for single-precision arithmetic in the trigonometric and power
        // curves.
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.25f), c.at25, 1e-5);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.at50, 1e-5);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.75f), c.at75, 1e-5);
    }
}

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOneAndClampsTime) {
    // Quantity serves as the end marker, so an ease added before it is covered here without
    // touching the test.
    for (int i = 0; i < int(Ease::Quantity); ++i) {
        SCOPED_TRACE(i);
        const Ease ease = Ease(i);
        // Exact equality, because a tween has to land on its end values. Some formulas miss them:
        // InExpo as 2^(10(t - 1)) gives about 0.001 at t = 0, so the ends need their own handling.
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f);
        // Times outside 0 to 1 take the nearer end value, even for curves that overshoot in
        // between.
        EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.0f);
    }
}

TEST(Easing, BackOvershootIsAdjustableAndFlashBlinksBeforeSettling) {
    // OutBack is 1 + (t - 1)^2 * ((s + 1)(t - 1) + s). With s = 0 this becomes 1 + (t - 1)^3,
    // which is 0.875 at half time.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.5f, 0.0f), Easing::Evaluate(Ease::OutCubic, 0.5f), 1e-6)
        << "no overshoot leaves the cubic";
    // An overshoot of 3 gives 1 + 0.25 * (4 * -0.5 + 3) = 1.25, against about 1.088 with the
    // default.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.5f, 3.0f), Easing::Evaluate(Ease::OutBack, 0.5f));
    // Two blinks: up, down, up, down, then up to stay.
    const float expected[] = {1.0f, 0.0f, 1.0f, 0.0f};
    // Samples are taken just before 0.2, 0.4, 0.6 and 0.8, where the value has nearly reached the
    // peak or trough of its part; the small offset is why the tolerance is wider here.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.2f * float(i + 1) - 1e-4f), expected[i], 1e-3);
}

TEST(Easing, TweensWithoutAnEaseUseOutQuad) {
    World world;
    float v = 0.0f;
    Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    // 0.0625 is exact in binary, so eight frames make exactly 0.5 s, where OutQuad is 0.75 and a
    // linear tween would give 0.5.
    for (int i = 0; i < 8; ++i)
        world.RunFrame(0.0625);  // half a second
    EXPECT_NEAR(v, Easing::Evaluate(Ease::OutQuad, 0.5f), 1e-5);
}
