/*
 * Runs one treasure shot from the box's entrance to its exit. OnCreate finds the nodes and starts
 * the sight's swing and the drop-in; Update then keeps the root ahead of the rider and flies a
 * caught warhead. BeAttacked fixes hit or miss at the tap, and later frames only play it out:
 * Update ends the shot through Hit when the warhead comes near the box, or through EndMiss when it
 * flies past or takes too long. mAttackStarted, mLockedHit and mLeft gate these steps.
 */
#include "game/riders/Treasure.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Bounds.h"
#include "engine/math/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/app/shell/QZApplication.h"
#include "game/data/GameManager.h"
#include "game/riders/Player.h"

namespace {
constexpr const char* sExplosionEffect = "baozha";
constexpr float sExplosionLife = 5.0f;
}  // namespace

Treasure* Treasure::Create(Player* player) {
    SceneObject* object = QZUtils::Instantiate(sPrefabPath);
    Treasure* treasure = object->AddComponent<Treasure>();
    // OnCreate reads neither of these two fields, so they may be set after the component is added.
    // With no player the box stays where it is.
    treasure->followTarget = player ? &player->object() : nullptr;
    treasure->player = player;
    return treasure;
}

void Treasure::OnCreate() {
    SceneObject& root = object();
    SceneObject* carrier = QZUtils::FindObjectByName(&root, "warheadRoot");
    mWarhead =
        WarheadCarrier(carrier, carrier ? QZUtils::FindObjectByName(carrier, "warheadRotate") : nullptr);
    mBox = QZUtils::FindObjectByName(&root, "box");

    mAimPoint = QZUtils::FindObjectByNameInAllChildren(&root, "TreasureAimPoint");
    // The fallback is a child of the box, so it shares the box's drop and spin. Its offset lasts
    // only if the box has no renderers, since the bounds centre below replaces it.
    if (!mAimPoint && mBox)
        mAimPoint = QZUtils::CreateObject("TreasureAimPoint", &mBox->transform(), Vec3(0.0f, -0.75f, 0.0f),
                                          Quat::Identity(), Vec3::One());
    mGunsight = QZUtils::FindObjectByNameInAllChildren(&root, "gunsight");
    if (mGunsight && mGunsight->transform().parent() != &transform())
        mGunsight->transform().SetParent(&transform(), false);

    // Aim at the chest's visual centre, whatever its pivot.
    if (mBox && mAimPoint) {
        bool any = false;
        Bounds all;
        for (Renderer* renderer : mBox->GetComponentsInChildren<Renderer>(false)) {
            // The first renderer's bounds seed the union, so the default-constructed Bounds never
            // takes part in the centre.
            if (!any)
                all = renderer->bounds();
            else
                all.Encapsulate(renderer->bounds());
            any = true;
        }
        if (any) mAimPoint->transform().setPosition(all.center);
    }

    if (mGunsight && mAimPoint) StartSwing();
    DropIn();
}

// The offset runs from -3.5 to 3.5 in one second and back in the next. With the sine ease and a
// hit radius of 1, the sight is over the box for about 0.18 seconds of each sweep. The lambdas
// hold this, so Leave kills the tween before the object is destroyed.
void Treasure::StartSwing() {
    mSwingOffsetX = -DefaultSwingRange;
    PlaceGunsight();
    mSwingTween = Tweens::To<float>([this] { return mSwingOffsetX; }, [this](float v) { mSwingOffsetX = v; },
                                    DefaultSwingRange, sSwingSeconds)
                      .SetTarget(this)
                      .SetEase(Ease::InOutSine)
                      .SetLoops(-1, LoopType::Yoyo)
                      .SetUnscaledTime()
                      .OnUpdate([this] { PlaceGunsight(); });
}

void Treasure::StopSwing() {
    mSwingTween.Kill();
    mSwingTween = TweenHandle();
}

