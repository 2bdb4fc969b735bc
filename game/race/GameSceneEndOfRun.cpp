// How a run ends: a death slows the world down and stops it behind the revive offer, which
// revives in place or goes back to the lobby; a completion pays through the result popups and
// goes on to the next level. Everything ends in a reload but a revive.
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/data/ChallengeManager.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/TableEnum.h"
#include "game/data/TaskManager.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/features/MotorTrialPanel.h"
#include "game/features/WeaponTrialPanel.h"
#include "game/lobby/TaskPanel.h"
#include "game/race/DragToControlPanel.h"
#include "game/race/GameScene.h"
#include "game/race/GameSceneBloodGroove.h"
#include "game/race/GameSceneChallengeContinuePanel.h"
#include "game/race/GameSceneChallengeResultPanel.h"
#include "game/race/GameSceneContinuePanel.h"
#include "game/race/GameSceneGemResultPanel.h"
#include "game/race/GameSceneGunsight.h"
#include "game/race/GameSceneLevelInfo.h"
#include "game/race/GameSceneResultPanel.h"
#include "game/riders/MotorcycleHost.h"
#include "game/riders/Player.h"
#include "game/riders/Rocket.h"
#include "game/riders/Treasure.h"
#include "game/shop/MotorcycleScene.h"
#include "game/shop/WeaponScene.h"
#include "game/world/FollowCamera.h"
#include "game/world/GameWorldMap.h"

namespace {
constexpr float sSlowMotionDelay = 0.12f;  // game seconds, or real ones after a shot
// Part of this second passes while the world is slowed, so the panels come later than one real
// second after the death.
constexpr float sPanelsDelay = 1.0f;       // game seconds
// Added to sSlowMotionDelay, which the shot's route waits out first: 0.12 + 0.88 puts the panels
// 1.0 real second after the death.
constexpr float sShotPanelsDelay = 0.88f;  // real seconds after the slow motion starts
constexpr float sDeathSlowScale = 0.25f;
constexpr float sSlowRecoverDelay = 0.5f;    // real seconds
constexpr float sSlowRecoverSeconds = 0.3f;  // real seconds
constexpr float sStopDelay = 2.0f;           // real seconds: the world stops behind the panels
constexpr float sStopSeconds = 0.3f;
constexpr float sResultDelay = 1.0f;  // game seconds after the finish
constexpr const char* sVictorySound = "1031";
constexpr const char* sVictoryEffect = "victory";
constexpr const char* sPelvisName = "Bip001 Pelvis";

// Depth first and in child order: a node is tested before its own children, and the first match
// wins. The root itself is not tested. Null when nothing below it has the name.
Transform* FindDescendantScan(Transform& root, std::string_view name) {
    for (size_t i = 0; i < root.childCount(); ++i) {
        Transform* child = root.GetChild(i);
        if (child->object().name() == name) return child;
        if (Transform* found = FindDescendantScan(*child, name)) return found;
    }
    return nullptr;
}
}  // namespace

// Worked out anew at each call, so a popup and an event that ask at different moments get
// different lengths for the same run.
float GameScene::RunTime() const {
    return Time::time() - mPlayTimeRecord;
}

