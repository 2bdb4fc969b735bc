#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/time/Routine.h"
#include "game/app/shell/QZApplication.h"
#include "game/data/tables/TableEnums.h"
#include "game/world/SceneBase.h"

class AttackCooldownTips;
class Boss;
class Camera;
class CanvasGroup;
class Collider;
class Collision;
class CustomButton;
class FollowCamera;
class GameAttributePanel;
class GameSceneAirdropGiftbox;
class GameSceneBloodGroove;
class GameSceneGunsight;
class GameSceneLevelInfo;
class GuideSwipeHint;
class GameWorldMap;
class Image;
class LevelTemplate;
class MapElementJumpingPlatform;
class Rocket;
class Treasure;
class MapElementVehicle;
class MapElementWalker;
class MainMenuPanel;
class MapElementDeadlyObstacle;
class Motorcycle;
class MotorcycleHost;
class MotorcycleTemplate;
class ObjectTemplate;
class ParticleSystem;
class Player;
class PopupPanel;
class RectTransform;
class SceneObject;
class RewardBox;
class ShopData;
class ShopDataMotorcycle;
class ShopDataWeapon;
class StampMapRenderer;
class UrgentTaskPanel;
class Text;
class Theme;
class Transform;
class UiPointerEvents;
class Vignette;
class WeaponAttributeTemplate;
class WeaponTemplate;
struct PointerEventData;

/// The controller of "GameScene", the one scene that is both the lobby and the race. It builds
/// and presents the level while the loading cover holds, parks the player's motorcycle at the
/// start, turns one finger's touches into the start, steering and idling of the race, and leads
/// every end of a run back through a reload. Nothing of a race survives a reload except the
/// statics below.
class GameScene final : public SceneBase {
public:
    enum class SceneMode { normal = 0, challenge = 1 };

    // Survive scene reloads; reset with every host.
    static inline SceneMode sceneMode = SceneMode::normal;  // set only by Enter
    static inline bool sHasDisplayTaskPanel = false;
    static inline int32_t sLastShowTrialLevel = -1;
    static inline Ref<GameScene> Instance;  // never assigned: only the dormant in-place return reads it

    static constexpr Vec3 GameplayCameraLocalPosition{-0.0271f, 0.0516f, 2.5824f};
    static constexpr Vec3 GameplayCameraBaseEuler{6.6f, 0.17f, 1.39f};  // degrees
    static constexpr float NearRoadDistance = 120.0f;                   // road built under the cover
    static constexpr float AccFovBoost = 8.0f;                          // degrees
    static constexpr const char* AccFovTweenId = "GameScene.AccFov";
    static constexpr float SpeedLineDistance = 4.47f;
    static constexpr float SpeedLineRadius = 1.03f;
    static constexpr float HangVignetteIntensity = 1.5f;
    static constexpr float HangVignetteBlur = 0.35f;
    static constexpr float HangVignetteBlurSpread = 1.0f;
    static constexpr float HangChromaticAberration = 2.0f;
    static constexpr const char* SignDodgeGuideKey = "guideSignDodgeDone";
    static constexpr int32_t SignDodgeGuidePlayTimes = 2;
    static constexpr float SignDodgeTriggerSeconds = 0.9f;
    static constexpr float SignDodgeTriggerMinDistance = 6.0f;
    static constexpr float SignDodgeTimeScale = 0.15f;
    static constexpr float SignDodgeMaxSlowSeconds = 5.0f;  // real seconds

    static constexpr const char* sRaceMusicKey = "2002";
    static constexpr float sSteerWidthUnits = 16.0f;  // world units a full-width drag moves targetX

    Page page() const override { return Page::GameScene; }

    void OnCreate() override;
    void Update(float dt) override;
    /// Refits the speed lines while they play, after the frame's tweens.
    void LateUpdate(float dt) override;
    void OnDestroy() override;

