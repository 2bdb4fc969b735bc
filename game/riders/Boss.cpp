/*
 * Drives a boss from creation to debris. Create builds the model, adds the component for its type
 * and runs Init; Play starts the weave, and Update then moves the boss, drops pickups and steps
 * any warhead in flight. BeAttacked only starts that flight: the hit point is lost in StepWarhead
 * on arrival, which then either refreshes the phase or calls Death. mAttribute holds the current
 * phase's values and is read throughout, so Update does nothing without it.
 */
#include "game/riders/Boss.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/InvalidOperation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/app/shell/QZApplication.h"
#include "game/data/GameManager.h"
#include "game/data/tables/BossAttributeTemplate.h"
#include "game/data/tables/BossTemplate.h"
#include "game/riders/BossBeast.h"
#include "game/riders/BossCar.h"
#include "game/riders/BossCopter.h"
#include "game/riders/Grenade.h"
#include "game/riders/Motorcycle.h"
#include "game/riders/Weapon1RocketVisual.h"

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

Boss* Boss::Create(const std::shared_ptr<BossTemplate>& row) {
    if (!row) throw InvalidOperation("[Boss] no boss row");
    // Type and prefab are checked before anything is instantiated, so these failures leave nothing
    // to clean up.
    if (row->type != BossType::beast && row->type != BossType::car && row->type != BossType::copter)
        throw InvalidOperation("[Boss] " + row->key + ": unknown boss type " +
                               std::to_string(int(row->type)));
    if (!QZUtils::LoadTemplate(row->prefabPath))
        throw InvalidOperation("[Boss] " + row->key + ": boss model does not load: " + row->prefabPath);
    SceneObject* model = QZUtils::Instantiate(row->prefabPath);
    Boss* boss = nullptr;
    switch (row->type) {
    case BossType::beast:
        boss = model->AddComponent<BossBeast>();
        break;
    case BossType::car:
        boss = model->AddComponent<BossCar>();
        break;
    // Only copter can get here, as other types were refused above.
    default:
        boss = model->AddComponent<BossCopter>();
        break;
    }
    // Must precede Init, which reads hit points, road width and phases from the row.
    boss->mTemplate = row;
    try {
        boss->Init();
    } catch (...) {
        // A half-made boss would drive about without its parts.
        model->world().DestroyImmediate(model);
        throw;
    }
    return boss;
}

// The static fallback lets this return a reference even before a row is set, for use in messages.
const std::string& Boss::rowKey() const {
    static const std::string none = "?";
    return mTemplate ? mTemplate->key : none;
}

SceneObject* Boss::Require(SceneObject* node, const char* name) const {
    if (!node) throw InvalidOperation("[Boss] " + rowKey() + ": the model has no \"" + name + "\"");
    return node;
}

void Boss::Init() {
    // Update stays idle until this is true again, so an Init that throws part way never drives.
    mInitialized = false;
    mAttackTarget = Require(QZUtils::FindObjectByName(&object(), "attackTarget"), "attackTarget");
    SceneObject* carrier = QZUtils::CreateObject("warheadRoot", &transform());
    mWarhead = WarheadCarrier(carrier, QZUtils::CreateObject("warheadRotateNode", &carrier->transform()));
    mHP = mTemplate->maxHP;
    // Needs mHP set first, and sets the mAttribute that the gap below is read from.
    RefreshAttribute();
    mFollowTargetX = -mTemplate->halfRoadWidth;
    const float gap = mAttribute ? mAttribute->keepDistance : 0.0f;
    transform().setPosition(Vec3(mFollowTargetX, mTemplate->driveHeight, gap));
    mRocketSpawnDisabled = false;
    mInitialized = true;
    mNextWeaponGenerateZ = mAttribute ? mAttribute->generateRocketInterval : 0.0f;
}

void Boss::RefreshAttribute() {
    const auto& rows = mTemplate->attributeList;
    if (rows.empty() || mTemplate->maxHP <= 0) return;  // the table checker keeps such rows out
    const int index = int(float(mTemplate->maxHP - mHP) / float(mTemplate->maxHP) * float(rows.size()));
    const auto& row = rows[size_t(std::clamp(index, 0, int(rows.size()) - 1))];
    if (row == mAttribute) return;
    const auto old = mAttribute;
    mAttribute = row;
    OnAttributeChanged(row, old);
}

