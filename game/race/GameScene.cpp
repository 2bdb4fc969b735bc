/*
 * Sets up the scene for a lobby or a race, creates the player's vehicle and leaves through a
 * reload. OnCreate wakes the layout, binds events, records the camera pose, picks theme and level
 * by mode and plans the rivals' weapons and skins. BuildPresentedLevel then builds the near road
 * and the riders, and PresentLevel adds HUD, boss and the setup of the mode. CreateHost can run
 * again later in the same scene, so it restores or rebinds whatever depends on the vehicle. Static
 * events are bound here and must be removed in OnDestroy.
 */
#include "game/race/GameScene.h"

#include <algorithm>
#include <string_view>

#include "engine/core/HostStatics.h"
#include "engine/core/InvalidOperation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/kit/UiAtlas.h"
#include "game/app/kit/UiPointerEvents.h"
#include "game/app/shell/LoadingScene.h"
#include "game/app/shell/QZApplication.h"
#include "game/app/shell/ZelvadDisplayAds.h"
#include "game/data/ChallengeManager.h"
#include "game/data/DifferenceManager.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/data/Theme.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/HatTemplate.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/ThemeTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/race/GameSceneBloodGroove.h"
#include "game/race/GameSceneLevelInfo.h"
#include "game/riders/AppearanceCatalog.h"
#include "game/riders/Boss.h"
#include "game/riders/MotorcycleAI.h"
#include "game/riders/MotorcycleHost.h"
#include "game/riders/Player.h"
#include "game/shop/LobbyShopTransition.h"
#include "game/world/CurvedMapController.h"
#include "game/world/FollowCamera.h"
#include "game/world/GameWorldMap.h"
#include "game/world/GameplayWarmup.h"
#include "game/world/MapElementGem.h"
#include "game/world/MapElementVehicle.h"
#include "game/world/MapElementWalker.h"
#include "game/world/NextLevelPreparation.h"
#include "game/world/StampMapRenderer.h"
#include "game/world/Theme30RoadBoundary.h"
#include "game/world/ThemeEnvironment.h"
#include "game/world/ThemePacks.h"
#include "game/world/WeaponResources.h"

namespace {
constexpr const char* sGameSceneName = "GameScene";
constexpr const char* sLoadingSceneName = "LoadingScene";
constexpr const char* sForkedRoadLevel = "Levels/theme30";
constexpr const char* sCommonColliderName = "CommonCollider";
constexpr const char* sHostHatKey = "1002";
constexpr float sHorseCameraBack = 1.0f;  // metres along the camera's own forward
constexpr float sHorseCameraUp = 0.35f;   // metres along its own up
}  // namespace

// These values repeat the initialisers in the header. A new static that survives reloads needs its
// line here too, or it carries over into the next host.
const bool GameScene::sResetRegistered = HostStatics::Add([] {
    sceneMode = SceneMode::normal;
    sHasDisplayTaskPanel = false;
    sLastShowTrialLevel = -1;
    Instance.Reset();
});

