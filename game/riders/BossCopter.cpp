/*
 * Runs a flying boss that fires rows of bursts, each landing closer to the target than the one
 * before. Update tilts the hull and lets the aimed x trail behind the target, and LateUpdate spins
 * the propeller. PreAttack sets the row's counters and starts the strafe sound; ExcuteAttack sends
 * tracers from the cannons to one point and schedules an Impact there for when they arrive. After
 * the last burst the sound fades and the next row is scheduled.
 */
#include "game/riders/BossCopter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <span>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/data/GameManager.h"
#include "game/data/tables/BossAttributeTemplate.h"
#include "game/riders/Motorcycle.h"
#include "game/world/GameWorldUtils.h"

namespace {
constexpr const char* sEngineSound = "1029";
constexpr const char* sStrafeSound = "1030";

// Ignores case and looks only at the start of the name: "Cannon_L" passes, "minicannon" does not.
// The cast is needed because tolower is undefined for negative char values.
bool StartsWithCannon(const std::string& name) {
    static constexpr std::string_view prefix = "cannon";
    if (name.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != prefix[i]) return false;
    return true;
}

// Walks the whole subtree depth first, parents before their children. The starting node itself is
// not tested.
void Collect(Transform& node, std::vector<Ref<SceneObject>>& out) {
    for (size_t i = 0; i < node.childCount(); ++i) {
        Transform* child = node.GetChild(i);
        if (StartsWithCannon(child->object().name())) out.emplace_back(&child->object());
        Collect(*child, out);
    }
}

/// The tracer's bullet is shifted so the front of its mesh sits on the tracer's origin.
void AlignTracerTip(Transform& tracer) {
    SceneObject* bullet = QZUtils::FindObjectByName(&tracer.object(), "zidan");
    if (!bullet) return;
    const MeshFilter* filter = bullet->GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return;
    const Bounds& bounds = filter->sharedMesh()->bounds();
    Transform& b = bullet->transform();
    // The middle of the mesh's +z face, in world space. If it lies 1.5 units past the tracer's
    // origin, the bullet is moved back by 1.5.
    const Vec3 front = b.TransformPoint(bounds.center + Vec3(0.0f, 0.0f, bounds.extents.z));
    b.setPosition(b.position() + (tracer.position() - front));
    // Placed after the bullet has moved, because it sits below the bullet and would be carried
    // along by that move.
    if (SceneObject* base = QZUtils::FindObjectByName(bullet, "dise"))
        base->transform().setPosition(tracer.position());
}
}  // namespace

void BossCopter::Init() {
    Boss::Init();
    CollectCannons();
    mBodyRoot = Require(QZUtils::FindObjectByName(&object(), "body"), "body");
    // The aim point rides the hull's bob and tilt.
    mAttackTarget->transform().SetParent(&mBodyRoot->transform(), true);
    // The propeller is optional. Its own animator is switched off because LateUpdate writes the
    // rotation, starting from the pose saved here.
    mPropeller = QZUtils::FindObjectByNameInAllChildren(&object(), "propeller");
    if (mPropeller) {
        mPropellerInitialRotation = mPropeller->transform().localRotation();
        if (Animator* animator = mPropeller->GetComponent<Animator>()) animator->setEnabled(false);
    }
    SampleSound2D::PlayEffect(sEngineSound);
}

void BossCopter::CollectCannons() {
    // Cleared first, so that collecting again does not list a cannon twice.
    mCannons.clear();
    Collect(transform(), mCannons);
    // Orders the cannons by local x; those with an equal x keep their order in the hierarchy.
    std::stable_sort(mCannons.begin(), mCannons.end(),
                     [](const Ref<SceneObject>& a, const Ref<SceneObject>& b) {
                         return a->transform().localPosition().x < b->transform().localPosition().x;
                     });
}

