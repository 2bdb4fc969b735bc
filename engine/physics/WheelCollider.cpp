#include "engine/physics/WheelCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/math/Maths.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

std::unique_ptr<btCollisionShape> WheelCollider::CreateShape(const Vec3&, bool) {
    return nullptr;
}

float WheelCollider::rpm() const {
    return mSpinSpeed * 60.0f / (2.0f * Maths::Pi);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!mGrounded) return false;
    hit = mHit;
    return true;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    const RigidBody* body = attachedRigidBody();
    const Vec3 down = body ? -body->transform().up() : -transform().up();
    position = transform().TransformPoint(mCenter) + down * (mGrounded ? mExtension : mSuspensionDistance);
    rotation = transform().rotation() * Quat::AngleAxis(mSpinAngle, Vec3::Right());
}

void WheelCollider::Spin(float step) {
    mSpinAngle = std::fmod(mSpinAngle + mSpinSpeed * step * Maths::Rad2Deg, 360.0f);
}

void WheelCollider::RunStep(PhysicsWorld& world, RigidBody* body, int sharing, float step) {
    const float inertia = Inertia();
    if (!body || body->isKinematic() || !body->mHost) {
        mGrounded = false;
        mCompression = 0;
        return;
    }
    if (body->IsSleeping() && mMotorTorque == 0) return;  // holds still until something wakes it

    const Vec3 up = body->transform().up();
    const Vec3 mount = transform().TransformPoint(mCenter);
    const float reach = mSuspensionDistance + mRadius;
    QueryFilter filter;
    filter.layerMask = world.settings().CollisionMask(object().layer());
    filter.hitTriggers = false;
    filter.skipBody = body;
    filter.ignorer = this;
    RaycastHit ray;

    // Motor torque acts whether or not the tyre touches anything: a wheel in the air spins up.
    mSpinSpeed += mMotorTorque / inertia * step;
    const float brakeImpulse = mBrakeTorque * step;  // N·m·s

    if (!world.Raycast(mount, -up, reach, filter, &ray)) {
        mGrounded = false;
        mCompression = 0;
        mExtension = mSuspensionDistance;
        const float slowed = std::max(std::fabs(mSpinSpeed) - brakeImpulse / inertia, 0.0f);
        mSpinSpeed = std::copysign(slowed, mSpinSpeed);
        Spin(step);
        return;
    }

    // Suspension: spring on the travel used, damper on its rate; it only ever pushes.
    const float compression = std::max(reach - ray.distance, 0.0f);
    const float rate = mGrounded ? (compression - mCompression) / step : 0.0f;
    const float load = std::max(mSpring * compression + mDamper * rate, 0.0f);
    mCompression = compression;
    mExtension = std::max(ray.distance - mRadius, 0.0f);
    mGrounded = true;

    const Vec3 n = ray.normal;
    Vec3 forward = transform().forward();
    forward = (forward - n * Vec3::Dot(forward, n)).Normalized();
    const Vec3 sideways = Vec3::Cross(n, forward);  // the wheel's right in our left-handed frame
    Vec3 relative = body->GetPointVelocity(ray.point);
    if (RigidBody* ground = ray.rigidBody()) relative -= ground->GetPointVelocity(ray.point);
    const float vf = Vec3::Dot(relative, forward);
    const float vs = Vec3::Dot(relative, sideways);
    const float share = body->mass() / float(sharing);  // the mass this wheel carries, kg

    // Rolling: the impulse that makes tyre and ground speeds meet, then the brake
    // slowing the rolling pair (never past standstill), all within the tyre's grip.
    const float r = mRadius;
    const float slip = mSpinSpeed * r - vf;
    float impulse = slip / (r * r / inertia + 1.0f / share);
    float shared = vf + impulse / share;
    const float brakeDv = (brakeImpulse / r) / (share + inertia / (r * r));
    shared -= std::copysign(std::min(std::fabs(shared), brakeDv), shared);
    impulse = (shared - vf) * share;
    const float grip = mForwardFriction * load * step;
    if (std::fabs(impulse) <= grip) {
        mSpinSpeed = shared / r;
    } else {
        impulse = std::copysign(grip, impulse);
        mSpinSpeed -= impulse * r / inertia;
        const float slowed = std::max(std::fabs(mSpinSpeed) - brakeImpulse / inertia, 0.0f);
        mSpinSpeed = std::copysign(slowed, mSpinSpeed);
    }

    // Sideways: take only a share of the sliding speed, so lateral speed set by the game mostly stays.
    float side = -vs * share * mSidewaysStiffness;
    const float sideGrip = mSidewaysFriction * load * step;
    side = std::clamp(side, -sideGrip, sideGrip);

    body->AddForceAtPosition(up * load + forward * (impulse / step) + sideways * (side / step), ray.point);
    Spin(step);

    mHit.point = ray.point;
    mHit.normal = n;
    mHit.forwardDir = forward;
    mHit.sidewaysDir = sideways;
    mHit.force = load;
    mHit.forwardSlip = slip;
    mHit.sidewaysSlip = vs;
    mHit.collider = ray.collider;
}