void GameScene::OnCreate() {
    (void)sResetRegistered;
    SceneBase::OnCreate();
    WakeLayout();
    LobbyShopTransition::SyncWithLoadedScenes();
    mShopTransitionPending = false;
    ApplyActiveTextKeys();
    if (!UsesNewMainMenu())
        if (SceneObject* oppo = ccoppoEnter()) oppo->SetActive(DifferenceManager::showOppoMoregame());

    // Static events outlive the scene: OnDestroy takes each off again.
    MapElementVehicle::onBeStriked.Add(this, &GameScene::OnVehicleBeStriked);
    MapElementWalker::onBeStriked.Add(this, &GameScene::OnWalkerBeStriked);
    MapElementGem::onHostGetted.Add(this, &GameScene::OnGemHostGetted);
    GameManager::onSensitivityChanged.Add(this, &GameScene::OnSensitivityChanged);
    GameManager::onRealNameVerifiedStateChanged.Add(this, &GameScene::OnRealNameVerifiedStateChanged);
    // The event tells only of later changes, so the state as it stands is applied once by hand.
    OnRealNameVerifiedStateChanged();

    RegistScreenEvent();
    // Captured before a horse's vehicle moves the camera.
    if (ccMainCamera()) {
        Transform* camera = ccMainCameraTransform();
        mInitCameraLocalPosition = camera->localPosition();
        mInitCameraLocalRotation = camera->localEulerAngles();
    }

    if (sceneMode == SceneMode::normal) {
        ThemeManager& themes = ThemeManager::Instance();
        mCurrentTheme = themes.currentTheme();
        mCurrentLevel = themes.currentLevel();
    } else {
        ChallengeManager& challenge = ChallengeManager::instance();
        mCurrentTheme = challenge.currentTheme();
        mCurrentLevel = challenge.currentLevel();
    }

    // Remote theme packs are off, so the plans are made here rather than by the next-level step.
    if (mCurrentLevel) {
        // Both plans are made from this level's aiList, and InitPlayers later receives them beside
        // the same list. Changing mCurrentLevel in between would part the plans from the riders
        // they were made for.
        mNpcWeaponPlan = WeaponResources::PlanNpcWeapons(mCurrentLevel->aiList);
        // True only for a normal game with a play count of 0; a challenge never counts as the
        // opening, whatever the count is.
        const bool opening = sceneMode == SceneMode::normal && ThemeManager::Instance().playTimes() == 0;
        mNpcSkinPlan = AppearanceCatalog::PlanNpcSkins(int(mCurrentLevel->aiList.size()), opening);
    }
    if (mCurrentTheme) ThemeEnvironment::SetupGlobalEnvironment(*mCurrentTheme);
    mGemRewardCount = mCurrentLevel ? mCurrentLevel->gemReward : 0;

    if (ccMapRoot() && ccMapRoot_GameWorldMap()) {
        GameWorldMap* map = ccMapRoot_GameWorldMap();
        map->onGameCompleted.Add(this, &GameScene::OnGameCompleted);
        map->onAIBeAttacked.Add(this, &GameScene::OnAIBeAttacked);
    }

    // The cover stays up while the level is built; it must come down on an error too, and the
    // error still reaches the engine's log, leaving the scene unpresented.
    LoadingScene::HoldForPresentation = true;
    struct ReleaseHold {
        ~ReleaseHold() { LoadingScene::HoldForPresentation = false; }
    } releaseHold;
    BuildPresentedLevel();
}

void GameScene::WakeLayout() {
    // A tree wakes parents first, so the layout below would wake only after this creation step,
    // which works on it: wake each active child now. Switching a child that has not woken yet off
    // changes nothing, and on wakes its subtree; the rest of the tree's wake then skips it.
    std::vector<Ref<SceneObject>> children;
    // The children are collected first, because waking one runs its code, which may add, move or
    // destroy siblings. A destroyed one then gives null from its Ref and is skipped.
    for (size_t i = 0; i < transform().childCount(); ++i)
        children.emplace_back(&transform().GetChild(i)->object());
    // Only a child that is switched on itself but not yet active in the hierarchy is toggled. One
    // the layout hides stays hidden, and one already active is not switched off and on again.
    for (const Ref<SceneObject>& ref : children)
        if (SceneObject* child = ref.Get(); child && child->activeSelf() && !child->activeInHierarchy()) {
            child->SetActive(false);
            child->SetActive(true);
        }
}

void GameScene::Update(float dt) {
    SceneBase::Update(dt);
    // While a shop lies over the lobby the back key is the shop's.
    if (LoadingScene::Loading || LobbyShopTransition::LobbyPaused()) return;
    if (!world().Service<Input>().backPressed()) return;
    if (QZApplication* app = QZApplication::Current()) app->QuitApp();
}

void GameScene::OnDestroy() {
    // The warm-up was started with this scene as its owner, so it stops before the rest of the
    // teardown.
    GameplayWarmup::Stop();
    SceneBase::OnDestroy();
    MapElementVehicle::onBeStriked.Remove(this, &GameScene::OnVehicleBeStriked);
    MapElementWalker::onBeStriked.Remove(this, &GameScene::OnWalkerBeStriked);
    MapElementGem::onHostGetted.Remove(this, &GameScene::OnGemHostGetted);
    // The event is bound only on themes with stamps, and the flag records that, so each Remove
    // answers an Add.
    if (mStepGroundBound) Motorcycle::onStepGround.Remove(this, &GameScene::OnStepGround);
    mStepGroundBound = false;
    GameManager::onSensitivityChanged.Remove(this, &GameScene::OnSensitivityChanged);
    GameManager::onRealNameVerifiedStateChanged.Remove(this, &GameScene::OnRealNameVerifiedStateChanged);
}