void BossCopter::Update(float dt) {
    Boss::Update(dt);
    if (mDead || !mInitialized || !mAttribute || !target) return;
    const Vec3 t = target->transform().position();
    Transform& body = mBodyRoot->transform();
    // Runs from a point 8 units ahead of the target to the hull, so the hull's +z is turned away
    // from that point. The up vector leans with the sideways speed: vx = 5 gives (0.5, 1, 0), a
    // lean of about 27 degrees.
    const Vec3 look = body.position() - (t + target->transform().forward() * 8.0f);
    if (look.SqrMagnitude() > 1e-8f)
        body.setRotation(Quat::Slerp(
            body.rotation(), Quat::LookRotation(look, Vec3(0.1f * mVelocity.x, 1.0f, 0.0f)), 3.0f * dt));
    body.setLocalPosition(Vec3(0.0f, std::sin(6.0f * Time::time()) * 0.5f, 0.0f));
    // The aimed x closes 3 * dt of the gap each frame, 6% at dt = 0.02, so a sidestep reaches the
    // bursts late. The clamp keeps a long frame from overshooting the target.
    mShootTargetX += std::clamp(3.0f * dt, 0.0f, 1.0f) * (t.x - mShootTargetX);
}

void BossCopter::LateUpdate(float dt) {
    if (!mPropeller) return;
    // Wrapped at 360 so that the angle stays small and precise. At 1440 degrees per second a frame
    // of 0.02 adds 28.8.
    mPropellerAngle = std::fmod(mPropellerAngle + dt * PropellerSpeed, 360.0f);
    if (mPropellerAngle < 0.0f) mPropellerAngle += 360.0f;
    // Built from the saved rest pose each time rather than added to the current rotation, so
    // rounding errors do not pile up.
    mPropeller->transform().setLocalRotation(mPropellerInitialRotation *
                                             Quat::AngleAxis(mPropellerAngle, Vec3::Up()));
}

void BossCopter::Play() {
    OnRandomFollow();
    Schedule("PreAttack", mAttribute->attackCD, [this] { PreAttack(); });
}

// Both counters start equal. mAttackTimes then counts down while mMaxAttackTimes stays as the
// divisor in ExcuteAttack, which the floor of 1 keeps from being zero.
void BossCopter::PreAttack() {
    // A row with no bursts still fires one, as the beast and the car do.
    mAttackTimes = mMaxAttackTimes =
        std::max(Random::Global().Range(mAttribute->attackMinComb, mAttribute->attackMaxComb + 1), 1);
    // Each row starts on the target's present x; from there Update lets it trail.
    if (target) mShootTargetX = target->transform().position().x;
    SampleSound2D::PlayEffect(sStrafeSound);
    ExcuteAttack();
}

void BossCopter::ExcuteAttack() {
    if (target) {
        // The share of the row already fired. In a row of 4 it is 0, 0.25, 0.5 and 0.75, which
        // puts the bursts 20, 14.25, 8.5 and 2.75 units ahead of the target. A row of one lands 20
        // ahead.
        const double d = 1.0 - double(mAttackTimes) / double(mMaxAttackTimes);
        const float ahead = d < 0.0 ? 20.0f : float(20.0 - 23.0 * std::min(d, 1.0));
        // The point is fixed here and copied into the scheduled call, so the impact falls where
        // the tracers were sent, even if the target has moved by then.
        const Vec3 point(mShootTargetX, 0.0f, target->transform().position().z + ahead);
        for (const Ref<SceneObject>& cannon : mCannons)
            if (cannon) FireFrom(cannon.Get(), point);
        // One impact per burst, whatever the number of cannons.
        Schedule("Impact", 0.15f, [this, point] { Impact(point); });
    }
    // Counted down even without a target, so the loop keeps its rhythm and can fire again once
    // there is one.
    mAttackTimes -= 1;
    if (mAttackTimes > 0) {
        Schedule("ExcuteAttack", mAttribute->attackCombInterval, [this] { ExcuteAttack(); });
    } else {
        Schedule("PreAttack", mAttribute->attackCD, [this] { PreAttack(); });
        FadeStrafeSound();
    }
}

void BossCopter::FadeStrafeSound() {
    // Ends an earlier fade first, so that two tweens do not write the same volume.
    mStrafeFade.Kill();
    if (!SampleSound2D::IsEffectPlaying(sStrafeSound)) return;
    Ref<AudioSource> source = SampleSound2D::QueryEffect(sStrafeSound);
    if (!source) return;
    // Pooled sources play the next sound once this one ends: stop turning it down then.
    mStrafeFade = Tweens::To<float>([source] { return source ? source->volume() : 0.0f; },
                                    [source](float v) {
                                        // The tween holds its own reference and tests it on each
                                        // step, as the source may be gone before the fade ends.
                                        if (source) source->setVolume(v);
                                    },
                                    0.0f, 0.3f)
                      .SetTarget(this)
                      .SetEase(Ease::Linear)
                      .OnUpdate([this] {
                          if (!SampleSound2D::IsEffectPlaying(sStrafeSound)) mStrafeFade.Kill();
                      });
}

