/*
 * Carries out the purchases and upgrades offered by an item's detail view and keeps that view in
 * step with the item. The panel listens to the shown item's events; their handlers equip the item
 * and set a dirty flag, and the next Update has the view render. Actions therefore do not draw
 * anything themselves. The handlers have to come off before the item is swapped or the panel goes.
 */
#include "game/shop/ShopItemAttributePanel.h"

#include <utility>

#include "game/data/GameManager.h"
#include "game/data/ShopData.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/shop/EquipmentUpgradeView.h"
#include "game/shop/LobbyShopTransition.h"

namespace {
std::string Source(const char* format, const ShopData& item) {
    return std::string(format) + std::string(ShopData::ItemTypeName(item.type()));
}
}  // namespace

void ShopItemAttributePanel::OnCreate() {
    mEquipmentView = object().GetComponent<EquipmentUpgradeView>();
    if (EquipmentUpgradeView* view = mEquipmentView.Get()) view->controller = this;
}

void ShopItemAttributePanel::setShopData(std::shared_ptr<ShopData> item) {
    // Must run while mShopData still holds the old item. It also keeps the handlers from being
    // added twice when the same item is set again.
    Unsubscribe();
    mShopData = std::move(item);
    if (mShopData) {
        mShopData->onGetted.Add(this, &ShopItemAttributePanel::OnItemGetted);
        mShopData->onUpgraded.Add(this, &ShopItemAttributePanel::OnItemUpgraded);
    }
    mIsDataDirty = true;
}

void ShopItemAttributePanel::Unsubscribe() {
    if (!mShopData) return;
    mShopData->onGetted.Remove(this, &ShopItemAttributePanel::OnItemGetted);
    mShopData->onUpgraded.Remove(this, &ShopItemAttributePanel::OnItemUpgraded);
}

void ShopItemAttributePanel::Update(float) {
    // Several changes in one frame give one render.
    if (!mIsDataDirty) return;
    // Cleared before the render, so a refresh requested while rendering survives to the next
    // update.
    mIsDataDirty = false;
    if (EquipmentUpgradeView* view = mEquipmentView.Get()) view->Render(*this);
}

void ShopItemAttributePanel::OnDestroy() {
    Unsubscribe();
}

void ShopItemAttributePanel::UseEquipment() {
    if (GameManager::guideFirstUse()) GameManager::setGuideFirstUse(false);  // saved and tracked
    onClickPlay.Raise();
}

void ShopItemAttributePanel::UpgradeWithCoins() {
    // The local copy keeps the item alive even if a handler gives the panel another one midway.
    const std::shared_ptr<ShopData> item = mShopData;
    // An exact balance is enough: 100 coins pay for an upgrade costing 100.
    if (!item || !item->getted() || item->isMaxLevel() || GameManager::coin() < item->upgradeCoinCost())
        return;
    // Paid first, then raised.
    GameManager::ReduceCoin(item->upgradeCoinCost(),
                            "shop_" + std::string(ShopData::ItemTypeName(item->type())) + "_upgrade");
    item->Upgrade("shop");
}

void ShopItemAttributePanel::UpgradeWithAd() {
    const std::shared_ptr<ShopData> item = mShopData;
    if (!item || !item->getted() || item->isMaxLevel()) return;
    // The video may outlive the panel: the callback keeps the item of the click.
    GameManager::PlayRewardsVideoAds(upgradeAdsTag(), [item](bool success) {
        // The level is tested again because the item may have reached its maximum while the video
        // played.
        if (success && !item->isMaxLevel()) item->Upgrade("shop");
    });
}

void ShopItemAttributePanel::BuyWithGems() {
    const std::shared_ptr<ShopData> item = mShopData;
    if (!item || item->getted() || !item->unlock()) return;
    if (GameManager::gem() < item->getGemPrice()) {
        onGemBuyFailed.Raise();
        return;
    }
    // Obtained first, then paid for.
    item->Get("gem");
    GameManager::ReduceGem(item->getGemPrice(), Source("shop_buy_", *item));
    if (GameManager::guideFirstBuy()) GameManager::setGuideFirstBuy(false);
}

void ShopItemAttributePanel::BuyWithAd() {
    const std::shared_ptr<ShopData> item = mShopData;
    if (!item || item->getted() || !item->unlock()) return;
    // The item is held strongly and the panel weakly: a watched video counts even when the panel
    // is gone, and the refresh happens only if the panel still shows that item.
    Ref<ShopItemAttributePanel> panel = this;
    GameManager::PlayRewardsVideoAds(buyAdsTag(), [item, panel](bool success) {
        if (!success) return;
        item->WatchAds();
        if (ShopItemAttributePanel* alive = panel.Get(); alive && alive->mShopData == item)
            alive->RefreshEquipmentView();
    });
}

void ShopItemAttributePanel::OnClickUnlock() {
    LobbyShopTransition::RequestExitToLobby(false);
}

void ShopItemAttributePanel::OnItemGetted(ShopData* item, const std::string&) {
    if (item && mShopData.get() == item) SelectItem(mShopData);
}

void ShopItemAttributePanel::OnItemUpgraded(ShopData* item) {
    if (!item || mShopData.get() != item) return;
    // SelectItem takes a reference, so a copy is passed instead of the member, which could change
    // during the call.
    const std::shared_ptr<ShopData> shown = mShopData;
    SelectItem(shown);
    onUpgraded.Raise(shown);
}

void ShopItemAttributePanel::SelectItem(const std::shared_ptr<ShopData>& item) {
    mIsDataDirty = true;
    ShopManager& shop = ShopManager::Instance();
    // The item's concrete type picks the selection to set; a null item matches neither cast and
    // only marks the panel dirty.
    if (auto weapon = std::dynamic_pointer_cast<ShopDataWeapon>(item))
        shop.setSelectedWeapon(weapon);
    else if (auto motor = std::dynamic_pointer_cast<ShopDataMotorcycle>(item))
        shop.setSelectedMotorcycle(motor);
}
