/*
 * Handles taps on the weapon and motorcycle cards and keeps the cards in step with the item, its
 * try-out flag and the coin balance. OnCreate chooses between two layouts, the main menu's cards
 * or the controller's own children, and mUsesMainMenu fixes that choice for good. SetData supplies
 * the items and ends in ResetButtons, which draws nothing until both are present. A tap goes
 * through Upgrade, which pays with coins or a video, raises onLevelUpgrade and renders again, or
 * through a recommendation when the item is at its top level.
 */
#include "game/lobby/GameAttributePanel.h"

#include <string>

#include "engine/core/InvalidOperation.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/Tips.h"
#include "game/app/kit/UiAtlas.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/lobby/MainMenuPanel.h"

GameAttributePanel* GameAttributePanel::Create(Transform* parent,
                                               std::function<void(WeaponItem, MotorItem)> levelUpgraded,
                                               std::function<void(WeaponItem)> recommendWeapon,
                                               std::function<void(MotorItem)> recommendMotor) {
    // Inactive children are searched too, so a menu that is currently hidden still qualifies. A
    // null parent ends in the same exception as a missing menu.
    MainMenuPanel* menu = parent ? parent->object().GetComponentInChildren<MainMenuPanel>(true) : nullptr;
    if (!menu || !menu->initialized() || !menu->upgradeRoot())
        throw InvalidOperation("MainMenuPanel upgrade root is required for GameAttributePanel.");
    // Creation binds the cards and shows the hand before the callbacks are in.
    GameAttributePanel* panel = menu->upgradeRoot()->AddComponent<GameAttributePanel>();
    if (levelUpgraded) panel->onLevelUpgrade.Add(std::move(levelUpgraded));
    if (recommendWeapon) panel->onRecommendWeapon.Add(std::move(recommendWeapon));
    if (recommendMotor) panel->onRecommendMotor.Add(std::move(recommendMotor));
    return panel;
}

// Sets up whichever layout applies. The menu reference and flag must be set before weaponCard() is
// called for the hint, because that method reads them to decide where to look.
void GameAttributePanel::OnCreate() {
    if (MainMenuPanel* menu = GetComponentInParent<MainMenuPanel>(true)) {
        mMainMenuView = menu;
        mUsesMainMenu = true;
        BindCard(menu->leftUpgrade(), mWeaponTap, &GameAttributePanel::OnClickUpgradeWeapon);
        BindCard(menu->rightUpgrade(), mMotorTap, &GameAttributePanel::OnClickUpgradeMotor);
        // Coins can change outside this panel, and the balance decides whether a card offers coins
        // or a video. The own layout does not subscribe and renders only through SetData and
        // Upgrade.
        mCoinToken = GameManager::onCoinChanged.Add([this](int) { ResetButtons(); });
    } else {
        PlayOwnLayoutEntrance();
        BindCard(weaponCard(), mWeaponTap, &GameAttributePanel::OnClickUpgradeWeapon);
        BindCard(motorCard(), mMotorTap, &GameAttributePanel::OnClickUpgradeMotor);
    }
    if (GameManager::guideFirstUpgrade()) mUpgradeFingerHint = GameManager::ShowFingerHint(weaponCard());
}

// The coin event and the menu's buttons can outlive this component, and their handlers capture
// this, so each one is removed by its token. A coin token of 0 means there was no subscription.
void GameAttributePanel::OnDestroy() {
    if (mCoinToken != 0) GameManager::onCoinChanged.Remove(mCoinToken);
    mCoinToken = 0;
    for (CardBinding* binding : {&mWeaponTap, &mMotorTap})
        if (CustomButton* button = binding->button.Get()) button->onClick.Remove(binding->token);
}

void GameAttributePanel::BindCard(SceneObject* card, CardBinding& binding,
                                  void (GameAttributePanel::*tap)()) {
    CustomButton* button = card ? card->GetComponent<CustomButton>() : nullptr;
    // A card that is missing or has no button leaves the binding empty, and OnDestroy then skips
    // it.
    if (!button) return;
    binding.button = button;
    binding.token = button->onClick.Add([this, tap] { (this->*tap)(); });
}

// Searches by name on first use and keeps the result. A miss is not kept, so the next call
// searches again.
SceneObject* GameAttributePanel::Child(Ref<SceneObject>& cache, SceneObject* under, std::string_view name) {
    if (!cache && under) cache = QZUtils::FindObjectByNameInAllChildren(under, name);
    return cache.Get();
}

SceneObject* GameAttributePanel::weaponCard() {
    // Once the menu is gone this returns null rather than searching the controller's own children.
    if (mUsesMainMenu) return mMainMenuView ? mMainMenuView->leftUpgrade() : nullptr;
    return Child(mWeapon, &object(), "weapon");
}