    /// Switches the mode and reloads the scene through the loading scene.
    static void Enter(SceneMode mode);
    /// The player's vehicle at the position, always at height 0; callers store it in mHost.
    MotorcycleHost* CreateHost(const Vec3& position);
    std::shared_ptr<MotorcycleTemplate> HostMotorcycleTemplate() const;
    std::shared_ptr<WeaponTemplate> HostWeaponTemplate() const;
    /// 1-based level of the host's weapon: a try-out weapon's highest, else the selected one's.
    int32_t HostWeaponLevel() const;
    void BeginGameplayWarmup();
    void RegistScreenEvent();
    void UnregistScreenEvent();
    /// Reloads into the next level once per load; later calls do nothing.
    void GotoPreparedNextLevel();

    // Touch, start, pause and freeze (GameSceneTouch.cpp).
    void OnScreenTouchBegin(const PointerEventData& data);
    void OnScreenDrag(const PointerEventData& data);
    void OnScreenTouchEnd(const PointerEventData& data);
    void EnsureRestBuild();
    /// Starts the race; once per load.
    void PlayGame();
    /// Has no caller: a touch before the presentation is dropped, never replayed.
    void StartFromQueuedTap();
    void ResumeMatch();
    void FreezeMatch(bool freeze);
    void OnClickPause();
    void ShowPause();
    void HidePause();
    void OnSensitivityChanged();
    /// The level tip on the scene's own banner (used while there is no HUD). `unscaled`: on real
    /// time, and shown until hidden.
    void ShowLevelTips(const std::string& text, bool unscaled = false);
    void HideLevelTips(bool unscaled = false);

    // The end of a run (GameSceneEndOfRun.cpp).
    /// The run ends with `cause` ("AI", "BOSS", "obstacle", "walker", "car"); nothing without a vehicle.
    void TriggerFailed(const std::string& cause);
    void CancelTreasureShotForDeath(bool carrying);
    void BeginDeathSlowMotion();
    void OnShowTaskPanelBeforeContinue();
    void OnShowContinuePanel();
    void OnShowChallengeContinuePanel();
    /// The revive panel's choice: a new vehicle where the wreck lies, waiting for a touch.
    void OnContinue(const std::string& choice);
    /// Every death's one failure event, revived or not.
    void OnContinueTrack(const std::string& choice);
    void OnShowRateInGame();
    void OnShowTaskPanelBeforeResult();
    void OnShowGemResult();
    void OnShowResultPanel();
    void OnShowChallengeResult();
    /// Scaled seconds since the race started.
    float RunTime() const;

    // The home page (GameSceneHomePage.cpp).
    /// The main menu's layout set on the scene object; empty: the shipped one.
    std::shared_ptr<ObjectTemplate> mainMenuTemplate;
    /// Builds the home page over the presented level and parks the motorcycle; normal mode only.
    void InitNormalMode();
    /// Finds or makes the main menu and hands the scene's six button caches over to its buttons.
    void SetupMainMenu();
    /// The main menu exists or its layout resolves.
    bool UsesNewMainMenu() const;
    void ShowSetting();
    void HideSetting();
    void RegistHomePageButtonEvent();
    void UnregistHomePageButtonEvent();
    /// The red dot on a button: its own "AlertIcon", else one more "HomeDotHint".
    void ShowDotHint(Transform* parent);
    void HideDotHint(Transform* parent);
    /// Around a lobby popup: the home page, its chest and the settings button go and come back.
    void HideBottomUI();
    void ShowBottomUI();
    /// At the race start: unbinds the home page's buttons and hides it.
    void HideHomePage();
    void SyncInGameDecor();
    void ShowHomePageDecor();
    /// The parent's "HomePageDecor", made from its template when missing; null without one.
    SceneObject* EnsureHomePageDecor(Transform* parent);
    void OnRealNameVerifiedStateChanged();