// The first call comes from inside Init, with `old` null and before the boss is placed, so an
// override cannot count on its position.
void Boss::OnAttributeChanged(const std::shared_ptr<BossAttributeTemplate>& now,
                              const std::shared_ptr<BossAttributeTemplate>& old) {
    if (!now || now->triggerEffect.empty()) return;
    // Compares with the previous phase only. After "x", an empty name and "x" again, the effect
    // still showing is destroyed and started anew.
    if (old && old->triggerEffect == now->triggerEffect) return;
    if (mTriggerEffect) world().Destroy(mTriggerEffect.Get());
    Transform* effect = GameManager::PlayITOEffect(now->triggerEffect, &transform(), 0.0f);
    mTriggerEffect = effect ? &effect->object() : nullptr;
}

void Boss::OnRandomFollow() {
    // Switching waits until the boss is within 0.3 of its side, so it does not turn back half way.
    // Resetting the lerp makes the new crossing start gently.
    if (std::fabs(mFollowTargetX - transform().position().x) < 0.3f && Random::Global().Range(0, 2) == 0) {
        mFollowLerp = 0.0f;
        mFollowTargetX = -mFollowTargetX;
    }
    Schedule("OnRandomFollow", 1.0f, [this] { OnRandomFollow(); });
}

void Boss::Play() {
    OnRandomFollow();
}

// Without a target the boss stands still, but pickups and a warhead in flight are still handled.
void Boss::Update(float dt) {
    if (!mInitialized || !mAttribute || mDead) return;
    if (target) {
        Transform& t = transform();
        const float gap = t.position().z - target->transform().position().z;
        mFollowLerp = Clamp01(mFollowLerp + dt);
        // Eases the forward speed towards 80 while the gap is too small and towards 0 otherwise.
        // At dt 0.02 and speed 30 that gives 31 or 29.4. Clamping dt keeps a long frame from
        // overshooting the goal speed.
        mVelocity.z += Clamp01(dt) * ((gap < mAttribute->keepDistance ? sTopSpeed : 0.0f) - mVelocity.z);
        // Sideways speed grows with forward speed, so a standing boss does not slide. At speed 40,
        // lerp 0.5 and 6 units to go it is 40 * 0.25 * 6 * 0.1 = 6.
        mVelocity.x = mVelocity.z * mFollowLerp * mFollowLerp * (mFollowTargetX - t.position().x) * 0.1f;
        t.setPosition(t.position() + mVelocity * dt);
    }
    if (!mRocketSpawnDisabled && mNextWeaponGenerateZ < transform().position().z + sPickupLookAhead) {
        SpawnRocket();
        if (mRocketSpawnDisabled) return;
    }
    if (mWarhead.warhead()) StepWarhead(dt);
}

void Boss::SpawnRocket() {
    if (!QZUtils::LoadTemplate(sRocketPrefab)) {
        // Turned off for good after one failure, or the load and the error would repeat every
        // frame.
        mRocketSpawnDisabled = true;
        Log::Error("Boss rocket prefab is unavailable; rocket generation is disabled for {}.",
                   object().name());
        return;
    }
    SceneObject* pickup = QZUtils::Instantiate(sRocketPrefab);
    if (SceneObject* holder = QZUtils::FindObjectByName(pickup, "weaponRocket"))
        Weapon1RocketVisual::Apply(holder);
    // Half way across, on the side the boss is leaving.
    pickup->transform().setPosition(Vec3(mFollowTargetX * -0.5f, 0.0f, mNextWeaponGenerateZ));
    GameManager::PlayITOEffect("daoju", &pickup->transform(), 0.0f);
    world().Destroy(pickup, sPickupLife);
    // Counted from the last mark, not from the boss, so the spacing stays even. The minimum of 0.1
    // makes the mark advance even for an interval of 0.
    mNextWeaponGenerateZ += std::max(mAttribute->generateRocketInterval, 0.1f);
    // The boss holds its side a moment longer.
    Cancel("OnRandomFollow");
    Schedule("OnRandomFollow", 2.0f, [this] { OnRandomFollow(); });
}