void BossCopter::FireFrom(SceneObject* cannon, const Vec3& point) {
    Transform& c = cannon->transform();
    // The cannon turns before anything is spawned, because the flash and the tracer take their
    // direction from it.
    c.LookAt(point);
    if (Transform* flash = GameManager::PlayITOEffect("weapon11", &c, 0.5f)) {
        flash->SetLocalPositionAndRotation(Vec3(), Quat::Identity());
        GameManager::TranslateEffectSimulationWorldToCustom(flash->object(), &c);
    }
    if (Transform* tracer = GameManager::PlayITOEffect("saoshedandao", nullptr, 0.15f)) {
        tracer->SetPositionAndRotation(c.position(), c.rotation());
        AlignTracerTip(*tracer);
        // The flight lasts as long as the tracer's lifetime and the delay before Impact, 0.15
        // seconds. As the bullet's front sits on the tracer's origin, it is the tip that arrives
        // at the point.
        Tweens::Move(*tracer, point, 0.15f).SetEase(Ease::Linear);
    }
}

void BossCopter::Impact(const Vec3& point) {
    if (Transform* mark = GameManager::PlayITOEffect("saoshedibiao", nullptr, 1.0f)) mark->setPosition(point);
    // The ground mark shows for every burst, but damage is limited. After a hit at 10.0 a burst at
    // 10.2 does nothing and one at 10.3 can hurt again.
    if (Time::time() - mLastHitTime <= sHitInterval) return;
    Motorcycle* victim = FindVictim(point);
    if (!victim) return;
    // Set only when someone is hit, so a miss does not use up the interval.
    mLastHitTime = Time::time();
    if (Transform* hit = GameManager::PlayITOEffect("Drenmot_hit_02", &victim->transform(), 1.0f))
        hit->setLocalPosition(Vec3(0.0f, 1.0f, 0.0f));
    victim->BeAttacked(mAttribute->ATK);
}

Motorcycle* BossCopter::FindVictim(const Vec3& point) const {
    // The target is tested first, against a box on the ground that ignores height. For a point at
    // x = 1, z = 50 a target at x = 1.5, z = 52.5 is hit, being 0.5 off sideways and 2.5 along the
    // road.
    if (target) {
        const Vec3 t = target->transform().position();
        Motorcycle* vehicle = target->GetComponent<Motorcycle>();
        if (vehicle && !vehicle->deathStarted() && std::fabs(t.x - point.x) <= sHitHalfWidth &&
            std::fabs(t.z - point.z) <= sHitHalfLength)
            return vehicle;
    }
    // The fallback looks for other vehicles near the point and considers at most 8 colliders.
    std::array<Collider*, 8> found{};
    const int count =
        Physics::OverlapSphere(point, sHitHalfWidth, std::span<Collider*>(found),
                               1u << GameWorldUtils::Layer_Motor, QueryTriggerInteraction::Ignore);
    Motorcycle* nearest = nullptr;
    float best = 0.0f;
    for (int i = 0; i < count; ++i) {
        Motorcycle* vehicle =
            found[size_t(i)] ? found[size_t(i)]->GetComponentInParent<Motorcycle>() : nullptr;
        if (!vehicle || vehicle->deathStarted()) continue;
        const Vec3 p = vehicle->transform().position();
        const float dx = p.x - point.x, dz = p.z - point.z;
        // Squared distance on the ground is enough to compare. On a tie the vehicle found first is
        // kept, so several colliders of one vehicle do no harm.
        const float distance = dx * dx + dz * dz;
        if (!nearest || distance < best) {
            nearest = vehicle;
            best = distance;
        }
    }
    return nearest;
}

void BossCopter::OnDestroy() {
    // The fade's callback uses this object, so it must not outlive it.
    mStrafeFade.Kill();
    if (SampleSound2D::IsEffectPlaying(sEngineSound)) SampleSound2D::StopEffect(sEngineSound);
}