    // What the home page's buttons, chest and cards lead to (GameSceneOpeners.cpp).
    /// The settings popup's layout set on the scene object; empty: the shipped one.
    std::shared_ptr<ObjectTemplate> settingPanelTemplate;
    void OnClickSetting();
    void OnClickSignin();
    void OnClickTask();
    void OnClickShield();
    void OnClickMotor();
    void OnClickWeapon();
    void OnClickChallenge();
    void OnClickFacebookFansUrl();
    void OnClickRealNameVerified();
    void OnClickOppoEnter();
    void OnClickAirdropGiftBox();
    void ShowChallengePanel();
    /// A new motorcycle with the selected equipment in place of the player's, with a flash.
    void ResetHostPlayer();
    /// Back from the fan page: its reward is offered until claimed.
    void OnFocus(bool focused) override;
    /// Offers a try-out before the level, or parks the motorcycle at once.
    void TriggerTrialPanel();
    void OnRecommendWeapon(std::shared_ptr<ShopDataWeapon> weapon);
    void OnRecommendMotor(std::shared_ptr<ShopDataMotorcycle> motor);
    /// The cards raised one item a level (the other is null): the rider takes it, with the effect.
    void OnAttributeLevelUpgrade(std::shared_ptr<ShopDataWeapon> weapon,
                                 std::shared_ptr<ShopDataMotorcycle> motor);
    /// Gives the rider the weapon once its resources are ready, unless a newer request or another
    /// motorcycle came meanwhile.
    Routine EquipPreparedWeapon(std::shared_ptr<ShopDataWeapon> weapon, bool saveSelection);
    /// Slides a side button in (anchored x to 0, out-bounce, after `delay`) or out (to -150,
    /// linear, at once), on unscaled time.
    static void ShowBtn(RectTransform& rect, bool show, float delay);

    // Shop visits over the lobby (GameSceneShop.cpp).
    /// The lobby's camera, map, canvas, top layer and home page, each when present.
    void SetPresentationVisibleForShop(bool visible);
    /// A new motorcycle at the origin with the equipped items, the cards brought up to date.
    void RefreshEquipmentFromShop();
    /// The shop that lay over the lobby has closed; after a try-out it leads to the next level.
    void NotifyLobbyShopClosed();
    /// The shop was opened for a try-out item after a race: the lobby is not shown again.
    bool ContinueLevelAfterShop() const { return mContinueLevelAfterShop; }
    Routine GotoMotorcycleSceneRoutine();
    Routine GotoWeaponSceneRoutine();

    // The chest's gift packs and the try-out placement (GameSceneLobbyOffers.cpp, with the chest,
    // try-out and better-item handlers above).
    void ShowAirdropGiftpack();
    void ShowATTGiftpack();
    void ShowQQGiftpack();
    /// Development entries nothing calls: drop a chest now, or open its gift at once.
    void SpawnAirdropForDevelopment();
    void OpenAirdropChestForDevelopment();
    /// Places the motorcycle once the try-out popup answered (isClose: declined).
    Routine SpawnHostAfterTrial(bool isClose);

    // Handlers bound at creation; the race events and the end of run fill them in.
    void OnVehicleBeStriked(MapElementVehicle& vehicle, const Collision& collision);
    void OnWalkerBeStriked(MapElementWalker& walker, Collider& collider);
    void OnGemHostGetted();
    void OnGameCompleted();
    void OnAIBeAttacked(Motorcycle* victim, Motorcycle* aggressor, int32_t combo);
    void OnHangTimeEnter(MapElementJumpingPlatform* pad);
    void OnHangTimeExit();
    void OnHostBeAttacked(Motorcycle* victim, Motorcycle* aggressor, int32_t combo);
    void OnHostAccelerate(bool accelerating);
    void OnHostTriggerAttack();
    void OnHostHitWalker();
    /// `strength`: the squared half relative speed of the ram.
    void OnHostStrikeAI(float strength);
    void OnHitObstacle();
    void OnHitDeadlyObstacle();
    void OnHostStartJump();
    void OnGetRocket(Collider* pickup);
    // The rocket shots (GameSceneTreasureShot.cpp).
    void OnShootBoss();
    void OnShootBossOver();
    /// The box has dropped in: bullet time and the tap that fires.
    void OnTreasureEntered();
    void OnScreenTouchInHangTime(const PointerEventData& data);
    void OnAttackTreasureCompleted(bool hit);
    /// Where a treasure hit's gem tip rises: above the treasure, else at the rider's spine.
    Vec3 GemTipPosition() const;
    void ExitBulletTime();
    /// A box still out leaves; the HUD's aim goes.
    void DisposeActiveTreasure();
    /// The ramp's rocket leaves the rider, with its aim.
    void ClearTreasureRocket();
    void OnGunAttackOver(float cooldownSeconds);
    void OnStepGround(Vec3 from, Vec3 to, int32_t size, std::string brush);

