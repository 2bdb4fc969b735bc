/*
 * Carries a rider through attacking, being hurt and dying. Attack picks a motion, stores the
 * target, callback and delay in members, and starts a stick or gun routine that waits out the
 * delay and calls the callback after a physics step. That shared state is cleared by
 * InterruptAttack or at the end of a gun burst. ExcuteDeath raises mRagdollDeathStarted, which
 * blocks further attacks, and starts a routine that hands the body to physics and destroys this
 * component. Hurt and death both throw off props through FlyOut.
 */
#include "game/riders/Player.h"

#include <algorithm>
#include <cctype>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SwingTrail.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/data/GameManager.h"
#include "game/data/tables/SoundTemplate.h"
#include "game/data/tables/WeaponAttributeTemplate.h"
#include "game/data/tables/WeaponMotionTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/riders/FishWeaponEffect.h"
#include "game/riders/Motorcycle.h"
#include "game/riders/SlashEffect.h"

namespace {
constexpr float sSwingEffectLifetime = 2.0f;  // seconds
constexpr float sCrossFade = 0.15f;           // of the state's length
constexpr float sTrailEmitTime = 2.0f;        // seconds
constexpr float sFlyOutMass = 10.0f;          // kg
constexpr float sBodyDrag = 0.3f;
constexpr float sBodyAngularDrag = 0.5f;
constexpr float sCapsuleMass = 20.0f;  // kg
constexpr float sLimbShare = 0.85f;    // of the pelvis's speed for every other bone body
constexpr float sPropShare = 0.65f;    // of the death speed for weapon, hat and helmet
constexpr const char* sBaseLayer = "Base Layer.";

// "attack01_1" matches and "attack01" does not. The length test keeps size() - 2 from wrapping
// round on shorter keys.
bool EndsWithMirror(const std::string& key) {
    return key.size() >= 2 && key.compare(key.size() - 2, 2, "_1") == 0;
}
}  // namespace

// ---- readiness and motion ----------------------------------------------------------------------

bool Player::CanAttack() const {
    if (mRagdollDeathStarted) return false;
    const float interval = mWeaponAttribute ? mWeaponAttribute->attackInterval : 0.0f;
    // The interval must be exceeded, not just reached: with 0.8 seconds and a last attack at 10.0,
    // the rider is ready only after 10.8. Without an attribute row, any time later than the last
    // attack will do.
    if (!(interval < Time::time() - mLastAttackTime)) return false;
    const Animator* animator = mAnimator.Get();
    // While blending back the rider is not ready yet, even if the drive state is already involved.
    if (!animator || animator->IsInTransition(0)) return false;
    return animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.drive");
}

// Accepts a state registered either by its bare name or with the layer in front, so callers pass
// the bare name.
bool Player::HasAnimState(const std::string& state) const {
    const Animator* animator = mAnimator.Get();
    if (!animator || !animator->controller() || state.empty()) return false;
    return animator->HasState(0, Animator::StringToHash(state)) ||
           animator->HasState(0, Animator::StringToHash(sBaseLayer + state));
}

void Player::CrossFadeAnim(const std::string& state) {
    Animator* animator = mAnimator.Get();
    if (!animator || !animator->controller() || state.empty()) return;
    const std::string qualified = sBaseLayer + state;
    // Uses the layer-qualified name where the controller knows it. Otherwise the bare name goes
    // through, without a check that it exists.
    const bool prefixed = animator->HasState(0, Animator::StringToHash(qualified));
    animator->CrossFade(prefixed ? qualified : state, sCrossFade);
}

