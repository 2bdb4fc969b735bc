// What the home page's buttons, chest and upgrade cards lead to. The popups and shops behind the
// buttons are not in the game yet: each such handler names the call it will make.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/lobby/GameAttributePanel.h"
#include "game/race/GameScene.h"
#include "game/riders/MotorcycleHost.h"
#include "game/riders/Player.h"
#include "game/shop/MotorcycleScene.h"
#include "game/shop/WeaponScene.h"
#include "game/world/ThemePacks.h"

namespace {
constexpr const char* sLevelUpEffect = "levelup";
constexpr float sLevelUpEffectSeconds = 2.0f;  // game time
constexpr const char* sLevelUpSound = "1013";

void WarnNotEquipped(const ShopDataWeapon& weapon, const std::string& error) {
    Log::Warning("[GameScene] weapon \"{}\" is not equipped: {}", weapon.key(), error);
}
}  // namespace

void GameScene::OnClickSetting() {
    // TODO(openers): in challenge mode GameScene::Enter(normal); else HideBottomUI and
    // SettingPanel::Create with ShowBottomUI as its close callback.
}

void GameScene::OnClickSignin() {
    // TODO(openers): track signin, HideBottomUI and SigninPanel::Create.
}

void GameScene::OnClickTask() {
    // TODO(openers): track task, HideDotHint on the task button, HideBottomUI and TaskPanel::Create.
}

void GameScene::OnClickShield() {
    // TODO(openers): PlayRewardsVideoAds with reward_shield, then Motorcycle::AppendShield.
}

// The shop transition hides the whole lobby, so neither shop button hides the bottom interface.
void GameScene::OnClickMotor() {
    if (mShopTransitionPending) return;
    GameManager::TrackClickButton(eTrackClickButtonType::motor);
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
    // TODO(openers): track challenge, then ShowChallengePanel.
}

void GameScene::OnClickFacebookFansUrl() {
    // TODO(openers): track homefb and open GameManager::facebookFansUrl in the browser.
}

void GameScene::OnClickRealNameVerified() {
    // TODO(openers): RealNameDialog::Show.
}

void GameScene::OnClickOppoEnter() {
    // TODO(openers): the store channel's "JumpLeisureSubject" through the Java bridge.
}

void GameScene::ShowChallengePanel() {
    // TODO(openers): end the challenge hand, HideBottomUI and ChallengePanel::Create.
}

void GameScene::OnAttributeLevelUpgrade(std::shared_ptr<ShopDataWeapon> weapon,
                                        std::shared_ptr<ShopDataMotorcycle> motor) {
    MotorcycleHost* host = mHost.Get();
    if (motor && host) host->SetAttribute(motor->attribute());
    if (weapon) StartRoutine(EquipPreparedWeapon(weapon, false));
    if (host) GameManager::PlayITOEffect(sLevelUpEffect, &host->transform(), sLevelUpEffectSeconds);
    SampleSound2D::PlayEffect(sLevelUpSound);
}

Routine GameScene::EquipPreparedWeapon(std::shared_ptr<ShopDataWeapon> weapon, bool saveSelection) {
    if (!weapon) co_return;
    const int32_t version = ++mWeaponChangeVersion;
    const Ref<MotorcycleHost> host = mHost;
    // TODO(shop): ThemePackCover::EnsureWeapons, which keeps a retry cover up until the weapon
    // loads; until it exists a weapon that does not load is logged and not equipped.
    auto result = std::make_shared<ThemePacks::LoadResult>();
    std::vector<std::shared_ptr<WeaponTemplate>> weapons{weapon->shopDataTemplate()};
    co_await ThemePacks::EnsureWeapons(std::move(weapons), false, result);
    if (!result->error.empty()) {
        WarnNotEquipped(*weapon, result->error);
        co_return;
    }
    // A newer request or a rebuilt motorcycle wins.
    if (version != mWeaponChangeVersion || !host || host != mHost) co_return;
    Player* rider = host->player.Get();
    if (!rider) co_return;
    rider->SetWeapon(*weapon);
    if (saveSelection) ShopManager::Instance().setSelectedWeapon(weapon);
    if (GameAttributePanel* cards = mGameAttributePanel.Get()) cards->SetData(weapon);
    BeginGameplayWarmup();
}