    // Race events (GameSceneRaceEvents.cpp).
    /// One step of the race's urgent task; nothing on a level without one.
    void ExcuteUrgentTask(UrgentTaskType type);
    /// Pays and reports the urgent task of a won level; nothing on a level without one.
    void TakeUrgentTaskRewards();
    /// The combo banner of the run's n-th kill; kills past the table reuse its last row.
    void ShowCombKill(int32_t kills);

    // The camera's look (GameSceneCamera.cpp). Poses: the authored lobby view, the race view
    // and the lowered bullet-time view.
    void SetCameraNearView();
    void SetCameraFarView();
    void SetCameraBulletTime(bool enabled);
    /// The haptic of `type`; the camera shakes for the medium and heavy ones.
    void ShakeCamera(QZApplication::TapticImpactType type);
    /// At each boost kick: the speed lines play and the field of view widens by AccFovBoost.
    void ShowSpeedLines();
    void HideSpeedLines();
    /// On: fades the vignette in over `duration` real seconds; off: out, then switches it off.
    void SetVignettingEnabled(bool enabled, float duration);
    /// The camera on "MainCamera", else the world's main camera; null without either.
    Camera* GameplayCamera();
    /// Tunes every particle system of the speed-line effect, inactive ones included; once a scene.
    static void IntensifySpeedLines(ParticleSystem& root);
    /// Sizes the speed lines to the camera's view.
    void FitSpeedLines(Camera& camera);

    // The one-time guide through a road-sign barrier's gap (GameSceneDodgeGuide.cpp).
    /// At each jump start: starts the guide on the third level of a player who never passed it.
    void TryStartSignDodgeGuide();
    /// Hides the hand and the tip and, unless bullet time or a death took over, restores time.
    void EndSignDodgeGuide();
    bool SignDodgeHostAlive() const;
    /// The nearest gapped barrier ahead within reach of the vehicle; null when none.
    MapElementDeadlyObstacle* FindApproachingSign() const;
    /// Metres the barrier lies ahead of the vehicle along its level heading; 0 without a heading.
    float DistanceAhead(const MapElementDeadlyObstacle& sign) const;
    void ShowSignDodgeTips();
    void HideSignDodgeTips();

