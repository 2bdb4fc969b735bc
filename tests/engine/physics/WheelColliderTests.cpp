/*
 * Drives a two-wheeled vehicle over flat roads and checks grounding, ride height, wheel rpm, motor
 * and brake torque, and which colliders the wheels can stand on. Bike assembles the vehicle in a
 * PhysicsTestScene and keeps plain pointers to parts created in that scene's world, so it must not
 * be used after the scene is gone. Tests that set a velocity first run 30 or 50 steps, so that the
 * suspension has settled and the wheels carry their load.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestScene.h"
#include "engine/physics/WheelCollider.h"

namespace {

/// A 200 kg two-wheeler on rotation-locked body, wheels of radius 0.3 m 0.7 m ahead and behind.
struct Bike {
    RigidBody* body = nullptr;
    WheelCollider* front = nullptr;
    WheelCollider* rear = nullptr;

    Bike(PhysicsTestScene& s, Vec3 at) {
        SceneObject* root = s.world.CreateObject("Bike");
        root->transform().setPosition(at);
        root->setLayer(11);
        body = root->AddComponent<RigidBody>();
        body->setMass(200);
        body->setConstraints(BodyConstraints::FreezeRotation);
        // The centre of mass is fixed at the root, midway between the wheels, so that each wheel
        // carries half the weight.
        body->setCenterOfMass(Vec3());
        root->AddComponent<BoxCollider>()->setSize(Vec3(0.6f, 0.4f, 1.6f));
        front = Wheel(s, root, "frontwheelCollider", 0.7f);
        rear = Wheel(s, root, "rearwheelCollider", -0.7f);
    }
    static WheelCollider* Wheel(PhysicsTestScene& s, SceneObject* root, const char* name, float z) {
        SceneObject* o = s.world.CreateObject(name, &root->transform());
        o->transform().setLocalPosition(Vec3(0, 0, z));
        // The wheels are on layer 9 and the chassis on 11, so a rule for layers 9 and 10 changes
        // what the wheels meet and leaves the chassis alone.
        o->setLayer(9);
        return o->AddComponent<WheelCollider>();
    }
    // Gives the rpm of a wheel that rolls without slipping. At radius 0.3 the circumference is
    // about 1.885 m, so 12 m/s gives about 382 rpm. The rear radius stands for both wheels.
    float Rpm(float speed) const { return speed * 60.0f / (2.0f * Maths::Pi * rear->radius()); }
};

}  // namespace

TEST(WheelCollider, HoldsASteadyRideHeightAtRest) {
    PhysicsTestScene s;
    s.Ground(0.0f, 10);
    Bike bike(s, Vec3(0, 0.7f, 0));
    s.Steps(50);
    ASSERT_TRUE(bike.front->isGrounded());
    ASSERT_TRUE(bike.rear->isGrounded());
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 500; ++i) {  // ten seconds
        s.Steps(1);
        const float y = bike.body->transform().position().y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_LT(high - low, 0.02f);
    EXPECT_GT(low, 0.5f);  // the chassis rides above the road on its springs
    WheelHit hit;
    ASSERT_TRUE(bike.rear->GetGroundHit(hit));
    // Half of 200 kg * 9.81 is 981 N, and the tolerance of 30 N is about 3 percent of that.
    EXPECT_NEAR(hit.force, 200 * 9.81f / 2, 30.0f);
    EXPECT_EQ(hit.collider->object().name(), "Ground");
}

TEST(WheelCollider, RpmTracksGroundSpeedWhileRolling) {
    PhysicsTestScene s;
    s.Ground(0.0f, 10);
    Bike bike(s, Vec3(0, 0.6f, 0));
    s.Steps(30);
    bike.body->setVelocity(Vec3(0, 0, 12));
    for (int i = 0; i < 100; ++i) {
        s.Steps(1);
        // The wheels start without spin while the body is suddenly moving at 12 m/s, so the first
        // five steps are left for them to catch up.
        if (i < 5) continue;
        const float v = bike.body->velocity().z;
        // The rpm tolerance is a share of the speed and would shrink to nothing for a bike that
        // has almost stopped.
        ASSERT_GT(v, 1.0f);
        EXPECT_NEAR(bike.rear->rpm(), bike.Rpm(v), 0.05f * bike.Rpm(v)) << "step " << i;
        EXPECT_NEAR(bike.front->rpm(), bike.Rpm(v), 0.05f * bike.Rpm(v)) << "step " << i;
    }
    // Motor torque drives the bike forward.
    const float before = bike.body->velocity().z;
    // 400 Nm at radius 0.3 is a push of about 1333 N, or 6.7 m/s² for 200 kg, so a gain of 1 m/s
    // in a second is a modest demand.
    bike.rear->setMotorTorque(400);
    s.Steps(50);
    EXPECT_GT(bike.body->velocity().z, before + 1.0f);
}

TEST(WheelCollider, BrakesToStandstillWithoutReversing) {
    PhysicsTestScene s;
    s.Ground(0.0f, 10);
    Bike bike(s, Vec3(0, 0.6f, 0));
    s.Steps(30);
    bike.body->setVelocity(Vec3(0, 0, 10));
    s.Steps(5);
    // 2500 Nm at radius 0.3 would be over 8000 N, far more than the 981 N each wheel carries. A
    // brake that merely subtracted speed would overshoot zero, so the sign of the rpm is checked
    // after each step.
    bike.front->setBrakeTorque(2500);
    bike.rear->setBrakeTorque(2500);
    for (int i = 0; i < 200; ++i) {
        s.Steps(1);
        ASSERT_GE(bike.rear->rpm(), 0.0f) << "step " << i;
        ASSERT_GE(bike.front->rpm(), 0.0f) << "step " << i;
    }
    EXPECT_NEAR(bike.body->velocity().z, 0.0f, 0.05f);
    EXPECT_NEAR(bike.rear->rpm(), 0.0f, 1.0f);
}

TEST(WheelCollider, UngroundsOnLaunchAndSpinsUpInTheAir) {
    PhysicsTestScene s;
    s.Ground(0.0f, 10);
    Bike bike(s, Vec3(0, 0.6f, 0));
    s.Steps(50);
    ASSERT_TRUE(bike.rear->isGrounded());
    // Two steps at 11.5 m/s lift the bike by nearly half a metre, which takes the wheels out of
    // reach of the road.
    bike.body->setVelocity(Vec3(0, 11.5f, 8));
    s.Steps(2);
    EXPECT_FALSE(bike.front->isGrounded());
    EXPECT_FALSE(bike.rear->isGrounded());
    // Read after the wheels have left the road, so the gain measured below comes from the motor
    // and not from rolling.
    const float rpm = bike.rear->rpm();
    bike.rear->setMotorTorque(100);
    s.Steps(5);
    EXPECT_GT(bike.rear->rpm(), rpm + 100.0f);
}

TEST(WheelCollider, RaysFollowTheLayerMatrixAndIgnorePairs) {
    struct Case {
        const char* why;
        bool ignoreLayer;
        bool ignorePair;
    };
    const Case cases[] = {{"layer 9 ignores 10", true, false}, {"wheel ignores the road", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PhysicsTestScene s;
        SceneObject* road = s.Ground(0.0f, 10);
        // The top of this second road is at y = -2, 2.6 below the wheels. A wheel that passes
        // through the ignored road must not count this one as ground.
        s.Box("LowerRoad", Vec3(0, -2.5f, 0), Vec3(50, 1, 50), 0);
        Bike bike(s, Vec3(0, 0.6f, 0));
        if (c.ignoreLayer) Physics::IgnoreLayerCollision(9, 10);
        if (c.ignorePair) Physics::IgnoreCollision(*bike.rear, *road->GetComponent<Collider>());
        s.Steps(2);
        EXPECT_FALSE(bike.rear->isGrounded());
        // The pair rule names only the rear wheel, so the front one must still stand on the road.
        // The layer rule lifts both.
        EXPECT_EQ(bike.front->isGrounded(), !c.ignoreLayer);
    }
}

TEST(WheelCollider, StandsOnAKilometresLongRoadFarFromTheOrigin) {
    PhysicsTestScene s;
    // The road reaches from z = -2500 to 2500, so the bike at 1200 is well inside it. At x = 10000
    // neighbouring floats are about 0.001 apart, which costs precision in the contact.
    s.Box("Road", Vec3(10000, -0.5f, 0), Vec3(12, 1, 5000), 10);
    Bike bike(s, Vec3(10000, 0.7f, 1200));
    s.Steps(50);
    EXPECT_TRUE(bike.front->isGrounded());
    EXPECT_TRUE(bike.rear->isGrounded());
    EXPECT_GT(bike.body->transform().position().y, 0.5f);
}
