// What the home page's buttons, chest and upgrade cards lead to.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/app/shell/QZApplication.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/lobby/ChallengePanel.h"
#include "game/lobby/GameAttributePanel.h"
#include "game/lobby/RealNameDialog.h"
#include "game/lobby/RewardBox.h"
#include "game/lobby/SettingPanel.h"
#include "game/lobby/SigninPanel.h"
#include "game/lobby/TaskPanel.h"
#include "game/race/GameScene.h"
#include "game/riders/Motorcycle.h"
#include "game/riders/MotorcycleHost.h"
#include "game/riders/Player.h"
#include "game/shop/MotorcycleScene.h"
#include "game/shop/WeaponScene.h"
#include "game/world/ThemePackCover.h"

namespace {
constexpr const char* sLevelUpEffect = "levelup";
constexpr float sLevelUpEffectSeconds = 2.0f;  // game time
constexpr const char* sLevelUpSound = "1013";
constexpr const char* sResetEffect = "Explode";
constexpr float sResetEffectSeconds = 2.0f;
constexpr const char* sShieldSound = "1033";
// The class and method are passed as text when the button is pressed, so a rename on the Java side
// is not noticed when this code is built.
constexpr const char* sStoreChannelClass = "com.qzsoft.oppo.QZOppoActivity";
constexpr const char* sStoreChannelMethod = "JumpLeisureSubject";
}  // namespace

// A popup over the hidden home page. A layout that cannot be built brings the home page back
// with a warning rather than leaving the lobby without its buttons.
template <class Open> void GameScene::OpenLobbyPopup(const char* what, Open open) {
    HideBottomUI();
    // The popup keeps the close callback and may outlive the scene, so the callback holds a Ref
    // and not the bare pointer.
    const Ref<GameScene> self(this);
    try {
        open([self] {
            if (self) self->ShowBottomUI();
        });
    } catch (const std::exception& error) {
        Log::Warning("[GameScene] the {} popup cannot open: {}", what, error.what());
        ShowBottomUI();
    }
}

void GameScene::OnClickSetting() {
    // In a challenge run the same button leads back to the normal game.
    if (sceneMode == SceneMode::challenge) {
        Enter(SceneMode::normal);
        return;
    }
    // Capturing this is enough for the opener, because OpenLobbyPopup runs it before returning.
    // Only callbacks that the popup keeps need a Ref.
    OpenLobbyPopup("settings", [this](std::function<void()> close) {
        SettingPanel::Create(ccPopupLayerTransform(), std::move(close), settingPanelTemplate);
    });
}

void GameScene::OnClickSignin() {
    GameManager::TrackClickButton(eTrackClickButtonType::signin);
    const Ref<GameScene> self(this);
    OpenLobbyPopup("sign-in", [this, self](std::function<void()> close) {
        // Two callbacks with separate jobs: close brings the home page back, while this one
        // rebuilds the motorcycle and refreshes only the card of the kind that was granted.
        SigninPanel::Create(ccPopupLayerTransform(), std::move(close), [self](bool isWeapon) {
            GameScene* scene = self.Get();
            if (!scene) return;
            scene->ResetHostPlayer();
            if (GameAttributePanel* cards = scene->mGameAttributePanel.Get()) {
                ShopManager& shop = ShopManager::Instance();
                if (isWeapon)
                    cards->SetData(shop.selectedWeapon());
                else
                    cards->SetData(shop.selectedMotorcycle());
            }
        });
    });
}

void GameScene::OnClickTask() {
    GameManager::TrackClickButton(eTrackClickButtonType::task);
    HideDotHint(cctaskBtnTransform());
    OpenLobbyPopup("task", [this](std::function<void()> close) {
        TaskPanel::Create(ccPopupLayerTransform(), std::move(close));
    });
}

