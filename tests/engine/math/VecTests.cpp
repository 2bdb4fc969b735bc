/*
 * Pins the behaviour of the vector types: tolerant equality, axis directions, guarded
 * normalisation, and movement helpers that stop at the target. Vector comparisons go through
 * operator== and its small tolerance, so EXPECT_EQ on vectors is looser than on plain floats. Quat
 * supplies rotated vectors that tie the sign of SignedAngle to AngleAxis. Vec2 gets a shorter pass
 * over the same kinds of helper, plus the conversions between sizes.
 */
#include "MathPrinters.h"
#include "engine/math/Maths.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(Vec3, EqualityToleratesFloatNoiseOnly) {
    EXPECT_EQ(Vec3(0.1f, 0.2f, 0.3f) * 3.0f, Vec3(0.3f, 0.6f, 0.9f));
    // The tolerance lies between 5e-6, which passes, and 1e-3, which fails; tightening or widening
    // it shifts what the other vector comparisons accept.
    EXPECT_EQ(Vec3(1, 2, 3), Vec3(1, 2, 3 + 5e-6f));
    EXPECT_NE(Vec3(1, 2, 3), Vec3(1, 2, 3.001f));
}

TEST(Vec3, AxesFollowTheLeftHandedFrame) {
    // Right, up and forward follow each other in a cycle; swapping the two operands of a cross
    // product flips the sign.
    EXPECT_EQ(Vec3::Cross(Vec3::Right(), Vec3::Up()), Vec3::Forward());
    EXPECT_EQ(Vec3::Cross(Vec3::Up(), Vec3::Forward()), Vec3::Right());
    EXPECT_EQ(Vec3::Cross(Vec3::Forward(), Vec3::Right()), Vec3::Up());
    EXPECT_EQ(-Vec3::Forward(), Vec3::Back());
    EXPECT_EQ(-Vec3::Up(), Vec3::Down());
    EXPECT_EQ(-Vec3::Right(), Vec3::Left());
}

TEST(Vec3, ArithmeticAndIndexing) {
    Vec3 v(1, 2, 3);
    // A single argument fills all three components, so v becomes (2, 3, 4) and then doubles to (4,
    // 6, 8).
    v += Vec3(1);
    v *= 2.0f;
    EXPECT_EQ(v, Vec3(4, 6, 8));
    EXPECT_EQ(v / 2.0f, Vec3(2, 3, 4));
    EXPECT_EQ(0.5f * v, Vec3(2, 3, 4));
    // Multiplying two vectors works component by component, like Scale; it is neither a dot nor a
    // cross product.
    EXPECT_EQ(v * Vec3(1, 0, -1), Vec3(4, 0, -8));
    EXPECT_EQ(Vec3::Scale(v, Vec3(0.5f)), Vec3(2, 3, 4));
    v[2] = 1.0f;
    EXPECT_EQ(v[0], 4.0f);
    EXPECT_EQ(v[2], 1.0f);
    EXPECT_EQ(Vec3::Min(Vec3(1, 5, 3), Vec3(2, 4, 3)), Vec3(1, 4, 3));
    EXPECT_EQ(Vec3::Max(Vec3(1, 5, 3), Vec3(2, 4, 3)), Vec3(2, 5, 3));
}

TEST(Vec3, NormalizedGivesZeroForTinyVectors) {
    EXPECT_EQ(Vec3(3, 0, 4).Normalized(), Vec3(0.6f, 0, 0.8f));
    // The direction of so short a vector is mostly noise, so the result is zero. Callers can't
    // assume that Normalized returns unit length.
    EXPECT_EQ(Vec3(1e-6f, 0, 0).Normalized(), Vec3::Zero());
    EXPECT_EQ(Vec3::Zero().Normalized(), Vec3::Zero());
    Vec3 v(0, 0, -5);
    v.Normalize();
    EXPECT_EQ(v, Vec3::Back());
}

TEST(Vec3, AnglesAreUnsignedOrSignedByAxis) {
    EXPECT_NEAR(Vec3::Angle(Vec3::Forward(), Vec3::Right()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vec3::Angle(Vec3::Forward(), Vec3::Back()), 180.0f, 1e-4f);
    EXPECT_NEAR(Vec3::Angle(Vec3(1, 1, 0), Vec3(1, 0, 0)), 45.0f, 1e-4f);
    // A zero vector has no direction, and the angle is given as 0 instead of NaN.
    EXPECT_EQ(Vec3::Angle(Vec3::Zero(), Vec3::Up()), 0.0f);
    // Nearly parallel vectors still give a small, accurate angle.
    const Vec3 tilted = Quat::AngleAxis(0.01f, Vec3::Up()) * Vec3::Forward();
    // The cosine of 0.01 degrees rounds to exactly 1 in float, so an arccosine of the dot product
    // would give 0 and fail here.
    EXPECT_NEAR(Vec3::Angle(Vec3::Forward(), tilted), 0.01f, 1e-3f);

    // The sign agrees with AngleAxis about the same axis.
    for (float deg : {30.0f, -30.0f, 150.0f, -150.0f}) {
        SCOPED_TRACE(deg);
        const Vec3 to = Quat::AngleAxis(deg, Vec3::Up()) * Vec3::Forward();
        EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), to, Vec3::Up()), deg, 1e-3f);
        // Seen from the opposite side, the same turn runs the other way.
        EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), to, Vec3::Down()), -deg, 1e-3f);
    }
}

