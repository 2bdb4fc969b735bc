/*
 * Pins the rotation rules of Quat: Euler order, composition order, behaviour at the poles,
 * short-arc interpolation and the fallbacks for zero or opposite vectors. Comparing quaternions
 * with EXPECT_EQ treats q and -q as equal, which the round trips need because a conversion may
 * return either sign. SampleRotations feeds the checks of general properties, while
 * ExpectAnglesNear compares Euler angles modulo a full turn.
 */
#include "MathPrinters.h"
#include "engine/math/Maths.h"
#include "engine/math/Quat.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Rotations from a spread of Euler triples, for properties that must hold for any rotation.
std::vector<Quat> SampleRotations() {
    std::vector<Quat> out;
    // Makes 6 * 4 * 3 = 72 rotations. The pitches of -170 and 135 lie past vertical, and 89 comes
    // close to a pole.
    for (float x : {-170.0f, -60.0f, 0.0f, 45.0f, 89.0f, 135.0f})
        for (float y : {-120.0f, 0.0f, 33.0f, 200.0f})
            for (float z : {-10.0f, 0.0f, 75.0f})
                out.push_back(Quat::FromEuler(x, y, z));
    return out;
}

// Goes through DeltaAngle so that 359.999 and 0 count as 0.001 apart, where plain subtraction
// would give almost 360. The streamed text adds the raw angle, since the assertion itself shows
// just the difference.
void ExpectAnglesNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(Maths::DeltaAngle(actual.x, expected.x), 0.0f, 2e-3f) << "x was " << actual.x;
    EXPECT_NEAR(Maths::DeltaAngle(actual.y, expected.y), 0.0f, 2e-3f) << "y was " << actual.y;
    EXPECT_NEAR(Maths::DeltaAngle(actual.z, expected.z), 0.0f, 2e-3f) << "z was " << actual.z;
}

}  // namespace

TEST(Quat, EulerAxesTurnTheWayTheFrameSays) {
    // Positive yaw swings forward to the right, positive pitch tips forward down, and positive
    // roll lifts right towards up.
    EXPECT_EQ(Quat::FromEuler(0, 90, 0) * Vec3(0, 0, 1), Vec3(1, 0, 0));
    EXPECT_EQ(Quat::FromEuler(90, 0, 0) * Vec3(0, 0, 1), Vec3(0, -1, 0));
    EXPECT_EQ(Quat::FromEuler(0, 0, 90) * Vec3(1, 0, 0), Vec3(0, 1, 0));
}

TEST(Quat, FromEulerAppliesZThenXThenY) {
    // Read from the right: roll 50 about z, pitch 40 about x, then yaw 30 about y. FromEuler takes
    // the angles in x, y, z order, hence (40, 30, 50) below.
    const Quat composed = Quat::AngleAxis(30, Vec3::Up()) * Quat::AngleAxis(40, Vec3::Right()) *
                          Quat::AngleAxis(50, Vec3::Forward());
    EXPECT_EQ(Quat::FromEuler(40, 30, 50), composed);
    EXPECT_EQ(Quat::FromEuler(Vec3(40, 30, 50)), composed);
    // a * b applies b first.
    const Quat yaw = Quat::AngleAxis(90, Vec3::Up());
    const Quat pitch = Quat::AngleAxis(90, Vec3::Right());
    EXPECT_EQ((yaw * pitch) * Vec3::Forward(), yaw * (pitch * Vec3::Forward()));
    // Pitch turns forward to down, and yaw about the vertical leaves it there. In the opposite
    // order the result would be right, so this line catches swapped operands.
    EXPECT_EQ((yaw * pitch) * Vec3::Forward(), Vec3::Down());
}

TEST(Quat, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        const char* why;
        Vec3 in;
        Vec3 expected;
    };
    // Pitch is reported within 90 degrees of level, so 100 comes back as 80 with yaw and roll
    // turned by 180. At a pole, yaw and roll spin about the same line and can't be told apart, so
    // roll is reported as 0 and yaw takes both: 30 - 20 = 10 at the upper pole, 30 + 20 = 50 at
    // the lower one.
    const Case cases[] = {
        {"identity", {0, 0, 0}, {0, 0, 0}},
        {"ordinary", {30, 45, 60}, {30, 45, 60}},
        {"negative inputs wrap", {-30, -45, -60}, {330, 315, 300}},
        {"over a full turn wraps", {10, 400, -370}, {10, 40, 350}},
        {"a full turn is zero, not 360", {0, 360, 0}, {0, 0, 0}},
        {"pitch past vertical flips yaw and roll", {100, 0, 0}, {80, 180, 180}},
        {"near the upper pole", {89.9f, 10, 20}, {89.9f, 10, 20}},
        {"near the lower pole", {270.1f, 10, 20}, {270.1f, 10, 20}},
        {"upper pole keeps yaw", {90, 30, 0}, {90, 30, 0}},
        {"upper pole folds roll into yaw", {90, 30, 20}, {90, 10, 0}},
        {"lower pole folds roll into yaw", {270, 30, 20}, {270, 50, 0}},
        {"negative pole", {-90, 0, 45}, {270, 45, 0}},
        {"tiny negative angle", {0, 0, -1e-5f}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Quat q = Quat::FromEuler(c.in);
        const Vec3 e = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            // Adding 360 to a tiny negative angle can round to exactly 360 in float, so wrapping
            // alone doesn't ensure this bound.
            EXPECT_LT(e[i], 360.0f);
        }
        ExpectAnglesNear(e, c.expected);
        EXPECT_EQ(Quat::FromEuler(e), q) << "angles read back describe a different rotation";
    }
}