// Turns a motion row and a side into the state to play. An empty key means no motion, and
// CrossFadeAnim ignores it.
std::string Player::MotionKey(const std::shared_ptr<WeaponMotionTemplate>& motion, bool right) const {
    if (!motion) return {};
    std::string key = motion->key;
    if (mWeapon && mWeapon->type == WeaponType::gun && mWeapon->singleHand && key == "remoteattack02" &&
        HasAnimState("remoteattack02_danshou"))
        key = "remoteattack02_danshou";
    // The plain state serves the side that equals the row's mirror flag. For the other side
    // "attack01" becomes "attack01_1", but only if the controller has that state; otherwise the
    // plain one plays on both sides.
    if (motion->mirror != right && HasAnimState(key + "_1")) key += "_1";
    return key;
}

// Looks for the row in the weapon's own list, then in the table, then falls back to mAttackMotion,
// so that member must be set before the call. If a key occurs twice in the list, the later row
// wins.
float Player::AttackDelay(const std::string& motionKey) const {
    std::shared_ptr<WeaponMotionTemplate> row;
    if (mWeapon)
        for (const auto& motion : mWeapon->motionList)
            if (motion && motion->key == motionKey) row = motion;
    if (!row) row = WeaponMotionTemplate::Find(motionKey);
    if (!row) row = mAttackMotion;
    const float delay = row ? row->attackTriggerDelay : 0.0f;
    // The mirrored variant shares the timing of its plain motion: "attack01_1" is cut to
    // "attack01" and gets 0.3 seconds.
    const std::string plain =
        EndsWithMirror(motionKey) ? motionKey.substr(0, motionKey.size() - 2) : motionKey;
    // These motions were timed by hand against their animation, whatever the row says.
    if (plain == "attack01") return 0.3f;
    if (plain == "attack02") return 0.33333334f;
    if (plain == "attack04") return 0.27f;
    if (plain == "attack06") return 0.25f;
    return delay;
}

// ---- attack --------------------------------------------------------------------------------------

void Player::Attack(Motorcycle* target, std::function<void(int)> trigger) {
    if (mRagdollDeathStarted) return;
    mAttackTarget = target;
    mAttackTrigger = std::move(trigger);
    // Sides are judged along world x. A missing target, or one at the same x, counts as left.
    const bool right = target && target->transform().position().x - transform().position().x > 0.0f;
    mAttackRight = right;

    // The generic swing effect; the six special weapons show their own slash instead.
    if (mWeapon && !mWeapon->attackEffect.empty() && !SlashEffect::IsSpecial(mWeapon)) {
        // Checked first because the effect returned below is used without a null test.
        if (QZUtils::LoadTemplate(GameManager::ITOEffectPath(mWeapon->attackEffect))) {
            Transform* effect =
                GameManager::PlayITOEffect(mWeapon->attackEffect, &transform(), sSwingEffectLifetime);
            mLastAttackEffect = &effect->object();
            if (effect->childCount() > 0) {
                const float m = mWeaponAttribute ? mWeaponAttribute->modelScale : 1.0f;
                // The negative x scale mirrors the effect for a strike to the left.
                effect->GetChild(0)->setLocalScale(Vec3(right ? m : -m, m, m));
            }
        } else {
            Log::Warning("[Player] Swing effect does not load: {}", mWeapon->attackEffect);
        }
    }

    // Cleared first so that a weapon without motions does not reuse the previous attack's. The key
    // is then empty and no animation is started.
    mAttackMotion.reset();
    if (mWeapon && !mWeapon->motionList.empty())
        mAttackMotion = mWeapon->motionList[Random::Global().Index(mWeapon->motionList.size())];
    const std::string key = MotionKey(mAttackMotion, right);
    mAttackTriggerDelay = AttackDelay(key);
    mPlayedMotionKey = key;

    const bool weaponMirror = mAttackMotion && mAttackMotion->weaponMirror;
    // A motion with weaponMirror set asks for the weapon on the side opposite the target.
    AttachCustomWeapon(weaponMirror ? !right : right, true);
    if (Animator* animator = mAnimator.Get(); animator && animator->controller())
        animator->SetBool(mAniMirrorID, false);
    CrossFadeAnim(key);

    mLastAttackTime = Time::time();
    // The old routine must go before the new one starts: it reads the shared mAttackTrigger, so if
    // left running it would fire the new callback as well.
    StopAttackRoutines();
    attacking = true;
    // A rider with no weapon at all takes the stick path too.
    if (!mWeapon || mWeapon->type != WeaponType::gun) {
        mAttackRoutine = StartRoutine(ExcuteStickAttack());
    } else {
        if (Animator* animator = mAnimator.Get(); animator && animator->controller())
            animator->SetBool(mShootingID, true);
        mAttackRoutine = StartRoutine(ExcuteGunAttack());
    }
}