void GameScene::OnClickShield() {
    const Ref<GameScene> self(this);
    // The ad ends some time later. An unfinished ad, or a scene that has gone meanwhile, gives no
    // shield and leaves the button in place.
    GameManager::PlayRewardsVideoAds(eAdsTag::reward_shield, [self](bool done) {
        GameScene* scene = self.Get();
        if (!done || !scene) return;
        SampleSound2D::PlayEffect(sShieldSound);
        if (SceneObject* button = QZUtils::FindObjectByNameInAllChildren(&scene->object(), "shieldBtn"))
            button->SetActive(false);
        // The motorcycle that is the player's when the ad ends.
        if (MotorcycleHost* host = scene->mHost.Get()) host->AppendShield();
    });
}

// The shop transition hides the whole lobby, so neither shop button hides the bottom interface.
void GameScene::OnClickMotor() {
    // Both shop buttons test and set this one flag, so a second tap on either cannot start another
    // transition while one is pending.
    if (mShopTransitionPending) return;
    GameManager::TrackClickButton(eTrackClickButtonType::motor);
    // The shop gets its item through this static member, so it is set before the transition
    // routine starts.
    MotorcycleScene::selected = ShopManager::Instance().selectedMotorcycle();
    mShopTransitionPending = true;
    StartRoutine(GotoMotorcycleSceneRoutine());
}

void GameScene::OnClickWeapon() {
    if (mShopTransitionPending) return;
    GameManager::TrackClickButton(eTrackClickButtonType::weapon);
    WeaponScene::selected = ShopManager::Instance().selectedWeapon();
    mShopTransitionPending = true;
    StartRoutine(GotoWeaponSceneRoutine());
}

void GameScene::OnClickChallenge() {
    GameManager::TrackClickButton(eTrackClickButtonType::challenge);
    ShowChallengePanel();
}

void GameScene::OnClickFacebookFansUrl() {
    GameManager::TrackClickButton(eTrackClickButtonType::homefb);
    if (QZApplication* app = QZApplication::Current()) app->OpenUrl(GameManager::facebookFansUrl());
    // Remembers the visit. OnFocus looks for this flag when the player returns to the game and
    // then opens the reward.
    GameManager::setJustClickFacebookFansUrl(true);
    if (SceneObject* button = QZUtils::FindObjectByNameInAllChildren(&object(), "facebookBtn"))
        button->SetActive(false);
}

void GameScene::OnFocus(bool focused) {
    // Goes on only when focus is gained, the fan page was opened before, and its reward has not
    // been collected yet.
    if (!focused || !GameManager::justClickFacebookFansUrl() || GameManager::facebookFansRewardGetted())
        return;
    if (SceneObject* button = QZUtils::FindObjectByNameInAllChildren(&object(), "facebookBtn"))
        button->SetActive(false);
    RewardBox* box = nullptr;
    try {
        // The box of this tag that is already open comes back instead of a new one.
        box = RewardBox::Create(RewardBox::RewardType::gem, GameManager::facebookFansRewardCount(), "@30011",
                                "@30012", "fb");
    } catch (const std::exception& error) {
        // The visit flag is not cleared here, so gaining focus again makes another attempt.
        Log::Warning("[GameScene] the fan page's reward popup cannot open: {}", error.what());
        return;
    }
    // Focus can return while the reward box is still open, and Create then gives back the same
    // box. Without this test each return would add one more handler, and one close would be
    // tracked several times.
    if (!box || mFansRewardBox == box) return;
    mFansRewardBox = box;
    box->onClose.Add([] { GameManager::TrackClickButton(eTrackClickButtonType::fbcollect); });
}

void GameScene::OnClickRealNameVerified() {
    RealNameDialog::Show();
}

void GameScene::OnClickOppoEnter() {
    if (QZApplication* app = QZApplication::Current())
        app->CallJavaStatic(sStoreChannelClass, sStoreChannelMethod);
}