void Treasure::DropIn() {
    if (!mBox) return;
    Transform& box = mBox->transform();
    box.setLocalPosition(Vec3(0.0f, sDropHeight, 0.0f));
    Tweens::LocalMoveY(box, 0.0f, sDropSeconds).SetEase(Ease::OutBack).SetUnscaledTime();
    Tweens::PunchScale(box, Vec3(0.3f, -0.6f, 0.3f), 1.0f, 10, 1.0f)
        .SetDelay(0.3f)
        .SetEase(Ease::OutSine)
        .SetUnscaledTime();
    // This turn lasts as long as the fall, so its completion marks the landing: it starts the slow
    // idle spin and reports the entrance. The punch above begins halfway down and goes on after
    // the landing.
    Tweens::LocalRotate(box, Vec3(0.0f, 360.0f, 0.0f), sDropSeconds, RotateMode::Beyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetUnscaledTime()
        .OnComplete([this] {
            if (mBox)
                Tweens::LocalRotate(mBox->transform(), Vec3(0.0f, 360.0f, 0.0f), 3.0f, RotateMode::Beyond360)
                    .SetRelative()
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Incremental);
            if (onEnterCompleted) onEnterCompleted();
        });
}

// Compares world x only, so height and depth do not count. An offset of 0.9 is centred, 1.2 is
// not; a missing sight or aim point is never centred.
bool Treasure::IsCentred() const {
    if (!mGunsight || !mAimPoint) return false;
    return std::fabs(mGunsight->transform().position().x - mAimPoint->transform().position().x) < mHitRadius;
}

void Treasure::PlaceGunsight() {
    if (!mGunsight || !mAimPoint) return;
    mGunsight->transform().setPosition(mAimPoint->transform().position() + Vec3(mSwingOffsetX, 0.0f, 0.0f));
}

void Treasure::Update(float) {
    if (mLeft) return;
    if (followTarget) {
        // Always on the road's centre line, ahead of the rider.
        const Vec3 target = followTarget->transform().position();
        // A rider at (2, 0.5, 40) puts the root at (0, 1.5, 55).
        transform().setPosition(Vec3(0.0f, target.y + 1.0f, target.z + sAheadOfRider));
    }
    if (mWarhead.warhead() && mWarhead.root()) {
        Transform& carrier = mWarhead.root()->transform();
        // A locked hit is aimed anew each frame because the box moves. A miss keeps the rotation
        // Catch gave the carrier and flies straight on.
        if (mLockedHit) {
            SceneObject* goal = mAimPoint ? mAimPoint.Get() : mBox.Get();
            if (goal) carrier.LookAt(goal->transform().position());
        }
        carrier.setLocalPosition(carrier.localPosition() + carrier.localRotation() * Vec3::Forward() *
                                                               (sWarheadSpeed * Time::unscaledDeltaTime()));
        if (mLockedHit) {
            if (mBox &&
                (mWarhead.warhead()->transform().position() - mBox->transform().position()).Magnitude() <
                    sHitDistance) {
                Hit();
                return;
            }
        } else if (carrier.localPosition().z > sMissPastZ) {
            // Local z counts from the treasure's root. A warhead starting at -15 and flying
            // straight along z covers 21 units, about 1.75 seconds, before it bursts.
            EndMiss();
            return;
        }
    }
    // Ends a shot that the flight cannot end, such as one whose warhead Catch refused. After a hit
    // mBox is empty, so no late miss follows.
    if (mAttackStarted && mBox && Time::unscaledTime() - mAttackStartUnscaledTime >= StaleAttackTimeout)
        EndMiss();
}

void Treasure::LateUpdate(float) {
    // The aim point moves with the box's drop and spin; the sight keeps to it until the tap.
    if (!mAttackStarted && !mLeft) PlaceGunsight();
}

void Treasure::Hit() {
    SampleSound2D::PlayEffect("1003");
    // The blast and the gem effect both read the box's position, so they must start before the box
    // is destroyed.
    if (Transform* blast = GameManager::PlayITOEffect(sExplosionEffect, &transform(), sExplosionLife))
        blast->setLocalPosition(mBox->transform().localPosition());
    GameManager::PlayFlyEffect(sGemFlyEffect, &mBox->transform(), player ? player->spinePoint() : nullptr);
    world().Destroy(mBox.Get());
    // An empty mBox marks a treasure that was hit: Leave then destroys the object at once instead
    // of animating the box. Hit does not call Leave itself.
    mBox.Reset();
    followTarget.Reset();
    HideWarhead(mWarhead.warhead());
    mWarhead.Release();
    // Moved out and cleared before the call, so the result is reported once and a callback that
    // calls Leave does not clear the function while it runs.
    auto callback = std::move(onAttackCompleted);
    onAttackCompleted = nullptr;
    if (callback) callback(true);
}

