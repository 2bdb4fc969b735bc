#include "game/riders/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/HostStatics.h"
#include "engine/core/InvalidOperation.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Maths.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SwingTrail.h"
#include "engine/time/Time.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/tables/HatTemplate.h"
#include "game/data/tables/WeaponAttributeTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/riders/Player1WeaponPose.h"
#include "game/riders/ReplacementWeaponReach.h"
#include "game/world/ThemePacks.h"
#include "game/world/WeaponResources.h"

namespace {
constexpr const char* sMountName = "playerOffset";
constexpr const char* sCrownPath = "Entities/Information/crown";

SceneObject* Find(const SceneObject* parent, std::string_view name) {
    return QZUtils::FindObjectByNameInAllChildren(parent, name);
}
// Returns null when no child carries the name, which lets callers assign the result straight to a
// handle and test it later.
Transform* FindTransform(const SceneObject* parent, std::string_view name) {
    SceneObject* found = Find(parent, name);
    return found ? &found->transform() : nullptr;
}

/// Offsets (d cos a, 0, d sin a) for a = from, from + step, ... up to `to` degrees.
std::vector<Vec3> Fan(float d, int fromDeg, int toDeg, int stepDeg) {
    std::vector<Vec3> directions;
    // The upper bound is included, and stepping in whole degrees avoids rounding drift: 60 to 120
    // by 6 gives 11 directions, 0 to 180 by 30 gives 7.
    for (int a = fromDeg; a <= toDeg; a += stepDeg) {
        const float r = float(a) * Maths::Deg2Rad;
        directions.emplace_back(d * std::cos(r), 0.0f, d * std::sin(r));
    }
    return directions;
}
}  // namespace

// ---- creation ----------------------------------------------------------------------------------

Player* Player::Create(SceneObject* parent, std::string skinPath, const std::string& animatorPath) {
    (void)animatorPath;  // the vehicle loads the controller once the rider sits on it
    // A value without a slash is treated as not being a path, so it falls back to DefaultSkin just
    // as an empty one does.
    if (skinPath.empty() || skinPath.find('/') == std::string::npos) skinPath = DefaultSkin;
    World& world = World::Current();
    SceneObject* mount = world.CreateObject(sMountName);
    // The mount carries the riding offset, which keeps it separate from the rider's own local
    // transform.
    QZUtils::AddChild(mount, parent ? &parent->transform() : nullptr, CustomPrefabMountPosition,
                      Quat::Identity(), Vec3::One());
    SceneObject* rider = nullptr;
    if (QZUtils::LoadTemplate(skinPath)) {
        rider = QZUtils::Instantiate(skinPath, &mount->transform());
    } else {
        // A broken skin row must not stop the race: the vehicle rides with an empty rider.
        Log::Warning("[Player] Rider skin does not load, riding without a model: {}", skinPath);
        rider = world.CreateObject("player", &mount->transform());
    }
    Player* player = rider->AddComponent<Player>();
    player->mCustomPrefab = true;
    // DeathFollowPoint is shared by all players, so a new rider clears what an earlier one left
    // there.
    DeathFollowPoint.Reset();
    QZUtils::AddChild(rider, &mount->transform());
    SceneObject* skin = nullptr;
    if (auto* skinned = rider->GetComponentInChildren<SkinnedMeshRenderer>(true)) skin = &skinned->object();
    // Without a skinned mesh the rider object itself stands in, and SetSkinTexture then looks for
    // a renderer on it.
    player->mSkinMesh = skin ? skin : rider;
    player->mKeepRiderWorldScale = true;
    // Needs the flag set just above, since the method returns at once without it, and the final
    // parent, since it measures world scale.
    player->ApplyFixedRiderScale();
    return player;
}