TEST(Vec3, ProjectionsAndReflection) {
    // The length of the second vector cancels out: the dot product 4 * 2 = 8 over its squared
    // length 4 gives 2, and 2 * (0, 2, 0) is (0, 4, 0).
    EXPECT_EQ(Vec3::Project(Vec3(3, 4, 5), Vec3(0, 2, 0)), Vec3(0, 4, 0));
    EXPECT_EQ(Vec3::Project(Vec3(3, 4, 5), Vec3::Zero()), Vec3::Zero());
    EXPECT_EQ(Vec3::ProjectOnPlane(Vec3(3, 4, 5), Vec3::Up()), Vec3(3, 0, 5));
    // Reflection is v - 2 * dot(v, n) * n: the dot product is -1, so (0, 2, 0) is added to (1, -1,
    // 0).
    EXPECT_EQ(Vec3::Reflect(Vec3(1, -1, 0), Vec3::Up()), Vec3(1, 1, 0));
    EXPECT_EQ(Vec3::ClampMagnitude(Vec3(0, 10, 0), 2.0f), Vec3(0, 2, 0));
    EXPECT_EQ(Vec3::ClampMagnitude(Vec3(0, 1, 0), 2.0f), Vec3(0, 1, 0));
}

TEST(Vec3, MovesAndLerpsWithoutPassingTheTarget) {
    EXPECT_EQ(Vec3::MoveTowards(Vec3::Zero(), Vec3(10, 0, 0), 3.0f), Vec3(3, 0, 0));
    EXPECT_EQ(Vec3::MoveTowards(Vec3::Zero(), Vec3(1, 0, 0), 3.0f), Vec3(1, 0, 0));
    EXPECT_EQ(Vec3::Lerp(Vec3::Zero(), Vec3(10, 0, 0), 1.5f), Vec3(10, 0, 0));
    EXPECT_EQ(Vec3::LerpUnclamped(Vec3::Zero(), Vec3(10, 0, 0), 1.5f), Vec3(15, 0, 0));
    EXPECT_NEAR(Vec3::Distance(Vec3(1, 1, 1), Vec3(1, 4, 5)), 5.0f, 1e-6f);
}

TEST(Vec3, SmoothDampReachesTargetWithoutOvershootAndCapsSpeed) {
    const Vec3 target(10, 0, 5);
    const float dt = 1.0f / 60.0f;
    const float maxSpeed = 3.0f;
    Vec3 position = Vec3::Zero();
    Vec3 velocity;
    float fastest = 0.0f;
    // Runs for 20 seconds. The distance is about 11.2 units, nearly 4 seconds at the capped speed,
    // which leaves ample time to settle.
    for (int i = 0; i < 60 * 20; ++i) {
        const Vec3 next = Vec3::SmoothDamp(position, target, velocity, 0.4f, maxSpeed, dt);
        fastest = std::max(fastest, Vec3::Distance(next, position) / dt);
        // A positive dot product means that next lies beyond the target along the remaining path.
        // Arriving exactly gives zero.
        EXPECT_LE(Vec3::Dot(target - position, next - target), 0.0f) << "overshot at frame " << i;
        position = next;
    }
    EXPECT_EQ(position, target);
    EXPECT_LE(fastest, maxSpeed * 1.001f);

    // A huge step lands next to the target instead of flying past it.
    Vec3 v2;
    // One step of 5 seconds is fifty times the smooth time, which would throw a simple explicit
    // spring step far off.
    const Vec3 landed = Vec3::SmoothDamp(Vec3::Zero(), target, v2, 0.1f, Maths::Infinity, 5.0f);
    EXPECT_LE(Vec3::Dot(target, landed - target), 0.0f);
    EXPECT_NEAR(Vec3::Distance(landed, target), 0.0f, 0.01f);
}

TEST(Vec2, AnglesConversionsAndHelpers) {
    // Counter-clockwise is positive with x to the right and y up.
    EXPECT_NEAR(Vec2::SignedAngle(Vec2::Right(), Vec2::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vec2::SignedAngle(Vec2::Up(), Vec2::Right()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vec2::Angle(Vec2(1, 1), Vec2(-1, 1)), 90.0f, 1e-4f);
    EXPECT_EQ(Vec2::Angle(Vec2::Zero(), Vec2::Up()), 0.0f);

    // The conversion from Vec2 is implicit and sets z to 0, so a Vec2 can be passed where a Vec3
    // is expected.
    const Vec3 lifted = Vec2(1, 2);
    EXPECT_EQ(lifted, Vec3(1, 2, 0));
    EXPECT_EQ(Vec3(4, 5, 6).xy(), Vec2(4, 5));

    EXPECT_EQ(Vec2(3, 4).Normalized(), Vec2(0.6f, 0.8f));
    EXPECT_EQ(Vec2(0, 1e-6f).Normalized(), Vec2::Zero());
    EXPECT_EQ(Vec2::MoveTowards(Vec2::Zero(), Vec2(0, 10), 4.0f), Vec2(0, 4));
    EXPECT_EQ(Vec2::Reflect(Vec2(1, -1), Vec2::Up()), Vec2(1, 1));
    EXPECT_EQ(Vec2::ClampMagnitude(Vec2(10, 0), 1.0f), Vec2(1, 0));
    EXPECT_EQ(Vec4(Vec3(1, 2, 3), 4).xyz(), Vec3(1, 2, 3));
}