SceneObject* GameAttributePanel::motorCard() {
    if (mUsesMainMenu) return mMainMenuView ? mMainMenuView->rightUpgrade() : nullptr;
    return Child(mMotor, &object(), "motor");
}

void GameAttributePanel::SetData(WeaponItem weapon, bool weaponTrial, MotorItem motor, bool motorTrial) {
    mShopDataWeapon = std::move(weapon);
    mIsWeaponTrial = weaponTrial;
    mShopDataMotorcycle = std::move(motor);
    mIsMotorTrial = motorTrial;
    // Both items and both flags are in place before this single render, so no card is drawn from a
    // mix of old and new data.
    ResetButtons();
}

void GameAttributePanel::SetData(WeaponItem weapon) {
    mShopDataWeapon = std::move(weapon);
    ResetButtons();
}

void GameAttributePanel::SetData(MotorItem motor) {
    mShopDataMotorcycle = std::move(motor);
    ResetButtons();
}

// A tap without an item or on a try-out weapon does nothing. Below the top level it upgrades; at
// the top level it passes on a better weapon, or shows a toast when there is none to recommend.
void GameAttributePanel::OnClickUpgradeWeapon() {
    if (!mShopDataWeapon || mIsWeaponTrial) return;
    if (!mShopDataWeapon->isMaxLevel()) {
        Upgrade(mShopDataWeapon, nullptr);
        return;
    }
    if (WeaponItem better = ShopManager::Instance().recommendWeapon())
        onRecommendWeapon(better);
    else
        Tips::Show(GameManager::GetText("@2021"), sToastY, sToastFontSize, sToastSeconds);
}

void GameAttributePanel::OnClickUpgradeMotor() {
    if (!mShopDataMotorcycle || mIsMotorTrial) return;
    if (!mShopDataMotorcycle->isMaxLevel()) {
        Upgrade(nullptr, mShopDataMotorcycle);
        return;
    }
    if (MotorItem better = ShopManager::Instance().recommendMotor())
        onRecommendMotor(better);
    else
        Tips::Show(GameManager::GetText("@2021"), sToastY, sToastFontSize, sToastSeconds);
}

// Acts only while the hand is showing. Resetting the reference at the end makes later calls return
// at once, so the tutorial flag is cleared by the first upgrade only.
void GameAttributePanel::EndUpgradeGuide() {
    SceneObject* hand = mUpgradeFingerHint.Get();
    if (!hand) return;
    GameManager::setGuideFirstUpgrade(false);
    GameManager::RemoveGuideElevatedCanvas(weaponCard());
    GameManager::HideFingerHint(hand);
    mUpgradeFingerHint.Reset();
}

// Raises one item by a level. The item is handled through its base class, while the typed pointers
// go on to the event so that listeners can tell which card it was.
void GameAttributePanel::Upgrade(WeaponItem weapon, MotorItem motor) {
    // The tutorial ends at the first upgrade tap on either card, whatever the payment does.
    EndUpgradeGuide();
    std::shared_ptr<ShopData> item =
        weapon ? std::shared_ptr<ShopData>(weapon) : std::shared_ptr<ShopData>(motor);
    if (!item) return;
    // Read once before the level changes, so the check and the charge use the same number.
    const int32_t cost = item->upgradeCoinCost();
    // An exact balance is enough: with a cost of 500, 500 coins pay directly and 499 lead to the
    // video.
    if (GameManager::coin() < cost) {
        const eAdsTag tag = weapon ? eAdsTag::reward_home_weapon_upgrade : eAdsTag::reward_home_motor_upgrade;
        // The callback holds a Ref instead of this, so it can tell whether the panel still exists.
        // The captured shared pointers keep the item alive until the answer comes.
        Ref<GameAttributePanel> self = this;
        // The video answers frames later; the lobby may have reloaded meanwhile.
        GameManager::PlayRewardsVideoAds(tag, [self, item, weapon, motor](bool success) {
            GameAttributePanel* panel = self.Get();
            // A failed video, or a panel that is gone by then, leaves the item at its level. No
            // coins are taken on this route.
            if (!success || !panel) return;
            item->Upgrade("homepage");
            panel->onLevelUpgrade(weapon, motor);
            // Checked again because a listener of onLevelUpgrade may have removed the panel.
            if (self) self->ResetButtons();
        });
        return;
    }
    // The level rises before the coins are taken, so a render set off by the coin change already
    // shows the new level.
    item->Upgrade("homepage");
    GameManager::ReduceCoin(cost, "home_" + std::string(ShopData::ItemTypeName(item->type())) + "_upgrade");
    onLevelUpgrade(weapon, motor);
    ResetButtons();
}

