#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

class PhysicsBody;
class PhysicsWorld;

/// Per-axis locks, in world axes.
enum class BodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = 7u << 0,
    FreezeRotation = 7u << 3,
    FreezeAll = 63u,
};
constexpr BodyConstraints operator|(BodyConstraints a, BodyConstraints b) {
    return BodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr bool HasConstraint(BodyConstraints set, BodyConstraints c) {
    return (uint32_t(set) & uint32_t(c)) != 0;
}

enum class ForceMode {
    Force,           // newtons, spread over the next step
    Acceleration,    // m/s², spread over the next step, mass ignored
    Impulse,         // N·s, at once
    VelocityChange,  // m/s, at once, mass ignored
};

enum class BodyInterpolation { None, Interpolate, Extrapolate };
enum class CollisionDetection { Discrete, Continuous };

/// A moving body. Its shape is the compound of the colliders on its object and
/// on children that have no nearer body. Velocities are world space, m/s and rad/s.
class RigidBody final : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    float mass() const { return mMass; }  // kg
    void setMass(float kg);
    /// Slows the body by v *= 1 / (1 + drag * step) each physics step.
    float drag() const { return mDrag; }
    void setDrag(float d) { mDrag = d > 0 ? d : 0.0f; }
    float angularDrag() const { return mAngularDrag; }
    void setAngularDrag(float d) { mAngularDrag = d > 0 ? d : 0.0f; }
    bool useGravity() const { return mUseGravity; }
    void setUseGravity(bool g);
    /// Moved only through its transform; pushes dynamic bodies, is never pushed.
    bool isKinematic() const { return mKinematic; }
    void setIsKinematic(bool k);
    BodyConstraints constraints() const { return mConstraints; }
    void setConstraints(BodyConstraints c);
    /// Local offset from the object's origin (metres, unscaled); by default the volume centre of the
    /// colliders.
    Vec3 centerOfMass() const;
    void setCenterOfMass(const Vec3& local);
    Vec3 worldCenterOfMass() const;
    /// Kept for the renderer; the simulation ignores it.
    BodyInterpolation interpolation() const { return mInterpolation; }
    void setInterpolation(BodyInterpolation i) { mInterpolation = i; }
    CollisionDetection collisionDetection() const { return mCollisionDetection; }
    void setCollisionDetection(CollisionDetection mode);

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);
    /// Velocity of a world point moving with the body.
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

    /// Teleports: the transform moves now, the simulation follows at the next sync.
    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& r);

    /// A sleeping body holds still until woken, touched by an awake body or pushed.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

    PhysicsBody* mHost = nullptr;  // engine-internal; owned by the physics world

private:
    friend void RegisterPhysicsComponents(World& world);
    PhysicsWorld* FindWorld() const;
    void Changed();

    float mMass = 1.0f;
    float mDrag = 0.0f;
    float mAngularDrag = 0.05f;
    bool mUseGravity = true;
    bool mKinematic = false;
    bool mHasCenterOfMass = false;
    bool mSleepPending = false;
    BodyConstraints mConstraints = BodyConstraints::None;
    BodyInterpolation mInterpolation = BodyInterpolation::None;
    CollisionDetection mCollisionDetection = CollisionDetection::Discrete;
    Vec3 mCenterOfMass;
    Vec3 mVelocity;         // kept while the body is not in the world
    Vec3 mAngularVelocity;  // likewise

    friend class PhysicsWorld;
};