// Runs at the start of both attack routines, and so before each shot of a burst, because the
// target may have changed sides since. If the target is gone, the last known side is kept.
bool Player::ResetAttackDirection() {
    if (const Motorcycle* target = mAttackTarget.Get())
        mAttackRight = target->transform().position().x - transform().position().x > 0.0f;
    const bool right = mAttackRight;
    const std::string key = MotionKey(mAttackMotion, right);
    // The animation restarts only when the side change leads to another key; otherwise each shot
    // of a burst would begin it anew. The delay belongs to the key and changes with it.
    if (key != mPlayedMotionKey) {
        mPlayedMotionKey = key;
        mAttackTriggerDelay = AttackDelay(key);
        CrossFadeAnim(key);
    }
    const bool weaponMirror = mAttackMotion && mAttackMotion->weaponMirror;
    AttachCustomWeapon(weaponMirror ? !right : right, true);
    if (Animator* animator = mAnimator.Get(); animator && animator->controller())
        animator->SetBool(mAniMirrorID, false);
    // Fish and special weapons are left out here, as their stick attacks bring an effect of their
    // own.
    if (SwingTrail* trail = mWeaponTrail.Get();
        trail && !FishWeaponEffect::AppliesTo(mWeapon) && !SlashEffect::IsSpecial(mWeapon)) {
        trail->setEmitTime(sTrailEmitTime);
        trail->setEmit(true);
    }
    return right;
}

void Player::PlayFishEffect(bool right) {
    const std::string path = GameManager::ITOEffectPath(FishWeaponEffect::EffectName);
    if (!QZUtils::LoadTemplate(path)) {
        Log::Warning("[Player] Fish swing effect does not load: {}", path);
        return;
    }
    Transform* effect =
        GameManager::PlayITOEffect(FishWeaponEffect::EffectName, &transform(), sSwingEffectLifetime);
    mFishAttackEffect = &effect->object();
    // The fish keeps its level row's size: its water has no replacement reach to follow.
    const float a =
        (mWeaponAttribute ? mWeaponAttribute->modelScale : 1.0f) * FishWeaponEffect::SlashAlignScale;
    for (size_t i = 0; i < effect->childCount(); ++i) {
        Transform* part = effect->GetChild(i);
        part->setLocalPosition(SlashEffect::DefaultSwingAnchor);
        // The sign is the reverse of the generic swing effect in Attack: here it is the right side
        // that gets the negative x scale.
        part->setLocalScale(Vec3(right ? -a : a, a, a));
    }
    // Restarted last, once every part has its place and size.
    SlashEffect::Restart(&effect->object());
}

