#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

class PhysicsBody;
class PhysicsWorld;
class RigidBody;
class btConeTwistConstraint;

/// Ball joint with a twist limit and a swing cone, between the body on this
/// object and a connected body (a ragdoll bone and its parent bone). The two
/// bodies stop colliding with each other while joined.
class RagdollJoint final : public Component {
public:
    RagdollJoint();
    ~RagdollJoint() override;

    RigidBody* connectedBody() const { return mConnected.Get(); }
    void setConnectedBody(RigidBody* body);
    /// Pivot in this object's local space.
    const Vec3& anchor() const { return mAnchor; }
    void setAnchor(const Vec3& a);
    /// Twist axis and the first swing axis, local to this object.
    const Vec3& axis() const { return mAxis; }
    void setAxis(const Vec3& a);
    const Vec3& swingAxis() const { return mSwingAxis; }
    void setSwingAxis(const Vec3& a);
    /// Limits in degrees: twist either way about axis, swing about the two other axes.
    float twistLimit() const { return mTwistLimit; }
    void setTwistLimit(float degrees);
    float swing1Limit() const { return mSwing1Limit; }
    void setSwing1Limit(float degrees);
    float swing2Limit() const { return mSwing2Limit; }
    void setSwing2Limit(float degrees);

    /// Both bodies are in the world and the joint holds them.
    bool isConnected() const { return mConstraint != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

    // Engine-internal: the physics world joins and parts the bodies as they come and go.
    bool Connect(PhysicsWorld& world);
    void Disconnect(PhysicsWorld& world);
    bool IsConnectedTo(const PhysicsBody& host) const {
        return mConstraint && (mHostA == &host || mHostB == &host);
    }

private:
    friend void RegisterPhysicsComponents(World& world);
    void Reconnect();

    Ref<RigidBody> mConnected;
    Vec3 mAnchor;
    Vec3 mAxis{1.0f, 0.0f, 0.0f};
    Vec3 mSwingAxis{0.0f, 1.0f, 0.0f};
    float mTwistLimit = 20.0f;
    float mSwing1Limit = 30.0f;
    float mSwing2Limit = 30.0f;
    std::unique_ptr<btConeTwistConstraint> mConstraint;
    const PhysicsBody* mHostA = nullptr;  // valid while connected; the world disconnects first
    const PhysicsBody* mHostB = nullptr;
};