void GameScene::ShowChallengePanel() {
    // The first-click guide ends only if its hand was actually showing; the reference is emptied
    // so that the next click skips this block.
    if (SceneObject* hand = mChallengeFingerHint.Get()) {
        GameManager::HideFingerHint(hand);
        mChallengeFingerHint = nullptr;
        GameManager::setGuideFirstClickChallenge(false);
    }
    const Ref<GameScene> self(this);
    OpenLobbyPopup("challenge", [this, self](std::function<void()> close) {
        ChallengePanel::Create(ccPopupLayerTransform(), std::move(close), [self] {
            GameScene* scene = self.Get();
            if (!scene) return;
            scene->ResetHostPlayer();
            if (GameAttributePanel* cards = scene->mGameAttributePanel.Get())
                cards->SetData(ShopManager::Instance().selectedMotorcycle());
        });
    });
}

// Replaces the motorcycle and plays the reset effect. The old one is destroyed before the new one
// is made. An EquipPreparedWeapon still waiting for the old motorcycle finds a different mHost and
// gives up.
void GameScene::ResetHostPlayer() {
    if (MotorcycleHost* old = mHost.Get()) world().DestroyImmediate(&old->object());
    mHost = CreateHost(Vec3::Zero());
    // The effect needs a motorcycle and is skipped without one; the sound plays either way.
    if (MotorcycleHost* host = mHost.Get())
        if (Transform* flash = GameManager::PlayEffect(sResetEffect, &host->transform())) {
            flash->setLocalPosition({0.2f, 1.0f, -0.6f});
            flash->setLocalScale(Vec3(1.0f));
            world().Destroy(&flash->object(), sResetEffectSeconds);
        }
    SampleSound2D::PlayEffect(sLevelUpSound);
}

// Either argument may be null. Motorcycle attributes apply at once, while a weapon waits for its
// pack, so the effect and sound can come before the upgraded weapon is on the rider.
void GameScene::OnAttributeLevelUpgrade(std::shared_ptr<ShopDataWeapon> weapon,
                                        std::shared_ptr<ShopDataMotorcycle> motor) {
    MotorcycleHost* host = mHost.Get();
    if (motor && host) host->SetAttribute(motor->attribute());
    // False leaves the saved selection alone, since an upgrade does not choose a different weapon.
    if (weapon) StartRoutine(EquipPreparedWeapon(weapon, false));
    if (host) GameManager::PlayITOEffect(sLevelUpEffect, &host->transform(), sLevelUpEffectSeconds);
    SampleSound2D::PlayEffect(sLevelUpSound);
}

Routine GameScene::EquipPreparedWeapon(std::shared_ptr<ShopDataWeapon> weapon, bool saveSelection) {
    if (!weapon) co_return;
    // Numbers the requests so that the latest wins. If request 5 is still waiting when request 6
    // arrives, 5 wakes to find 6 in the member and stops without touching the rider.
    const int32_t version = ++mWeaponChangeVersion;
    // Remembers which motorcycle the request was for, to be compared with mHost after the wait.
    const Ref<MotorcycleHost> host = mHost;
    // A weapon that does not load keeps the retry cover up until a retry finds it.
    std::vector<std::shared_ptr<WeaponTemplate>> weapons{weapon->shopDataTemplate()};
    co_await ThemePackCover::EnsureWeapons(std::move(weapons), false, true);
    // A newer request or a rebuilt motorcycle wins.
    if (version != mWeaponChangeVersion || !host || host != mHost) co_return;
    Player* rider = host->player.Get();
    if (!rider) co_return;
    rider->SetWeapon(*weapon);
    // Saved only after the rider has the weapon, so an abandoned request leaves the stored choice
    // as it was.
    if (saveSelection) ShopManager::Instance().setSelectedWeapon(weapon);
    if (GameAttributePanel* cards = mGameAttributePanel.Get()) cards->SetData(weapon);
    // Comes last, when the rider already carries the new weapon.
    BeginGameplayWarmup();
}