void Player::OnCreate() {
    SceneObject* self = &object();
    // SetWeapon moves this child to suit the equipped weapon.
    SceneObject* ref = world().CreateObject("__AttackRefPoint");
    QZUtils::AddChild(ref, &transform());
    attackRefPoint = &ref->transform();

    hatMountPoint = FindTransform(self, "Hat");
    mFixedHelmet = Find(self, FixedHelmetName);
    mBip001Spine = FindTransform(self, "Bip001 Spine");
    mGunAimSpine = FindTransform(self, "Bip001 Spine1");
    mTurnPelvis = FindTransform(self, "Bip001 Pelvis");
    if (!hatMountPoint || !mBip001Spine)
        Log::Warning("[Player] Rider model lacks \"Hat\" or \"Bip001 Spine\"");

    for (const char* name : {"Bip001 L Hand", "Bip001 R Hand", "Bip001 L Foot", "Bip001 R Foot"}) {
        Transform* bone = FindTransform(self, name);
        // A limb is kept only if the bone has a parent and a grandparent, so each entry has a
        // chain of three transforms. Missing bones are skipped silently.
        if (bone && bone->parent() && bone->parent()->parent()) mRideLimbs.emplace_back(*bone);
    }

    if (QZUtils::LoadTemplate(sCrownPath)) {
        // The crown hangs from the hat bone, or from the rider's root if the model has none, and
        // starts hidden.
        Transform* under = hatMountPoint ? hatMountPoint.Get() : &transform();
        SceneObject* crown = QZUtils::Instantiate(sCrownPath, under);
        crown->SetActive(false);
        mCrown = crown;
    }

    mAnimator = GetComponent<Animator>();
    if (Animator* animator = mAnimator.Get()) {
        animator->setCullingMode(AnimatorCullingMode::AlwaysAnimate);
        animator->setApplyRootMotion(false);
        // The callback captures this, so the token must be kept for OnDestroy to unhook it.
        mIKToken = animator->onIK.Add([this](Animator& a) { OnAnimatorIK(a); });
    }
    // Parameters are hashed by bare name, but the drive state by its full path with the layer,
    // because HoldRidingPose compares it with fullPathHash.
    mSpeedValueID = Animator::StringToHash("SpeedValue");
    mTurnValueID = Animator::StringToHash("TurnValue");
    mRunningID = Animator::StringToHash("Running");
    mAniMirrorID = Animator::StringToHash("AniMirror");
    mShootingID = Animator::StringToHash("Shooting");
    mDriveStateID = Animator::StringToHash("Base Layer.drive");
}

void Player::OnDestroy() {
    // If the Animator outlived this component with the callback still attached, it would call into
    // a destroyed object. A token of 0 means nothing is registered.
    if (Animator* animator = mAnimator.Get(); animator && mIKToken) animator->onIK.Remove(mIKToken);
    mIKToken = 0;
}