// Takes one death per life: mRunEnded turns away the next call until OnContinue clears it. The
// teardown comes first, then what the revive offer will need is saved (cause, rank, wreck), and
// last the offer is timed, by Schedule after a plain death or by PresentDeath after a shot.
void GameScene::TriggerFailed(const std::string& cause) {
    MotorcycleHost* host = mHost.Get();
    // A vehicle still rolling past the finish can be struck down; the result is on its way then.
    if (!host || mRunEnded) return;
    mRunEnded = true;
    // 1. A death in the middle of a shot: the boss steps must not run after it.
    Player* rider = host->player.Get();
    // Taken once, before the cancellation below tears the shot down: the choice of clock at step 7
    // still needs the answer.
    const bool carrying =
        mIsBulletTiming || mLastRocket || mLastBossRocket || (rider && rider->mountedRocket);
    if (carrying) {
        mRunFailed = true;
        Cancel("OnShootBoss");
        Cancel("OnShootBossOver");
        // A presentation still waiting would open the panels a second time.
        if (mDeathPresentation) StopRoutine(mDeathPresentation);
        mDeathPresentation = {};
        CancelTreasureShotForDeath(true);
    }
    // Here mIsBulletTiming is known to be false, so the call drops the treasure and its rocket and
    // returns before it touches the time scale.
    if (!carrying && mLastTreasure) CancelTreasureShotForDeath(false);

    // 2.
    if (sceneMode == SceneMode::normal) {
        // The failure is counted at the death and a revive does not take it back: a run revived
        // once and lost again adds two.
        ThemeManager& themes = ThemeManager::Instance();
        themes.setCurrentLevelfailedTimes(themes.currentLevelfailedTimes() + 1);
    } else {
        ChallengeManager& challenge = ChallengeManager::instance();
        challenge.setCurrentLevelfailedTimes(challenge.currentLevelfailedTimes() + 1);
    }

    if (GameSceneBloodGroove* bar = mBloodGroove.Get()) bar->Hide();
    OnHostAccelerate(false);
    UnregistScreenEvent();

    // 4. The rank now: the vehicle's component goes at the end of this frame.
    mDeathType = cause;
    mDeathRank = host->rank;

    // 5-6.
    FollowDeadRider(*host);
    // The object is kept, not the component: the task distance is measured from it, and OnContinue
    // takes the revive position from it before destroying it.
    mDeadHost = &host->object();
    HidePause();

    // 7.
    if (carrying) {
        mDeathPresentation = StartRoutine(PresentDeath());
        return;
    }
    // Both delays count from the death, so 0.88 game seconds lie between the start of the slow
    // motion and the panels.
    Schedule("BeginDeathSlowMotion", sSlowMotionDelay, [this] { BeginDeathSlowMotion(); });
    Schedule("OnShowTaskPanelBeforeContinue", sPanelsDelay, [this] { OnShowTaskPanelBeforeContinue(); });
}

// Picks what the camera looks at after the death, best first: the shared death point, the rider's
// pelvis, the rider's root. With neither a point nor a rider the camera keeps the target it had.
void GameScene::FollowDeadRider(MotorcycleHost& host) {
    FollowCamera* follow = ccFollowCamera() ? ccFollowCamera_FollowCamera() : nullptr;
    if (!follow) return;
    Transform* target = nullptr;
    if (SceneObject* point = Player::DeathFollowPoint.Get()) {
        target = &point->transform();
    } else if (Player* rider = host.player.Get()) {
        // Two searches for the same bone: the scan is tried only when the kit's lookup finds
        // nothing, and the rider's root stands in when both miss.
        SceneObject* pelvis = QZUtils::FindObjectByNameInAllChildren(&rider->object(), sPelvisName);
        if (pelvis)
            target = &pelvis->transform();
        else if (Transform* scanned = FindDescendantScan(rider->transform(), sPelvisName))
            target = scanned;
        else
            target = &rider->transform();
    }
    if (target) follow->setTarget(target);
}

// The counterpart in real time of the two Schedule calls in TriggerFailed, for a death that
// interrupts a shot.
Routine GameScene::PresentDeath() {
    // The shot's cancellation has just set the time scale back to 1: real time here.
    co_await WaitRealSeconds(sSlowMotionDelay);
    BeginDeathSlowMotion();
    co_await WaitRealSeconds(sShotPanelsDelay);
    // Cleared before the panels open, as the routine is about to finish: the handle must not name
    // a routine that has nothing left to stop.
    mDeathPresentation = {};
    OnShowTaskPanelBeforeContinue();
}