void GameScene::Enter(SceneMode mode) {
    // Set before the reload, because the next scene's OnCreate reads it to choose between
    // ThemeManager and ChallengeManager.
    sceneMode = mode;
    GameManager::KillTimeScale();
    LoadingScene::GotoScene(sGameSceneName, sLoadingSceneName);
}

void GameScene::ApplyActiveTextKeys() {
    GameManager::ApplyTextKeys(object(), false);
}

// The order matters: the riders need the road, the ranking and the revenge mark need the riders,
// and PresentLevel comes last. It raises mPresentationReady as its final step, so an exception at
// any point here leaves the flag false.
void GameScene::BuildPresentedLevel() {
    if (!mCurrentLevel) throw InvalidOperation("[GameScene] There is no level to play.");
    GameWorldMap* map = ccMapRoot() ? ccMapRoot_GameWorldMap() : nullptr;
    if (!map) throw InvalidOperation("[GameScene] The scene has no \"MapRoot\" with a GameWorldMap.");
    // Asks only for the first 120 (NearRoadDistance) of the road; BuildRestRoutine has the map
    // build what remains.
    map->BuildOpening(mCurrentLevel->resPath, NearRoadDistance);
    map->InitPlayers(mCurrentLevel->aiList, mNpcSkinPlan ? &*mNpcSkinPlan : nullptr,
                     mNpcWeaponPlan ? &*mNpcWeaponPlan : nullptr);
    map->SortPlayerRank();
    MarkRevengeTarget();
    PresentLevel();
}

// Chooses one computer rider at random. It runs before the player's vehicle exists and also
// filters by type, so other kinds of rider are never marked. Challenges, and levels without such
// riders, get no target.
void GameScene::MarkRevengeTarget() {
    if (sceneMode != SceneMode::normal || !GameManager::needRevenge()) return;
    std::vector<Motorcycle*> rivals;
    for (const Ref<Motorcycle>& rider : ccMapRoot_GameWorldMap()->players())
        if (Motorcycle* m = rider.Get(); m && dynamic_cast<MotorcycleAI*>(m)) rivals.push_back(m);
    if (rivals.empty()) return;
    // The result is used as an index, so Range's upper bound has to be exclusive: 3 rivals give 0,
    // 1 or 2.
    Motorcycle* target = rivals[size_t(Random::Global().Range(0, int(rivals.size())))];
    mLastRevengedMotorcycle = target;
    target->MarkRevenged();
}

// Later steps read what earlier ones made. HideLegacyInGameHud asks mLevelInfo which HUD is in
// use, and CreateHost hands the new vehicle to mBloodGroove and mBoss, so all three must exist
// before the mode's setup, which can create the vehicle.
void GameScene::PresentLevel() {
    GameWorldMap* map = ccMapRoot_GameWorldMap();
    ZelvadDisplayAds::BeginRound();
    DisableLegacyCommonColliders();
    if (ccMainCamera())
        CurvedMapController::Append(ccMainCamera(), mCurrentLevel->curvedMap, map->mapLength());
    mLevelInfo = GameSceneLevelInfo::Create(ccTopLayer() ? ccTopLayerTransform() : &transform(),
                                            mCurrentLevel->type, sceneMode);
    HideLegacyInGameHud();
    if (mCurrentLevel->type != LevelType::bonus)
        mBloodGroove = GameSceneBloodGroove::Create(ccTopLayer() ? ccTopLayerTransform() : &transform());
    if (mCurrentLevel->type == LevelType::boss) {
        map->UseBossRoadCycle();
        // With an empty bossList the level keeps the boss road but has no boss, and mBoss stays
        // empty.
        if (!mCurrentLevel->bossList.empty()) {
            const auto& row =
                mCurrentLevel
                    ->bossList[size_t(Random::Global().Range(0, int(mCurrentLevel->bossList.size())))];
            mBoss = Boss::Create(row);
            // A boss's death ends the run through the same handler as the map's own completion.
            mBoss->onDeath.Add(this, &GameScene::OnGameCompleted);
        }
    }
    if (sceneMode == SceneMode::normal)
        InitNormalMode();
    else
        InitChallengeMode();
    const auto& themeRow = mCurrentTheme ? mCurrentTheme->themeTemplate() : nullptr;
    if (themeRow && themeRow->enableStamp) {
        mStampMapRenderer = object().AddComponent<StampMapRenderer>();
        Motorcycle::onStepGround.Add(this, &GameScene::OnStepGround);
        mStepGroundBound = true;
    }
    mPresentationReady = true;
}

