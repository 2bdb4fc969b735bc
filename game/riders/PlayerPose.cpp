// The rider's per-frame pose: the lean bent into the animation, the limbs kept on the grips
// and pegs, the hands' reach in the IK pass, the rocket on the shoulder and the gun's aim hold.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "engine/time/Time.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/riders/Player.h"
#include "game/riders/Player1WeaponPose.h"
#include "game/riders/Weapon1RocketVisual.h"

// ---- RideLimb ----------------------------------------------------------------------------------

Player::RideLimb::RideLimb(Transform& endBone)
    : upper(endBone.parent()->parent()), lower(endBone.parent()), end(&endBone) {
    // The end bone must have a parent, because that parent is dereferenced to find the upper bone.
    // A missing grandparent only leaves `upper` null, and then each method of the limb returns
    // without doing anything.
    Capture();
}

// Stores two things: local rotations, which Restore uses to undo the solve, and the end bone's
// world position and rotation, which Solve aims for. It has to run before the pelvis or chest is
// turned, or the goal would already include the lean.
void Player::RideLimb::Capture() {
    if (!upper || !lower || !end) return;
    upperRotation = upper->localRotation();
    lowerRotation = lower->localRotation();
    endRotation = end->localRotation();
    target = end->position();
    targetRotation = end->rotation();
}

void Player::RideLimb::Restore() {
    if (!upper || !lower || !end) return;
    upper->setLocalRotation(upperRotation);
    lower->setLocalRotation(lowerRotation);
    end->setLocalRotation(endRotation);
}

void Player::RideLimb::Solve() {
    if (!upper || !lower || !end) return;
    const Vec3 root = upper->position();
    const Vec3 elbow = lower->position();
    float d = (target - root).Magnitude();
    const float e = (root - elbow).Magnitude();
    const float g = (elbow - end->position()).Magnitude();
    if (d < 1e-4f || e < 1e-4f || g < 1e-4f) return;

    const Vec3 u = (target - root) / d;
    const auto offAxis = [&u](const Vec3& v) { return v - u * Vec3::Dot(v, u); };
    // The elbow keeps bending to the side the animation chose. A straight limb has no such side,
    // so the upper bone's up axis, then its right axis, stands in for it.
    Vec3 bend = offAxis(elbow - root);
    if (bend.SqrMagnitude() < 1e-6f) bend = offAxis(upper->up());
    if (bend.SqrMagnitude() < 1e-6f) bend = offAxis(upper->right());
    const float length = bend.Magnitude();
    bend = length > 1e-5f ? bend / length : Vec3::Zero();

    // Keeps the three lengths a valid triangle. A target beyond reach leaves the limb almost
    // straight and short of it, and the small margin keeps the elbow from locking fully.
    d = std::clamp(d, std::fabs(e - g) + 1e-5f, e + g - 1e-5f);
    const float k = (e * e - g * g + d * d) / (2.0f * d);
    const float h = std::sqrt(std::max(0.0f, e * e - k * k));
    const Vec3 desired = root + u * k + bend * h;

    upper->setRotation(Quat::FromToRotation(elbow - root, desired - root) * upper->rotation());
    // Turning the upper bone has moved its child, so the elbow is read again before the lower bone
    // is aimed.
    const Vec3 newElbow = lower->position();
    lower->setRotation(Quat::FromToRotation(end->position() - newElbow, target - newElbow) *
                       lower->rotation());
    // Comes last, as both turns above have also rotated the end bone.
    end->setRotation(targetRotation);
}

// ---- per frame ---------------------------------------------------------------------------------

void Player::Update(float) {
    // Frame updates run after the physics steps and before the animators: the bones get back
    // the pose the animation wrote last frame before it writes this frame's.
    RestoreTurnPose();
}

// The lean goes first, so the rocket and the gun are placed against bones that already carry it.
void Player::LateUpdate(float dt) {
    ApplyFixedRiderScale();
    ApplyTurnPose(dt);
    UpdateRocketShoulderPose();
    UpdateGunAimHold();
}

void Player::OnDisable() {
    RestoreTurnPose();
    ResetTurnPose();
    mLaneShiftValue = 0.0f;
}

// Clears only the easing state. Bones that are already bent stay bent until RestoreTurnPose runs,
// which is why OnDisable calls both.
void Player::ResetTurnPose() {
    mTurnPosePhase = 0.0f;
    mTurnPoseFromLane = false;
    mTurnPoseValue = 0.0f;
    mTurnPoseVelocity = 0.0f;
    mTurnShoulderValue = 0.0f;
    mTurnShoulderVelocity = 0.0f;
}

void Player::RestoreTurnPose() {
    // One restore per applied lean: a second one would write an old base pose over whatever the
    // bones hold by then.
    if (!mTurnPoseApplied) return;
    if (Transform* pelvis = mTurnPelvis.Get())
        pelvis->SetLocalPositionAndRotation(mTurnPelvisBasePosition, mTurnPelvisBaseRotation);
    if (Transform* chest = mGunAimSpine.Get())
        chest->SetLocalPositionAndRotation(mTurnChestBasePosition, mTurnChestBaseRotation);
    for (RideLimb& limb : mRideLimbs)
        limb.Restore();
    mTurnPoseApplied = false;
}

