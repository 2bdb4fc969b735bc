/*
 * Checks how the follow camera's position and rotation react to a target over simulated frames of
 * 1/60 second. The tests place the target or give it a velocity, run frames and compare the
 * camera's pose with values worked out by hand. Plain mode eases toward the target, while heading
 * mode holds the full offset and turns with the road.
 */
#include "game/world/FollowCamera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/RigidBody.h"
#include "game/riders/Motorcycle.h"

namespace {

constexpr double sFrame = 1.0 / 60;

// The camera starts at (0, 5, -10) with the target at the origin, so its start position is also
// the offset the tests expect.
struct ChaseRig {
    ChaseRig() {
        rig = world.CreateObject("FollowCamera");
        rig->transform().SetPositionAndRotation(Vec3(0.0f, 5.0f, -10.0f), Quat::FromEuler(15.0f, 0.0f, 0.0f));
        camera = rig->AddComponent<FollowCamera>();
        target = world.CreateObject("Motorcycle");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.RunFrame(sFrame);
    }
    Vec3 position() const { return rig->transform().position(); }

    World world;
    SceneObject* rig = nullptr;
    SceneObject* target = nullptr;
    FollowCamera* camera = nullptr;
};

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

}  // namespace

TEST(FollowCamera, KeepsItsOffsetAndTakesNinetyPercentOfTheSidewaysMove) {
    ChaseRig chase;
    chase.Frames(5);
    ExpectNear(chase.position(), Vec3(0.0f, 5.0f, -10.0f));  // no target: it stays

    chase.target->transform().setPosition(Vec3(10.0f, 0.0f, 30.0f));
    chase.camera->setTarget(&chase.target->transform());
    chase.world.clock().setTimeScale(0.0f);  // slow motion must not leave the camera behind
    chase.Frames(1);
    // Each frame covers 8/60 = 0.133 of the remaining way: x goes from 0 to 1.2 on its way to 9, z
    // from -10 to -6 on its way to 20.
    const float firstStep = 8.0f / 60.0f;  // unscaled frame time x smoothness
    EXPECT_NEAR(chase.position().x, 9.0f * firstStep, 1e-4f);
    EXPECT_NEAR(chase.position().z, -10.0f + 30.0f * firstStep, 1e-4f);

    chase.Frames(180);
    ExpectNear(chase.position(), Vec3(9.0f, 5.0f, 20.0f));
    EXPECT_EQ(chase.rig->transform().rotation(), Quat::FromEuler(15.0f, 0.0f, 0.0f))
        << "only the position follows";
    // The offset is the rig's own start position, not its distance to the target when setTarget
    // was called, which would give -40.
    EXPECT_FLOAT_EQ(chase.camera->initialOffset().z, -10.0f);
}

TEST(FollowCamera, HeadingModeHoldsTheOffsetWhenTheTargetBarelyMoves) {
    ChaseRig chase;
    chase.target->transform().setPosition(Vec3(4.0f, 0.0f, 50.0f));
    chase.camera->setTarget(&chase.target->transform());
    chase.camera->setFollowTravelHeading(true);
    // One frame is enough because heading mode does not ease the position here. x takes the full
    // 4, where the 90 percent of plain mode would give 3.6.
    chase.Frames(1);
    // A target without a moving body has heading 0: the rig sits at the full offset, unturned.
    ExpectNear(chase.position(), Vec3(4.0f, 5.0f, 40.0f));
    EXPECT_EQ(chase.rig->transform().rotation(), Quat::FromEuler(15.0f, 0.0f, 0.0f));
}

TEST(FollowCamera, HeadingModeTurnsWithTheRoadHeadingWithinTwentyFiveDegrees) {
    ChaseRig chase;
    RigidBody* body = chase.target->AddComponent<RigidBody>();
    body->setUseGravity(false);
    auto* motorcycle = chase.target->AddComponent<Motorcycle>();
    motorcycle->roadHeading = 40.0f;
    chase.camera->setTarget(&chase.target->transform());
    chase.camera->setFollowTravelHeading(true);

    body->setVelocity(Vec3(0.0f, 0.0f, 1.5f));  // too slow to turn
    chase.Frames(30);
    EXPECT_EQ(chase.rig->transform().rotation(), Quat::FromEuler(15.0f, 0.0f, 0.0f));

    body->setVelocity(Vec3(0.0f, 0.0f, 20.0f));
    chase.Frames(1);
    // 25 * (1 - e^-0.05) is about 1.22 degrees; easing toward the uncapped 40 would give about
    // 1.95.
    const float firstStep = 25.0f * (1.0f - std::exp(-3.0f / 60.0f));
    EXPECT_NEAR(chase.rig->transform().eulerAngles().y, firstStep, 1e-2f) << "eased, and capped at 25";
    chase.Frames(300);
    const Quat turned = Quat::AngleAxis(25.0f, Vec3::Up());
    EXPECT_EQ(chase.rig->transform().rotation(), turned * Quat::FromEuler(15.0f, 0.0f, 0.0f));
    // The body has been moving at 20 units a second, so the turned offset is measured from where
    // the target is now.
    ExpectNear(chase.position(), chase.target->transform().position() + turned * Vec3(0.0f, 5.0f, -10.0f));
}