// Runs once at presentation and again after the rest of the road is built, since later pieces may
// bring more of these colliders. The road counts as forked by its level path or by a
// Theme30RoadBoundary below the map, so either sign is enough.
void GameScene::DisableLegacyCommonColliders() {
    GameWorldMap* map = ccMapRoot() ? ccMapRoot_GameWorldMap() : nullptr;
    const bool forkedRoad =
        (mCurrentLevel && mCurrentLevel->resPath == sForkedRoadLevel) ||
        (map && map->object().GetComponentInChildren<Theme30RoadBoundary>(true) != nullptr);
    if (!forkedRoad) return;
    // The forked road brings its own surface and walls; the flat legacy ones would cut through it.
    for (Collider* collider : object().GetComponentsInChildren<Collider>(true)) {
        // The name is carried by the collider's parent, not by the collider itself. The search
        // includes inactive objects, so a piece switched on later has its collider off already.
        const Transform* parent = collider->transform().parent();
        if (parent && parent->object().name() == sCommonColliderName) collider->setEnabled(false);
    }
}

void GameScene::HideLegacyInGameHud() {
    // The packed HUD carries its own pause button and hint banner.
    GameSceneLevelInfo* hud = mLevelInfo.Get();
    if (!hud || !hud->UsesNewHud()) return;
    if (SceneObject* pause = ccpause()) pause->SetActive(false);
    if (SceneObject* tips = ccgameTipsNode()) tips->SetActive(false);
}

// A challenge has no home page to start from, so the vehicle is made at once at the origin. The
// settings button stays in use under another sprite, and its size is reset to suit that sprite.
void GameScene::InitChallengeMode() {
    if (ccsetting()) {
        if (Image* image = ccsetting_Image()) {
            image->setSprite(UiAtlas::GetSprite(sEndBackSprite));
            image->SetNativeSize();
        }
        ShowSetting();
    }
    if (SceneObject* home = ccHomePage()) home->SetActive(false);
    SyncInGameDecor();
    mHost = CreateHost(Vec3::Zero());
}

// mLastTrialShopData holds one item of either kind, and the cast tells which. With a weapon on
// trial the motorcycle cast gives null and the selected motorcycle is used, and the other way
// round in HostWeaponTemplate. Null here means CreateHost makes no vehicle.
std::shared_ptr<MotorcycleTemplate> GameScene::HostMotorcycleTemplate() const {
    if (auto trial = std::dynamic_pointer_cast<ShopDataMotorcycle>(mLastTrialShopData))
        return trial->shopDataTemplate();
    const auto& selected = ShopManager::Instance().selectedMotorcycle();
    return selected ? selected->shopDataTemplate() : nullptr;
}

std::shared_ptr<WeaponTemplate> GameScene::HostWeaponTemplate() const {
    if (auto trial = std::dynamic_pointer_cast<ShopDataWeapon>(mLastTrialShopData))
        return trial->shopDataTemplate();
    // No selected weapon gives null, which EquipHostRider takes as riding without one.
    const auto& selected = ShopManager::Instance().selectedWeapon();
    return selected ? selected->shopDataTemplate() : nullptr;
}

int32_t GameScene::HostWeaponLevel() const {
    if (auto trial = std::dynamic_pointer_cast<ShopDataWeapon>(mLastTrialShopData)) return trial->maxLevel();
    const auto& selected = ShopManager::Instance().selectedWeapon();
    return selected ? selected->level() : 1;
}

