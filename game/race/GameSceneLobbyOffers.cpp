// The lobby's gift chest, its gift packs, the try-out offer before a level and the better-item
// offers of the upgrade cards: the popups the home page opens over itself.
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/app/shell/QZApplication.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/features/MotorTrialPanel.h"
#include "game/features/WeaponTrialPanel.h"
#include "game/lobby/ContentInfoBox.h"
#include "game/lobby/GameAttributePanel.h"
#include "game/lobby/GameSceneAirdropGiftbox.h"
#include "game/lobby/GemGetPanel.h"
#include "game/race/GameScene.h"
#include "game/riders/MotorcycleHost.h"
#include "game/shop/MotorChangePanel.h"
#include "game/shop/WeaponChangePanel.h"
#include "game/world/ThemePackCover.h"

namespace {

// With no running application the answer is false, which OnClickAirdropGiftBox reads as tracking
// not being allowed.
bool AppTrackingTransparencyEnable() {
    QZApplication* app = QZApplication::Current();
    return app && app->appTrackingTransparencyEnable();
}

// Hides the readiness cover when the placing routine is dropped before it is done.
struct CoverUntilPlaced {
    // The routine sets this just before it hides the cover itself, so the destructor acts only
    // when the routine ends early.
    bool placed = false;
    CoverUntilPlaced() = default;
    // Not copyable, because the destructor of a copy would hide the cover while the routine is
    // still waiting.
    CoverUntilPlaced(const CoverUntilPlaced&) = delete;
    CoverUntilPlaced& operator=(const CoverUntilPlaced&) = delete;
    ~CoverUntilPlaced() {
        if (!placed) ThemePackCover::Hide();
    }
};

}  // namespace

void GameScene::CreateAirdropGiftbox() {
    GameSceneAirdropGiftbox* chest = GameSceneAirdropGiftbox::Create(ccTopLayerTransform());
    mAirdropGiftbox = chest;
    chest->onClick.Add(this, &GameScene::OnClickAirdropGiftBox);
}

// Opens one popup per click, in fixed priority: the tracking pack, then the QQ group pack, then
// the ordinary gem pack. The first two set a daily flag when shown, so the next click falls
// through to the following one.
void GameScene::OnClickAirdropGiftBox() {
    GameManager::TrackClickButton(eTrackClickButtonType::airdrop);
    if (GameManager::attGiftpackEnable() &&
        GameManager::attGiftpackDisplayTimes() <= GameManager::attGiftpackMaxDisplayTimes() &&
        !AppTrackingTransparencyEnable() && !GameManager::attGiftpackRewardsGetted() &&
        !GameManager::dailyAirdropATTGiftpackShowed()) {
        ShowATTGiftpack();
        return;
    }
    if (GameManager::qqGiftpackEnable() && !GameManager::qqGiftpackQQGroupNumberHasCopied() &&
        GameManager::qqGiftpackDisplayTimes() <= GameManager::qqGiftpackMaxDisplayTimes() &&
        !GameManager::dailyAirdropQQGiftpackShowed()) {
        ShowQQGiftpack();
        return;
    }
    ShowAirdropGiftpack();
}

void GameScene::ShowAirdropGiftpack() {
    HideBottomUI();
    // The Ref is tested when the popup closes, since the scene may be gone by then. Every popup
    // here that hides the bottom interface must bring it back in its callback.
    Ref<GameScene> self = this;
    GemGetPanel::Create(
        ccPopupLayerTransform(),
        [self] {
            if (self) self->ShowBottomUI();
        },
        "@30009", eAdsTag::reward_gem_airdrop);
}

void GameScene::ShowATTGiftpack() {
    // Counted when the pack is shown and not when it is accepted, so closing it unused still uses
    // up one display and the daily turn.
    GameManager::setAttGiftpackDisplayTimes(GameManager::attGiftpackDisplayTimes() + 1);
    GameManager::setDailyAirdropATTGiftpackShowed(true);
    HideBottomUI();
    Ref<GameScene> self = this;
    ContentInfoBox::Create(
        GameManager::attGiftpackRewardCount(), GameManager::GetText("@30001"), GameManager::GetText("@30002"),
        GameManager::GetText("@30003"),
        [] {
            if (QZApplication* app = QZApplication::Current()) app->GotoAppSettings();
            GameManager::TrackClickButton(eTrackClickButtonType::trackset);
        },
        [self] {
            if (self) self->ShowBottomUI();
        },
        true);
}