Routine Player::ExcuteStickAttack() {
    const bool right = ResetAttackDirection();
    // Read after ResetAttackDirection, which may have replaced the delay.
    const float d = mAttackTriggerDelay;
    if (SlashEffect::IsSpecial(mWeapon)) {
        // The slash starts ahead of the blow, while the total wait stays d. With a delay of 0.3
        // and a lead of 0.1, say, it waits 0.2, shows the slash and waits 0.1 more. A delay
        // shorter than the lead shows the slash at once.
        const float t = std::max(0.0f, d - SlashEffect::SwingLead);
        if (t > 0.0f) co_await WaitSeconds(t);
        SceneObject* slash = nullptr;
        SlashEffect::TryPlaySpecial(&object(), mWeapon, mWeaponAttribute, right, slash);
        mLastAttackEffect = slash;
        if (d - t > 0.0f) co_await WaitSeconds(d - t);
    } else if (FishWeaponEffect::AppliesTo(mWeapon)) {
        // The water appears after VisibleTime, or together with the blow if the delay is shorter.
        // The remainder is waited out below, so the blow still lands after d.
        const float t = std::min(d, FishWeaponEffect::VisibleTime);
        if (t > 0.0f) co_await WaitSeconds(t);
        PlayFishEffect(right);
        if (d - t > 0.0f) co_await WaitSeconds(d - t);
    } else if (d > 0.0f) {
        co_await WaitSeconds(d);
    }
    // The blow lands with the physics step, so the strike's probes see this step's positions.
    co_await NextFixedStep();
    // Called through a copy, because the callback may start or interrupt an attack and so replace
    // mAttackTrigger while it is still running. A stick strike always passes 0.
    if (std::function<void(int)> trigger = mAttackTrigger) trigger(0);
    // Ends the attack but leaves its effect playing. The waiting time for the next attack
    // therefore counts from the blow, not from the start of the swing.
    InterruptAttack(false);
}

// Fires one shot per run. For a burst it starts itself again, with mAttackTimes carrying the count
// from one run to the next.
Routine Player::ExcuteGunAttack() {
    const bool right = ResetAttackDirection();
    const Motorcycle* target = mAttackTarget.Get();
    const Player* targetRider = target ? target->player.Get() : nullptr;
    Transform* spine = targetRider ? targetRider->spinePoint() : nullptr;
    // Without a living reference to the target, its rider or a spine point, the aim target is
    // emptied rather than left on the previous one.
    ikTarget = spine ? &spine->object() : nullptr;
    ikType = IKType::none;
    // Only one-handed guns get an aiming hand, on the side of the target; for others the type
    // stays none.
    if (mWeapon && mWeapon->singleHand) ikType = right ? IKType::rightHand : IKType::leftHand;
    const float d = mAttackTriggerDelay;
    if (d > 0.0f) co_await WaitSeconds(d);
    co_await NextFixedStep();

    if (SceneObject* fire = mWeaponFireEffectObject.Get()) {
        // Switching the object off and on makes the effect start again for every shot.
        fire->SetActive(false);
        fire->SetActive(true);
    }
    if (mWeapon && mWeapon->sound) SampleSound2D::PlayEffect(mWeapon->sound->key);
    // The callback gets the number of shots already fired, so a burst of three passes 0, 1 and 2.
    if (std::function<void(int)> trigger = mAttackTrigger) trigger(mAttackTimes);
    ++mAttackTimes;

    const int perBurst = mWeaponAttribute ? mWeaponAttribute->attackTimes : 1;
    // Fetched again because the target may have been destroyed during the waits, and the callback
    // just called may have killed it.
    target = mAttackTarget.Get();
    const bool targetAlive = target && !target->deathStarted() && target->HP >= 1;
    if (mAttackTimes < perBurst && targetAlive) {
        if (onGunAttack.HasListeners()) onGunAttack.Raise(mAttackTimes, perBurst);
        // The next shot checks the side and waits the full delay again. The count, callback and
        // shooting flag must survive until then, hence the return before the clean-up.
        mAttackRoutine = StartRoutine(ExcuteGunAttack());
        co_return;
    }

    // Counts as complete even if the last shot killed the target; only a burst with shots left is
    // cut short.
    const bool complete = mAttackTimes >= perBurst;
    if (Animator* animator = mAnimator.Get(); animator && animator->controller())
        animator->SetBool(mShootingID, false);
    mAttackTrigger = nullptr;
    ikTarget.Reset();
    attacking = false;
    ikType = IKType::none;
    mAttackTimes = 0;
    if (complete) {
        // The interval runs from the last shot, not from the call to Attack.
        mLastAttackTime = Time::time();
        const float interval = mWeaponAttribute ? mWeaponAttribute->attackInterval : 0.0f;
        if (onGunAttackOver.HasListeners()) onGunAttackOver.Raise(interval);
    } else {
        // Cut short by the target's end: the next attack may start once back in the drive state.
        mLastAttackTime = 0.0f;
    }
}

