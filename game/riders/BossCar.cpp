/*
 * Runs a wheeled boss that shakes and leans as it drives and fires rows of grenades from a cannon
 * that tracks the target. Init finds the parts and measures a wheel, and Update uses that radius
 * to roll the wheels at road speed. Play starts the attack loop, in which PreAttack draws the row
 * length and ExcuteAttack schedules itself until the row is spent, then PreAttack again.
 */
#include "game/riders/BossCar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/data/GameManager.h"
#include "game/data/tables/BossAttributeTemplate.h"

void BossCar::Init() {
    Boss::Init();
    mFollowNode = world().CreateObject("__BossCar__FollowNode");
    mCannon = Require(QZUtils::FindObjectByNameInAllChildren(&object(), "cannon"), "cannon");
    mBodyRoot = Require(QZUtils::FindObjectByName(&object(), "body"), "body");
    mWheelRoot = Require(QZUtils::FindObjectByName(&object(), "wheel"), "wheel");
    bool measured = false;
    for (size_t i = 0; i < WheelNames.size(); ++i) {
        mWheels[i] = QZUtils::FindObjectByNameInAllChildren(&object(), WheelNames[i]);
        if (measured || !mWheels[i]) continue;
        // The first wheel with a renderer sets the radius for all four. Half its height is used,
        // but at least 0.2, which keeps the division in SpinWheels away from zero. With no
        // renderer found, the default of 0.45 stays.
        if (Renderer* renderer = mWheels[i]->GetComponentInChildren<Renderer>(true)) {
            mWheelRadius = std::max(renderer->bounds().extents.y, 0.2f);
            measured = true;
        }
    }
}

void BossCar::Update(float dt) {
    if (!mInitialized || !mAttribute) return;
    Boss::Update(dt);
    if (mDead) return;
    if (mFollowNode) mFollowNode->transform().setPosition(Vec3(0.0f, 0.0f, transform().position().z));
    if (target) {
        const float vx = mVelocity.x;
        Transform& body = mBodyRoot->transform();
        // A speed-dependent shake plus the lean into the steering.
        const Vec3 euler(std::sin(16.0f * Time::time()) * mVelocity.z * 0.1f, 2.0f * vx, -vx);
        // At z velocity 20 the shake reaches 2 degrees of pitch at most; vx = 3 asks for 6 degrees
        // of yaw and -3 of roll.
        body.setLocalRotation(Quat::Slerp(body.localRotation(), Quat::FromEuler(euler), 8.0f * dt));
        // The wheels take the body's yaw alone, so they steer with it but stay out of its shake
        // and lean.
        mWheelRoot->transform().setLocalEulerAngles(Vec3(0.0f, body.localEulerAngles().y, 0.0f));
        // Aimed after the body has turned, so that turn cannot pull the cannon off the target.
        mCannon->transform().LookAt(target->transform().position());
    }
    SpinWheels(dt);
}

void BossCar::SpinWheels(float dt) {
    // Distance over radius gives radians, and 57.29578 turns them into degrees. At speed 9, radius
    // 0.45 and dt = 0.02 this is 0.4 radians, or about -22.9 degrees.
    const float angle = dt * (mVelocity.z / mWheelRadius) * -57.29578f;
    if (std::fabs(angle) < 0.001f) return;
    for (const Ref<SceneObject>& wheel : mWheels)
        if (wheel) wheel->transform().Rotate(Vec3::Right(), angle, Space::Self);
}

void BossCar::Play() {
    OnRandomFollow();
    Schedule("PreAttack", mAttribute->attackCD, [this] { PreAttack(); });
}

void BossCar::PreAttack() {
    mAttackTimes = Random::Global().Range(mAttribute->attackMinComb, mAttribute->attackMaxComb + 1);
    // There is no wind-up here: the first grenade of a row leaves at once.
    ExcuteAttack();
}

void BossCar::ExcuteAttack() {
    SampleSound2D::PlayEffect("1028");
    Transform& cannon = mCannon->transform();
    if (Transform* flash = GameManager::PlayITOEffect("weapon11", &cannon, 1.0f))
        flash->setLocalPosition(Vec3(0.0f, 0.0f, 1.8f));
    LaunchGrenade("grenade", cannon.position() + cannon.forward() * 1.8f, cannon.forward(),
                  mFollowNode ? &mFollowNode->transform() : nullptr);
    mAttackTimes -= 1;
    if (mAttackTimes < 1)
        Schedule("PreAttack", mAttribute->attackCD, [this] { PreAttack(); });
    else
        Schedule("ExcuteAttack", mAttribute->attackCombInterval, [this] { ExcuteAttack(); });
}

void BossCar::OnDestroy() {
    if (mFollowNode) world().Destroy(mFollowNode.Get());
}
