/*
 * Moves the camera rig after its target in one of two modes chosen by mFollowTravelHeading. Update
 * eases the position alone, while LateUpdate places the rig exactly and turns it about the target.
 * OnCreate must run first, since both modes build on the offset it records.
 */
#include "game/world/FollowCamera.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Maths.h"
#include "engine/physics/RigidBody.h"
#include "game/riders/Motorcycle.h"

void FollowCamera::OnCreate() {
    mInitialOffset = transform().position();
    mInitialRotation = transform().rotation();
}

void FollowCamera::Update(float) {
    Transform* target = mTarget.Get();
    if (target == nullptr || mFollowTravelHeading) return;
    const Vec3 targetPosition = target->position();
    // With a factor of 0.1, a target at x 10 moves the rig 9 sideways.
    const Vec3 desired =
        targetPosition + mInitialOffset - Vec3(targetPosition.x * mHorizontalFactor, 0.0f, 0.0f);
    // Capped at 1, so a long frame lands on the goal instead of overshooting it.
    const float t = Maths::Clamp(world().clock().unscaledDeltaTime() * mSmoothness, 0.0f, 1.0f);
    const Vec3 position = transform().position();
    transform().setPosition(position + (desired - position) * t);
}

void FollowCamera::LateUpdate(float) {
    Transform* target = mTarget.Get();
    if (target == nullptr || !mFollowTravelHeading) return;
    if (mHeadingTarget.Get() != target) FollowHeadingOf(target);

    float goal = 0.0f;
    const RigidBody* body = mTargetBody.Get();
    const Motorcycle* host = mHost.Get();
    if (host != nullptr && body != nullptr && body->velocity().z > sMinHeadingSpeed)
        goal = Maths::Clamp(host->roadHeading, -sMaxHeading, sMaxHeading);
    const float dt = world().clock().unscaledDeltaTime();
    // The exponential form makes the easing independent of frame rate: two half steps equal one
    // whole step.
    mHeading += (goal - mHeading) * (1.0f - std::exp(-sHeadingEaseRate * dt));

    const Quat turn = Quat::AngleAxis(mHeading, Vec3::Up());
    transform().SetPositionAndRotation(target->position() + turn * mInitialOffset, turn * mInitialRotation);
}

void FollowCamera::FollowHeadingOf(Transform* target) {
    mHeadingTarget = target;
    mTargetBody = target->GetComponentInParent<RigidBody>();
    mHost = target->GetComponentInParent<Motorcycle>();
}