    // Named nodes (GameSceneNodes.cpp). Only the node accessors give none for an absent node;
    // the others expect the node to be there.
    SceneObject* ccCanvas();
    SceneObject* ccFullScreenEvent();
    UiPointerEvents* ccFullScreenEvent_UiPointerEvents();
    SceneObject* ccHomePage();
    Transform* ccHomePageTransform();
    SceneObject* ccPopupLayer();
    Transform* ccPopupLayerTransform();
    SceneObject* ccTopLayer();
    Transform* ccTopLayerTransform();
    SceneObject* ccmotorBtn();
    Transform* ccmotorBtnTransform();
    CustomButton* ccmotorBtn_CustomButton();
    SceneObject* ccweaponBtn();
    Transform* ccweaponBtnTransform();
    CustomButton* ccweaponBtn_CustomButton();
    SceneObject* cctaskBtn();
    Transform* cctaskBtnTransform();
    CustomButton* cctaskBtn_CustomButton();
    SceneObject* ccsigninBtn();
    CustomButton* ccsigninBtn_CustomButton();
    SceneObject* ccchallengeBtn();
    Transform* ccchallengeBtnTransform();
    CustomButton* ccchallengeBtn_CustomButton();
    SceneObject* ccsetting();
    RectTransform* ccsettingTransform();
    Image* ccsetting_Image();
    CustomButton* ccsetting_CustomButton();
    SceneObject* ccpause();
    RectTransform* ccpauseTransform();
    CustomButton* ccpause_CustomButton();
    SceneObject* ccshieldBtn();
    CustomButton* ccshieldBtn_CustomButton();
    SceneObject* ccrealNameBtn();
    CustomButton* ccrealNameBtn_CustomButton();
    SceneObject* ccoppoEnter();
    CustomButton* ccoppoEnter_CustomButton();
    SceneObject* ccfacebookBtn();
    CustomButton* ccfacebookBtn_CustomButton();
    SceneObject* ccexchangeBtn();
    SceneObject* ccdrag2Play();
    SceneObject* cccombKill();
    RectTransform* cccombKillTransform();
    Image* cccombKill_Image();
    SceneObject* cccombKillCount();
    Transform* cccombKillCountTransform();
    Image* cccombKillCount_Image();
    SceneObject* ccgameTipsNode();
    RectTransform* ccgameTipsNodeTransform();
    CanvasGroup* ccgameTipsNode_CanvasGroup();
    Image* ccgameTipsNode_Image();
    SceneObject* ccgameTips();
    Text* ccgameTips_Text();
    SceneObject* ccMainCamera();
    Transform* ccMainCameraTransform();
    Camera* ccMainCamera_Camera();
    Vignette* ccMainCamera_Vignette();
    SceneObject* ccFollowCamera();
    FollowCamera* ccFollowCamera_FollowCamera();
    SceneObject* ccShakeCamera();
    Transform* ccShakeCameraTransform();
    SceneObject* ccMapRoot();
    GameWorldMap* ccMapRoot_GameWorldMap();

private:
    template <class Open> void OpenLobbyPopup(const char* what, Open open);
    friend class GameSceneTestAccess;

    static constexpr float sSideButtonHiddenX = -150.0f;
    static constexpr float sSideButtonInSeconds = 0.6f;
    static constexpr float sSideButtonOutSeconds = 0.15f;
    static constexpr float sSideButtonDelay = 0.15f;
    static constexpr const char* sEndBackSprite = "end_back";
    static const bool sResetRegistered;

    // Creation (GameScene.cpp)
    void WakeLayout();
    void ApplyActiveTextKeys();
    void BuildPresentedLevel();
    void MarkRevengeTarget();
    void PresentLevel();
    void DisableLegacyCommonColliders();
    void HideLegacyInGameHud();
    void InitChallengeMode();
    Routine BuildRestRoutine();
    Routine GotoPreparedNextLevelRoutine();
    /// The shop routines' end when no shop lies over the lobby; after a try-out race it goes
    /// on to the next level.
    void ShopDidNotOpen(bool coveredRace);
    /// The player's revived vehicle before the touch that puts it back in the race.
    bool RevivedHostWaits(const Motorcycle* vehicle) const;

    // The dodge guide (GameSceneDodgeGuide.cpp)
    Routine SignDodgeGuideRoutine();
    /// The guide's slow-down starts here: the hand, the tip and the time scale.
    void SlowForSignDodge(const MapElementDeadlyObstacle& sign);

    // The end of a run (GameSceneEndOfRun.cpp)
    Routine PresentDeath();
    void FollowDeadRider(MotorcycleHost& host);
    void OnResultCompleted(PopupPanel& panel);

