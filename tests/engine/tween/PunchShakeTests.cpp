/*
 * Runs punch and shake tweens on a Transform and checks the path as well as the end: how far it
 * swings, that it stays within its strength, and that it finishes on the starting value. Extremes
 * are gathered frame by frame, because the peaks fall somewhere inside the motion. Shakes draw on
 * the global random generator, so seeding it beforehand makes a run repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"

namespace {

// A power of two is exact in binary, so 64 frames add up to exactly one second.
constexpr double sStep = 1.0 / 64;

}  // namespace

TEST(Punch, KicksTowardsThePunchSwingsAndSettlesOnTheStart) {
    struct Case {
        const char* why;
        float elasticity;
    };
    const Case cases[] = {{"full swing back", 1.0f}, {"no swing past the start", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        World world;
        Transform& t = world.CreateObject("label")->transform();
        // Starting away from zero shows that the punch is added to the start; x has no punch and
        // must stay at 5.
        t.setLocalPosition(Vec3(5, 0, 0));
        Tweens::PunchPosition(t, Vec3(0, 12, 0), 1.0f, 10, c.elasticity)
            .SetEase(Ease::Linear)
            .SetUnscaledTime();
        float highest = 0.0f, lowest = 0.0f;
        for (int i = 0; i < 64; ++i) {
            world.RunFrame(sStep);
            highest = std::max(highest, t.localPosition().y);
            lowest = std::min(lowest, t.localPosition().y);
            EXPECT_FLOAT_EQ(t.localPosition().x, 5.0f);
        }
        // The peak has to come near the punch of 12 without passing it. Elasticity then decides
        // the way back: at 1 the label swings well below the start, at 0 it never crosses it.
        EXPECT_GT(highest, 8.0f);
        EXPECT_LE(highest, 12.0f);
        if (c.elasticity == 0.0f) {
            EXPECT_GE(lowest, 0.0f);
        } else {
            EXPECT_LT(lowest, -6.0f);
        }
        EXPECT_EQ(t.localPosition(), Vec3(5, 0, 0));
    }
}

TEST(Punch, EndlessRotationPunchRestartsFromTheStart) {
    World world;
    Transform& t = world.CreateObject("AlertIcon")->transform();
    Tweens::PunchRotation(t, Vec3(0, 0, 16), 1.0f, 10, 1.0f).SetLoops(-1);
    bool moved = false;
    // 208 frames are 3.25 passes, so the check below happens partway through a pass, when the
    // endless tween must still be running.
    for (int i = 0; i < 64 * 3 + 16; ++i) {
        world.RunFrame(sStep);
        moved = moved || Quat::Angle(t.localRotation(), Quat::Identity()) > 1.0f;
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(Tweens::IsTweeningTarget(t));
    Tweens::KillTarget(t);
    // If the killed tween still wrote to the target, the next frame would overwrite this value.
    t.setLocalRotation(Quat::Identity());
    world.RunFrame(sStep);
    EXPECT_EQ(t.localRotation(), Quat::Identity());
}

TEST(Shake, StaysWithinStrengthRepeatsBySeedAndEndsOnTheStart) {
    auto shake = [](bool snapping, float* largest) {
        World world;
        // Seeded before the tween is created, so its random draws start from the same state in
        // every call of this lambda.
        Random::Global().Seed(7);
        Transform& t = world.CreateObject("ShakeCamera")->transform();
        ShakeTween::Settings settings;
        // Snapping rounds to whole numbers, so 0.6 could give at most a jolt of 1, past its own
        // strength; 3 leaves room for several values.
        settings.strength = Vec3(snapping ? 3.0f : 0.6f);
        settings.vibrato = 32;
        settings.snapping = snapping;
        // This ease goes above 1 on its way, which makes it a harder test of the strength limit.
        Tweens::ShakePosition(t, 0.6f, settings).SetEase(Ease::OutElastic);
        Vec3 first;
        *largest = 0.0f;
        // 40 frames are 0.625 s, just past the 0.6 s duration, so the shake has ended when the
        // loop does.
        for (int i = 0; i < 40; ++i) {
            world.RunFrame(sStep);
            const Vec3 p = t.localPosition();
            // The fourth frame, 0.0625 s in, is kept as a sample for comparing two runs.
            if (i == 3) first = p;
            for (int k = 0; k < 3; ++k) {
                *largest = std::max(*largest, std::fabs(p[k]));
                if (snapping) {
                    EXPECT_EQ(p[k], std::round(p[k]));
                }
            }
        }
        EXPECT_EQ(t.localPosition(), Vec3::Zero());
        return first;
    };
    float largest = 0.0f;
    const Vec3 a = shake(false, &largest);
    EXPECT_GT(largest, 0.1f);
    EXPECT_LE(largest, 0.6f + 1e-5f) << "no jolt passes the strength";
    EXPECT_EQ(shake(false, &largest), a) << "the same seed shakes the same way";
    shake(true, &largest);
    EXPECT_GE(largest, 1.0f);
}
