/*
 * Turns a rider's held target into a blow, takes hits off a vehicle's HP, and breaks the vehicle
 * into ragdoll, chassis and discarded parts when it dies. RideAttack looks for a target and
 * charges a buffer; Attack then freezes the facts of the swing in a StrikeRecord, and the rider's
 * callback hands that to ResolveStrike, which finds who is really struck. BeAttacked spends fever
 * or a shield first, then HP, and calls Death once HP falls below 1. HP and mDeathStarted are the
 * shared state that the probes, the hits and Death all consult, so Death sets both before it takes
 * anything apart.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/data/GameManager.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/ConstantTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/data/tables/MotorcycleAttributeTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/WeaponAttributeTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/riders/HitEffectCatalog.h"
#include "game/riders/Motorcycle.h"
#include "game/riders/MotorcycleAI.h"
#include "game/riders/Player.h"

namespace {
// Added to the weapon's attackDistance wherever a rival's reach is measured: the side boxes, the
// closest-point test and the multi-target sphere. Keep those in step, or a rival picks targets
// that it can't then strike.
constexpr float AiExtraMeleeReach = 0.6f;       // metres
constexpr float AiSideProbeHalfDepth = 0.9f;    // metres
constexpr float AiSideProbeHalfHeight = 0.65f;  // metres
// Longest gap since the probes last saw the target during which a rival goes on charging its
// swing.
constexpr float AiTargetGraceTime = 0.06f;      // seconds
constexpr float DeathVelocityDamp = 0.75f;
constexpr float DeathMaxForwardSpeed = 12.0f;  // m/s
constexpr float DeathMaxLateralSpeed = 5.0f;   // m/s
constexpr float DeathMeleeLateralKick = 4.0f;  // m/s
// Lower than the forward cap of 12, so even a rider thrown straight ahead at that cap is scaled
// down to 11.
constexpr float DeathMaxTotalSpeed = 11.0f;    // m/s
constexpr float DeathVehicleAwaySpeed = 9.0f;  // m/s
constexpr float DeathVehicleUpSpeed = 7.0f;    // m/s
constexpr float DeathVehicleMaxSpeed = 16.0f;  // m/s
constexpr float DeathVehicleResidual = 0.35f;
// Share of the vehicle's velocity that is left after a hit it survives.
constexpr float sHitSlowDown = 0.85f;
constexpr float sBareHandedKnock = 12.0f;  // m/s sideways
constexpr float sBareHandedNudge = 1.5f;   // metres of targetX
constexpr int sMultiTargetCapacity = 8;

/// The effect under the parent, or none with a warning when its template is missing.
SceneObject* PlayEffect(const char* name, Transform* parent, float lifetime) {
    // Tested first because the effect returned below is dereferenced without a check.
    if (!QZUtils::LoadTemplate(GameManager::ITOEffectPath(name))) {
        Log::Warning("[Motorcycle] Effect does not load: {}", name);
        return nullptr;
    }
    return &GameManager::PlayITOEffect(name, parent, lifetime)->object();
}

// Anything but a gun counts, including no weapon row at all, so a missing row takes the melee path
// in ResolveStrike.
bool IsStick(const Player* rider) {
    return !rider->weapon() || rider->weapon()->type != WeaponType::gun;
}

// Bare hands can be a weapon row with an empty prefab path, not just a missing row. No rider
// counts as well, so a hit without an aggressor gets the bare-handed reaction in BeAttacked.
bool IsBareHanded(const Player* rider) {
    return !rider || !rider->weapon() || rider->weapon()->prefabPath.empty();
}

// Falls back to the vehicle's own position when it has no rider or the rider has no spine point.
Vec3 SpineOr(const Motorcycle& vehicle) {
    const Player* rider = vehicle.player.Get();
    if (const Transform* spine = rider ? rider->spinePoint() : nullptr) return spine->position();
    return vehicle.transform().position();
}

// Shortens but never lengthens: (3, 4, 0) held to 2.5 becomes (1.5, 2, 0), while a shorter vector
// comes back as it was. A zero vector takes the second branch, so nothing is divided by zero.
Vec3 ScaledDownTo(const Vec3& v, float length) {
    const float m = v.Magnitude();
    return m > length ? v * (length / m) : v;
}
}  // namespace

// ---- ability, fever and shield ------------------------------------------------------------------

void Motorcycle::StartCapacity() {
    // Without a template row, or with a capacity other than the two below, the call does nothing.
    if (!templateRow) return;
    switch (templateRow->capacity) {
    case MotorCapacity::fever:
        StartFever(templateRow->capacityDuration);
        break;
    case MotorCapacity::acc:
        StartAccelerate(templateRow->capacityDuration);
        break;
    default:
        break;
    }
}

void Motorcycle::StartFever() {
    StartFever(attribute ? attribute->feverDuration : 0.0f);
}

// A call during a running fever replaces the remaining time instead of adding to it: 5 seconds
// given with 3 left makes 5, not 8. The effect is started just on the way into fever, so it does
// not restart on a renewal.
void Motorcycle::StartFever(float duration) {
    mFeverTimeRemaining = duration;
    if (!isFever) {
        isFever = true;
        PrepareFeverEffect();
        PlayFeverEffect();
    }
    // Read before StartAccelerate, so that it tells of a boost that was already running and not of
    // the one begun here.
    const bool wasAccelerating = mIsAccelerating;
    StartAccelerate(duration);
    // Listeners learn that the running boost now lasts as long as the fever.
    if (wasAccelerating && onAccelerate.HasListeners()) onAccelerate.Raise(true);
}

void Motorcycle::PlayFeverEffect() {
    SceneObject* effect = mFeverEffect.Get();
    if (!effect) return;
    effect->SetActive(true);
    for (ParticleSystem* ps : effect->GetComponentsInChildren<ParticleSystem>(true))
        ps->Play(false);
}

// Ends the fever state and its effect; the boost started along with it is not touched here.
void Motorcycle::StopFever() {
    if (!isFever) return;
    isFever = false;
    if (SceneObject* effect = mFeverEffect.Get()) {
        // Cleared as well as stopped, so no old particles are left over when PlayFeverEffect
        // reactivates the same object.
        for (ParticleSystem* ps : effect->GetComponentsInChildren<ParticleSystem>(true))
            ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
        effect->SetActive(false);
    }
}

void Motorcycle::AppendShield() {
    // One shield at a time: a second pick-up while the effect lives adds nothing.
    if (mShieldEffect) return;
    mShieldEffect = PlayEffect("shieldrotating", &transform(), 0.0f);
}

void Motorcycle::ExpendShield() {
    SceneObject* shield = mShieldEffect.Get();
    if (!shield) return;
    world().Destroy(shield);
    // Emptied at once, so that AppendShield can put up a new shield without waiting for the old
    // object to go.
    mShieldEffect.Reset();
    PlayEffect("shieldbroken", &transform(), 2.0f);
    SampleSound2D::PlayEffect("1034");
}

// ---- the automatic attack ------------------------------------------------------------------------

void Motorcycle::RideAttack(float dt) {
    // Runs with the frame's dt and charges mAttackBufferTime while a target is in reach; the swing
    // starts when the charge has reached the weapon's attackBufferTime.
    Player* rider = player.Get();
    // A rider not yet armed (no weapon row at all, not even bare hands) has nothing to strike with.
    if (!mCanAttack || !mIsPlaying || !rider || !rider->weapon() || !rider->CanAttack()) return;
    const float req = rider->weapon() ? rider->weapon()->attackBufferTime : 0.0f;
    const bool rival = dynamic_cast<MotorcycleAI*>(this) != nullptr;
    if (Motorcycle* target = DetectAttackTarget()) {
        if (rival) {
            // A rival starts its charge afresh for a new target, whereas a player's charge carries
            // over from one target to the next.
            if (target != mLastAiAttackTarget.Get()) mAttackBufferTime = 0.0f;
            mLastAiAttackTarget = target;
            mLastAiAttackTargetSeenTime = Time::time();
            // A rival adds the frame before testing, a player tests before adding. With a buffer
            // of 0.5 and frames of 0.25 from zero, the rival strikes on the second frame and the
            // player on the third.
            mAttackBufferTime += dt;
            if (mAttackBufferTime >= req) Attack(target);
        } else if (mAttackBufferTime >= req) {
            Attack(target);
        } else {
            mAttackBufferTime += dt;
        }
        return;
    }
    // A rival's swing outlasts a target that slips out of the probes for a moment.
    Motorcycle* kept = mLastAiAttackTarget.Get();
    // The grace needs a melee weapon, a sighting no older than 0.06 seconds and a target still
    // inside the side reach. The time of sighting is not renewed here, so the grace can't prolong
    // itself.
    Vec3 hitPoint;
    if (rival && IsStick(rider) && kept && Time::time() - mLastAiAttackTargetSeenTime <= AiTargetGraceTime &&
        TryGetAiMeleeHitPoint(kept, AttackProbeOrigin(), hitPoint)) {
        mAttackBufferTime += dt;
        if (mAttackBufferTime >= req) Attack(kept);
        return;
    }
    // The charge drains as fast as it built up rather than dropping to zero, so losing the target
    // briefly costs a player little.
    mAttackBufferTime = std::max(mAttackBufferTime - dt, 0.0f);
}

// Taking off the rider's local height puts the origin 0.5 above its parent whatever the seat
// height. Unrotated and at unit scale, a rider seated at 0.3 uses the local point 0.2, and 0.3 +
// 0.2 is 0.5.
Vec3 Motorcycle::AttackProbeOrigin() const {
    const Player* rider = player.Get();
    if (!rider) return transform().position() + Vec3::Up() * 0.5f;
    const Transform& t = rider->transform();
    return t.TransformPoint(Vec3(0.0f, 0.5f - t.localPosition().y, 0.0f));
}

// Tries the rider's probe lines first and, for a rival with a melee weapon, a box on either side
// when the lines find nobody. Returns the nearest vehicle found, or null.
Motorcycle* Motorcycle::DetectAttackTarget() {
    Player* rider = player.Get();
    if (!rider) return nullptr;
    const Vec3 origin = AttackProbeOrigin();
    const Vec3 self = transform().position();
    Motorcycle* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    // The directions are added to the origin unrotated, so they lie along world axes, and their
    // length is the reach of the probe.
    for (const Vec3& direction : rider->attackDetectDirections) {
        RaycastHit hit;
        Motorcycle* found = Linecast(origin, origin + direction, hit);
        if (!found) continue;
        // Compares the distance between the vehicles, not to the point hit, so a long vehicle
        // gains nothing from a near edge. Squared is enough for a comparison.
        const float d = (found->transform().position() - self).SqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = found;
        }
    }
    if (best || !dynamic_cast<MotorcycleAI*>(this) || !IsStick(rider)) return best;

    // A rival's stick also reaches what sits right beside it, under the probes.
    const auto& attr = rider->weaponAttribute();
    const float reach = (attr ? attr->attackDistance : 0.0f) + AiExtraMeleeReach;
    if (reach <= 0.0f) return nullptr;
    // With an attackDistance of 1.4 the reach is 2.0 and the half width 1.0. Centred 1.0 to the
    // side, the box then runs from the origin out to 2.0.
    const Vec3 half(reach / 2.0f, AiSideProbeHalfHeight, AiSideProbeHalfDepth);
    std::array<Collider*, sAiAttackCandidateCapacity> candidates{};
    for (const float side : {-1.0f, 1.0f}) {
        const int n =
            Physics::OverlapBox(origin + Vec3(side * reach / 2.0f, 0.0f, 0.0f), half, candidates,
                                Quat::Identity(), mMotorcycleLayerMask, QueryTriggerInteraction::Collide);
        for (int i = 0; i < n; ++i) {
            // A vehicle can turn up once per collider; the strict comparison below makes repeats
            // harmless.
            RigidBody* body = candidates[size_t(i)]->attachedRigidBody();
            Motorcycle* other = body ? body->GetComponent<Motorcycle>() : nullptr;
            Vec3 point;
            if (!other || !TryGetAiMeleeHitPoint(other, origin, point)) continue;
            const float d = (other->transform().position() - self).SqrMagnitude();
            if (d < bestDistance) {
                bestDistance = d;
                best = other;
            }
        }
    }
    return best;
}

// Returns the nearest living vehicle of another group along the segment, or null. hitInfo is
// written just when one is found, so read it only after a non-null result.
Motorcycle* Motorcycle::Linecast(const Vec3& origin, const Vec3& destination, RaycastHit& hitInfo) {
    const Vec3 delta = destination - origin;
    const float length = delta.Magnitude();
    // Guards the division by length below.
    if (length < 0.0001f) return nullptr;
    std::array<RaycastHit, sAttackHitCapacity> hits{};
    const int n = Physics::RaycastAll(origin, delta / length, hits, length, mMotorcycleLayerMask,
                                      QueryTriggerInteraction::Collide);
    Motorcycle* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < n; ++i) {
        // The nearest hit is searched for, so the order in which the ray reports its hits doesn't
        // matter. Allies and the dying are skipped and do not block the line.
        const RaycastHit& hit = hits[size_t(i)];
        RigidBody* body = hit.rigidBody();
        Motorcycle* other = body ? body->GetComponent<Motorcycle>() : nullptr;
        if (!other || other == this || other->groupID == groupID || other->mDeathStarted || other->HP <= 0)
            continue;
        if (hit.distance < bestDistance) {
            bestDistance = hit.distance;
            best = other;
            hitInfo = hit;
        }
    }
    return best;
}

// Tests the target's enabled body colliders against a box round the origin and yields the closest
// surface point inside it. DetectAttackTarget, RideAttack and ResolveStrike share this test, so
// they agree on what a rival can reach.
bool Motorcycle::TryGetAiMeleeHitPoint(Motorcycle* target, const Vec3& origin, Vec3& hitPoint) const {
    hitPoint = Vec3();
    // A dying vehicle is ruled out by its HP, which Death sets to zero.
    if (!target || target == this || target->groupID == groupID || target->HP <= 0) return false;
    const SceneObject* body = target->mColliderBody.Get();
    if (!body) return false;
    const Player* rider = player.Get();
    const auto* attr = rider ? rider->weaponAttribute().get() : nullptr;
    const float reach = (attr ? attr->attackDistance : 0.0f) + AiExtraMeleeReach;
    if (reach <= 0.0f) return false;
    bool found = false;
    float best = std::numeric_limits<float>::infinity();
    for (Collider* collider : body->GetComponents<Collider>()) {
        if (!collider->enabled()) continue;
        const Vec3 c = Physics::ClosestPoint(origin, *collider);
        // Each axis has its own limit. With an attackDistance of 1.4, a point 1.9 to the side and
        // 0.8 ahead passes, but one 1.0 ahead fails on the depth of 0.9.
        if (std::fabs(c.x - origin.x) > reach || std::fabs(c.z - origin.z) > AiSideProbeHalfDepth ||
            std::fabs(c.y - origin.y) > AiSideProbeHalfHeight)
            continue;
        const float d = (c - origin).SqrMagnitude();
        if (d < best) {
            best = d;
            hitPoint = c;
            found = true;
        }
    }
    return found;
}

// Starts the swing without hurting anyone. Damage falls when the rider calls back with the combo,
// and the record carries what ResolveStrike needs by then.
void Motorcycle::Attack(Motorcycle* target) {
    Player* rider = player.Get();
    if (!rider) return;
    StrikeRecord strike;
    strike.attacker = this;
    strike.target = target;
    strike.rival = dynamic_cast<MotorcycleAI*>(this) != nullptr;
    // Only while the race scene still waits for the first attack of the very first level.
    strike.openingSureHit = onTriggerAttack.HasListeners() && ThemeManager::Instance().playTimes() == 0;
    // Raised after the flag above is taken, because a listener that unsubscribes here would
    // otherwise turn the sure hit off.
    if (onTriggerAttack.HasListeners()) onTriggerAttack.Raise();
    // The side is fixed now, along world x, so the blow keeps its direction even if the target
    // crosses over before it lands. No target counts as left.
    strike.right = target && target->transform().position().x - transform().position().x > 0.0f;
    // Captured by value, as the local record is gone once this method returns.
    rider->Attack(target, [strike](int combo) { ResolveStrike(strike, combo); });
}

// Has three ways to land the blow: a gun hits its target directly, a multi-target weapon hits a
// sphere, and any other weapon sweeps a fan of rays. Attacker and target are looked up again,
// since either may have gone since the swing began.
void Motorcycle::ResolveStrike(const StrikeRecord& strike, int32_t combo) {
    Motorcycle* self = strike.attacker.Get();
    Player* rider = self ? self->player.Get() : nullptr;
    // Nothing is left to strike from.
    if (!self || !rider || self->mDeathStarted) return;
    // May be null. The gun path then gives up, while the melee paths can still strike whoever is
    // there.
    Motorcycle* target = strike.target.Get();
    const auto& weapon = rider->weapon();
    const auto& attr = rider->weaponAttribute();

    if (!IsStick(rider)) {
        if (!target || target->HP <= 0 || !target->player) return;
        // No ray is cast for a gun: the hit point is set 0.3 from the target's spine, on the side
        // facing the shooter.
        const Vec3 spine = SpineOr(*target);
        const Vec3 toward = (SpineOr(*self) - spine).Normalized();
        target->BeAttacked(self, spine + toward * 0.3f, combo);
        return;
    }

    const Transform& riderTransform = rider->transform();
    const Transform* ref = rider->attackRefPoint.Get();
    const Vec3 p = ref ? ref->position() : riderTransform.position();
    const float reach = attr ? attr->attackDistance : 0.0f;
    // The rider's scaled height over its parent, taken off the strike origins below to bring them
    // down to the vehicle's level.
    const float h = riderTransform.localPosition().y * riderTransform.lossyScale().y;
    const bool bare = IsBareHanded(rider);
    // Moves the attacker's targetX away from the side it struck: a blow to the right takes 1.5
    // off.
    auto nudge = [&] { self->targetX += strike.right ? -sBareHandedNudge : sBareHandedNudge; };

    if (weapon && weapon->attackMultipleTargets) {
        std::array<Collider*, sMultiTargetCapacity> colliders{};
        const float radius = reach + (strike.rival ? AiExtraMeleeReach : 0.0f);
        const int n = Physics::OverlapSphere(p - Vec3::Up() * h, radius, colliders,
                                             self->mMotorcycleLayerMask, QueryTriggerInteraction::Ignore);
        std::vector<Motorcycle*> struck;
        for (int i = 0; i < n; ++i) {
            Motorcycle* victim = colliders[size_t(i)]->GetComponentInParent<Motorcycle>();
            if (!victim || victim->groupID == self->groupID || victim->mDeathStarted) continue;
            // Overlaps come per collider, so a vehicle with several would otherwise take the same
            // blow more than once.
            if (std::find(struck.begin(), struck.end(), victim) != struck.end()) continue;
            struck.push_back(victim);
            victim->BeAttacked(self, SpineOr(*victim), combo);
        }
        // On the opening attack the chosen target is hit even if the sphere missed it, but not a
        // second time if it is already in the list.
        if (strike.openingSureHit && target &&
            std::find(struck.begin(), struck.end(), target) == struck.end())
            self->StrikeOpeningTarget(target, combo);
        return;
    }

    // The sign mirrors the fan for a blow to the left; the forward part keeps the plain reach.
    const float signedReach = strike.right ? reach : -reach;
    const Quat rotation =
        self->mChassis ? self->mChassis->transform().rotation() : self->transform().rotation();
    const Vec3 local = ref ? ref->localPosition() : Vec3();
    // Built from the reference point's height and forward offset but not its sideways one, so the
    // fan starts from the rider's middle for both sides.
    const Vec3 origin =
        riderTransform.position() + Vec3::Up() * (local.y - h) + rotation * Vec3(0.0f, 0.0f, local.z);
    // Eight rays sweep from ahead to behind. To the right with a reach of 2, 30 degrees gives
    // (1.0, 0, 1.73), 90 gives (2, 0, 0) and 135 gives (1.41, 0, -1.41) before rotation. The first
    // ray to find a vehicle ends the sweep, so one further forward is favoured.
    for (int a = 30; a <= 135; a += 15) {
        const float r = float(a) * Maths::Deg2Rad;
        const Vec3 direction = rotation * Vec3(signedReach * std::sin(r), 0.0f, reach * std::cos(r));
        RaycastHit hit;
        Motorcycle* victim = self->Linecast(origin, origin + direction, hit);
        if (!victim) continue;
        victim->BeAttacked(self, hit.point, combo);
        if (bare) nudge();
        // Somebody else stood in the way, so the opening target is struck too.
        if (victim != target && strike.openingSureHit) self->StrikeOpeningTarget(target, combo);
        return;
    }
    // The fan found nobody. A rival may still hit a target within the side reach that
    // DetectAttackTarget uses; failing that, the opening attack gets its sure hit.
    Vec3 point;
    if (strike.rival && target && self->TryGetAiMeleeHitPoint(target, origin, point)) {
        target->BeAttacked(self, point, combo);
        if (bare) nudge();
    } else if (strike.openingSureHit && self->StrikeOpeningTarget(target, combo)) {
        if (bare) nudge();
    }
}

// Strikes without any test of distance and tells whether the blow was dealt. Null, own group and
// dying targets are refused.
bool Motorcycle::StrikeOpeningTarget(Motorcycle* target, int32_t combo) {
    if (!target || target == this || target->groupID == groupID || target->mDeathStarted || target->HP < 1)
        return false;
    target->BeAttacked(this, SpineOr(*target), combo);
    return true;
}

// ---- hits ------------------------------------------------------------------------------------------

void Motorcycle::BeAttacked(Motorcycle* aggressor, const Vec3& hitPoint, int32_t combo) {
    // A dying vehicle takes no more hits, raises no more events and can't die twice.
    if (mDeathStarted) return;
    const Player* aggressorRider = aggressor ? aggressor->player.Get() : nullptr;
    const std::shared_ptr<WeaponTemplate> weapon = aggressorRider ? aggressorRider->weapon() : nullptr;
    Vec3 point = hitPoint;
    if (weapon && weapon->hitEffectToHead && player && player->hatMountPoint)
        point = player->hatMountPoint->position();
    // Played before the fever and shield test, so an absorbed blow still shows its impact.
    HitEffectCatalog::Play(weapon, mChassis ? &mChassis->transform() : &transform(), point, 1.0f);

    // Fever is looked at first and spares the shield. Listeners hear of the absorbed blow too,
    // with HP unchanged.
    if (isFever || hasShield()) {
        if (!isFever) ExpendShield();
        if (onBeAttacked.HasListeners()) onBeAttacked.Raise(this, aggressor, combo);
        return;
    }
    if (Player* rider = player.Get()) rider->InterruptAttack(true);
    const auto& attr = aggressorRider ? aggressorRider->weaponAttribute() : nullptr;
    // Held at zero: 5 HP less an ATK of 8 leaves 0. An aggressor without a weapon attribute takes
    // nothing off, yet the rest of the reaction still runs.
    HP = std::max(0, HP - (attr ? attr->ATK : 0));
    SampleSound2D::PlayEffect("1007");
    const bool fromRight = aggressor && aggressor->transform().position().x - transform().position().x > 0.0f;
    // The death comes first, so listeners already see the vehicle dying.
    if (HP < 1) Death(fromRight ? -2.0f : 2.0f, fromRight);
    if (onBeAttacked.HasListeners()) onBeAttacked.Raise(this, aggressor, combo);
    // Death has handed the body over for destruction by now, so the slowdown and the hurt reaction
    // are for survivors.
    if (HP < 1) return;

    RigidBody* rb = mBody.Get();
    // At 20 m/s forward, 17 remain. A bare-handed blow from the right then adds 12 m/s to the
    // left, and the sum is written back in one go after the reaction.
    Vec3 v = rb ? rb->velocity() * sHitSlowDown : Vec3();
    if (IsBareHanded(aggressorRider)) {
        if (mMainFSM) mMainFSM->setNextState("outControl");
        if (Player* rider = player.Get(); rider && rider->animator() && rider->animator()->controller())
            rider->animator()->Play("drive", 0, 0.0f);
        v.x += fromRight ? -sBareHandedKnock : sBareHandedKnock;
    } else if (Player* rider = player.Get()) {
        rider->Hurt(fromRight, v);
    }
    if (rb) rb->setVelocity(v);
    PlayBrokenEffect();
}

// Damage without an aggressor: no impact effect and no side, so the chassis gets no sideways push
// on death, and listeners receive null and a combo of 0.
void Motorcycle::BeAttacked(int32_t ATK) {
    if (mDeathStarted) return;
    if (isFever || hasShield()) {
        if (!isFever) ExpendShield();
        if (onBeAttacked.HasListeners()) onBeAttacked.Raise(this, nullptr, 0);
        return;
    }
    if (Player* rider = player.Get()) rider->InterruptAttack(true);
    HP = std::max(0, HP - ATK);
    SampleSound2D::PlayEffect("1007");
    if (HP < 1) Death(0.0f);
    if (onBeAttacked.HasListeners()) onBeAttacked.Raise(this, nullptr, 0);
    if (HP < 1) return;
    RigidBody* rb = mBody.Get();
    const Vec3 v = rb ? rb->velocity() * sHitSlowDown : Vec3();
    if (Player* rider = player.Get()) rider->Hurt(false, v);
    if (rb) rb->setVelocity(v);
    PlayBrokenEffect();
}

void Motorcycle::PlayBrokenEffect() {
    // The smoke starts once per vehicle, and just for karts and motors; while the effect lives,
    // later hits leave it alone.
    if (mBrokenEffect || !templateRow) return;
    if (templateRow->type != VehicleType::kart && templateRow->type != VehicleType::motor) return;
    const auto& config = GameManager::config();
    // Without a config the ratio is 0, which HP never falls below, so no smoke appears. With a
    // ratio of 0.5 and 100 HP at the start, 50 HP is still whole and 49 smokes.
    const float ratio =
        config && config->constant ? config->constant->Motorcycle_BrokenEffect_HP_Ratio : 0.0f;
    // In floating point: the first scratch must not already count as broken.
    if (float(HP) / float(std::max(mInitialHP, 1)) >= ratio) return;
    mBrokenEffect = PlayEffect("SmokeDarkSoftTrail", &transform(), 0.0f);
}

// ---- death -----------------------------------------------------------------------------------------

void Motorcycle::Death(float offsetX, std::optional<bool> meleeHitFromRight,
                       std::optional<Vec3> ragdollVelocityOverride) {
    // 1.
    if (mDeathStarted) return;
    // Set before anything else, so a hit or a second Death raised by the steps below returns at
    // once.
    mDeathStarted = true;
    mJumpSpeedBlending = false;
    ReleaseJumpPad();
    // Death can come from a collision with HP left; zeroing it keeps the HP tests elsewhere in
    // agreement.
    HP = 0;
    RigidBody* rb = mBody.Get();
    // Taken while the body exists: both the ragdoll and the chassis are launched from this one
    // reading.
    const Vec3 vehicleVelocity = rb ? rb->velocity() : Vec3();

    // 2.
    const Vec3 ragdollVelocity = ragdollVelocityOverride
                                     ? *ragdollVelocityOverride
                                     : BuildDeathRagdollVelocity(transform().forward(), transform().up(),
                                                                 vehicleVelocity, meleeHitFromRight);

    // 3.
    SampleSound2D::PlayEffect("1008");
    Player* rider = player.Get();
    if (SceneObject* crown = rider ? rider->crown() : nullptr) {
        Tweens::KillTarget(crown->transform());
        crown->SetActive(false);
    }
    // Its tween is removed on the spot, so it can't go on moving a chassis that physics is about
    // to drive.
    SceneObject* chassis = mChassis.Get();
    if (chassis)
        if (TweenAnimation* tween = chassis->GetComponent<TweenAnimation>()) world().DestroyImmediate(tween);

    // 4.
    if (SceneObject* body = mColliderBody.Get())
        for (Collider* collider : body->GetComponents<Collider>())
            if (!collider->isTrigger()) collider->setEnabled(false);
    for (WheelCollider* wheel : {mRearWheelCollider.Get(), mFrontWheelCollider.Get()})
        if (wheel) wheel->setEnabled(false);
    // The chassis colliders take over from the body and wheel colliders just switched off. The
    // rider is told of them before its own death starts in step 5.
    if (chassis) {
        std::vector<Ref<Collider>> own;
        for (Collider* collider : chassis->GetComponents<Collider>()) {
            collider->setEnabled(true);
            own.emplace_back(collider);
        }
        if (rider && !own.empty()) rider->RegisterDeathMotorChassisColliders(std::move(own));
    }

    // 5.
    if (rider) {
        // Detached with its world pose kept, so the ragdoll starts where the rider sat and no
        // longer follows the vehicle.
        rider->transform().SetParent(nullptr, true);
        rider->ExcuteDeath(ragdollVelocity);
    }

    // 6. Added while the vehicle's body still exists, so the chassis takes its own colliders along.
    if (chassis) {
        // A body that is already there is reused.
        RigidBody* chassisBody = chassis->GetComponent<RigidBody>();
        if (!chassisBody) chassisBody = chassis->AddComponent<RigidBody>();
        ApplyChassisDeathPhysics(*chassisBody, vehicleVelocity, offsetX);
    }

    // 7.
    if (chassis && templateRow && templateRow->type == VehicleType::kart)
        for (SceneObject* wheel :
             {mFrontwheel.Get(), mRearwheel.Get(), mFrontwheelR.Get(), mRearwheelR.Get()})
            if (wheel) wheel->transform().SetParent(&chassis->transform(), true);

    // 8.
    if (SceneObject* body = mColliderBody.Get())
        for (Collider* collider : body->GetComponents<Collider>())
            world().Destroy(collider);
    // The listed roots are removed when there are some; the single node is the fallback for an
    // empty list.
    if (!mAccelerateEffectRoots.empty()) {
        for (const Ref<SceneObject>& effect : mAccelerateEffectRoots)
            if (SceneObject* e = effect.Get()) world().Destroy(e);
    } else if (SceneObject* node = mAccelerateNode.Get()) {
        world().Destroy(node);
    }
    for (WheelCollider* wheel : {mRearWheelCollider.Get(), mFrontWheelCollider.Get()})
        if (wheel) world().Destroy(&wheel->object());
    if (rb) world().Destroy(rb);
    // Removes this component and not its object. BeAttacked still reads HP and raises onBeAttacked
    // after Death returns, so this must not become an immediate destruction.
    world().Destroy(this);
}

// Keeps part of the ride's speed in the ground plane. Riding at 20 m/s along z, the damped 15 is
// cut to 12; a blow from the right adds -4 sideways, and the length of 12.65 is scaled to 11,
// giving about (-3.48, 0, 10.43).
Vec3 Motorcycle::BuildDeathRagdollVelocity(const Vec3& forward, const Vec3& up, const Vec3& velocity,
                                           std::optional<bool> meleeHitFromRight) {
    Vec3 f(forward.x, 0.0f, forward.z);
    // A vehicle pointing almost straight up or down has no usable heading, so world forward stands
    // in.
    f = f.SqrMagnitude() < 0.0001f ? Vec3::Forward() : f.Normalized();
    const Vec3 r = Vec3::Cross(up, f);
    const Vec3 u = velocity * DeathVelocityDamp;
    // The lower limit of zero drops backward motion.
    const float along = std::clamp(Vec3::Dot(f, u), 0.0f, DeathMaxForwardSpeed);
    float side = std::clamp(Vec3::Dot(r, u), -DeathMaxLateralSpeed, DeathMaxLateralSpeed);
    if (meleeHitFromRight) {
        side += *meleeHitFromRight ? -DeathMeleeLateralKick : DeathMeleeLateralKick;
        // Limited again after the kick: sliding right at 3 and struck from the left gives 7, held
        // to 5.
        side = std::clamp(side, -DeathMaxLateralSpeed, DeathMaxLateralSpeed);
    }
    return ScaledDownTo(f * along + r * side, DeathMaxTotalSpeed);
}

// Works out the throw before calling Death, which discards the body. The explicit velocity
// replaces the usual one, so no melee side is passed.
void Motorcycle::DeathFromVehicle(const Transform* car, const Collision& collision) {
    const Vec3 position = car ? car->position() : Vec3();
    const Vec3 fallback = car ? car->forward() : transform().forward();
    const RigidBody* rb = mBody.Get();
    float chassisOffsetX = 0.0f;
    const Vec3 velocity =
        BuildVehicleDeathRagdollVelocity(transform().position(), car ? &position : nullptr, fallback,
                                         &collision, rb ? rb->velocity() : Vec3(), chassisOffsetX);
    Death(chassisOffsetX, std::nullopt, velocity);
}

// Throws the rider away from the car and upwards, and gives the chassis its sideways push through
// chassisOffsetX.
Vec3 Motorcycle::BuildVehicleDeathRagdollVelocity(const Vec3& position, const Vec3* carPosition,
                                                  const Vec3& fallbackForward, const Collision* collision,
                                                  const Vec3& bodyVelocity, float& chassisOffsetX) {
    Vec3 a = carPosition ? position - *carPosition : Vec3();
    // Centres less than 0.1 apart give no reliable direction, so the first contact's normal is
    // used if there is one.
    if (a.SqrMagnitude() < 0.01f && collision && collision->contactCount() > 0)
        a = collision->GetContact(0).normal;
    const Vec3 flat(a.x, 0.0f, a.z);
    // Tested again without height: a car straight above or below leaves no flat direction, and the
    // reverse of the fallback forward is taken.
    const Vec3 direction = flat.SqrMagnitude() < 0.01f ? -fallbackForward : flat.Normalized();
    // A falling body's downward speed is dropped, so it can't eat into the lift.
    const Vec3 residual(bodyVelocity.x * DeathVehicleResidual,
                        std::max(bodyVelocity.y * DeathVehicleResidual, 0.0f),
                        bodyVelocity.z * DeathVehicleResidual);
    // A direction of (0.6, 0, 0.8) gives a push of 2.4.
    chassisOffsetX = std::clamp(direction.x * 4.0f, -4.0f, 4.0f);
    // From rest the sum is 9 away and 7 up, about 11.4 long, and stays as it is. With 20 m/s
    // already in that direction it is 16 and 7, about 17.5 long, and shrinks to roughly 14.7 and
    // 6.4.
    Vec3 v = ScaledDownTo(residual + direction * DeathVehicleAwaySpeed + Vec3::Up() * DeathVehicleUpSpeed,
                          DeathVehicleMaxSpeed);
    // Comes after the scaling, so the lift stays between 4 and 10 however much the speed was cut.
    v.y = std::clamp(v.y, 4.0f, 10.0f);
    return v;
}

// Lets the chassis carry on at the vehicle's speed, then tumble. Velocity is set before the push,
// since setting it afterwards would wipe the push out.
void Motorcycle::ApplyChassisDeathPhysics(RigidBody& chassis, const Vec3& vehicleVelocity, float offsetX) {
    chassis.setDrag(0.3f);
    chassis.setMass(200.0f);
    chassis.setInterpolation(BodyInterpolation::Interpolate);
    chassis.setConstraints(BodyConstraints::None);
    chassis.setVelocity(vehicleVelocity);
    // Applied behind and above the chassis origin, so it turns the chassis as well as lifting it.
    // As a velocity change it does not depend on the mass set above.
    chassis.AddForceAtPosition(Vec3(offsetX, 9.0f, 3.0f),
                               chassis.transform().TransformPoint(Vec3(0.0f, 0.3f, -1.5f)),
                               ForceMode::VelocityChange);
}
