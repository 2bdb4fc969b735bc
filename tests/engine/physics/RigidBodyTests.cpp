/*
 * Runs small physics scenes in fixed steps and checks how rigid bodies move under gravity, drag,
 * forces, constraints, sleep, kinematic pushing and compound colliders. Each test builds its own
 * PhysicsTestScene, adds bodies, advances the world and reads poses and velocities back through
 * the body or its transform. The expected numbers rest on a step of 0.02 s, so 50 steps make one
 * second. A setting has to be made before the steps that are meant to show it.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

TEST(RigidBody, FallsOntoGroundAndRests) {
    PhysicsTestScene s;
    s.Ground();
    RigidBody* body = s.DynamicBox("Crate", Vec3(0, 3, 0));
    s.Steps(150);
    // The drop from 3 to 0.5 takes about 0.7 s, and 150 steps cover 3 s, so the rest of the time
    // is there for bounces to die out.
    EXPECT_NEAR(body->transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(body->velocity().Magnitude(), 0.05f);
}

TEST(RigidBody, GravityIsMinus981AndCanBeSwitchedOff) {
    PhysicsTestScene s;
    RigidBody* falling = s.DynamicBox("Falling", Vec3(0, 10, 0));
    RigidBody* floating = s.DynamicBox("Floating", Vec3(5, 10, 0));
    floating->setUseGravity(false);
    s.Steps(50);  // one second
    // Gravity adds 9.81 * 0.02 per step, which sums to 9.81 after 50 steps. This holds only while
    // a new body has no noticeable drag.
    EXPECT_NEAR(falling->velocity().y, -9.81f, 0.01f);
    EXPECT_NEAR(floating->transform().position().y, 10.0f, 1e-4f);
}

TEST(RigidBody, DragSlowsGraduallyAndDoesNotStop) {
    PhysicsTestScene s;
    RigidBody* body = s.DynamicBox("Bike", Vec3(0, 0, 0));
    body->setUseGravity(false);
    body->setDrag(1.0f);
    body->setVelocity(Vec3(0, 0, 20));
    s.Steps(1);
    // Drag divides the velocity by 1 + drag * dt, here 20 / 1.02 = 19.608. Multiplying by 1 - drag
    // * dt would give 19.6, which the tolerance of 0.001 rejects.
    EXPECT_NEAR(body->velocity().z, 20.0f / 1.02f, 1e-3f);
    s.Steps(49);
    // After 50 steps in all the speed is 20 / 1.02^50, about 7.4, so both bounds hold with room to
    // spare.
    EXPECT_GT(body->velocity().z, 5.0f);
    EXPECT_LT(body->velocity().z, 10.0f);
}

TEST(RigidBody, TimeScaleZeroRunsNoSteps) {
    PhysicsTestScene s;
    RigidBody* body = s.DynamicBox("Crate", Vec3(0, 5, 0));
    s.world.clock().setTimeScale(0.0f);
    // Whole frames are run instead of Steps, because the time scale acts on frame time. At scale 1
    // this half second would bring about 25 steps.
    for (int i = 0; i < 30; ++i)
        s.world.RunFrame(1.0 / 60);
    EXPECT_EQ(s.world.loop().lastStepCount(), 0);
    // The unchanged height covers all 30 frames, as a single step would already have let gravity
    // move the crate.
    EXPECT_FLOAT_EQ(body->transform().position().y, 5.0f);
}

TEST(RigidBody, KinematicFollowsItsTransformAndPushesDynamicBodies) {
    PhysicsTestScene s;
    RigidBody* pusher = s.DynamicBox("Pusher", Vec3(0, 0.5f, 0), Vec3(1, 1, 1), 100);
    pusher->setIsKinematic(true);
    pusher->setUseGravity(false);
    s.Ground();
    RigidBody* crate = s.DynamicBox("Crate", Vec3(1.2f, 0.5f, 0));
    for (int i = 0; i < 50; ++i) {
        // The pose is written before each step, so the pusher advances 0.02 per step, or one unit
        // per second, and the last write is 49 * 0.02 = 0.98.
        pusher->transform().setPosition(Vec3(i * 0.02f, 0.5f, 0));
        s.Steps(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 0.98f, 1e-4f);  // never pushed back
    // For one-unit boxes the centres end up about 1 apart, which puts the crate near 1.98. The
    // bound of 1.9 leaves room for some overlap at the contact.
    EXPECT_GT(crate->transform().position().x, 1.9f);
}

TEST(RigidBody, FrozenRotationAndSleepHoldStill) {
    PhysicsTestScene s;
    s.Ground();
    RigidBody* locked = s.DynamicBox("Locked", Vec3(0, 0.5f, 0));
    locked->setConstraints(BodyConstraints::FreezeRotation);
    // The impulse acts at y = 1, half a unit above the centre, so a body free to rotate would tip
    // over. The z check below shows that only rotation is frozen, not movement.
    locked->AddForceAtPosition(Vec3(0, 0, 50), Vec3(0, 1, 0), ForceMode::Impulse);
    s.Steps(10);
    EXPECT_EQ(locked->transform().rotation(), Quat::Identity());
    EXPECT_GT(locked->transform().position().z, 0.5f);

    RigidBody* sleeper = s.DynamicBox("Sleeper", Vec3(10, 5, 0));
    s.Steps(1);
    sleeper->setVelocity(Vec3());
    // The body is put to sleep in mid-air, where one simulated step would show as a fall. That is
    // why the position can be compared exactly.
    sleeper->Sleep();
    const Vec3 at = sleeper->transform().position();
    s.Steps(20);
    EXPECT_TRUE(sleeper->IsSleeping());
    EXPECT_EQ(sleeper->transform().position(), at);
    sleeper->WakeUp();
    s.Steps(5);
    // With velocity updated before position, five steps fall 9.81 * 0.0004 * (1+2+3+4+5), about
    // 0.059, so 0.05 is a narrow margin.
    EXPECT_LT(sleeper->transform().position().y, at.y - 0.05f);
}

TEST(RigidBody, ForceModesChangeVelocityByTheirUnits) {
    PhysicsTestScene s;
    struct Case {
        ForceMode mode;
        float expected;  // m/s after one step on a 2 kg body pushed with 10
    };
    // Force and Acceleration act over the step and carry the factor 0.02, while Force and Impulse
    // are divided by the mass. The results are 0.1, 0.2, 5 and 10, all different, so a mixed-up
    // mode cannot pass.
    const Case cases[] = {{ForceMode::Force, 10.0f / 2 * 0.02f},
                          {ForceMode::Acceleration, 10.0f * 0.02f},
                          {ForceMode::Impulse, 10.0f / 2},
                          {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        RigidBody* body = s.DynamicBox("Body", Vec3(0, 100, 0), Vec3::One(), 2.0f);
        body->setUseGravity(false);
        s.Steps(1);
        body->AddForce(Vec3(10, 0, 0), c.mode);
        s.Steps(1);
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f);
        // The next body starts at the same place, so this one must go first or the two would
        // overlap and push each other apart.
        s.world.DestroyImmediate(&body->object());
    }
}

TEST(RigidBody, ChildCollidersFormOneBodyAndFollowTheirPoses) {
    PhysicsTestScene s;
    s.Ground();
    SceneObject* root = s.world.CreateObject("Cart");
    root->transform().setPosition(Vec3(0, 2, 0));
    auto* body = root->AddComponent<RigidBody>();
    SceneObject* left = s.world.CreateObject("Left", &root->transform());
    left->transform().setLocalPosition(Vec3(-1, 0, 0));
    left->AddComponent<BoxCollider>()->setSize(Vec3(1, 1, 1));
    SceneObject* right = s.world.CreateObject("Right", &root->transform());
    right->transform().setLocalPosition(Vec3(1, 0, 0));
    right->AddComponent<BoxCollider>()->setSize(Vec3(1, 1, 1));
    s.Steps(100);
    EXPECT_NEAR(root->transform().position().y, 0.5f, 0.05f);
    // Two equal boxes at x = -1 and x = 1 balance each other, which puts the shared centre of mass
    // at 0.
    EXPECT_NEAR(body->centerOfMass().x, 0.0f, 1e-4f);
    EXPECT_EQ(left->GetComponent<BoxCollider>()->attachedRigidBody(), body);

    // Moving a child inside the body moves its part of the shape.
    left->transform().setLocalPosition(Vec3(-3, 0, 0));
    RaycastHit hit;
    // No step runs between moving the child and casting the ray, so the query itself has to see
    // the new pose.
    ASSERT_TRUE(Physics::Raycast(root->transform().position() + Vec3(-3, 5, 0), Vec3::Down(), hit));
    EXPECT_EQ(hit.collider.Get(), left->GetComponent<BoxCollider>());

    // A body added on the child takes that collider out of the parent's compound.
    auto* own = left->AddComponent<RigidBody>();
    s.Steps(1);
    EXPECT_EQ(left->GetComponent<BoxCollider>()->attachedRigidBody(), own);
    // Only the component is destroyed. The child and its collider stay, and the collider has to
    // return to the root's body.
    s.world.DestroyImmediate(own);
    s.Steps(1);
    EXPECT_EQ(left->GetComponent<BoxCollider>()->attachedRigidBody(), body);
}

TEST(RigidBody, BodyWithoutCollidersFallsAndSpins) {
    PhysicsTestScene s;
    s.Ground();
    SceneObject* o = s.world.CreateObject("Debris");
    o->transform().setPosition(Vec3(0, 1, 0));
    auto* body = o->AddComponent<RigidBody>();
    body->setAngularVelocity(Vec3(0, 3, 0));
    s.Steps(50);
    // One second of free fall covers about 5 units, from y = 1 to about -4, straight through the
    // ground.
    EXPECT_LT(o->transform().position().y, -2.0f);  // nothing to land on
    // At 3 rad/s the body turns about 3 rad in this second, less than a full turn, so it cannot
    // have come back round to identity.
    EXPECT_NE(o->transform().rotation(), Quat::Identity());
}

TEST(RigidBody, SameInputsGiveTheSameRun) {
    // Each call builds and destroys a complete scene, so state left over from the first run would
    // show up as a difference in the second.
    auto run = [] {
        PhysicsTestScene s;
        s.Ground();
        for (int i = 0; i < 6; ++i) {
            // The sideways offsets make the crates land off-centre on each other, and such
            // tumbling quickly magnifies a tiny difference between runs.
            RigidBody* b = s.DynamicBox("Crate", Vec3(i * 0.3f, 1 + i * 1.1f, i * 0.2f));
            b->setAngularVelocity(Vec3(i, 1, 0));
        }
        s.Steps(120);
        std::vector<float> out;
        for (RigidBody* b : s.world.FindObjectsOfType<RigidBody>()) {
            const Vec3 p = b->transform().position();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
        return out;
    };
    // The floats are compared exactly, with no tolerance. The order in which the bodies are found
    // is part of the result too.
    EXPECT_EQ(run(), run());
}