// Rescales the rider so its world size matches FixedRiderWorldScale whatever its parents' scale.
// For a target of 1, a local scale of 2 seen as 4 in the world becomes 2 * 1 / 4 = 0.5, which
// cancels the parents' factor of 2.
void Player::ApplyFixedRiderScale() {
    if (!mKeepRiderWorldScale) return;
    const Vec3 s = transform().lossyScale();
    // Only magnitudes are compared and divided by, so a mirrored axis keeps its negative local
    // sign.
    const Vec3 a(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
    // An axis close to zero would make the division below blow up, so the scale is left as it is.
    if (a.x < 1e-5f || a.y < 1e-5f || a.z < 1e-5f) return;
    const float k = FixedRiderWorldScale;
    if (std::fabs(a.x - k) <= 1e-5f && std::fabs(a.y - k) <= 1e-5f && std::fabs(a.z - k) <= 1e-5f) return;
    const Vec3 l = transform().localScale();
    transform().setLocalScale(Vec3(l.x * k / a.x, l.y * k / a.y, l.z * k / a.z));
}

// ---- equipment ---------------------------------------------------------------------------------

void Player::SetWeapon(const std::shared_ptr<WeaponTemplate>& weapon, int weaponLevel) {
    std::shared_ptr<WeaponAttributeTemplate> attribute;
    if (weapon && !weapon->attributeList.empty()) {
        const int count = int(weapon->attributeList.size());
        // Levels count from 1 and are clamped to the list: with five entries, level 0 gives index
        // 0 and level 9 gives index 4. A weapon with no entries goes on with a null attribute.
        attribute = weapon->attributeList[size_t(std::clamp(weaponLevel - 1, 0, count - 1))];
    }
    SetWeapon(weapon, attribute);
}

void Player::SetWeapon(const ShopDataWeapon& item) {
    SetWeapon(item.shopDataTemplate(), item.attribute());
}

void Player::SetWeapon(const std::shared_ptr<WeaponTemplate>& weapon,
                       const std::shared_ptr<WeaponAttributeTemplate>& attribute) {
    // Checked before any field changes, so a throw leaves the previous weapon equipped.
    if (!WeaponResources::IsReady(weapon, false))
        throw InvalidOperation("Weapon resources must be prepared before equipment: " +
                               (weapon ? weapon->key : std::string()));
    mWeapon = weapon;
    mWeaponAttribute = attribute;
    // The old model goes first, so the name searches below do not walk into its nodes.
    if (SceneObject* old = mWeaponObject.Get()) world().DestroyImmediate(old);
    mWeaponObject.Reset();
    mWeaponTrail.Reset();
    mWeaponFireEffectObject.Reset();
    mWeaponVisual.Reset();
    mWeaponGrip.Reset();
    mCustomGunAiming = false;
    mGunAimHolding = false;

    // Without an attribute the reach is 0 and every detect direction collapses to a zero vector.
    const float d = attribute ? attribute->attackDistance : 0.0f;
    const bool gun = weapon->type == WeaponType::gun;
    mLeftWeaponMountPoint = Find(&object(), gun ? "weaponGunL" : "weaponL");
    mRightWeaponMountPoint = Find(&object(), gun ? "weaponGunR" : "weaponR");
    // Guns probe a narrow fan around +Z, multi-target weapons the whole half circle from +X to -X,
    // and the rest just the two sides. With a reach of 2, the 90 degree entry is about (0, 0, 2).
    if (gun)
        attackDetectDirections = Fan(d, 60, 120, 6);
    else if (weapon->attackMultipleTargets)
        attackDetectDirections = Fan(d, 0, 180, 30);
    else
        attackDetectDirections = {Vec3(d, 0.0f, 0.0f), Vec3(-d, 0.0f, 0.0f)};

    if (!weapon->prefabPath.empty()) {
        // The model starts on the left mount, or on the rider's root if that is missing, where it
        // then stays because AttachWeaponToHand does nothing without a mount.
        Transform* mount = mLeftWeaponMountPoint ? &mLeftWeaponMountPoint->transform() : &transform();
        if (!mLeftWeaponMountPoint || !mRightWeaponMountPoint)
            Log::Warning("[Player] Rider model lacks the weapon mounts for {}", weapon->key);
        const float m = WeaponModelScale();
        SceneObject* model =
            QZUtils::Instantiate(weapon->prefabPath, mount, Vec3(), Quat::Identity(), Vec3(m, m, m));
        mWeaponObject = model;
        Player1WeaponPose::NormalizeReplacement(&model->transform(), weapon->prefabPath, false);
        Player1WeaponPose::BindAnimatorLikePlayer(&model->transform());
        if (SceneObject* trail = Find(model, "trail")) mWeaponTrail = trail->GetComponent<SwingTrail>();
        if (SceneObject* fire = QZUtils::FindObjectByName(model, "fire")) {
            fire->SetActive(false);
            mWeaponFireEffectObject = fire;
        }
        if (SwingTrail* trail = mWeaponTrail.Get()) {
            trail->setEmit(false);
            trail->setUse(true);
            trail->rootNode = &transform();
        }
        // Must run before the attach call, which may overwrite the visual's local pose and needs
        // the cached one to restore it.
        CacheCustomWeaponVisual();
        AttachCustomWeapon(false, false);
    }

    // Multi-target weapons take the first position whether or not they have a model; the last one
    // is for weapons without a model.
    if (Transform* ref = attackRefPoint.Get()) {
        if (weapon->attackMultipleTargets)
            ref->setLocalPosition(Vec3(0.0f, 0.5f, 0.0f));
        else if (mWeaponObject)
            ref->setLocalPosition(Vec3(0.0f, 1.0f, -0.25f));
        else
            ref->setLocalPosition(Vec3(0.0f, 0.8f, -0.1f));
    }
}

float Player::WeaponModelScale() const {
    if (!mWeaponAttribute) return 1.0f;
    // Replacement models get their scale from ReplacementWeaponReach, keyed by weapon and
    // attribute; others use the attribute's modelScale unchanged.
    if (mWeapon && Player1WeaponPose::IsReplacement(mWeapon->prefabPath))
        return ReplacementWeaponReach::Scale(mWeapon->key, mWeaponAttribute->key,
                                             mWeaponAttribute->modelScale);
    return mWeaponAttribute->modelScale;
}

void Player::CacheCustomWeaponVisual() {
    SceneObject* model = mWeaponObject.Get();
    Transform* visual = model ? Player1WeaponPose::FindSmWeapon(&model->transform()) : nullptr;
    mWeaponVisual = visual;
    mWeaponGrip.Reset();
    if (!visual) return;
    mWeaponVisualDefaultPos = visual->localPosition();
    mWeaponVisualDefaultRot = visual->localRotation();
    // The grip is the node named "base" when the model has one, otherwise the visual itself.
    Transform* base = FindTransform(model, "base");
    mWeaponGrip = base ? base : visual;
}

void Player::AttachWeaponToHand(bool rightHand) {
    SceneObject* model = mWeaponObject.Get();
    SceneObject* mount = rightHand ? mRightWeaponMountPoint.Get() : mLeftWeaponMountPoint.Get();
    if (!model || !mount) return;
    const float m = WeaponModelScale();
    // This resets the model's local pose and scale, so grip adjustments have to be applied
    // afterwards.
    QZUtils::AddChild(model, &mount->transform(), Vec3(), Quat::Identity(), Vec3(m, m, m));
}

// Moves the weapon to the chosen hand and applies the grip for its model. The first matching
// branch wins, so the path checks for special models must stay ahead of the general gun case. The
// attackGrip flag matters only in the two gun branches.
void Player::AttachCustomWeapon(bool rightHand, bool attackGrip) {
    mCustomWeaponRight = rightHand;
    AttachWeaponToHand(rightHand);
    SceneObject* modelObject = mWeaponObject.Get();
    if (!modelObject || !mWeapon) return;
    Transform* model = &modelObject->transform();
    const std::string& path = mWeapon->prefabPath;
    const bool gun = mWeapon->type == WeaponType::gun;
    const bool single = mWeapon->singleHand;
    if (Player1WeaponPose::IsChainsaw(path)) {
        Player1WeaponPose::ChainsawGrip(model, rightHand);
    } else if (Player1WeaponPose::IsCrowbar(path)) {
        Player1WeaponPose::CrowbarGrip(model, rightHand);
    } else if (Player1WeaponPose::UsesLegacyGunPose(path)) {
        Player1WeaponPose::LegacyGunGrip(model, mWeaponVisual.Get(), path, single, rightHand, attackGrip);
    } else if (gun) {
        Player1WeaponPose::LegacyGrip(model, true, single, rightHand, attackGrip, path);
    } else if (Player1WeaponPose::UsesLegacyRootGrip(path)) {
        Player1WeaponPose::LegacyGrip(model, false, single, rightHand, false, "");
    } else if (Transform* visual = mWeaponVisual.Get()) {
        // The visual keeps its local pose when the model changes hands, so going back to the left
        // must restore the cached rest pose explicitly.
        if (rightHand)
            visual->SetLocalPositionAndRotation(Vec3(), Quat::FromEuler(CustomWeaponRightEuler));
        else
            visual->SetLocalPositionAndRotation(mWeaponVisualDefaultPos, mWeaponVisualDefaultRot);
        Player1WeaponPose::BatGrip(model, mWeaponGrip.Get(), rightHand);
    }
}

bool Player::weaponVisiable() const {
    // Reads the model's own active flag, not its parents', and is false when no model is equipped.
    const SceneObject* model = mWeaponObject.Get();
    return model && model->activeSelf();
}

void Player::setWeaponVisiable(bool visible) {
    if (SceneObject* model = mWeaponObject.Get()) model->SetActive(visible);
}

void Player::setHat(const std::shared_ptr<HatTemplate>& hat) {
    // Compares template pointers, so setting the same hat again does not rebuild the model. Null
    // removes the current hat.
    if (hat == mHatTemplate) return;
    mHatTemplate = hat;
    if (SceneObject* old = mHat.Get()) world().DestroyImmediate(old);
    mHat.Reset();
    if (!hat || hat->prefabPath.empty()) return;
    if (!QZUtils::LoadTemplate(hat->prefabPath)) {
        Log::Warning("[Player] Hat model does not load: {}", hat->prefabPath);
        return;
    }
    Transform* mount = hatMountPoint ? hatMountPoint.Get() : &transform();
    mHat = QZUtils::Instantiate(hat->prefabPath, mount);
}

void Player::SetSkinTexture(const std::string& path) {
    SceneObject* skin = mSkinMesh.Get();
    if (!skin || path.empty()) return;
    // The texture is loaded before any material is touched, so a missing one leaves the current
    // look in place.
    const auto texture = ThemePacks::LoadSkinTexture(path);
    if (!texture) {
        Log::Warning("NPC skin texture missing: {}", path);
        return;
    }
    if (Renderer* renderer = skin->GetComponent<Renderer>()) renderer->material()->setMainTexture(texture);
    // The helmet is a separate object with its own renderer, so it is given the same texture to
    // match the body.
    if (SceneObject* helmet = mFixedHelmet.Get())
        if (Renderer* renderer = helmet->GetComponent<Renderer>())
            renderer->material()->setMainTexture(texture);
}

// ---- animator parameters -----------------------------------------------------------------------

void Player::setAniSpeedValue(float v) {
    mAniSpeedValue = v;
    // Damping is shorter above 0.5, so the blend follows faster: 0.9 eases over 0.08, while 0.5
    // itself still uses 0.15.
    if (Animator* animator = mAnimator.Get(); animator && animator->controller())
        animator->SetFloat(mSpeedValueID, v, v > 0.5f ? 0.08f : 0.15f, Time::deltaTime());
}

void Player::setAniRunning(bool running) {
    mAniRunning = running;
    if (Animator* animator = mAnimator.Get(); animator && animator->controller())
        animator->SetBool(mRunningID, running);
}

void Player::setAniTurnValue(float v) {
    mAniTurnValue = v;
    // Written without damping. The stored member keeps the unscaled value; only the Animator
    // receives the scaled one.
    if (Animator* animator = mAnimator.Get(); animator && animator->controller())
        animator->SetFloat(mTurnValueID, v * CustomTurnValueScale);
}

void Player::SetLaneShiftPose(float value) {
    mLaneShiftValue = std::clamp(value, -1.0f, 1.0f);
}

// Brings a standing rider back into the drive state and keeps its speed value current.
void Player::HoldRidingPose(float speed) {
    Animator* animator = mAnimator.Get();
    if (!animator || !animator->isActiveAndEnabled() || !animator->controller()) return;
    static const int sStand = Animator::StringToHash("Base Layer.stand");
    const AnimatorStateInfo current = animator->GetCurrentAnimatorStateInfo(0);
    const bool inStand = current.fullPathHash == sStand;
    // The next state is consulted only during a transition, so a rider still blending towards
    // stand is caught before it arrives.
    const bool intoStand =
        animator->IsInTransition(0) && animator->GetNextAnimatorStateInfo(0).fullPathHash == sStand;
    // Any state other than stand, drive or an unset hash of 0 is left to play out, unless it is
    // already blending into stand.
    if (!inStand && !intoStand && current.fullPathHash != mDriveStateID && current.fullPathHash != 0) return;
    animator->SetBool(mRunningID, true);
    mAniRunning = true;
    mAniSpeedValue = speed;
    // Leaving stand sets the speed undamped and jumps to the start of drive, so there is no blend
    // from the standing pose. A rider already driving eases to the new speed instead.
    if (inStand || intoStand) {
        animator->SetFloat(mSpeedValueID, speed);
        animator->Play(mDriveStateID, 0, 0.0f);
    } else {
        animator->SetFloat(mSpeedValueID, speed, speed > 0.5f ? 0.08f : 0.15f, Time::deltaTime());
    }
}

void Player::SetRideHandleTargets(SceneObject* left, SceneObject* right) {
    mRideLeftHandTarget = left;
    mRideRightHandTarget = right;
}

void Player::RegisterDeathMotorChassisColliders(std::vector<Ref<Collider>> colliders) {
    mDeathMotorChassisColliders = std::move(colliders);
}

SceneObject* Player::rockectMountPoint() const {
    // Searched on each call rather than cached, and null if the model has no such node.
    return Find(&object(), "weaponRocket");
}

// The bool exists only so that its initialiser registers the reset callback during static
// initialisation, without needing a Player.
const bool Player::sResetRegistered = HostStatics::Add([] { DeathFollowPoint.Reset(); });