// Ends whatever is left of a treasure shot. `carrying` asks for the time scale to be reset even
// when bullet time is already over, for example while the last rocket is still in flight.
void GameScene::CancelTreasureShotForDeath(bool carrying) {
    // Remembered before the teardown, so that the decisions below do not depend on what the
    // teardown leaves in the flag.
    const bool wasBulletTiming = mIsBulletTiming;
    DisposeActiveTreasure();
    if (GameSceneGunsight* sight = mGunsight.Get()) sight->Hide();
    ClearTreasureRocket();
    if (!wasBulletTiming && !carrying) return;
    if (wasBulletTiming) ExitBulletTime();
    // Stopped before the scale is set: a change still under way would overwrite the 1.0 on its
    // next step.
    GameManager::KillTimeScale();
    world().clock().setTimeScale(1.0f);
}

// Drops to quarter speed at once, holds it for 0.5 real seconds and climbs back over 0.3, so
// normal speed returns about 0.8 real seconds after the call.
void GameScene::BeginDeathSlowMotion() {
    world().clock().setTimeScale(sDeathSlowScale);
    GameManager::SetTimeScale(1.0f, sSlowRecoverSeconds, sSlowRecoverDelay);
}

void GameScene::OnShowTaskPanelBeforeContinue() {
    // Ordered before any popup opens, so the stop is timed from here and not from the moment the
    // player gets past the task panel.
    GameManager::SetTimeScale(0.0f, sStopSeconds, sStopDelay);
    if (sceneMode == SceneMode::challenge) {
        OnShowChallengeContinuePanel();
        return;
    }
    // Whole metres, cut toward zero: a start at z 10.0 and a wreck at 152.7 report 142. They are
    // reported before the task panel is asked for, so that a task they complete can appear in it.
    if (TaskManager* tasks = TaskManager::Instance())
        if (SceneObject* wreck = mDeadHost.Get())
            tasks->DriveMeters(int32_t(std::trunc(wreck->transform().position().z - mHostStartPosZ)));
    TaskPanel::CreateWhenHasCompletedTask(ccPopupLayerTransform(), [this] { OnShowContinuePanel(); });
}

void GameScene::OnShowContinuePanel() {
    // The two callbacks do different work: OnContinue builds a new vehicle in place, while
    // OnContinueTrack only reports the end of the play. The flag is true for a death whose cause
    // is exactly "AI".
    GameSceneContinuePanel::Create(
        ccPopupLayerTransform(), GameManager::GetDefeatPlayerRewards(mDefeatPlayerCount), mDeathType == "AI",
        [this](const std::string& choice) { OnContinue(choice); },
        [this](const std::string& choice) { OnContinueTrack(choice); });
}

void GameScene::OnShowChallengeContinuePanel() {
    if (GameSceneLevelInfo* hud = mLevelInfo.Get()) hud->Hide();
    GameSceneChallengeContinuePanel::Create(
        ccPopupLayerTransform(), [this](const std::string& choice) { OnContinue(choice); },
        [this](const std::string& choice) { OnContinueTrack(choice); });
}

// Undoes what TriggerFailed did, but with a new vehicle: the old one is replaced, the screen
// events are registered again and the run may end once more. The race itself stays paused until
// the player touches the screen.
void GameScene::OnContinue(const std::string& choice) {
    // 1-2. The wreck's own place at road level; later distances count from there.
    Vec3 position = Vec3::Zero();
    // The position must be read before the wreck is destroyed. If the wreck is already gone, the
    // new vehicle starts at the origin.
    if (SceneObject* wreck = mDeadHost.Get()) {
        position = wreck->transform().position();
        world().Destroy(wreck);
    }
    mDeadHost.Reset();
    // Height is dropped and the other two axes are kept: a wreck at (1.5, 0.8, 240) gives a
    // vehicle at (1.5, 0, 240).
    mHost = CreateHost(Vec3(position.x, 0.0f, position.z));
    if (MotorcycleHost* host = mHost.Get()) host->Play();

    // The bar was following the vehicle that died and has to be pointed at the new one.
    if (GameSceneBloodGroove* bar = mBloodGroove.Get()) bar->player = mHost;
    SetCameraFarView();
    DragToControlPanel::Show();
    if (sceneMode == SceneMode::normal)
        if (GameSceneLevelInfo* hud = mLevelInfo.Get()) hud->Hide();

    // 4. The next touch restores the time scale and starts the race again.
    mRunEnded = false;
    // The death unregistered these events. They come back together with the cleared mRunEnded,
    // without which neither a second death nor the finish would be accepted.
    RegistScreenEvent();
    mGamePause = true;
    mContinue = true;
    ++mContinueTimes;

    // 5.
    EventParameters fields = EventParameters::object();
    if (sceneMode == SceneMode::normal) {
        fields["play_type"] = mCurrentLevel ? TableEnum<LevelType>::Name(mCurrentLevel->type) : std::string();
        fields["method"] = choice;
        GameManager::Track("gt_revive", std::move(fields));
    } else {
        ChallengeManager& challenge = ChallengeManager::instance();
        // The index counts from 0 and the event from 1: index 4 is reported as level 5.
        fields["challenge_lev"] = challenge.levelIndex() + 1;
        fields["remainTimes"] = challenge.remainingTimes();
        GameManager::Track("gt_challenge_revive", std::move(fields));
    }
}

