#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

class Collider;
class HatTemplate;
class Motorcycle;
class ShopDataWeapon;
class SuitTemplate;
class SwingTrail;
class WeaponAttributeTemplate;
class WeaponMotionTemplate;
class WeaponTemplate;

/// The rider on every vehicle, made only by Create from the vehicle's Init. It holds the
/// equipped weapon (rows, model in hand, attack probes), the hat, the helmet and the crown;
/// passes the driving model's speed, running and turn to the rider's animator; keeps the hands
/// on the handlebars and bends a lean into the riding pose after the animation of each frame.
class Player : public Component {
public:
    /// After the vehicle's driver, whose lean it follows.
    static constexpr int sUpdateOrder = 20;

    static constexpr float FixedRiderWorldScale = 1.35f;
    static constexpr const char* FixedHelmetName = "toukui";
    static constexpr float CustomTurnValueScale = 0.6f;
    static constexpr float TurnPosePathThreshold = 0.025f;
    static constexpr float TurnPoseFullLean = 0.65f;
    static constexpr float TurnSwayStart = 0.4f;
    static constexpr float GunAimHoldDuration = 0.12f;
    static constexpr const char* DefaultSkin = "Entities/Player_1/beixindahan/player";
    static inline const Vec3 CustomPrefabMountPosition{0.0f, 0.031f, 0.0f};
    static inline const Vec3 CustomWeaponRightEuler{0.0f, 270.0f, 20.0f};

    /// Which hand, if any, reaches for the attack target.
    enum class IKType { none = 0, leftHand = 1, rightHand = 2 };

    /// One two-bone chain ending in a hand or a foot, bent back onto the point the animation
    /// put its end at after the lean has moved the hips.
    class RideLimb {
    public:
        /// The end bone; its parent and grandparent become lower and upper.
        explicit RideLimb(Transform& endBone);
        void Capture();
        void Restore();
        void Solve();

        Ref<Transform> upper, lower, end;
        Quat upperRotation, lowerRotation, endRotation;
        Vec3 target;
        Quat targetRotation;
    };

    /// Makes the rider under a new mount node "playerOffset" on the parent. A skin path that is
    /// empty or has no folder takes the default rider. The controller path is the vehicle's to
    /// load. Returns none when the skin template does not load.
    static Player* Create(SceneObject* parent, std::string skinPath, const std::string& animatorPath);

    /// The body part of the rider who died last; the race camera follows it.
    static inline Ref<SceneObject> DeathFollowPoint;
    static inline const std::vector<std::string> DeathPelvisNames{"Bip001 Pelvis", "mixamorig:Hips", "Hips",
                                                                  "Pelvis",        "pelvis",         "hips"};
    static const bool sResetRegistered;  // back to the start with every host

    // ---- equipment ----
    /// Equips the weapon with attribute row clamp(level - 1, 0, count - 1). Throws
    /// InvalidOperation, changing nothing, when the weapon's resources are not ready.
    void SetWeapon(const std::shared_ptr<WeaponTemplate>& weapon, int weaponLevel);
    /// Equips a shop item's weapon with the attribute row of its current level.
    void SetWeapon(const ShopDataWeapon& item);
    void SetWeapon(const std::shared_ptr<WeaponTemplate>& weapon,
                   const std::shared_ptr<WeaponAttributeTemplate>& attribute);
    const std::shared_ptr<WeaponTemplate>& weapon() const { return mWeapon; }
    const std::shared_ptr<WeaponAttributeTemplate>& weaponAttribute() const { return mWeaponAttribute; }
    SceneObject* weaponObject() const { return mWeaponObject.Get(); }
    bool weaponVisiable() const;
    void setWeaponVisiable(bool visible);
    /// Puts the weapon model into a hand with the grip its kind of model uses.
    void AttachCustomWeapon(bool rightHand, bool attackGrip);
    bool customWeaponRight() const { return mCustomWeaponRight; }

    const std::shared_ptr<HatTemplate>& hat() const { return mHatTemplate; }
    /// Replaces the hat model; the same row again does nothing, none removes it.
    void setHat(const std::shared_ptr<HatTemplate>& hat);
    SceneObject* hatObject() const { return mHat.Get(); }
    /// Puts another texture on the skin and the helmet; a missing texture only warns.
    void SetSkinTexture(const std::string& path);

    SceneObject* skinMesh() const { return mSkinMesh.Get(); }
    Animator* mainAnimator() const { return mAnimator.Get(); }
    Animator* animator() const { return mAnimator.Get(); }
    Transform* spinePoint() const { return mBip001Spine.Get(); }
    /// The leader's badge under the hat mount, hidden until the rider leads; none when the
    /// model is missing.
    SceneObject* crown() const { return mCrown.Get(); }

    // Read by the vehicle's attack probes.
    Ref<Transform> attackRefPoint;
    std::vector<Vec3> attackDetectDirections;
    Ref<Transform> hatMountPoint;