MotorcycleHost* GameScene::CreateHost(const Vec3& position) {
    // A try-out item is lent at its highest level; the saved selection stays as it is.
    std::shared_ptr<MotorcycleTemplate> motorRow = HostMotorcycleTemplate();
    int32_t motorLevel = 1;
    // Follows the same precedence as HostMotorcycleTemplate. The two must change together, or the
    // vehicle would pair one item's row with another item's level.
    if (auto trialMotor = std::dynamic_pointer_cast<ShopDataMotorcycle>(mLastTrialShopData))
        motorLevel = trialMotor->maxLevel();
    else if (const auto& selected = ShopManager::Instance().selectedMotorcycle())
        motorLevel = selected->level();
    const std::shared_ptr<WeaponTemplate> weaponRow = HostWeaponTemplate();
    const int32_t weaponLevel = HostWeaponLevel();
    GameWorldMap* map = ccMapRoot() ? ccMapRoot_GameWorldMap() : nullptr;
    if (!motorRow || !map) {
        Log::Warning("[GameScene] No motorcycle in the shop or no map; the player has no vehicle");
        // Callers store this null in mHost, so code that uses mHost has to allow for a scene
        // without a vehicle.
        return nullptr;
    }

    // Keeps the start for later use, while the height is dropped below: a position of (1, 5, 40)
    // records 40 and places the vehicle at (1, 0, 40).
    mHostStartPosZ = position.z;
    const auto& themeRow = mCurrentTheme ? mCurrentTheme->themeTemplate() : nullptr;
    MotorcycleHost* host =
        MotorcycleHost::Create(motorRow, motorLevel, map, themeRow ? themeRow->defaultTireEffect : "",
                               themeRow && themeRow->enableStamp, Vec3(position.x, 0.0f, position.z));
    host->mcf_horizontal_sensitivity = GameManager::sensitivityValue();

    // These events belong to the vehicle, unlike the static ones bound in OnCreate, so every new
    // vehicle has to be bound afresh.
    host->onHangTimeEnter.Add(this, &GameScene::OnHangTimeEnter);
    host->onHangTimeExit.Add(this, &GameScene::OnHangTimeExit);
    host->onBeAttacked.Add(this, &GameScene::OnHostBeAttacked);
    host->onAccelerate.Add(this, &GameScene::OnHostAccelerate);
    host->onTriggerAttack.Add(this, &GameScene::OnHostTriggerAttack);
    host->onHitWalker.Add(this, &GameScene::OnHostHitWalker);
    host->onStrikeAI.Add(this, &GameScene::OnHostStrikeAI);
    host->onHitObstacle.Add(this, &GameScene::OnHitObstacle);
    host->onHitDeadlyObstacle.Add(this, &GameScene::OnHitDeadlyObstacle);
    host->onStartJump.Add(this, &GameScene::OnHostStartJump);
    host->onGetRocket.Add(this, &GameScene::OnGetRocket);

    Player* rider = host->player.Get();
    if (rider) {
        EquipHostRider(*rider, *motorRow, weaponRow, weaponLevel);
        rider->onGunAttackOver.Add(this, &GameScene::OnGunAttackOver);
    }

    if (ccFollowCamera() && ccFollowCamera_FollowCamera()) {
        FollowCamera* follow = ccFollowCamera_FollowCamera();
        // Without this the camera would keep the previous vehicle as its target after a
        // replacement.
        follow->setTarget(&host->transform());
        follow->setFollowTravelHeading(map->followTravelHeading());
    }
    // The bar and the boss outlive a vehicle, so both are pointed at the new one each time.
    if (GameSceneBloodGroove* bar = mBloodGroove.Get()) bar->player = host;
    if (Boss* boss = mBoss.Get()) boss->target = &host->object();
    if (rider && mCurrentLevel && mCurrentLevel->type == LevelType::boss) rider->setWeaponVisiable(false);
    // The earlier sort in BuildPresentedLevel ran before the player had a vehicle, so the order is
    // worked out again.
    map->SortPlayerRank();

    if (ccMainCamera()) {
        Transform* camera = ccMainCameraTransform();
        // Returns to the recorded position first; otherwise each further horse would add its
        // offset to the last one. With a level camera facing +z, (0, 3, -5) becomes (0, 3.35, -6)
        // for a horse.
        camera->setLocalPosition(mInitCameraLocalPosition);
        // A horse's rider sits higher and further forward: the camera backs off along its own axes.
        if (motorRow->type == VehicleType::horse)
            camera->setPosition(camera->position() - camera->forward() * sHorseCameraBack +
                                camera->up() * sHorseCameraUp);
    }
    // Starts the record from the new vehicle's HP, so the value of the one it replaces is not
    // kept.
    mLastHostHP = host->HP;
    BeginGameplayWarmup();
    return host;
}

