#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

class Motorcycle;
class RigidBody;
class Transform;

/// The race's chase camera rig. The rig's place in the scene is its offset from the target: it
/// keeps that offset, eases towards it on unscaled time (so it follows in slow motion and at a
/// time scale of 0) and takes only part of the target's sideways movement, which keeps the road's
/// edges in view. Without a target it stays where it is.
class FollowCamera final : public Component {
public:
    static constexpr float sMaxHeading = 25.0f;      // degrees either way, heading mode
    static constexpr float sMinHeadingSpeed = 2.0f;  // forward speed (m/s) below which the heading is 0
    static constexpr float sHeadingEaseRate = 3.0f;  // per second

    float horizontalFactor() const { return mHorizontalFactor; }
    void setHorizontalFactor(float factor) { mHorizontalFactor = factor; }
    float smoothness() const { return mSmoothness; }
    void setSmoothness(float smoothness) { mSmoothness = smoothness; }
    Transform* target() const { return mTarget.Get(); }
    void setTarget(Transform* target) { mTarget = target; }
    /// Turns the rig with the target's road heading. Nothing in the game turns it on.
    bool followTravelHeading() const { return mFollowTravelHeading; }
    void setFollowTravelHeading(bool on) { mFollowTravelHeading = on; }

    const Vec3& initialOffset() const { return mInitialOffset; }

    void OnCreate() override;
    void Update(float dt) override;
    void LateUpdate(float dt) override;

private:
    /// Finds the body and motorcycle of a new heading target.
    void FollowHeadingOf(Transform* target);

    float mHorizontalFactor = 0.1f;
    float mSmoothness = 8.0f;
    Ref<Transform> mTarget;  // "Target" in scene data
    bool mFollowTravelHeading = false;
    Vec3 mInitialOffset;  // the rig's world position at creation
    Quat mInitialRotation;
    Ref<Transform> mHeadingTarget;  // the target the two below were found on
    Ref<RigidBody> mTargetBody;
    Ref<Motorcycle> mHost;  // whose road heading turns the rig
    float mHeading = 0.0f;  // degrees, eased
};