    // The home page (GameSceneHomePage.cpp)
    struct HomeButtonBinding {
        CustomButton* (GameScene::*button)();
        void (GameScene::*handler)();
    };
    static const std::vector<HomeButtonBinding>& HomeButtonBindings();
    /// The scene's layout, else the shipped one (loaded once it loads).
    std::shared_ptr<ObjectTemplate> MainMenuTemplate() const;
    void ShowFirstVisitPopup(int32_t playTimes);
    void CreateAirdropGiftbox();
    /// The weapon, and the hat where the row asks for one; a weapon whose files are missing
    /// leaves the rider bare-handed with a warning.
    static void EquipHostRider(Player& rider, const MotorcycleTemplate& motorRow,
                               const std::shared_ptr<WeaponTemplate>& weaponRow, int32_t weaponLevel);

    // Node caches (GameSceneNodes.cpp)
    SceneObject* FindNode(Ref<SceneObject>& cache, const char* name);
    template <class T> T* NodeComponent(Ref<T>& cache, Ref<SceneObject>& node, const char* name);
    template <class T> T* NodeTransform(Ref<T>& cache, Ref<SceneObject>& node, const char* name);

    // The race side
    std::shared_ptr<LevelTemplate> mCurrentLevel;
    std::shared_ptr<Theme> mCurrentTheme;
    Ref<MotorcycleHost> mHost;
    int32_t mLastHostHP = -1;
    float mHostStartPosZ = 0.0f;
    Ref<SceneObject> mDeadHost;
    RoutineHandle mDeathPresentation;  // the death after a rocket or treasure shot, on real time
    bool mRunEnded = false;            // a death or a finish was taken; a revive clears it
    Ref<Boss> mBoss;
    Ref<SceneObject> mLastBossRocket;
    Ref<Rocket> mLastRocket;
    Ref<Treasure> mLastTreasure;
    Ref<GameSceneGunsight> mGunsight;  // made on the first treasure shot the HUD cannot aim
    Ref<GameSceneLevelInfo> mLevelInfo;
    Ref<GameSceneBloodGroove> mBloodGroove;       // none on bonus levels
    Ref<UrgentTaskPanel> mUrgentTaskPanel;        // none on levels without urgent tasks
    Ref<AttackCooldownTips> mAttackCooldownTips;  // made on the first cool-down the HUD cannot show
    Ref<StampMapRenderer> mStampMapRenderer;
    bool mIsGamePlaying = false;
    bool mPresentationReady = false;
    bool mRestBuildStarted = false;
    bool mPlayRequested = false;  // nothing reads it
    bool mIsBulletTiming = false;
    bool mRunFailed = false;
    bool mGamePause = false;
    bool mContinue = false;
    bool mMatchFrozen = false;
    Vec2 mLastTouchScreenPoint;  // pixels
    Vec3 mInitCameraLocalPosition;
    Vec3 mInitCameraLocalRotation;  // Euler degrees
    std::string mDeathType;
    int32_t mDeathRank = 0;
    int32_t mDefeatPlayerCount = 0;
    int32_t mContinueTimes = 0;
    int32_t mGemRewardCount = 0;
    float mPlayTimeRecord = 0.0f;  // scaled seconds
    Ref<Motorcycle> mLastRevengedMotorcycle;
    float mAccFovBase = -1.0f;  // degrees; below 0 until the first boost reads it
    Ref<ParticleSystem> mAccEffect;
    bool mVignetteWarned = false;
    RoutineHandle mSignDodgeGuide;
    Ref<GuideSwipeHint> mSignDodgeHint;
    std::optional<std::vector<std::string>> mNpcSkinPlan;
    std::optional<std::vector<std::shared_ptr<WeaponTemplate>>> mNpcWeaponPlan;

