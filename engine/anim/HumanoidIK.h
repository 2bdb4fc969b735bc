#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"

/// Goals of one IK pass; weights 0..1, positions in world space.
struct IKGoals {
    float handWeight[2] = {0.0f, 0.0f};  // left, right
    Vec3 handPosition[2];
    float lookWeight = 0.0f;
    float lookBodyWeight = 0.0f;  // share of the turn taken by the chest
    float lookHeadWeight = 1.0f;  // share of what is left taken by the head
    Vec3 lookPosition;

    bool Any() const { return handWeight[0] > 0 || handWeight[1] > 0 || lookWeight > 0; }
};

/// Inverse kinematics on a humanoid rig named like "Bip001 L UpperArm": a two-bone reach on each
/// arm and a look-at shared between chest and head. Bones missing from the rig skip their part.
class HumanoidIK {
public:
    enum Bone {
        Chest,
        Head,
        LeftUpperArm,
        LeftForearm,
        LeftHand,
        RightUpperArm,
        RightForearm,
        RightHand,
        Count
    };
    static const char* BoneName(Bone bone);

    /// Finds the bones under root and records which way chest and head face, taking root's
    /// forward as the facing of the pose they are in now.
    void Bind(const Transform& root);
    void Apply(const IKGoals& goals);

    /// Turns upper, then lower, so that end reaches target (world space) as far as the arm
    /// allows, bending in the plane the elbow already bends in. weight 0..1 blends from the
    /// current hand position to the target.
    static void SolveTwoBone(Transform& upper, Transform& lower, Transform& end, Vec3 target, float weight);

private:
    void Look(Bone bone, Vec3 point, float weight);

    Ref<Transform> mBones[Count];
    Vec3 mFacing[Count];  // local facing axis of chest and head
};
