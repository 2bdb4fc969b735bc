/*
 * Adjusts an already posed humanoid rig so that it looks and reaches where the goals say. Bind has
 * to run first: it stores the bones and their facing axes, and Apply skips whatever it did not
 * find. Apply handles the look before the arms, because turning the chest can move the shoulders
 * that the reach starts from.
 */
#include "engine/anim/HumanoidIK.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quat.h"

const char* HumanoidIK::BoneName(Bone bone) {
    // Same order as the Bone enum. Within each arm the order upper arm, forearm, hand also
    // matters, as Apply reaches the last two by adding 1 and 2 to the first.
    static const char* const names[Count] = {"Bip001 Spine1",    "Bip001 Head",   "Bip001 L UpperArm",
                                             "Bip001 L Forearm", "Bip001 L Hand", "Bip001 R UpperArm",
                                             "Bip001 R Forearm", "Bip001 R Hand"};
    return names[bone];
}

void HumanoidIK::Bind(const Transform& root) {
    for (int b = 0; b < Count; ++b) {
        Transform* t = root.FindDescendant(BoneName(Bone(b)));
        if (b == Chest && !t) t = root.FindDescendant("Bip001 Spine");
        mBones[b] = t;
        // Rig bone axes vary by exporter; remember the facing in bone space instead of assuming one.
        if (t) mFacing[b] = t->rotation().Inverse() * root.forward();
    }
}

void HumanoidIK::Look(Bone bone, Vec3 point, float weight) {
    Transform* t = mBones[bone].Get();
    if (!t || weight <= 0.0f) return;
    const Vec3 facing = t->rotation() * mFacing[bone];
    const Vec3 toPoint = point - t->position();
    if (toPoint.SqrMagnitude() < 1e-8f) return;
    // The weight scales the angle: 0.5 makes 30 degrees of a 60 degree turn. The turn is in world
    // space, hence it multiplies from the left.
    const Quat turn = Quat::Slerp(Quat::Identity(), Quat::FromToRotation(facing, toPoint), weight);
    t->setRotation(turn * t->rotation());
}

void HumanoidIK::Apply(const IKGoals& goals) {
    const float look = std::clamp(goals.lookWeight, 0.0f, 1.0f);
    if (look > 0.0f) {
        Look(Chest, goals.lookPosition, look * std::clamp(goals.lookBodyWeight, 0.0f, 1.0f));
        // Runs after the chest, so the head measures its turn from the pose the chest has left it
        // in.
        Look(Head, goals.lookPosition, look * std::clamp(goals.lookHeadWeight, 0.0f, 1.0f));
    }
    for (int side = 0; side < 2; ++side) {
        const float w = std::clamp(goals.handWeight[side], 0.0f, 1.0f);
        const int first = side == 0 ? LeftUpperArm : RightUpperArm;
        Transform* upper = mBones[first].Get();
        Transform* lower = mBones[first + 1].Get();
        Transform* hand = mBones[first + 2].Get();
        if (w > 0.0f && upper && lower && hand)
            SolveTwoBone(*upper, *lower, *hand, goals.handPosition[side], w);
    }
}

void HumanoidIK::SolveTwoBone(Transform& upper, Transform& lower, Transform& end, Vec3 target, float weight) {
    const Quat endRotation = end.rotation();
    const Vec3 root = upper.position();
    // Weight moves the goal, not the joint angles: 0.5 solves fully for the point halfway between
    // hand and target.
    target = Vec3::LerpUnclamped(end.position(), target, std::clamp(weight, 0.0f, 1.0f));
    float d = (target - root).Magnitude();
    const float e = (lower.position() - root).Magnitude();
    const float g = (end.position() - lower.position()).Magnitude();
    if (d < 1e-4f || e < 1e-4f || g < 1e-4f) return;
    const Vec3 u = (target - root) / d;

    // Keep bending the way the elbow bends now; a straight arm falls back to the upper bone's axes.
    Vec3 bend = Vec3::ProjectOnPlane(lower.position() - root, u);
    if (bend.SqrMagnitude() < 1e-6f) bend = Vec3::ProjectOnPlane(upper.up(), u);
    if (bend.SqrMagnitude() < 1e-6f) bend = Vec3::ProjectOnPlane(upper.right(), u);
    bend = bend.Normalized();

    // Keeps the three lengths a real triangle, just short of fully straight or fully folded. With
    // e = 3, g = 4 and d = 5, k is 1.8 along the line to the target and h is 2.4 out to the elbow.
    d = std::clamp(d, std::fabs(e - g) + 1e-5f, e + g - 1e-5f);
    const float k = (e * e - g * g + d * d) / (2.0f * d);
    const float h = std::sqrt(std::max(0.0f, e * e - k * k));
    const Vec3 elbow = root + u * k + bend * h;

    upper.setRotation(Quat::FromToRotation(lower.position() - root, elbow - root) * upper.rotation());
    // Reads the joint positions again, since the turn of the upper bone has just moved them.
    lower.setRotation(Quat::FromToRotation(end.position() - lower.position(), target - lower.position()) *
                      lower.rotation());
    end.setRotation(endRotation);  // the hand keeps its pose while the arm reaches
}