void Player::StopAttackRoutines() {
    // Once the ragdoll is under way only the attack may be cut; the fall must still happen.
    if (mRagdollDeathStarted) {
        if (mAttackRoutine) StopRoutine(mAttackRoutine);
    } else {
        // Before death this stops every routine of this component, not just the attack.
        StopAllRoutines();
    }
    mAttackRoutine = {};
}

// Ends an attack at any stage: after a stick blow lands, or when death cuts in. Dropping the
// callback means a strike still pending never lands.
void Player::InterruptAttack(bool killAttackEffect) {
    StopAttackRoutines();
    if (Animator* animator = mAnimator.Get(); animator && animator->controller())
        animator->SetBool(mShootingID, false);
    mAttackTrigger = nullptr;
    mAttackTimes = 0;
    ikTarget.Reset();
    // An attack cut off here still costs a full interval before CanAttack allows the next.
    mLastAttackTime = Time::time();
    ikType = IKType::none;
    attacking = false;

    // If a gun was being aimed or held in aim, it is attached again on its current side, with
    // false where an attack passes true.
    if (mCustomGunAiming || mGunAimHolding) {
        mCustomGunAiming = false;
        mGunAimHolding = false;
        if (mWeapon && mWeapon->type == WeaponType::gun && mWeaponObject)
            AttachCustomWeapon(mCustomWeaponRight, false);
    }
    // Optional because a finished swing should play out its effect. The references are weak enough
    // to be empty by then, so each is tested before it is destroyed.
    if (killAttackEffect) {
        if (SceneObject* effect = mLastAttackEffect.Get()) world().Destroy(effect);
        if (SceneObject* effect = mFishAttackEffect.Get()) world().Destroy(effect);
        mLastAttackEffect.Reset();
        mFishAttackEffect.Reset();
    }
}

// ---- hurt ----------------------------------------------------------------------------------------

void Player::Hurt(bool mirror, const Vec3& velocity) {
    // Adds a sideways, upward and forward kick to the given velocity: (10, 0, 20) becomes (8, 2,
    // 24) when mirrored and (12, 2, 24) otherwise.
    const Vec3 v(mirror ? velocity.x - 2.0f : velocity.x + 2.0f, velocity.y + 2.0f, velocity.z + 4.0f);
    // FlyOut accepts null, so a rider who has already lost the hat needs no test here.
    FlyOut(mHat.Get(), v, true);
    FlyOutFixedHelmet(v);
    // Bareheaded for the rest of the race.
    mHat.Reset();
    mHatTemplate.reset();
    Animator* animator = mAnimator.Get();
    if (!animator || !animator->controller()) return;
    animator->SetBool(mAniMirrorID, false);
    const std::string state = mirror && HasAnimState("hurt_1") ? "hurt_1" : "hurt";
    const std::string qualified = sBaseLayer + state;
    // Starts from the beginning without a blend, so a second hit restarts the reaction at once.
    animator->Play(animator->HasState(0, Animator::StringToHash(qualified)) ? qualified : state, 0, 0.0f);
}

// Turns a worn object into a free one with its own collider and body. The caller must drop its own
// reference, or a later call would add a second set to the same object.
void Player::FlyOut(SceneObject* object, const Vec3& velocity, bool sphere) {
    if (!object) return;
    // Detached with its world pose kept, so the prop starts where it was worn and no longer
    // follows the rider.
    object->transform().SetParent(nullptr, true);
    if (sphere)
        object->AddComponent<SphereCollider>();
    else
        object->AddComponent<BoxCollider>();
    RigidBody* body = object->AddComponent<RigidBody>();
    body->setInterpolation(BodyInterpolation::Interpolate);
    body->setMass(sFlyOutMass);
    body->setDrag(sBodyDrag);
    body->setVelocity(velocity);
}