void Treasure::HideWarhead(SceneObject* warhead) {
    if (!warhead) return;
    if (auto* renderer = warhead->GetComponent<MeshRenderer>()) renderer->setEnabled(false);
}

void Treasure::BeAttacked(SceneObject* warhead, std::function<void(bool)> callback) {
    onAttackCompleted = std::move(callback);
    StopSwing();
    if (!warhead) {
        // Nothing to fire: the shot is over before it began.
        EndMiss();
        return;
    }
    mAttackStarted = true;
    mAttackStartUnscaledTime = Time::unscaledTime();
    // Read after the swing has stopped and stored once, so nothing that moves during the flight
    // can change the result.
    mLockedHit = IsCentred();

    if (mWarhead.Catch(warhead)) {
        Random& random = Random::Global();
        Tweens::LocalRotate(mWarhead.rotate()->transform(), Vec3(0.0f, 0.0f, 360.0f),
                            0.5f + random.Range(0.0f, 0.5f), RotateMode::Beyond360)
            .SetRelative()
            .SetEase(Ease::Linear)
            .SetLoops(4, LoopType::Incremental)
            .SetUnscaledTime();
        // Catch has just zeroed the warhead's local position. This takes it 1.5 to 2 units out in
        // one second and back in the next, so with the rotator's spin the path is a spiral that
        // widens and then narrows.
        Tweens::LocalMoveX(warhead->transform(), 1.5f + random.Range(0.0f, 0.5f), 1.0f)
            .SetEase(Ease::OutSine)
            .SetLoops(2, LoopType::Yoyo)
            .SetUnscaledTime();
        GameManager::PlayITOEffect("trail", &warhead->transform(), 0.0f);
    }
    SampleSound2D::PlayEffect("1001");
    if (mLockedHit) {
        GameManager::PlayEffect("Explode", &transform());
        if (QZApplication* shell = QZApplication::Current())
            shell->TapticImpact(QZApplication::TapticImpactType::Medium);
    }
}

void Treasure::EndMiss() {
    if (mLeft) return;
    SampleSound2D::PlayEffect("1003");
    if (SceneObject* warhead = mWarhead.warhead()) {
        if (Transform* blast = GameManager::PlayITOEffect(sExplosionEffect, &transform(), sExplosionLife))
            blast->setPosition(warhead->transform().position());
        HideWarhead(warhead);
        mWarhead.Release();
    }
    // The callback runs before Leave, which clears the member. If the callback calls Leave itself,
    // the call below stops at its mLeft check.
    auto callback = std::move(onAttackCompleted);
    onAttackCompleted = nullptr;
    if (callback) callback(false);
    Leave();
}

void Treasure::Leave() {
    if (mLeft) return;
    mLeft = true;
    followTarget.Reset();
    onEnterCompleted = nullptr;
    onAttackCompleted = nullptr;
    mWarhead.Release();
    StopSwing();
    if (!mBox) {
        world().Destroy(&object());
        return;
    }
    Transform& box = mBox->transform();
    // Ends the drop, punch and idle spin, which would otherwise fight the leaving tweens over the
    // same transform.
    Tweens::KillTarget(box);
    Tweens::LocalRotate(box, Vec3(0.0f, 360.0f, 0.0f), sLeaveSeconds, RotateMode::Beyond360)
        .SetRelative()
        .SetEase(Ease::Linear);
    // The rise is relative, so a box caught at height 4 during its drop ends at 12. Its completion
    // destroys the whole treasure.
    Tweens::LocalMoveY(box, sLeaveRise, sLeaveSeconds).SetRelative().SetEase(Ease::InBack).OnComplete([this] {
        world().Destroy(&object());
    });
}
