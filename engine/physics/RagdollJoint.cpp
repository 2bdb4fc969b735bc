/*
 * Holds two rigid bodies together with a Bullet cone-twist constraint built from the component's
 * anchor, axes and limits. Each setter stores its value and drops the current constraint, and a
 * later Connect builds a new one from all the settings. Connect can be called repeatedly: it
 * returns true if the joint already exists, and false, changing nothing, while a body is missing
 * or not yet in the world.
 */
#include "engine/physics/RagdollJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Maths.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

RagdollJoint::RagdollJoint() = default;
RagdollJoint::~RagdollJoint() = default;

void RagdollJoint::setConnectedBody(RigidBody* body) {
    mConnected = body;
    Reconnect();
}
void RagdollJoint::setAnchor(const Vec3& a) {
    mAnchor = a;
    Reconnect();
}
void RagdollJoint::setAxis(const Vec3& a) {
    mAxis = a;
    Reconnect();
}
void RagdollJoint::setSwingAxis(const Vec3& a) {
    mSwingAxis = a;
    Reconnect();
}
void RagdollJoint::setTwistLimit(float degrees) {
    mTwistLimit = degrees;
    Reconnect();
}
void RagdollJoint::setSwing1Limit(float degrees) {
    mSwing1Limit = degrees;
    Reconnect();
}
void RagdollJoint::setSwing2Limit(float degrees) {
    mSwing2Limit = degrees;
    Reconnect();
}

void RagdollJoint::Reconnect() {
    // The world joins the bodies again at its next sync, with the new settings.
    if (PhysicsWorld* pw = world().FindService<PhysicsWorld>()) Disconnect(*pw);
}

void RagdollJoint::OnEnable() {
    world().Service<PhysicsWorld>().AddJoint(*this);
}

void RagdollJoint::OnDisable() {
    if (PhysicsWorld* pw = world().FindService<PhysicsWorld>()) pw->RemoveJoint(*this);
}

bool RagdollJoint::Connect(PhysicsWorld& pw) {
    if (mConstraint) return true;
    RigidBody* self = GetComponent<RigidBody>();
    RigidBody* other = mConnected.Get();
    if (!self || !other || self == other || !self->mHost || !other->mHost) return false;
    if (!self->mHost->inWorld || !other->mHost->inWorld) return false;

    // The joint frame in world space: x along the twist axis, y along the swing axis.
    const Transform& t = transform();
    const Vec3 x = t.TransformDirection(mAxis).Normalized();
    Vec3 y = t.TransformDirection(mSwingAxis);
    // Removes the part of the swing axis that lies along x: axis (1,0,0) with swing axis (1,1,0)
    // gives (0,1,0). Parallel axes leave no direction, the case the next check rejects.
    y = (y - x * Vec3::Dot(y, x)).Normalized();
    if (x == Vec3() || y == Vec3()) return false;
    const Vec3 z = Vec3::Cross(x, y);
    // btMatrix3x3 takes its values row by row, so x, y and z become the columns.
    btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    const btTransform frame(basis, ToBt(t.TransformPoint(mAnchor)));

    btRigidBody& a = *self->mHost->object;
    btRigidBody& b = *other->mHost->object;
    // Both local frames come from one world frame, so the pose at connection is the joint's zero
    // from which the limits are measured.
    const btTransform inA = a.getWorldTransform().inverse() * frame;
    const btTransform inB = b.getWorldTransform().inverse() * frame;
    mConstraint = std::make_unique<btConeTwistConstraint>(a, b, inA, inB);
    // Bullet takes radians, and the second swing limit goes first.
    mConstraint->setLimit(mSwing2Limit * Maths::Deg2Rad, mSwing1Limit * Maths::Deg2Rad,
                          mTwistLimit * Maths::Deg2Rad);
    // The true turns off collisions between the two linked bodies.
    pw.bullet().addConstraint(mConstraint.get(), true);
    mHostA = self->mHost;
    mHostB = other->mHost;
    return true;
}

void RagdollJoint::Disconnect(PhysicsWorld& pw) {
    if (!mConstraint) return;
    // The Bullet world keeps only a raw pointer, so the constraint must leave it before being
    // destroyed.
    pw.bullet().removeConstraint(mConstraint.get());
    mConstraint.reset();
    mHostA = mHostB = nullptr;
}