void GameScene::EquipHostRider(Player& rider, const MotorcycleTemplate& motorRow,
                               const std::shared_ptr<WeaponTemplate>& weaponRow, int32_t weaponLevel) {
    if (weaponRow) {
        try {
            rider.SetWeapon(weaponRow, weaponLevel);
        } catch (const InvalidOperation& error) {
            // A weapon whose files are missing is not worth losing the race over: ride bare-handed.
            Log::Warning("[GameScene] The rider rides without a weapon: {}", error.what());
        }
    }
    // Every vehicle carries the legacy rider, which clears the row's hat flag when it is made, so
    // this stays off for the rows shipped today.
    if (motorRow.needHat) {
        if (auto hat = HatTemplate::Find(sHostHatKey))
            rider.setHat(hat);
        else
            Log::Warning("[GameScene] Hat row {} is missing", sHostHatKey);
    }
}

void GameScene::BeginGameplayWarmup() {
    MotorcycleHost* host = mHost.Get();
    if (!host || !host->player) return;
    GameplayWarmup::Run(this, host->motorcycleRow(), host->player->weapon(), host->defaultTyreEffect());
}

void GameScene::RegistScreenEvent() {
    // Removing first makes a repeated call harmless: each handler stays bound once instead of
    // answering a touch twice.
    UnregistScreenEvent();
    if (!ccFullScreenEvent()) return;
    UiPointerEvents* relay = ccFullScreenEvent_UiPointerEvents();
    if (!relay) return;
    relay->onPointerDown.Add(this, &GameScene::OnScreenTouchBegin);
    relay->onDrag.Add(this, &GameScene::OnScreenDrag);
    relay->onPointerUp.Add(this, &GameScene::OnScreenTouchEnd);
}

void GameScene::UnregistScreenEvent() {
    if (!ccFullScreenEvent()) return;
    UiPointerEvents* relay = ccFullScreenEvent_UiPointerEvents();
    if (!relay) return;
    relay->onPointerDown.Remove(this, &GameScene::OnScreenTouchBegin);
    relay->onDrag.Remove(this, &GameScene::OnScreenDrag);
    relay->onPointerUp.Remove(this, &GameScene::OnScreenTouchEnd);
}

void GameScene::GotoPreparedNextLevel() {
    if (mNextTransitionPending) return;
    // Raised before the routine starts, because the routine may wait for resources while further
    // calls arrive.
    mNextTransitionPending = true;
    StartRoutine(GotoPreparedNextLevelRoutine());
}

Routine GameScene::GotoPreparedNextLevelRoutine() {
    // Only normal mode waits for the next level's resources; a challenge reloads at once. The rows
    // passed are the ones CreateHost would use, a try-out item included.
    if (sceneMode == SceneMode::normal)
        co_await NextLevelPreparation::Ensure(ThemeManager::Instance().playTimes(), HostMotorcycleTemplate(),
                                              HostWeaponTemplate());
    LoadingScene::GotoScene(sGameSceneName, sLoadingSceneName);
}

Routine GameScene::BuildRestRoutine() {
    Ref<GameWorldMap> map = ccMapRoot() ? ccMapRoot_GameWorldMap() : nullptr;
    if (!map) co_return;
    co_await map->BuildRemaining();
    // The pieces just built were not there for the pass in PresentLevel. The call looks the map up
    // again itself, so it does not rely on the reference taken before the wait.
    DisableLegacyCommonColliders();
}

// Handlers the race events and the end of run fill in.

void GameScene::OnStepGround(Vec3 from, Vec3 to, int32_t size, std::string brush) {
    // The event is static and stays bound until OnDestroy, so the renderer may already be gone
    // when a step arrives.
    if (StampMapRenderer* stamps = mStampMapRenderer.Get()) stamps->AddStamp(from, to, size, brush);
}
