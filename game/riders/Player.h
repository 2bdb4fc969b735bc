#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

/// The rider on every vehicle, made only by Create from the vehicle's Init. This holds what the
/// driving model sets each frame (speed, running, turn and lane pose) and passes it to the
/// rider's animator; equipment, hand placement and attacks are built on top of it.
class Player : public Component {
public:
    /// After the vehicle's driver, whose lean it follows.
    static constexpr int sUpdateOrder = 20;

    /// Makes the rider under a mount node "playerOffset" on the parent: the skin template at
    /// `skinPath` when it loads, else an empty rider with a warning. The animator, when the skin
    /// has one, gets the controller at `animatorPath`.
    static Player* Create(SceneObject* parent, const std::string& skinPath, const std::string& animatorPath);

    /// The body part of the rider who died last; the race camera follows it.
    static inline Ref<SceneObject> DeathFollowPoint;
    static const bool sResetRegistered;  // back to the start with every host

    // Attack fields the vehicle reads; the combat step gives them their behaviour.
    bool attacking = false;
    Ref<SceneObject> ikTarget;
    int ikType = 0;
    Event<> onGunAttack;
    Event<> onGunAttackOver;

    float aniSpeedValue() const { return mAniSpeedValue; }
    void setAniSpeedValue(float v);
    bool aniRunning() const { return mAniRunning; }
    void setAniRunning(bool running);
    float aniTurnValue() const { return mAniTurnValue; }
    void setAniTurnValue(float v);
    /// Lean pose from -1 (full left) to 1 (full right).
    void SetLaneShiftPose(float value) { mLaneShift = value; }
    float laneShift() const { return mLaneShift; }
    /// 1 holds the riding pose of feet-on-vehicle models while boosting, 0 releases it.
    void HoldRidingPose(float weight) { mRidingPose = weight; }
    float ridingPose() const { return mRidingPose; }
    void SetRideHandleTargets(SceneObject* left, SceneObject* right);
    SceneObject* handleLeft() const { return mHandleL.Get(); }
    SceneObject* handleRight() const { return mHandleR.Get(); }
    /// TODO(combat): stops a running attack and its effects; nothing runs one yet.
    void InterruptAttack(bool clearEffects) { (void)clearEffects; }

    Animator* animator() const { return mAnimator.Get(); }
    /// The leader's badge, hidden until the rider leads; none when the model is missing.
    SceneObject* crown() const { return mCrown.Get(); }

    void OnCreate() override;

private:
    Ref<Animator> mAnimator;
    Ref<SceneObject> mCrown;
    Ref<SceneObject> mHandleL;
    Ref<SceneObject> mHandleR;
    float mAniSpeedValue = 0.0f;
    bool mAniRunning = false;
    float mAniTurnValue = 0.0f;
    float mLaneShift = 0.0f;
    float mRidingPose = 0.0f;
};