bool Player::IsDriveState() const {
    const Animator* animator = mAnimator.Get();
    return animator && animator->GetCurrentAnimatorStateInfo(0).fullPathHash == mDriveStateID;
}

void Player::ApplyTurnPose(float dt) {
    Transform* pelvis = mTurnPelvis.Get();
    Transform* chest = mGunAimSpine.Get();
    Animator* animator = mAnimator.Get();
    if (!pelvis || !chest || !animator) return;

    const float q = std::fabs(mLaneShiftValue);
    // Latches until ResetTurnPose, so a lean begun by a lane shift eases out through the same
    // rotation formula instead of switching halfway.
    if (q > TurnPosePathThreshold) mTurnPoseFromLane = true;
    const bool eligible = animator->enabled() && animator->GetBool(mRunningID) && !attacking && !ikTarget &&
                          !animator->GetBool(mShootingID);
    // In the drive state the lean waits for a running transition to finish. In other states only a
    // lane shift above the threshold can drive it.
    const bool driving = IsDriveState() ? !animator->IsInTransition(0) : q > TurnPosePathThreshold;
    // Losing eligibility drops the lean at once, while merely not driving lets it ease out until
    // both values are within 0.001 of zero. Returning here leaves the bones as the animation wrote
    // them.
    if (!eligible ||
        (!driving && std::fabs(mTurnPoseValue) <= 0.001f && std::fabs(mTurnShoulderValue) <= 0.001f)) {
        ResetTurnPose();
        return;
    }

    float t = 0.0f;
    if (driving)
        t = q > TurnPosePathThreshold
                ? mLaneShiftValue
                : std::clamp(animator->GetFloat(mTurnValueID) / CustomTurnValueScale, -1.0f, 1.0f);
    // Keeps the sign of `t` and rescales its size: up to 0.04 gives 0, TurnPoseFullLean or more
    // gives 1. So t = -0.03 asks for no lean.
    const float target = (t > 0.0f   ? 1.0f
                          : t < 0.0f ? -1.0f
                                     : 0.0f) *
                         std::clamp((std::fabs(t) - 0.04f) / (TurnPoseFullLean - 0.04f), 0.0f, 1.0f);

    if (dt > 0.0f) {
        mTurnPoseValue =
            Maths::SmoothDamp(mTurnPoseValue, target, mTurnPoseVelocity, 0.13f, Maths::Infinity, dt);
        // The shoulders chase the already smoothed lean, not the target, so they trail the pelvis.
        // With dt at 0 both values hold and the pose is still applied.
        mTurnShoulderValue = Maths::SmoothDamp(mTurnShoulderValue, mTurnPoseValue, mTurnShoulderVelocity,
                                               0.16f, Maths::Infinity, dt);
    }
    if (target == 0.0f && std::fabs(mTurnPoseValue) < 0.001f && std::fabs(mTurnShoulderValue) < 0.001f) {
        ResetTurnPose();
        return;
    }

    // The sway fades in over 0.45 of lean above TurnSwayStart and swings 1.15 times a second.
    // Below the start its phase returns to 0, so the next sway begins from the middle.
    float b = (std::fabs(mTurnPoseValue) - TurnSwayStart) / 0.45f;
    if (b <= 0.0f) {
        b = 0.0f;
        mTurnPosePhase = 0.0f;
    } else {
        b = std::min(b, 1.0f);
        mTurnPosePhase = Maths::Repeat(mTurnPosePhase + dt * 2.0f * Maths::Pi * 1.15f, 2.0f * Maths::Pi);
    }
    const float sway = b * std::sin(mTurnPosePhase);

    // Hands and feet are recorded where the animation put them, before the pelvis and chest move.
    for (RideLimb& limb : mRideLimbs)
        limb.Capture();
    mTurnPelvisBaseRotation = pelvis->localRotation();
    mTurnPelvisBasePosition = pelvis->localPosition();
    mTurnChestBasePosition = chest->localPosition();
    mTurnChestBaseRotation = chest->localRotation();

    // At full lean the sway moves the yaw between 7 and 17 and the roll between 1 and 5; without
    // sway they are 12 and 3.
    const float yaw = mTurnPoseValue * (12.0f + 5.0f * sway);
    const float roll = mTurnPoseValue * (3.0f + 2.0f * sway);
    const float s = mTurnShoulderValue;
    // A lane lean turns the pelvis about its own axes. The chest's turn is multiplied on the left,
    // so it acts in the parent's axes, and its minus signs counter the pelvis.
    if (q > TurnPosePathThreshold || mTurnPoseFromLane) {
        pelvis->setLocalRotation(mTurnPelvisBaseRotation * Quat::AngleAxis(yaw, Vec3::Up()) *
                                 Quat::AngleAxis(roll, Vec3::Forward()));
        chest->setLocalRotation(Quat::AngleAxis(-8.0f * s, Vec3::Up()) *
                                Quat::AngleAxis(-3.0f * s, Vec3::Forward()) * mTurnChestBaseRotation);
    } else {
        // Read before the pelvis turns and written back afterwards, so the chest keeps its world
        // place and takes only its own counter-turn.
        const Vec3 chestPosition = chest->position();
        const Quat chestRotation = chest->rotation();
        const Transform* frame = transform().parent() ? transform().parent() : &transform();
        const Vec3 f = frame->forward();
        pelvis->setRotation(Quat::AngleAxis(yaw, Vec3::Up()) * Quat::AngleAxis(roll, f) * pelvis->rotation());
        chest->SetPositionAndRotation(chestPosition, Quat::AngleAxis(-8.0f * s, Vec3::Up()) *
                                                         Quat::AngleAxis(-3.0f * s, f) * chestRotation);
    }
    // Needs the final pelvis and chest, since it bends the limbs back to the recorded grips and
    // pegs.
    for (RideLimb& limb : mRideLimbs)
        limb.Solve();
    mTurnPoseApplied = true;
}