    // ---- riding pose ----
    float aniSpeedValue() const { return mAniSpeedValue; }
    /// Damped toward v: over 0.08 s above 0.5, else over 0.15 s.
    void setAniSpeedValue(float v);
    bool aniRunning() const { return mAniRunning; }
    void setAniRunning(bool running);
    float aniTurnValue() const { return mAniTurnValue; }
    void setAniTurnValue(float v);
    /// Lean input from -1 (full left) to 1 (full right).
    void SetLaneShiftPose(float value);
    float laneShift() const { return mLaneShiftValue; }
    /// Keeps a standing rider in the riding pose; `speed` is the speed parameter it drives at.
    void HoldRidingPose(float speed);
    void SetRideHandleTargets(SceneObject* left, SceneObject* right);
    SceneObject* handleLeft() const { return mRideLeftHandTarget.Get(); }
    SceneObject* handleRight() const { return mRideRightHandTarget.Get(); }
    void RegisterDeathMotorChassisColliders(std::vector<Ref<Collider>> colliders);
    const std::vector<RideLimb>& rideLimbs() const { return mRideLimbs; }
    float turnPoseValue() const { return mTurnPoseValue; }

    // ---- rocket ----
    SceneObject* rockectMountPoint() const;
    bool UsesCustomRocketPose() const { return mCustomPrefab; }
    Ref<SceneObject> mountedRocket;
    Ref<SceneObject> rocketAimTarget;
    void UpdateRocketShoulderPose();

    // ---- attack, hurt and death state; the combat step gives them their behaviour ----
    bool attacking = false;
    Ref<SceneObject> ikTarget;
    IKType ikType = IKType::none;
    Event<float> onGunAttackOver;
    Event<int, int> onGunAttack;
    /// TODO(combat): stops a running attack and its effects; nothing runs one yet.
    void InterruptAttack(bool killAttackEffect) { (void)killAttackEffect; }

    void OnCreate() override;
    void Update(float dt) override;
    void LateUpdate(float dt) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PlayerTestAccess;

    void ApplyFixedRiderScale();
    void AttachWeaponToHand(bool rightHand);
    float WeaponModelScale() const;
    void CacheCustomWeaponVisual();
    void UpdateGunAimHold();
    void RestoreTurnPose();
    void ApplyTurnPose(float dt);
    void ResetTurnPose();
    void OnAnimatorIK(Animator& animator);
    bool IsDriveState() const;

    bool mCustomPrefab = false;
    bool mKeepRiderWorldScale = false;
    Ref<SceneObject> mSkinMesh;
    Ref<Animator> mAnimator;
    EventToken mIKToken = 0;
    Ref<SceneObject> mFixedHelmet;
    Ref<Transform> mBip001Spine;
    Ref<Transform> mGunAimSpine;
    Ref<Transform> mTurnPelvis;
    std::vector<RideLimb> mRideLimbs;
    Ref<Transform> mRocketShoulder;
    Ref<SceneObject> mLeftWeaponMountPoint;
    Ref<SceneObject> mRightWeaponMountPoint;
    Ref<SceneObject> mCrown;
    Ref<SceneObject> mRideLeftHandTarget;
    Ref<SceneObject> mRideRightHandTarget;

    std::shared_ptr<WeaponTemplate> mWeapon;
    std::shared_ptr<WeaponAttributeTemplate> mWeaponAttribute;
    Ref<SceneObject> mWeaponObject;
    Ref<SwingTrail> mWeaponTrail;
    Ref<SceneObject> mWeaponFireEffectObject;
    Ref<Transform> mWeaponVisual;
    Ref<Transform> mWeaponGrip;
    Vec3 mWeaponVisualDefaultPos;
    Quat mWeaponVisualDefaultRot;
    Ref<SceneObject> mHat;
    std::shared_ptr<HatTemplate> mHatTemplate;

    bool mCustomWeaponRight = false;
    bool mCustomGunAiming = false;
    bool mGunAimHolding = false;
    float mGunAimHoldUntil = 0.0f;
    Quat mGunAimHoldRotation;

    float mAniSpeedValue = 0.0f;
    bool mAniRunning = false;
    float mAniTurnValue = 0.0f;
    float mLaneShiftValue = 0.0f;
    float mTurnPoseValue = 0.0f;
    float mTurnPoseVelocity = 0.0f;
    float mTurnShoulderValue = 0.0f;
    float mTurnShoulderVelocity = 0.0f;
    bool mTurnPoseFromLane = false;
    float mTurnPosePhase = 0.0f;
    bool mTurnPoseApplied = false;
    Quat mTurnPelvisBaseRotation;
    Vec3 mTurnPelvisBasePosition;
    Vec3 mTurnChestBasePosition;
    Quat mTurnChestBaseRotation;

    // Attack state the combat step fills.
    int mAttackTimes = 0;
    Ref<Motorcycle> mAttackTarget;
    std::function<void(int)> mAttackTrigger;
    std::shared_ptr<WeaponMotionTemplate> mAttackMotion;
    float mAttackTriggerDelay = 0.0f;
    std::string mPlayedMotionKey;
    float mLastAttackTime = 0.0f;
    Ref<SceneObject> mLastAttackEffect;
    Ref<SceneObject> mFishAttackEffect;
    bool mRagdollDeathStarted = false;

    std::vector<Ref<Collider>> mDeathMotorChassisColliders;

    int mSpeedValueID = -1;
    int mTurnValueID = -1;
    int mRunningID = -1;
    int mAniMirrorID = -1;
    int mShootingID = -1;
    int mDriveStateID = -1;
};
