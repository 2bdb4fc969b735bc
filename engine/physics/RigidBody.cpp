/*
 * Stores the body's settings and works through mHost, the Bullet side of the body, which is null
 * while the body is outside the physics world. Many setters only store and call Changed, leaving
 * the update to PhysicsWorld, while velocities, forces and wake calls act on the Bullet object at
 * once. With no host, velocities and a sleep request wait in fields, and forces are dropped.
 */
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/FreezeFactors.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

RigidBody::RigidBody() = default;
RigidBody::~RigidBody() = default;

PhysicsWorld* RigidBody::FindWorld() const {
    return world().FindService<PhysicsWorld>();
}

void RigidBody::Changed() {
    if (mHost)
        if (PhysicsWorld* pw = FindWorld()) pw->MarkBodyDirty(*this);
}

void RigidBody::OnEnable() {
    world().Service<PhysicsWorld>().AddBody(*this);
}

void RigidBody::OnDisable() {
    // FindWorld may give null here, and then there is no world to leave.
    if (PhysicsWorld* pw = FindWorld()) pw->RemoveBody(*this);
}

void RigidBody::setMass(float kg) {
    // Written so that zero, negative and NaN input all end at 1e-7, because Bullet takes a mass of
    // 0 to mean a static body.
    mMass = kg > 1e-7f ? kg : 1e-7f;
    Changed();
}

void RigidBody::setUseGravity(bool g) {
    mUseGravity = g;
    Changed();
}

void RigidBody::setIsKinematic(bool k) {
    if (mKinematic == k) return;
    mKinematic = k;
    Changed();
}

void RigidBody::setConstraints(BodyConstraints c) {
    mConstraints = c;
    if (mHost) {
        // Applied at once as well, so a lock set in a callback holds for the coming step.
        btRigidBody& o = *mHost->object;
        ApplyFreezeFactors(o, c);
        // Removes spin about axes whose factor is 0: with factor (1, 0, 1), a spin of (2, 3, 0)
        // becomes (2, 0, 0).
        const btVector3 w = o.getAngularVelocity() * o.getAngularFactor();
        o.setAngularVelocity(w);
    }
}

Vec3 RigidBody::centerOfMass() const {
    if (mHasCenterOfMass || !mHost) return mCenterOfMass;
    if (PhysicsWorld* pw = FindWorld()) pw->SyncTransforms();
    // mHost is tested again because SyncTransforms ran in between.
    return mHost ? mHost->centerOfMass : mCenterOfMass;
}

void RigidBody::setCenterOfMass(const Vec3& local) {
    mCenterOfMass = local;
    mHasCenterOfMass = true;
    Changed();
}

Vec3 RigidBody::worldCenterOfMass() const {
    return transform().position() + transform().rotation() * centerOfMass();
}

void RigidBody::setCollisionDetection(CollisionDetection mode) {
    mCollisionDetection = mode;
    Changed();
}

Vec3 RigidBody::velocity() const {
    return mHost ? FromBt(mHost->object->getLinearVelocity()) : mVelocity;
}

void RigidBody::setVelocity(const Vec3& v) {
    // Stored even with a host, though velocity() reads from Bullet as long as there is one.
    mVelocity = v;
    if (!mHost) return;
    mHost->object->setLinearVelocity(ToBt(v));
    // Setting a velocity does not wake a Bullet body by itself, and a sleeping one is not moved. A
    // zero velocity leaves it asleep.
    if (v.SqrMagnitude() > 0 && !mKinematic) {
        mSleepPending = false;
        mHost->object->activate();
    }
}

Vec3 RigidBody::angularVelocity() const {
    return mHost ? FromBt(mHost->object->getAngularVelocity()) : mAngularVelocity;
}

void RigidBody::setAngularVelocity(const Vec3& w) {
    mAngularVelocity = w;
    if (!mHost) return;
    mHost->object->setAngularVelocity(ToBt(w) * mHost->object->getAngularFactor());
    if (w.SqrMagnitude() > 0 && !mKinematic) {
        mSleepPending = false;
        mHost->object->activate();
    }
}

Vec3 RigidBody::GetPointVelocity(const Vec3& worldPoint) const {
    // The spin's part grows with the distance from the centre of mass: 2 rad/s at 3 m from the
    // axis adds 6 m/s.
    return velocity() + Vec3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
    if (!mHost || mKinematic) return;
    btRigidBody& o = *mHost->object;
    const btVector3 f = ToBt(force);
    switch (mode) {
    case ForceMode::Force:
        o.applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Bullet divides by the mass, so multiplying first cancels it: 5 m/s² on 2 kg is applied
        // as 10 N.
        o.applyCentralForce(f * mMass);
        break;
    case ForceMode::Impulse:
        o.applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        o.applyCentralImpulse(f * mMass);
        break;
    }
    mSleepPending = false;
    o.activate();
}

void RigidBody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    if (!mHost || mKinematic) return;
    btRigidBody& o = *mHost->object;
    const btVector3 f = ToBt(force);
    // Bullet expects the arm from the centre of mass in world axes; the bare world point would
    // give torque about the world origin.
    const btVector3 rel = ToBt(worldPoint) - o.getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force:
        o.applyForce(f, rel);
        break;
    case ForceMode::Acceleration:
        o.applyForce(f * mMass, rel);
        break;
    case ForceMode::Impulse:
        o.applyImpulse(f, rel);
        break;
    case ForceMode::VelocityChange:
        o.applyImpulse(f * mMass, rel);
        break;
    }
    mSleepPending = false;
    o.activate();
}

Vec3 RigidBody::position() const {
    return transform().position();
}
void RigidBody::setPosition(const Vec3& p) {
    transform().setPosition(p);
}
Quat RigidBody::rotation() const {
    return transform().rotation();
}
void RigidBody::setRotation(const Quat& r) {
    transform().setRotation(r);
}

void RigidBody::Sleep() {
    // forceActivationState also takes effect in states that setActivationState refuses to leave,
    // such as DISABLE_DEACTIVATION.
    if (mHost && !mKinematic)
        mHost->object->forceActivationState(ISLAND_SLEEPING);
    else
        mSleepPending = true;  // applied when the body enters the world
}

void RigidBody::WakeUp() {
    mSleepPending = false;
    if (mHost && !mKinematic) {
        mHost->object->forceActivationState(ACTIVE_TAG);
        // Without the reset, idle time gathered earlier could send the body back to sleep too
        // soon.
        mHost->object->setDeactivationTime(0);
    }
}

bool RigidBody::IsSleeping() const {
    if (!mHost) return mSleepPending;
    return !mKinematic && mHost->object->getActivationState() == ISLAND_SLEEPING;
}