void GameScene::ShowQQGiftpack() {
    GameManager::setQqGiftpackDisplayTimes(GameManager::qqGiftpackDisplayTimes() + 1);
    GameManager::setDailyAirdropQQGiftpackShowed(true);
    HideBottomUI();
    Ref<GameScene> self = this;
    // One copy of the number serves both the text and the clipboard, so the player pastes exactly
    // what was displayed.
    const std::string number = GameManager::qqGiftpackQQGroupNumber();
    ContentInfoBox::Create(
        GameManager::qqGiftpackRewardCount(), GameManager::GetText("@30006"),
        GameManager::GetText("@30007", {number}), GameManager::GetText("@30008"),
        [number] {
            if (QZApplication* app = QZApplication::Current()) app->WriteText2Pasteboard(number);
            // Once this flag is set, OnClickAirdropGiftBox stops offering the pack.
            GameManager::setQqGiftpackQQGroupNumberHasCopied(true);
        },
        [self] {
            if (self) self->ShowBottomUI();
        },
        false);
}

void GameScene::SpawnAirdropForDevelopment() {
    if (GameSceneAirdropGiftbox* chest = mAirdropGiftbox.Get()) {
        chest->Show();
        chest->ForceDropNow();
        return;
    }
    CreateAirdropGiftbox();
    // Can be dereferenced without a test because CreateAirdropGiftbox has just stored the new
    // chest.
    mAirdropGiftbox->ForceDropNow();
}

// Goes straight to the gem pack, past the two priority packs and their counters.
void GameScene::OpenAirdropChestForDevelopment() {
    ShowAirdropGiftpack();
}

// Either creates the motorcycle at once or opens an offer and leaves that to SpawnHostAfterTrial.
// Each path that returns without a panel has to call CreateHost itself, or the lobby has no
// vehicle.
void GameScene::TriggerTrialPanel() {
    // The number of the level about to be played: after 4 plays it is 5.
    const int32_t level = ThemeManager::Instance().playTimes() + 1;
    // A missing level counts as None, which still allows an offer and tries the motorcycle first.
    // Only the value empty rules an offer out.
    const RecommendType recommend = mCurrentLevel ? mCurrentLevel->recommend : RecommendType::None;
    if (sLastShowTrialLevel == level || recommend == RecommendType::empty) {
        mHost = CreateHost(Vec3::Zero());
        return;
    }
    ShopManager& shop = ShopManager::Instance();
    const std::shared_ptr<ShopDataWeapon> weapon = shop.trialWeapon();
    const std::shared_ptr<ShopDataMotorcycle> motor = shop.trialMotor();
    sLastShowTrialLevel = level;  // also when nothing can be offered: one offer per level number
    std::shared_ptr<ShopData> choice;
    // The recommended kind comes first and the other is the fallback: with weapon recommended but
    // no trial weapon available, the motorcycle is offered. choice stays null only if both are
    // missing.
    if (recommend == RecommendType::weapon)
        choice = weapon ? std::shared_ptr<ShopData>(weapon) : std::shared_ptr<ShopData>(motor);
    else
        choice = motor ? std::shared_ptr<ShopData>(motor) : std::shared_ptr<ShopData>(weapon);
    mLastTrialShopData = choice;
    if (!choice) {
        mHost = CreateHost(Vec3::Zero());
        return;
    }

    TrialPanel* panel = nullptr;
    if (auto lentWeapon = std::dynamic_pointer_cast<ShopDataWeapon>(choice)) {
        panel = WeaponTrialPanel::Create(ccPopupLayerTransform());
        bool listed = false;
        if (const auto& config = GameManager::config())
            for (const auto& row : config->TrialWeaponList)
                listed = listed || (row && row == lentWeapon->shopDataTemplate());
        if (listed) {
            // The index moves on as soon as the listed weapon is offered, whether or not the
            // player takes it.
            shop.setTrialWeaponIndex(shop.trialWeaponIndex() + 1);
            panel->setState(TrialPanel::State::trial);
        } else {
            panel->setState(TrialPanel::State::trialAds);
        }
    } else {
        panel = MotorTrialPanel::Create(ccPopupLayerTransform());
        panel->setState(TrialPanel::State::trialAds);
    }
    HideBottomUI();
    panel->setShopData(choice);
    Ref<GameScene> self = this;
    panel->onCallback.Add([self](bool isClose) {
        if (self) self->StartRoutine(self->SpawnHostAfterTrial(isClose));
    });
}