// Moves the carrier, not the warhead itself, so the warhead's own local tweens play on top of the
// flight. The goal is read again each step because the boss keeps moving.
void Boss::StepWarhead(float dt) {
    SceneObject* warhead = mWarhead.warhead();
    // Ends the flight in both cases: a parent means a hit, null means it was broken off. The first
    // child is detached beforehand so that it is not destroyed along with the warhead.
    auto burst = [&](Transform* parent) {
        SampleSound2D::PlayEffect("1003");
        if (Transform* blast = GameManager::PlayITOEffect("baozha", parent, 5.0f))
            blast->setPosition(warhead->transform().position());
        if (warhead->transform().childCount() > 0) {
            Transform* first = warhead->transform().GetChild(0);
            first->SetParent(nullptr, true);
            // The trail fades on its own; after a hit it is cleared a little later.
            if (parent) world().Destroy(&first->object(), 2.0f);
        }
        world().Destroy(warhead);
        mWarhead.Release();
    };
    // With the shooter gone, or none given, the warhead bursts where it is and costs no hit point.
    if (!mAggressor) {
        burst(nullptr);
        return;
    }
    Transform& carrier = mWarhead.root()->transform();
    const Vec3 goal = mAttackTarget->transform().position();
    carrier.LookAt(goal);
    const Vec3 to = goal - carrier.position();
    const float left = to.Magnitude();
    const float step = sWarheadSpeed * dt;
    // At dt 0.02 a step is 0.4: from 1.0 away the carrier moves 0.4, from 0.3 away it lands. A
    // distance of 0 is never greater than the step, so the division below cannot be by zero.
    if (left > step) {
        carrier.setPosition(carrier.position() + to * (step / left));
        return;
    }
    carrier.setPosition(goal);
    burst(&mAttackTarget->transform());
    mAggressor.Reset();
    mHP -= 1;
    if (mHP > 0)
        RefreshAttribute();
    else
        Death();
}

void Boss::BeAttacked(SceneObject* warhead, Motorcycle* aggressor) {
    if (!warhead) {
        Log::Warning("[Boss] {}: a rocket without a warhead; nothing flies", rowKey());
        return;
    }
    if (!mWarhead.Catch(warhead)) return;  // the carrier's nodes are gone
    mAggressor = aggressor;
    Random& random = Random::Global();
    // Five turns of half a second, 2.5 s in all, enough for 50 units of flight at the warhead's
    // speed.
    Tweens::LocalRotate(mWarhead.rotate()->transform(), Vec3(0.0f, 0.0f, 360.0f), 0.5f, RotateMode::Beyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(5, LoopType::Incremental);
    // Swings 2 units out in local x and back, 1.7 to 2.0 s in all; the random part keeps shots
    // from looking alike. Against a copter there is no swing.
    if (mTemplate->type != BossType::copter)
        Tweens::LocalMoveX(warhead->transform(), 2.0f, 0.85f + random.Range(0.0f, 0.15f))
            .SetEase(Ease::OutSine)
            .SetLoops(2, LoopType::Yoyo);
    GameManager::PlayITOEffect("trail", &warhead->transform(), 0.0f);
    SampleSound2D::PlayEffect("1001");
    if (QZApplication* shell = QZApplication::Current())
        shell->TapticImpact(QZApplication::TapticImpactType::Medium);
}

// Needs a current phase, since ATK is read from it. When the effect does not play, no grenade is
// thrown.
void Boss::LaunchGrenade(const char* effect, const Vec3& position, const Vec3& direction, Transform* space) {
    Transform* node = GameManager::PlayITOEffect(effect, nullptr, 5.0f);
    if (!node) return;
    node->setPosition(position);
    SceneObject& object = node->object();
    Grenade* grenade = object.AddComponent<Grenade>();
    GameManager::TranslateEffectSimulationWorldToCustom(object, space);
    grenade->ATK = mAttribute->ATK;
    grenade->boss = this;
    RigidBody* body = object.AddComponent<RigidBody>();
    // The grenade starts with the boss's forward speed, so the impulse acts relative to the moving
    // boss; the sideways weave is left out.
    body->setVelocity(Vec3(0.0f, 0.0f, mVelocity.z));
    body->AddForce(direction * 32.0f, ForceMode::Impulse);
    body->setInterpolation(BodyInterpolation::Interpolate);
}

void Boss::Death() {
    // Set before the event, so handlers already see dead() as true and Update does no more work.
    mDead = true;
    onDeath.Raise();
    // Collected first: unparenting while walking the hierarchy would skip some.
    const std::vector<MeshRenderer*> parts = object().GetComponentsInChildren<MeshRenderer>(true);
    const float speed = mVelocity.Magnitude();
    // Keeps the direction of travel but sets the speed to 32: (0, 0, 64) becomes (0, 0, 32). A
    // boss that is practically still would divide by almost 0, so its debris gets no velocity.
    const Vec3 velocity = speed < 0.00001f ? Vec3() : mVelocity * (sDebrisSpeed / speed);
    for (MeshRenderer* part : parts) {
        if (auto material = part->material()) material->setColor(Color(0.1f, 0.1f, 0.1f, 1.0f));
        // Detached with its world pose kept, so each part flies on its own from where it was.
        part->transform().SetParent(nullptr, true);
        RigidBody* body = part->object().AddComponent<RigidBody>();
        body->setVelocity(velocity);
        body->setInterpolation(BodyInterpolation::Interpolate);
        body->setMass(16.0f);
        body->setDrag(0.3f);
    }
    CancelAll();
    world().Destroy(this);
}