// Uses the rank and cause saved at the death, because the vehicle that held the rank is gone by
// the time the player chooses. Without a map the progress is reported as 0.
void GameScene::OnContinueTrack(const std::string& choice) {
    GameWorldMap* map = ccMapRoot() ? ccMapRoot_GameWorldMap() : nullptr;
    const float progress = map ? map->gameProgress() : 0.0f;
    if (sceneMode == SceneMode::normal)
        GameManager::TrackEndPlay(EndPlayType::fail, mDefeatPlayerCount, mDeathRank, mDeathType,
                                  mContinueTimes, choice, 0, 0, RunTime(), progress, 0);
    else
        GameManager::TrackChallengeEndPlay(false, RunTime(), mDefeatPlayerCount, progress, mDeathRank,
                                           mDeathType, mContinueTimes, choice);
}

// Shares mRunEnded with TriggerFailed, so whichever comes first decides how the run ends and the
// other returns at once. The result follows sResultDelay game seconds later, by way of the rating
// step in a normal race and directly in a challenge.
void GameScene::OnGameCompleted() {
    // A wreck the map still follows must not finish the race behind the revive offer.
    if (mMatchFrozen || mRunEnded) return;
    mRunEnded = true;
    // 1.
    DisposeActiveTreasure();
    ClearTreasureRocket();
    // 2. The effect stays with the camera: the reload removes it.
    SampleSound2D::PlayEffect(sVictorySound);
    if (ccMainCamera()) GameManager::PlayITOEffect(sVictoryEffect, ccMainCameraTransform(), 0.0f);
    if (GameSceneBloodGroove* bar = mBloodGroove.Get()) bar->Hide();
    HideLevelTips();
    UnregistScreenEvent();
    if (GameWorldMap* map = ccMapRoot() ? ccMapRoot_GameWorldMap() : nullptr) {
        map->ExtendRoadForFinish();
        SetCameraNearView();
        map->Stop();
    } else {
        SetCameraNearView();
    }
    if (GameSceneLevelInfo* hud = mLevelInfo.Get()) hud->Hide();
    HidePause();
    // 4.
    if (sceneMode == SceneMode::normal)
        Schedule("OnShowRateInGame", sResultDelay, [this] { OnShowRateInGame(); });
    else
        Schedule("OnShowChallengeResult", sResultDelay, [this] { OnShowChallengeResult(); });
}

void GameScene::OnShowRateInGame() {
    GameManager::RateInGame([this] { OnShowTaskPanelBeforeResult(); });
}

