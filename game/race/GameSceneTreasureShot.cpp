// The rocket shots of the race scene: a rocket ramp's hang time opens the treasure shot (bullet
// time, the box drops in, a tap fires); on a boss level a picked-up rocket is mounted on the rider
// and fired at the boss a second later.
#include "game/race/GameScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenAnimation.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/app/kit/UiPointerEvents.h"
#include "game/data/GameManager.h"
#include "game/data/TaskManager.h"
#include "game/data/tables/ConstantTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/race/CurrencyTips.h"
#include "game/race/GameSceneBloodGroove.h"
#include "game/race/GameSceneGunsight.h"
#include "game/race/GameSceneLevelInfo.h"
#include "game/riders/Boss.h"
#include "game/riders/MotorcycleHost.h"
#include "game/riders/Player.h"
#include "game/riders/Rocket.h"
#include "game/riders/Treasure.h"
#include "game/riders/Weapon1RocketVisual.h"
#include "game/world/MapElementJumpingPlatform.h"

namespace {
constexpr float sShootDelay = 1.0f;       // game seconds from the pickup to the launch
constexpr float sShootOverDelay = 0.6f;   // from the launch until the launcher goes
constexpr float sBulletTimeBlend = 0.3f;  // real seconds into and out of bullet time
constexpr float sGemTipRise = 2.0f;       // metres above the box
}  // namespace