TEST(Quat, EulerAnglesDescribeAnyRotation) {
    for (const Quat& q : SampleRotations())
        EXPECT_EQ(Quat::FromEuler(q.EulerAngles()), q);
    // Sweep across the poles where float noise is at its worst.
    for (float x = 89.0f; x <= 91.0f; x += 0.0625f) {
        // The step of 0.0625 is exact in binary, so the sweep hits 90 itself as well as its close
        // neighbours.
        SCOPED_TRACE(x);
        const Quat q = Quat::FromEuler(x, 25.0f, 40.0f);
        EXPECT_EQ(Quat::FromEuler(q.EulerAngles()), q);
        // Shifts the sweep to 269 through 271, across the other pole at 270.
        const Quat low = Quat::FromEuler(x + 180.0f, 25.0f, 40.0f);
        EXPECT_EQ(Quat::FromEuler(low.EulerAngles()), low);
    }
}

TEST(Quat, LookRotationPointsForwardAndKeepsUpUpright) {
    EXPECT_EQ(Quat::LookRotation(Vec3::Forward()), Quat::Identity());
    EXPECT_EQ(Quat::LookRotation(Vec3::Right()), Quat::FromEuler(0, 90, 0));
    // A zero vector gives no direction to face, so the result is identity.
    EXPECT_EQ(Quat::LookRotation(Vec3::Zero()), Quat::Identity());

    struct Case {
        const char* why;
        Vec3 forward;
        Vec3 up;
    };
    const Case cases[] = {
        {"backwards", Vec3::Back(), Vec3::Up()},
        {"diagonal, unnormalised", Vec3(3, -2, 1), Vec3::Up()},
        {"straight up with a back up vector", Vec3::Up(), Vec3::Back()},
        {"tilted up vector", Vec3(0, 0, 5), Vec3(1, 1, 0)},
        {"up parallel to forward", Vec3::Up(), Vec3::Up()},
        {"down with default up", Vec3::Down(), Vec3::Up()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Quat q = Quat::LookRotation(c.forward, c.up);
        EXPECT_NEAR(std::sqrt(Quat::Dot(q, q)), 1.0f, 1e-5f);
        EXPECT_EQ(q * Vec3::Forward(), c.forward.Normalized());
        // Up ends up in the plane of forward and the wanted up, on the wanted side.
        const Vec3 planeUp = Vec3::ProjectOnPlane(c.up, c.forward).Normalized();
        // With up parallel to forward the projection vanishes and leaves no preferred roll. The
        // last two rows take this path and are held to unit length and forward direction alone.
        if (planeUp != Vec3::Zero()) {
            EXPECT_EQ(q * Vec3::Up(), planeUp);
        }
    }
}

TEST(Quat, FromToRotationHandlesOppositeVectors) {
    struct Case {
        const char* why;
        Vec3 from;
        Vec3 to;
    };
    // Opposite vectors have a zero cross product, which gives no axis to turn about. Many half
    // turns are then correct, so the loop checks where the vector lands and how far it turned, not
    // one particular quaternion.
    const Case cases[] = {
        {"quarter turn", Vec3::Forward(), Vec3::Right()},
        {"unnormalised", Vec3(0, 0, 7), Vec3(2, 2, 0)},
        {"same direction", Vec3(1, 2, 3), Vec3(2, 4, 6)},
        {"forward to back", Vec3::Forward(), Vec3::Back()},
        {"right to left (the first fallback axis is parallel)", Vec3::Right(), Vec3::Left()},
        {"up to down", Vec3::Up(), Vec3::Down()},
        {"arbitrary opposite", Vec3(1, 2, 3), Vec3(-1, -2, -3)},
        {"nearly opposite", Vec3::Forward(), Vec3(1e-4f, 0, -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Quat q = Quat::FromToRotation(c.from, c.to);
        EXPECT_NEAR(std::sqrt(Quat::Dot(q, q)), 1.0f, 1e-5f);
        EXPECT_EQ(q * c.from.Normalized(), c.to.Normalized());
        // The turn must be the smallest that does the job; extra twist about the target direction
        // would make this angle larger.
        EXPECT_NEAR(Quat::Angle(Quat::Identity(), q), Vec3::Angle(c.from, c.to), 1e-2f);
    }
    // Exactly opposite pairs in arbitrary directions, where the fallback axis must be perpendicular.
    Random random(11);
    for (int i = 0; i < 200; ++i) {
        const Vec3 v = random.OnUnitSphere();
        // ASSERT stops at the first bad direction instead of printing up to 200 failures, and the
        // fixed seed brings the same direction back on the next run.
        ASSERT_EQ(Quat::FromToRotation(v, -v) * v, -v) << "direction " << v.x << ", " << v.y << ", " << v.z;
    }
    EXPECT_EQ(Quat::FromToRotation(Vec3::Zero(), Vec3::Up()), Quat::Identity());
    EXPECT_EQ(Quat::FromToRotation(Vec3::Forward(), Vec3::Right()), Quat::AngleAxis(90, Vec3::Up()));
}

TEST(Quat, InterpolationTakesTheShortArc) {
    const Quat a = Quat::Identity();
    const Quat b = Quat::AngleAxis(90, Vec3::Up());
    // Its dot product with a is negative, so interpolating without flipping one end would take the
    // long way round, 270 degrees instead of 90.
    const Quat negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_EQ(negB, b);  // the same rotation
    EXPECT_EQ(Quat::Slerp(a, b, 0.5f), Quat::AngleAxis(45, Vec3::Up()));
    EXPECT_EQ(Quat::Slerp(a, negB, 0.5f), Quat::AngleAxis(45, Vec3::Up()));
    EXPECT_EQ(Quat::Slerp(a, b, 2.0f), b);
    // Unclamped t carries on past b at the same rate: 2 * 90 = 180 degrees.
    EXPECT_EQ(Quat::SlerpUnclamped(a, b, 2.0f), Quat::AngleAxis(180, Vec3::Up()));
    EXPECT_EQ(Quat::Lerp(a, negB, 1.0f), b);
    EXPECT_EQ(Quat::Lerp(a, b, -1.0f), a);
    const Quat half = Quat::Lerp(a, b, 0.5f);
    // Blending the components directly gives a length of about 0.92 halfway along this arc, so
    // Lerp has to normalise its result.
    EXPECT_NEAR(Quat::Dot(half, half), 1.0f, 1e-5f);
    EXPECT_EQ(half * Vec3::Forward(), Vec3(1, 0, 1).Normalized());
}

TEST(Quat, RotateTowardsStepsByAtMostTheLimit) {
    const Quat to = Quat::AngleAxis(90, Vec3::Up());
    EXPECT_EQ(Quat::RotateTowards(Quat::Identity(), to, 30), Quat::AngleAxis(30, Vec3::Up()));
    EXPECT_EQ(Quat::RotateTowards(Quat::Identity(), to, 200), to);
    // No angle is left to cover here, so a step fraction of 5 / 0 must not reach the result.
    EXPECT_EQ(Quat::RotateTowards(to, to, 5), to);
}

TEST(Quat, AnglesAxesAndInverse) {
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::AngleAxis(120, Vec3(1, 1, 0))), 120.0f, 1e-3f);
    // The cosine of half this angle rounds to exactly 1 in float, so a plain arccosine would
    // report 0 and miss the tolerance.
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::AngleAxis(0.01f, Vec3::Up())), 0.01f, 1e-3f);
    // A turn of 270 degrees one way equals 90 the other way, and Angle reports the smaller.
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::AngleAxis(270, Vec3::Up())), 90.0f, 1e-3f);

    float deg = 0;
    Vec3 axis;
    Quat::AngleAxis(70, Vec3(0, 3, 4)).ToAngleAxis(deg, axis);
    EXPECT_NEAR(deg, 70.0f, 1e-3f);
    // The axis comes back with unit length: (0, 3, 4) / 5.
    EXPECT_EQ(axis, Vec3(0, 0.6f, 0.8f));
    Quat::Identity().ToAngleAxis(deg, axis);
    EXPECT_EQ(deg, 0.0f);
    // Identity has no axis of its own, yet callers still receive one of unit length that they can
    // use.
    EXPECT_NEAR(axis.Magnitude(), 1.0f, 1e-6f);

    EXPECT_EQ(Quat::AngleAxis(45, Vec3::Zero()), Quat::Identity());
    for (const Quat& q : SampleRotations()) {
        EXPECT_EQ(q * q.Inverse(), Quat::Identity());
        EXPECT_EQ(q.Inverse() * (q * Vec3(1, 2, 3)), Vec3(1, 2, 3));
    }
    EXPECT_EQ(Quat(0, 0, 0, 2).Normalized(), Quat::Identity());
    // A zero quaternion can't be scaled to unit length, so Normalized falls back to identity.
    EXPECT_EQ(Quat(0, 0, 0, 0).Normalized(), Quat::Identity());
}
