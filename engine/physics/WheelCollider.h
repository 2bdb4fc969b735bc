#pragma once
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

/// Where a grounded wheel touches, in world space.
struct WheelHit {
    Vec3 point;
    Vec3 normal;
    Vec3 forwardDir;            // rolling direction along the ground
    Vec3 sidewaysDir;           // to the wheel's right along the ground
    float force = 0.0f;         // suspension load, newtons
    float forwardSlip = 0.0f;   // tyre speed minus ground speed along forwardDir before grip, m/s
    float sidewaysSlip = 0.0f;  // ground-relative speed along sidewaysDir, m/s
    Ref<Collider> collider;
};

/// A wheel on the nearest rigid body above it: each physics step it casts a ray
/// along the body's down axis, pushes the body up with a spring and damper, and
/// couples its spin to the ground within the tyre's grip. Not a Bullet shape:
/// nothing else collides with it.
class WheelCollider final : public Collider {
public:
    /// Mount point in the object's local space: the ray starts here.
    const Vec3& center() const { return mCenter; }
    void setCenter(const Vec3& c) { mCenter = c; }
    float radius() const { return mRadius; }  // metres
    void setRadius(float r) { mRadius = r > 0.001f ? r : 0.001f; }
    float mass() const { return mMass; }  // kg, sets the wheel's spin inertia
    void setMass(float kg) { mMass = kg > 0.01f ? kg : 0.01f; }
    float suspensionDistance() const { return mSuspensionDistance; }  // metres of travel
    void setSuspensionDistance(float d) { mSuspensionDistance = d > 0 ? d : 0.0f; }
    float spring() const { return mSpring; }  // N/m
    void setSpring(float k) { mSpring = k; }
    float damper() const { return mDamper; }  // N·s/m
    void setDamper(float c) { mDamper = c; }
    /// Grip along the rolling direction, as a share of the load.
    float forwardFriction() const { return mForwardFriction; }
    void setForwardFriction(float f) { mForwardFriction = f; }
    /// Largest sideways grip, as a share of the load.
    float sidewaysFriction() const { return mSidewaysFriction; }
    void setSidewaysFriction(float f) { mSidewaysFriction = f; }
    /// Share of the sideways sliding speed the tyre removes per step (0..1); small so steering by velocity
    /// works.
    float sidewaysStiffness() const { return mSidewaysStiffness; }
    void setSidewaysStiffness(float s) { mSidewaysStiffness = s; }

    float motorTorque() const { return mMotorTorque; }  // N·m, positive drives forward
    void setMotorTorque(float t) { mMotorTorque = t; }
    /// N·m; slows the wheel toward standstill and never turns it backward.
    float brakeTorque() const { return mBrakeTorque; }
    void setBrakeTorque(float t) { mBrakeTorque = t > 0 ? t : 0.0f; }

    /// Revolutions per minute; positive rolling forward.
    float rpm() const;
    bool isGrounded() const { return mGrounded; }
    /// False in the air.
    bool GetGroundHit(WheelHit& hit) const;
    /// World pose of the wheel's centre, spun by its rolling angle about its local x.
    void GetWorldPose(Vec3& position, Quat& rotation) const;

    Vec3 shapeCenter() const override { return mCenter; }
    bool IsSimulated() const override { return false; }
    /// Engine-internal: one physics step of the wheel model; `sharing` wheels carry this body.
    void RunStep(PhysicsWorld& world, RigidBody* body, int sharing, float step);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool forBody) override;

private:
    friend void RegisterPhysicsComponents(World& world);
    float Inertia() const { return 0.5f * mMass * mRadius * mRadius; }
    void Spin(float step);

    Vec3 mCenter;
    float mRadius = 0.3f;
    float mMass = 20.0f;
    float mSuspensionDistance = 0.3f;
    float mSpring = 35000.0f;
    float mDamper = 4500.0f;
    float mForwardFriction = 1.0f;
    float mSidewaysFriction = 1.0f;
    float mSidewaysStiffness = 0.05f;
    float mMotorTorque = 0.0f;
    float mBrakeTorque = 0.0f;

    float mSpinSpeed = 0.0f;    // rad/s
    float mSpinAngle = 0.0f;    // degrees, wrapped
    float mCompression = 0.0f;  // metres of spring travel used
    float mExtension = 0.0f;    // metres from the mount to the wheel centre
    bool mGrounded = false;
    WheelHit mHit;
};
