// The rocket shots of the race scene: on a boss level a picked-up rocket is mounted on the rider
// and fired at the boss a second later.
#include "game/race/GameScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenAnimation.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/data/GameManager.h"
#include "game/riders/Boss.h"
#include "game/riders/MotorcycleHost.h"
#include "game/riders/Player.h"
#include "game/riders/Weapon1RocketVisual.h"

namespace {
constexpr float sShootDelay = 1.0f;      // game seconds from the pickup to the launch
constexpr float sShootOverDelay = 0.6f;  // from the launch until the launcher goes
}  // namespace

void GameScene::OnGetRocket(Collider* pickup) {
    MotorcycleHost* host = mHost.Get();
    Player* rider = host ? host->player.Get() : nullptr;
    if (!pickup || !rider) return;
    SampleSound2D::PlayEffect("1032");
    SceneObject& object = pickup->object();
    if (SceneObject* holder = QZUtils::FindObjectByName(&object, "weaponRocket")) {
        SceneObject* mount = rider->rockectMountPoint();
        QZUtils::AddChild(holder, mount ? &mount->transform() : &rider->transform());
        mLastBossRocket = holder;
        Weapon1RocketVisual::Apply(holder);
        for (TweenAnimation* spin : holder->GetComponents<TweenAnimation>())
            spin->Stop();
        Weapon1RocketVisual::AttachToPlayer(holder, rider, true);
        if (rider->UsesCustomRocketPose()) holder->transform().SetParent(&rider->transform(), true);
        if (Transform* flash = GameManager::PlayEffect("Explode", nullptr)) {
            flash->setPosition(holder->transform().position());
            world().Destroy(&flash->object(), 2.0f);
        }
    }
    world().Destroy(&object);
    if (Animator* animator = rider->mainAnimator())
        animator->CrossFadeInFixedTime("rocket_attack_start", 0.3f);
    rider->setWeaponVisiable(false);
    // A boss already gone leaves nothing to aim at.
    SceneObject* aim = mBoss ? mBoss->attackTarget() : nullptr;
    rider->ikTarget = aim;
    rider->rocketAimTarget = aim;
    Schedule("OnShootBoss", sShootDelay, [this] { OnShootBoss(); });
}

void GameScene::OnShootBoss() {
    MotorcycleHost* host = mHost.Get();
    if (mRunFailed || !host) return;
    ShakeCamera(QZApplication::TapticImpactType::Heavy);
    Player* rider = host->player.Get();
    if (rider) rider->UpdateRocketShoulderPose();
    // Without a boss (it died while this rocket waited) the warhead stays with its launcher.
    if (Boss* boss = mBoss.Get()) {
        if (SceneObject* warhead = Weapon1RocketVisual::PrepareLaunch(mLastBossRocket.Get()))
            boss->BeAttacked(warhead, host);
    }
    if (rider)
        if (Animator* animator = rider->mainAnimator()) animator->CrossFadeInFixedTime("rocket_attack", 0.3f);
    Schedule("OnShootBossOver", sShootOverDelay, [this] { OnShootBossOver(); });
}

void GameScene::OnShootBossOver() {
    MotorcycleHost* host = mHost.Get();
    if (!host) return;
    if (mLastBossRocket) world().Destroy(mLastBossRocket.Get());
    mLastBossRocket.Reset();
    Player* rider = host->player.Get();
    if (!rider) return;
    rider->mountedRocket.Reset();
    rider->rocketAimTarget.Reset();
    if (Animator* animator = rider->mainAnimator()) animator->CrossFadeInFixedTime("drive", 1.0f);
    rider->ikTarget.Reset();
}
