/*
 * Hangs a dynamic limb from a kinematic body by a RagdollJoint, then disables the joint and checks
 * that the limb falls.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/RagdollJoint.h"

TEST(RagdollJoint, HoldsTwoBodiesAtTheAnchorAndLetsGoWhenDisabled) {
    PhysicsTestScene s;
    RigidBody* anchorBody = s.DynamicBox("Pelvis", Vec3(0, 5, 0), Vec3(0.4f, 0.4f, 0.4f));
    anchorBody->setIsKinematic(true);
    RigidBody* limb = s.DynamicBox("Thigh", Vec3(0, 4.4f, 0), Vec3(0.2f, 0.8f, 0.2f));
    auto* joint = limb->object().AddComponent<RagdollJoint>();
    joint->setConnectedBody(anchorBody);
    joint->setAnchor(Vec3(0, 0.5f, 0));  // the hip, at the pelvis' bottom
    joint->setAxis(Vec3(0, 1, 0));
    joint->setSwingAxis(Vec3(1, 0, 0));
    s.Steps(100);
    EXPECT_TRUE(joint->isConnected());
    // The limb's centre at 4.4 plus the anchor's 0.5 puts the hip at y 4.9, where it must stay.
    const Vec3 hip = limb->transform().TransformPoint(Vec3(0, 0.5f, 0));
    EXPECT_LT(Vec3::Distance(hip, Vec3(0, 4.9f, 0)), 0.05f);

    joint->setEnabled(false);
    s.Steps(50);
    // There is no ground, so only the joint held the limb up.
    EXPECT_LT(limb->transform().position().y, 0.0f);
}