bool Player::UsesSkinWithoutHairFallback() const {
    const SceneObject* skin = mSkinMesh.Get();
    const Renderer* renderer = skin ? skin->GetComponent<Renderer>() : nullptr;
    if (!renderer || !renderer->sharedMaterial()) return false;
    const auto texture = renderer->sharedMaterial()->mainTexture();
    if (!texture) return false;
    std::string name = texture->name();
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII letters.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return name.find("tactical") != std::string::npos;
}

void Player::SyncFixedHelmetTexture() {
    SceneObject* helmet = mFixedHelmet.Get();
    SceneObject* skin = mSkinMesh.Get();
    Renderer* from = skin ? skin->GetComponent<Renderer>() : nullptr;
    Renderer* to = helmet ? helmet->GetComponent<Renderer>() : nullptr;
    if (!from || !to || !from->sharedMaterial()) return;
    // Helmet and skin share one texture, so the helmet must be brought up to date before it leaves
    // the rider.
    if (auto texture = from->sharedMaterial()->mainTexture()) to->material()->setMainTexture(texture);
}

void Player::FlyOutFixedHelmet(const Vec3& velocity) {
    // With a "tactical" skin the helmet stays on the head, and the reference is kept.
    if (!mFixedHelmet || UsesSkinWithoutHairFallback()) return;
    SyncFixedHelmetTexture();
    SceneObject* helmet = mFixedHelmet.Get();
    // Cleared before the helmet flies, so that after a hit the later death does not throw the same
    // helmet again.
    mFixedHelmet.Reset();
    FlyOut(helmet, velocity, true);
}

// ---- death ---------------------------------------------------------------------------------------

Transform* Player::FindBone(std::string_view name) const {
    if (SceneObject* found = QZUtils::FindObjectByNameInAllChildren(&object(), name))
        return &found->transform();
    // Depth-first in hierarchy order, for names the breadth-first search above did not reach.
    std::vector<Transform*> stack{&transform()};
    while (!stack.empty()) {
        Transform* node = stack.back();
        stack.pop_back();
        // The rider's own object never counts as a bone, even if its name matches.
        if (node != &transform() && node->object().name() == name) return node;
        // Pushed in reverse, so the first child is the next one taken off the stack.
        for (size_t i = node->childCount(); i > 0; --i)
            stack.push_back(node->GetChild(i - 1));
    }
    return nullptr;
}

void Player::ExcuteDeath(const Vec3& velocity) {
    if (mRagdollDeathStarted) return;
    // Set before the interruption, because StopAttackRoutines reads it and then stops the attack
    // alone instead of every routine.
    mRagdollDeathStarted = true;
    // A swing that would land on this frame must not cancel the fall (and cannot strike any more).
    InterruptAttack(false);

    Transform* follow = nullptr;
    // The order of DeathPelvisNames is the order of preference. If none is found, the first rigid
    // body serves, and then the rider itself, so DeathFollowPoint always gets an object.
    for (const std::string& name : DeathPelvisNames)
        if ((follow = FindBone(name))) break;
    if (!follow)
        if (RigidBody* body = object().GetComponentInChildren<RigidBody>(true)) follow = &body->transform();
    if (!follow) follow = &transform();
    DeathFollowPoint = &follow->object();

    // A ragdoll can move far from the bounds of the animated pose, and the skin could then be
    // culled while still in view.
    for (SkinnedMeshRenderer* skin : object().GetComponentsInChildren<SkinnedMeshRenderer>(true))
        skin->updateWhenOffscreen = true;
    // A running animator would fight the physics over the same bones.
    if (Animator* animator = mAnimator.Get()) animator->setEnabled(false);
    mRagdollRoutine = StartRoutine(ApplyRagdollAfterCollision(velocity));
}

