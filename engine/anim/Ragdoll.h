#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

class Animator;
class RigidBody;

/// The bone bodies and joints under this object, kinematic (or inactive) while the animator
/// poses them. Activate hands the bones to physics from the pose they are in; Deactivate gives
/// them back.
class Ragdoll : public Component {
public:
    bool isActive() const { return mActive; }

    /// Activates the subtree, stops the animator writing these bones, makes every body dynamic
    /// and wakes it. The bodies keep the velocity they have; detach unparents this object
    /// keeping its world pose, so the body flies free of its carrier.
    void Activate(bool detach = false);
    /// The same, every body starting at velocity (world space, m/s) without spin.
    void Activate(const Vec3& velocity, bool detach = false);
    /// Bodies kinematic again and the bones back under the animator.
    void Deactivate();

    /// Bodies under this object, inactive ones included.
    std::vector<RigidBody*> bodies() const;

private:
    void HandOver(bool detach, const Vec3* velocity);

    Ref<Animator> mAnimator;  // found at hand-over: detaching loses the way up to it
    bool mActive = false;
};