// A hand stays on its grip at weight 0.85 unless `ikType` names it. The named hand reaches for
// `ikTarget` at 0.5 instead, and with IKType::none the target only draws the look.
void Player::OnAnimatorIK(Animator& animator) {
    if (SceneObject* left = mRideLeftHandTarget.Get(); left && ikType != IKType::leftHand) {
        animator.SetIKPosition(AvatarIKGoal::LeftHand, left->transform().position());
        animator.SetIKPositionWeight(AvatarIKGoal::LeftHand, 0.85f);
    }
    if (SceneObject* right = mRideRightHandTarget.Get(); right && ikType != IKType::rightHand) {
        animator.SetIKPosition(AvatarIKGoal::RightHand, right->transform().position());
        animator.SetIKPositionWeight(AvatarIKGoal::RightHand, 0.85f);
    }
    SceneObject* target = ikTarget.Get();
    if (!target) return;
    const Vec3 at = target->transform().position();
    animator.SetLookAtPosition(at);
    if (ikType == IKType::none) {
        animator.SetLookAtWeight(1.0f, 0.5f, 0.5f);
        return;
    }
    animator.SetLookAtWeight(1.0f, 0.0f, 1.0f);
    const AvatarIKGoal hand = ikType == IKType::leftHand ? AvatarIKGoal::LeftHand : AvatarIKGoal::RightHand;
    animator.SetIKPosition(hand, at);
    animator.SetIKPositionWeight(hand, 0.5f);
}

void Player::UpdateRocketShoulderPose() {
    if (!mCustomPrefab || !mountedRocket) return;
    // The bone is searched by name until it is found, then kept, which spares a walk through the
    // children every frame.
    if (!mRocketShoulder) {
        if (SceneObject* shoulder = QZUtils::FindObjectByNameInAllChildren(&object(), "Bip001 R UpperArm"))
            mRocketShoulder = &shoulder->transform();
    }
    // The rocket's own target wins over the general IK target; with neither, null is passed on.
    SceneObject* aim = rocketAimTarget ? rocketAimTarget.Get() : ikTarget.Get();
    Weapon1RocketVisual::PlaceOnShoulder(&mountedRocket->transform(), mRocketShoulder.Get(), &transform(),
                                         aim ? &aim->transform() : nullptr);
}

// Three phases: aiming while a shot is under way, holding the last aim for GunAimHoldDuration,
// then attaching the weapon again. A new shot during the hold goes straight back to aiming.
void Player::UpdateGunAimHold() {
    SceneObject* model = mWeaponObject.Get();
    if (!model || !mWeapon || mWeapon->type != WeaponType::gun) return;
    const Animator* animator = mAnimator.Get();
    const bool shooting = animator && animator->controller() && animator->GetBool(mShootingID);
    if (attacking && ikTarget && shooting) {
        const Transform* frame = transform().parent() ? transform().parent() : &transform();
        Player1WeaponPose::Aim(mGunAimSpine.Get(), &model->transform(), frame,
                               ikTarget->transform().position(), "", true);
        // Taken after Aim has run, so the hold freezes the rotation the gun really ended with.
        mGunAimHoldRotation = model->transform().rotation();
        mCustomGunAiming = true;
        mGunAimHolding = false;
        return;
    }
    if (mCustomGunAiming) {
        mCustomGunAiming = false;
        mGunAimHolding = true;
        mGunAimHoldUntil = Time::time() + GunAimHoldDuration;
        model->transform().setRotation(mGunAimHoldRotation);
    } else if (mGunAimHolding) {
        if (Time::time() < mGunAimHoldUntil) {
            // Written every frame, because a world rotation set once would be carried along as the
            // parent bones move.
            model->transform().setRotation(mGunAimHoldRotation);
        } else {
            mGunAimHolding = false;
            AttachCustomWeapon(mCustomWeaponRight, false);
        }
    }
}