Routine GameScene::SpawnHostAfterTrial(bool isClose) {
    // Cleared before the first wait, so after a refusal the cards below show the player's own
    // selection.
    if (isClose) mLastTrialShopData.reset();
    // A scene unloaded while this waits takes the routine with it; the cover must not outlive it.
    CoverUntilPlaced cover;
    // The vehicle and the weapon are both made ready before CreateHost runs, and the cover stays
    // up for two more frames after it.
    co_await ThemePackCover::EnsureVehicle(HostMotorcycleTemplate(), false);
    if (std::shared_ptr<WeaponTemplate> weapon = HostWeaponTemplate()) {
        std::vector<std::shared_ptr<WeaponTemplate>> weapons{std::move(weapon)};
        co_await ThemePackCover::EnsureWeapons(std::move(weapons), false, false);
    }
    co_await NextFrame();
    mHost = CreateHost(Vec3::Zero());
    co_await NextFrame();
    co_await NextFrame();
    // Set before Hide, so the destructor does not hide a cover that something else may have raised
    // in the meantime.
    cover.placed = true;
    ThemePackCover::Hide();
    ShowBottomUI();
    if (GameAttributePanel* cards = mGameAttributePanel.Get()) {
        ShopManager& shop = ShopManager::Instance();
        // The offer is one item, so at most one cast succeeds. A lent weapon fills its card with
        // the flag true, while the motorcycle card shows the selected one with false.
        auto weapon = std::dynamic_pointer_cast<ShopDataWeapon>(mLastTrialShopData);
        auto motor = std::dynamic_pointer_cast<ShopDataMotorcycle>(mLastTrialShopData);
        cards->SetData(weapon ? weapon : shop.selectedWeapon(), weapon != nullptr,
                       motor ? motor : shop.selectedMotorcycle(), motor != nullptr);
    }
}

void GameScene::OnRecommendMotor(std::shared_ptr<ShopDataMotorcycle> item) {
    if (!item) return;
    HideBottomUI();
    Ref<GameScene> self = this;
    MotorChangePanel::Create(item, ccPopupLayerTransform(), [self, item] {
        GameScene* scene = self.Get();
        if (!scene) return;
        scene->ShowBottomUI();
        // The callback also runs when the panel closes without the item being obtained. Then the
        // selection and the parked motorcycle stay as they are.
        if (!item->getted()) return;
        ShopManager::Instance().setSelectedMotorcycle(item);
        if (GameAttributePanel* cards = scene->mGameAttributePanel.Get()) cards->SetData(item);
        // The old motorcycle is removed at once, so that two never stand at the start together.
        if (MotorcycleHost* old = scene->mHost.Get()) scene->world().DestroyImmediate(&old->object());
        scene->mHost = scene->CreateHost(Vec3::Zero());
    });
}

void GameScene::OnRecommendWeapon(std::shared_ptr<ShopDataWeapon> item) {
    if (!item) return;
    HideBottomUI();
    Ref<GameScene> self = this;
    WeaponChangePanel::Create(item, ccPopupLayerTransform(), [self, item] {
        GameScene* scene = self.Get();
        if (!scene) return;
        scene->ShowBottomUI();
        if (!item->getted()) return;
        // Unlike a new motorcycle, a weapon goes onto the existing host. EquipPreparedWeapon waits
        // for its pack first, and true makes it save the selection once the weapon is on.
        scene->StartRoutine(scene->EquipPreparedWeapon(item, true));
    });
}