// The velocity is taken by value: the routine resumes after ExcuteDeath has returned, when a
// reference could be dangling.
Routine Player::ApplyRagdollAfterCollision(Vec3 velocity) {
    co_await NextFixedStep();
    if (transform().parent()) transform().SetParent(nullptr, true);

    // Gathered before the props are thrown, so the bodies they receive below do not get the limbs'
    // settings.
    const std::vector<RigidBody*> bodies = object().GetComponentsInChildren<RigidBody>(true);
    if (bodies.empty()) {
        // Without bone bodies the rider falls as a single capsule. A newly added one is 1.6 high
        // with its centre at 0.8, so it rests on the rider's origin; an existing one keeps its
        // size.
        CapsuleCollider* capsule = GetComponent<CapsuleCollider>();
        if (!capsule) {
            capsule = object().AddComponent<CapsuleCollider>();
            capsule->setHeight(1.6f);
            capsule->setRadius(0.25f);
            capsule->setCenter(Vec3(0.0f, 0.8f, 0.0f));
        }
        capsule->setEnabled(true);
        RigidBody* body = GetComponent<RigidBody>();
        if (!body) body = object().AddComponent<RigidBody>();
        body->setMass(sCapsuleMass);
        body->setDrag(sBodyDrag);
        body->setAngularDrag(sBodyAngularDrag);
        body->setInterpolation(BodyInterpolation::Interpolate);
        body->setVelocity(velocity);
        body->setAngularVelocity(Vec3());
    } else {
        const RigidBody* pelvis = nullptr;
        if (SceneObject* follow = DeathFollowPoint.Get()) pelvis = follow->GetComponent<RigidBody>();
        for (RigidBody* body : bodies) {
            for (Collider* collider : body->object().GetComponents<Collider>())
                collider->setEnabled(true);
            // Bodies that were kinematic ignore velocity, so they are released before one is set.
            body->setIsKinematic(false);
            body->setInterpolation(BodyInterpolation::Interpolate);
            body->setDrag(sBodyDrag);
            body->setAngularDrag(sBodyAngularDrag);
            body->setAngularVelocity(Vec3());
            // At a speed of 20 the pelvis gets 20 and the other bodies 17, so the limbs trail
            // behind it. If the follow point has no body, all of them get the full speed.
            body->setVelocity(pelvis && body != pelvis ? velocity * sLimbShare : velocity);
        }
    }
    // Must come after the colliders are enabled, because disabled ones are skipped there.
    IgnoreDeathMotorChassisCollisions();

    const Vec3 w = velocity * sPropShare;
    SceneObject* weaponModel = mWeaponObject.Get();
    // The reference is dropped before the weapon flies off, so nothing here treats it as held any
    // longer. At a death speed of 20 it leaves with 13.
    mWeaponObject.Reset();
    FlyOut(weaponModel, w, false);
    SceneObject* hat = mHat.Get();
    mHat.Reset();
    FlyOut(hat, w, true);
    FlyOutFixedHelmet(w);

    if (SwingTrail* trail = mWeaponTrail.Get()) world().Destroy(&trail->object());
    if (Animator* animator = mAnimator.Get()) world().Destroy(animator);
    // From here the body belongs to physics alone.
    world().Destroy(this);
}

void Player::IgnoreDeathMotorChassisCollisions() {
    if (mDeathMotorChassisColliders.empty()) return;
    // Pairs each enabled collider of the rider with each chassis collider that still exists, so
    // the falling body is neither blocked nor pushed by them.
    for (Collider* mine : object().GetComponentsInChildren<Collider>(false)) {
        if (!mine->enabled()) continue;
        for (const Ref<Collider>& chassis : mDeathMotorChassisColliders)
            if (const Collider* other = chassis.Get()) Physics::IgnoreCollision(*mine, *other);
    }
}