// Does nothing unless both the pickup and a rider exist, so the pickup stays in the world in that
// case. Otherwise it mounts the rocket, starts the aiming pose and leaves the launch to
// OnShootBoss through the scheduler.
void GameScene::OnGetRocket(Collider* pickup) {
    MotorcycleHost* host = mHost.Get();
    Player* rider = host ? host->player.Get() : nullptr;
    if (!pickup || !rider) return;
    SampleSound2D::PlayEffect("1032");
    SceneObject& object = pickup->object();
    // The holder is a node below the pickup, so it has to be moved onto the rider before the
    // pickup is destroyed further down, or it would go with it.
    if (SceneObject* holder = QZUtils::FindObjectByName(&object, "weaponRocket")) {
        SceneObject* mount = rider->rockectMountPoint();
        QZUtils::AddChild(holder, mount ? &mount->transform() : &rider->transform());
        mLastBossRocket = holder;
        Weapon1RocketVisual::Apply(holder);
        // The pickup's idle tweens would keep moving the holder after it is mounted.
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
    // Both targets are written even when the aim is null, which clears whatever an earlier shot
    // left there.
    rider->ikTarget = aim;
    rider->rocketAimTarget = aim;
    Schedule("OnShootBoss", sShootDelay, [this] { OnShootBoss(); });
}

void GameScene::OnShootBoss() {
    MotorcycleHost* host = mHost.Get();
    // A run that failed during the delay stops the sequence here, before the shake, the launch and
    // the follow-up.
    if (mRunFailed || !host) return;
    ShakeCamera(QZApplication::TapticImpactType::Heavy);
    Player* rider = host->player.Get();
    if (rider) rider->UpdateRocketShoulderPose();
    // Without a boss (it died while this rocket waited) the warhead stays with its launcher.
    if (Boss* boss = mBoss.Get()) {
        // A null result from PrepareLaunch means there is no warhead to fire, and the boss is not
        // attacked.
        if (SceneObject* warhead = Weapon1RocketVisual::PrepareLaunch(mLastBossRocket.Get()))
            boss->BeAttacked(warhead, host);
    }
    if (rider)
        if (Animator* animator = rider->mainAnimator()) animator->CrossFadeInFixedTime("rocket_attack", 0.3f);
    // Scheduled with or without a boss, because the launcher must come off and the rider must
    // return to driving either way. With the delays above, that is 1.0 + 0.6 = 1.6 game seconds
    // after the pickup.
    Schedule("OnShootBossOver", sShootOverDelay, [this] { OnShootBossOver(); });
}

void GameScene::OnShootBossOver() {
    MotorcycleHost* host = mHost.Get();
    if (!host) return;
    // Comes before the rider check so that the launcher is removed even when the rider is gone.
    // The handle is read for the destroy first and reset after it.
    if (mLastBossRocket) world().Destroy(mLastBossRocket.Get());
    mLastBossRocket.Reset();
    Player* rider = host->player.Get();
    if (!rider) return;
    rider->mountedRocket.Reset();
    rider->rocketAimTarget.Reset();
    if (Animator* animator = rider->mainAnimator()) animator->CrossFadeInFixedTime("drive", 1.0f);
    rider->ikTarget.Reset();
}

// ---- the treasure shot -------------------------------------------------------------------------

void GameScene::OnHangTimeEnter(MapElementJumpingPlatform* pad) {
    MotorcycleHost* host = mHost.Get();
    Player* rider = host ? host->player.Get() : nullptr;
    // All conditions are tested before anything changes, so a pad without a rocket leaves the HUD,
    // camera and rider as they were.
    if (mRunFailed || !pad || !pad->rocket || !rider) return;
    rider->InterruptAttack(true);
    HidePause();
    if (GameSceneLevelInfo* hud = mLevelInfo.Get()) hud->Hide();
    if (GameSceneBloodGroove* bar = mBloodGroove.Get()) bar->Hide();
    // Set while the box is still on its way in, although time slows only in OnTreasureEntered.
    // OnHangTimeExit relies on this flag to know that the HUD and camera need restoring, even if
    // the box never arrived.
    mIsBulletTiming = true;
    SetCameraBulletTime(true);
    if (Animator* animator = rider->mainAnimator())
        animator->CrossFadeInFixedTime("rocket_attack_start", 0.3f);
    rider->setWeaponVisiable(false);
    mLastRocket = pad->rocket->AppendToPlayer(rider);
    // Must run before mLastTreasure is overwritten below; otherwise an earlier treasure would lose
    // its handle here without being told to leave.
    DisposeActiveTreasure();
    Treasure* treasure = Treasure::Create(rider);
    mLastTreasure = treasure;
    // The treasure may finish its entrance after the scene is gone, so the callback holds a Ref
    // and checks it.
    Ref<GameScene> self = this;
    treasure->onEnterCompleted = [self] {
        if (self) self->OnTreasureEntered();
    };
}

void GameScene::OnTreasureEntered() {
    MotorcycleHost* host = mHost.Get();
    Player* rider = host ? host->player.Get() : nullptr;
    Treasure* treasure = mLastTreasure.Get();
    // The hang time may have ended during the entrance. ExitBulletTime has then cleared the flag,
    // and slowing time now would have nothing left to undo it.
    if (mRunFailed || !mIsBulletTiming || !rider || !treasure || !treasure->box()) return;
    GameSceneLevelInfo* hud = mLevelInfo.Get();
    // The HUD's own aim is preferred; the separate gunsight is used only when there is no HUD or
    // it declines. It is created once and reused for later shots.
    if (!hud || !hud->ShowTreasureAim(true, treasure)) {
        if (!mGunsight) mGunsight = GameSceneGunsight::Create();
        if (GameSceneGunsight* sight = mGunsight.Get()) {
            sight->target = treasure;
            sight->Show();
        }
    }
    SetVignettingEnabled(true, sBulletTimeBlend);
    const auto config = GameManager::config();
    // Without a config the scale is 1.0: time runs at normal speed, but the shot can still be
    // taken.
    const float scale = config && config->constant ? config->constant->BulletTime_timeScale : 1.0f;
    GameManager::SetTimeScale(scale, sBulletTimeBlend, 0.0f);
    // Taps are listened for only from here on, so one made while the box is still entering fires
    // nothing. ExitBulletTime removes the listener.
    if (UiPointerEvents* relay = ccFullScreenEvent() ? ccFullScreenEvent_UiPointerEvents() : nullptr)
        relay->onPointerDown.Add(this, &GameScene::OnScreenTouchInHangTime);
    rider->ikTarget = treasure->aimPoint();
}

void GameScene::OnScreenTouchInHangTime(const PointerEventData&) {
    Treasure* treasure = mLastTreasure.Get();
    // The first accepted tap clears the flag through ExitBulletTime, which limits each hang time
    // to one shot.
    if (!mIsBulletTiming || !treasure || !mLastRocket) return;
    MotorcycleHost* host = mHost.Get();
    Player* rider = host ? host->player.Get() : nullptr;
    if (Animator* animator = rider ? rider->mainAnimator() : nullptr) {
        animator->Play("rocket_attack", 0, 0.0f);
        Ref<GameScene> self = this;
        // The result arrives through the callback, while bullet time ends right below without
        // waiting for it. If there is no animator, no attack starts, but bullet time still ends.
        treasure->BeAttacked(Weapon1RocketVisual::PrepareLaunch(&mLastRocket->object()), [self](bool hit) {
            if (self) self->OnAttackTreasureCompleted(hit);
        });
    }
    if (GameSceneGunsight* sight = mGunsight.Get()) sight->Hide();
    ExitBulletTime();
}

void GameScene::OnAttackTreasureCompleted(bool hit) {
    // After a hit mLastTreasure is kept, because GemTipPosition places the tip by it. After a miss
    // the treasure is sent away and the handle dropped. Without a config the reward is 0 gems, yet
    // the task and the urgent task still count the hit.
    if (hit) {
        const auto config = GameManager::config();
        const int gems = config && config->constant ? config->constant->BulletTime_GemReward : 0;
        mGemRewardCount += gems;
        GameManager::AddGem(gems, "treasure");
        CurrencyTips::Show(gems, GemTipPosition(), true);
        if (TaskManager* tasks = TaskManager::Instance()) tasks->HitTreasure();
        ExcuteUrgentTask(UrgentTaskType::treasure);
    } else {
        if (Treasure* treasure = mLastTreasure.Get()) treasure->Leave();
        mLastTreasure.Reset();
    }
    ShakeCamera(QZApplication::TapticImpactType::Heavy);
}

// Falls back from the treasure to the rider's spine and then to the origin. A treasure at (10, 4,
// 50) puts the tip at (10, 6, 50).
Vec3 GameScene::GemTipPosition() const {
    // The hit box itself is gone by now; the treasure stays where it was until it leaves.
    if (const Treasure* treasure = mLastTreasure.Get())
        return treasure->transform().position() + Vec3(0.0f, sGemTipRise, 0.0f);
    const MotorcycleHost* host = mHost.Get();
    const Player* rider = host ? host->player.Get() : nullptr;
    if (const Transform* spine = rider ? rider->spinePoint() : nullptr) return spine->position();
    return Vec3::Zero();
}

// Reached both after a shot and when the player never tapped, so each step copes with work already
// done. The weapon hidden in OnHangTimeEnter is shown again here.
void GameScene::OnHangTimeExit() {
    MotorcycleHost* host = mHost.Get();
    if (Player* rider = host ? host->player.Get() : nullptr) {
        rider->setWeaponVisiable(true);
        if (Animator* animator = rider->mainAnimator()) animator->CrossFadeInFixedTime("drive", 0.3f);
    }
    if (GameSceneGunsight* sight = mGunsight.Get()) sight->Hide();
    // A treasure that answers no keeps its handle, so a shot result still to come can find it in
    // OnAttackTreasureCompleted.
    if (Treasure* treasure = mLastTreasure.Get(); treasure && treasure->shouldLeaveOnHangExit()) {
        treasure->Leave();
        mLastTreasure.Reset();
    }
    ClearTreasureRocket();
    // Skipped when a tap has already ended bullet time.
    if (!mRunFailed && mIsBulletTiming) ExitBulletTime();
}

// Undoes what OnHangTimeEnter and OnTreasureEntered set up, apart from the rocket, the treasure
// and the rider's weapon and animation. It may run before the box has landed, when time was never
// slowed and no tap listener was added.
void GameScene::ExitBulletTime() {
    mIsBulletTiming = false;
    SetCameraBulletTime(false);
    GameManager::SetTimeScale(1.0f, sBulletTimeBlend, 0.0f);
    SetVignettingEnabled(false, sBulletTimeBlend);
    // Must name the same object and method as the Add in OnTreasureEntered for the listener to be
    // found.
    if (UiPointerEvents* relay = ccFullScreenEvent() ? ccFullScreenEvent_UiPointerEvents() : nullptr)
        relay->onPointerDown.Remove(this, &GameScene::OnScreenTouchInHangTime);
    MotorcycleHost* host = mHost.Get();
    if (Player* rider = host ? host->player.Get() : nullptr) rider->ikTarget.Reset();
    GameSceneLevelInfo* hud = mLevelInfo.Get();
    if (hud) hud->ShowTreasureAim(false, nullptr);
    ShowPause();
    if (hud) hud->Show();
    if (GameSceneBloodGroove* bar = mBloodGroove.Get()) bar->Show();
}

// Sends the current treasure away and takes the HUD's aim off it; with no treasure the HUD is not
// touched.
void GameScene::DisposeActiveTreasure() {
    Treasure* treasure = mLastTreasure.Get();
    if (!treasure) return;
    treasure->Leave();
    mLastTreasure.Reset();
    if (GameSceneLevelInfo* hud = mLevelInfo.Get()) hud->ShowTreasureAim(false, nullptr);
}

void GameScene::ClearTreasureRocket() {
    // The rocket goes first, whether or not a rider is left; the rider's references to it are
    // cleared afterwards.
    if (mLastRocket) world().Destroy(&mLastRocket->object());
    mLastRocket.Reset();
    MotorcycleHost* host = mHost.Get();
    Player* rider = host ? host->player.Get() : nullptr;
    if (!rider) return;
    rider->mountedRocket.Reset();
    rider->rocketAimTarget.Reset();
    rider->ikTarget.Reset();
}