// Reports everything the finished race earned to the tasks before asking for the task panel, so
// that tasks completed by this very race are included. The result popup opens from that panel's
// callback.
void GameScene::OnShowTaskPanelBeforeResult() {
    TakeUrgentTaskRewards();
    MotorcycleHost* host = mHost.Get();
    const int32_t rank = host ? host->rank : 0;
    if (TaskManager* tasks = TaskManager::Instance()) {
        tasks->Pass();
        if (host && host->HPProgress() >= 1.0f) tasks->PassWithFullBlood();
        // Rank 0 is first place, but it is also the fallback for a missing vehicle; testing `host`
        // keeps that fallback from counting as a win.
        if (host && rank == 0) tasks->Win();
        tasks->GetCoin(GameManager::GetRewards(mDefeatPlayerCount, rank));
        if (host) tasks->DriveMeters(int32_t(std::trunc(host->transform().position().z - mHostStartPosZ)));
    }
    // Decided now and copied into the callback. Without a current level the ordinary race result
    // is shown.
    const bool gems =
        mCurrentLevel && (mCurrentLevel->type == LevelType::bonus || mCurrentLevel->type == LevelType::boss);
    TaskPanel::CreateWhenHasCompletedTask(ccPopupLayerTransform(), [this, gems] {
        if (gems)
            OnShowGemResult();
        else
            OnShowResultPanel();
    });
}

void GameScene::OnShowGemResult() {
    GameSceneGemResultPanel::Create(ccPopupLayerTransform(), mCurrentLevel, mContinueTimes, RunTime(),
                                    mGemRewardCount, [this](GameSceneGemResultPanel&) {
                                        ThemeManager::Instance().CompleteGame();
                                        GotoPreparedNextLevel();
                                    });
}

void GameScene::OnShowResultPanel() {
    MotorcycleHost* host = mHost.Get();
    GameSceneResultPanel::Create(ccPopupLayerTransform(), RunTime(), mContinueTimes, mGemRewardCount,
                                 host ? host->rank : 0, mDefeatPlayerCount,
                                 [this](GameSceneResultPanel& panel) { OnResultCompleted(panel); });
}

void GameScene::OnResultCompleted(PopupPanel& panel) {
    ThemeManager::Instance().CompleteGame();
    // A copy of the pointer, which keeps the item alive while the offer is built. Without an item
    // the next level follows at once and the popup is not closed here.
    const std::shared_ptr<ShopData> item = mLastTrialShopData;
    if (!item) {
        GotoPreparedNextLevel();
        return;
    }
    panel.Close();
    TrialPanel* offer = nullptr;
    // The item's type picks the panel; whatever is not a weapon gets the motorcycle one.
    if (std::dynamic_pointer_cast<ShopDataWeapon>(item))
        offer = TrialPanel::Create<WeaponTrialPanel>(ccPopupLayerTransform());
    else
        offer = TrialPanel::Create<MotorTrialPanel>(ccPopupLayerTransform());
    offer->setShopData(item);
    offer->setState(TrialPanel::State::get);
    // The answer may come much later and the handler reads mLastTrialShopData again, so that
    // member must still hold the offered item by then.
    offer->onCallback.Add([this](bool isClose) {
        if (isClose) {
            GotoPreparedNextLevel();
            return;
        }
        // The shop opens on the item over the finished race; its close leads on to the next
        // level (NotifyLobbyShopClosed), and so does a shop that cannot open.
        mContinueLevelAfterShop = true;
        // Both flags are set before either routine starts, so it finds them from its first step.
        mShopTransitionPending = true;
        if (auto weapon = std::dynamic_pointer_cast<ShopDataWeapon>(mLastTrialShopData)) {
            WeaponScene::selected = weapon;
            StartRoutine(GotoWeaponSceneRoutine());
        } else {
            MotorcycleScene::selected = std::dynamic_pointer_cast<ShopDataMotorcycle>(mLastTrialShopData);
            StartRoutine(GotoMotorcycleSceneRoutine());
        }
    });
}

// Progress is reported as a full 1.0, and "none" stands for both the cause of death and the revive
// choice. The rank is read from the vehicle itself, which a finish leaves in place.
void GameScene::OnShowChallengeResult() {
    MotorcycleHost* host = mHost.Get();
    GameSceneChallengeResultPanel::Create(ccPopupLayerTransform());
    GameManager::TrackChallengeEndPlay(true, RunTime(), mDefeatPlayerCount, 1.0f, host ? host->rank : 0,
                                       "none", mContinueTimes, "none");
}