// Draws through the menu when there is one, else on the own cards. With only one item set neither
// card is touched.
void GameAttributePanel::ResetButtons() {
    if (!mShopDataWeapon || !mShopDataMotorcycle) return;
    if (MainMenuPanel* menu = mMainMenuView.Get()) {
        menu->RefreshUpgrade(menu->leftUpgrade(), mShopDataWeapon.get(), mIsWeaponTrial, true);
        menu->RefreshUpgrade(menu->rightUpgrade(), mShopDataMotorcycle.get(), mIsMotorTrial, false);
        return;
    }
    if (mUsesMainMenu) return;  // the menu went away with the lobby
    RefreshOwnCard(weaponCard(), mShopDataWeapon.get(), mIsWeaponTrial, true);
    RefreshOwnCard(motorCard(), mShopDataMotorcycle.get(), mIsMotorTrial, false);
}

// ---- the own layout: a controller placed by hand, with no main menu above it ----

void GameAttributePanel::PlayOwnLayoutEntrance() {
    GameManager::ApplyTextKeys(object(), true);
    auto* root = dynamic_cast<RectTransform*>(&transform());
    if (!root) return;
    // Starts below the resting place and bounces up to y = 0; x stays as authored.
    root->setAnchoredPosition({root->anchoredPosition().x, sSlideFrom});
    Tweens::Property(*root, &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition,
                     Vec2(root->anchoredPosition().x, 0.0f), sSlideSeconds)
        .SetEase(Ease::OutBounce);
}

// Draws one card of the own layout. Each part is looked up by name and skipped when absent, so a
// card may leave some of them out.
void GameAttributePanel::RefreshOwnCard(SceneObject* card, ShopData* item, bool trial, bool isWeapon) {
    if (!card || !item) return;
    auto find = [card](std::string_view name) { return QZUtils::FindObjectByNameInAllChildren(card, name); };
    const bool maxed = item->isMaxLevel();
    const bool upgradable = !trial && !maxed;
    // True only when an upgrade is possible but not affordable, so it alone decides between the
    // coin and video marks. With 300 coins and a cost of 500 the video mark shows and the coin
    // mark hides; a try-out or maxed item shows neither.
    const bool shortOfCoins = upgradable && GameManager::coin() < item->upgradeCoinCost();

    if (SceneObject* name = find("name")) {
        if (Text* text = name->GetComponent<Text>())
            text->setText(maxed || trial ? GameManager::GetText("@2013")
                                         : GameManager::GetText("@2014", {item->level()}));
        if (auto* rect = dynamic_cast<RectTransform*>(&name->transform())) {
            // Refreshes can follow each other faster than the slide lasts. Ending the old tween
            // first keeps two of them from pulling the label to different places.
            Tweens::KillTarget(*rect);
            Tweens::Property(*rect, &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition,
                             Vec2(maxed || trial ? sNameMaxedX : 0.0f, rect->anchoredPosition().y),
                             sNameSeconds)
                .SetEase(Ease::OutBack)
                .SetUnscaledTime();
        }
    }
    if (SceneObject* levelUp = find("levelup")) levelUp->SetActive(upgradable);
    if (SceneObject* icon = find("icon"))
        if (Image* image = icon->GetComponent<Image>()) {
            const auto* weapon = dynamic_cast<const ShopDataWeapon*>(item);
            const auto* motor = dynamic_cast<const ShopDataMotorcycle*>(item);
            image->setSprite(UiAtlas::GetSprite(weapon  ? weapon->shopDataTemplate()->icon
                                                : motor ? motor->shopDataTemplate()->icon
                                                        : std::string()));
        }
    if (SceneObject* price = find("price"))
        if (Text* text = price->GetComponent<Text>()) text->setText(GameManager::KM(item->upgradeCoinCost()));
    if (SceneObject* desc = find("desc"))
        if (Text* text = desc->GetComponent<Text>())
            text->setText(trial ? GameManager::GetText("@2020") : maxed ? GameManager::GetText("@2015") : "");
    if (SceneObject* coin = find("coin")) coin->SetActive(upgradable && !shortOfCoins);
    if (SceneObject* ads = find("ads")) ads->SetActive(shortOfCoins);
    if (CustomButton* button = card->GetComponent<CustomButton>()) {
        const eAdsTag tag = !shortOfCoins ? eAdsTag::none
                            : isWeapon    ? eAdsTag::reward_home_weapon_upgrade
                                          : eAdsTag::reward_home_motor_upgrade;
        // Set only when it differs, so a refresh that changes nothing does not tag the button
        // again.
        if (button->adTrack != tag) button->SetAdsTag(tag);
    }
}