    // The lobby side
    std::shared_ptr<ShopData> mLastTrialShopData;
    Ref<GameSceneAirdropGiftbox> mAirdropGiftbox;
    bool mNextTransitionPending = false;
    bool mShopTransitionPending = false;
    bool mContinueLevelAfterShop = false;
    int32_t mWeaponChangeVersion = 0;
    Ref<SceneObject> mInGameDecor;
    mutable std::shared_ptr<ObjectTemplate> mMainMenuTemplateCache;
    Ref<MainMenuPanel> mMainMenu;
    Ref<GameAttributePanel> mGameAttributePanel;
    Ref<SceneObject> mChallengeFingerHint;
    Ref<RewardBox> mFansRewardBox;  // the fan page's reward popup this scene tracks the close of

    // Static-event subscriptions, removed at destruction.
    bool mStepGroundBound = false;

    // Node caches: "m" in place of "cc". Writable, so the main menu can redirect its buttons.
    Ref<SceneObject> mCanvas;
    Ref<SceneObject> mFullScreenEvent;
    Ref<UiPointerEvents> mFullScreenEvent_UiPointerEvents;
    Ref<SceneObject> mHomePage;
    Ref<Transform> mHomePageTransform;
    Ref<SceneObject> mPopupLayer;
    Ref<Transform> mPopupLayerTransform;
    Ref<SceneObject> mTopLayer;
    Ref<Transform> mTopLayerTransform;
    Ref<SceneObject> mmotorBtn;
    Ref<Transform> mmotorBtnTransform;
    Ref<CustomButton> mmotorBtn_CustomButton;
    Ref<SceneObject> mweaponBtn;
    Ref<Transform> mweaponBtnTransform;
    Ref<CustomButton> mweaponBtn_CustomButton;
    Ref<SceneObject> mtaskBtn;
    Ref<Transform> mtaskBtnTransform;
    Ref<CustomButton> mtaskBtn_CustomButton;
    Ref<SceneObject> msigninBtn;
    Ref<CustomButton> msigninBtn_CustomButton;
    Ref<SceneObject> mchallengeBtn;
    Ref<Transform> mchallengeBtnTransform;
    Ref<CustomButton> mchallengeBtn_CustomButton;
    Ref<SceneObject> msetting;
    Ref<RectTransform> msettingTransform;
    Ref<Image> msetting_Image;
    Ref<CustomButton> msetting_CustomButton;
    Ref<SceneObject> mpause;
    Ref<RectTransform> mpauseTransform;
    Ref<CustomButton> mpause_CustomButton;
    Ref<SceneObject> mshieldBtn;
    Ref<CustomButton> mshieldBtn_CustomButton;
    Ref<SceneObject> mrealNameBtn;
    Ref<CustomButton> mrealNameBtn_CustomButton;
    Ref<SceneObject> moppoEnter;
    Ref<CustomButton> moppoEnter_CustomButton;
    Ref<SceneObject> mfacebookBtn;
    Ref<CustomButton> mfacebookBtn_CustomButton;
    Ref<SceneObject> mexchangeBtn;
    Ref<SceneObject> mdrag2Play;
    Ref<SceneObject> mcombKill;
    Ref<RectTransform> mcombKillTransform;
    Ref<Image> mcombKill_Image;
    Ref<SceneObject> mcombKillCount;
    Ref<Transform> mcombKillCountTransform;
    Ref<Image> mcombKillCount_Image;
    Ref<SceneObject> mgameTipsNode;
    Ref<RectTransform> mgameTipsNodeTransform;
    Ref<CanvasGroup> mgameTipsNode_CanvasGroup;
    Ref<Image> mgameTipsNode_Image;
    Ref<SceneObject> mgameTips;
    Ref<Text> mgameTips_Text;
    Ref<SceneObject> mMainCamera;
    Ref<Transform> mMainCameraTransform;
    Ref<Camera> mMainCamera_Camera;
    Ref<Vignette> mMainCamera_Vignette;
    Ref<SceneObject> mFollowCamera;
    Ref<FollowCamera> mFollowCamera_FollowCamera;
    Ref<SceneObject> mShakeCamera;
    Ref<Transform> mShakeCameraTransform;
    Ref<SceneObject> mMapRoot;
    Ref<GameWorldMap> mMapRoot_GameWorldMap;
};
