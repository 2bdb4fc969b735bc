/*
 * Runs a purchase popup: the view's buttons call back into the panel, which either spends gems and
 * grants the item or plays a rewarded ad and counts it. mBusy is set while a purchase, an ad or
 * the gem popup is under way, and mClosingFlag once closing has begun; together they turn repeated
 * clicks away.
 */
#include "game/shop/ItemChangePanel.h"

#include "engine/core/InvalidOperation.h"
#include "engine/core/SceneObject.h"
#include "game/data/GameManager.h"
#include "game/data/ShopData.h"
#include "game/lobby/GemGetPanel.h"

void ItemChangePanel::OnCreate() {
    PopupPanel::OnCreate();
    mView = GetComponentInChildren<EquipmentReplacementView>(true);
    EquipmentReplacementView* view = mView.Get();
    if (!view) throw InvalidOperation("EquipmentReplacementView missing.");
    // The callbacks hold a Ref instead of a bare this, so a click that arrives after the panel is
    // gone does nothing.
    Ref<ItemChangePanel> self = this;
    view->Initialize(
        [self] {
            if (self) self->ClosePanel();
        },
        [self] {
            if (self) self->OnClickPurchase();
        },
        [self] {
            if (self) self->OnClickAdsBuy();
        });
}

void ItemChangePanel::setShopData(std::shared_ptr<ShopData> item) {
    mShopData = std::move(item);
    Refresh();
}

void ItemChangePanel::Refresh() {
    // OnCreate runs before setShopData, so a call without an item must draw nothing.
    if (EquipmentReplacementView* view = mView.Get(); view && mShopData) view->Render(*this, mBusy);
}

bool ItemChangePanel::CanBuy() const {
    return !mBusy && !mClosingFlag && mShopData && !mShopData->getted() && mShopData->unlock() &&
           !mShopData->activityGet();
}

void ItemChangePanel::CloseNow() {
    // Set before Close, so a click that comes in while closing is turned away.
    mClosingFlag = true;
    Close();
}

void ItemChangePanel::ClosePanel() {
    if (mBusy || mClosingFlag) return;
    CloseNow();
}

void ItemChangePanel::OnClickPurchase() {
    if (mBusy || mClosingFlag || !mShopData) return;
    // Must come before CanBuy, which is false for an owned item and would leave the popup open.
    if (mShopData->getted()) {
        CloseNow();
        return;
    }
    if (!CanBuy()) return;
    if (mShopData->getGemPrice() > 0) OnClickGemBuy();
}

void ItemChangePanel::OnClickGemBuy() {
    const std::shared_ptr<ShopData> item = mShopData;
    const int price = item->getGemPrice();
    const int balance = GameManager::gem();
    mBusy = true;
    Refresh();
    // With 250 gems and a price of 300 the popup hides behind the gem offer; with exactly 300 the
    // purchase goes on.
    if (balance < price) {
        SceneObject& host = object();
        Ref<ItemChangePanel> self = this;
        // Handed to the gem popup, and called directly when creating that popup throws, so the
        // panel never stays hidden and busy after a failure.
        auto restore = [self] {
            ItemChangePanel* panel = self.Get();
            if (!panel) return;
            panel->mBusy = false;
            panel->object().SetActive(true);
            panel->Refresh();
        };
        host.SetActive(false);
        try {
            GemGetPanel::Create(host.transform().parent(), restore, "@10001", eAdsTag::reward_gem_getfree);
        } catch (...) {
            restore();
            throw;
        }
        return;
    }
    // Charge first, then grant: neither can fail here, and a grant without a charge would be the
    // worse half to lose.
    try {
        GameManager::ReduceGem(price, "shortcut_buy_" + std::string(ShopData::ItemTypeName(item->type())));
        item->Get("gem");
    } catch (...) {
        mBusy = false;
        Refresh();
        throw;
    }
    mBusy = false;
    Refresh();
    if (!mBusy && !mClosingFlag) CloseNow();
}

void ItemChangePanel::OnClickAdsBuy() {
    if (!CanBuy() || mShopData->getAdsTimes() <= 0) return;
    mBusy = true;
    Refresh();
    // Shared with the callback so that a second report, or one that arrives after a throw, has no
    // effect.
    auto done = std::make_shared<bool>(false);
    Ref<ItemChangePanel> self = this;
    // The item outlives the popup (the shop holds it), so an ad watched to the end still counts
    // when the popup went meanwhile.
    std::shared_ptr<ShopData> item = mShopData;
    try {
        GameManager::PlayRewardsVideoAds(adsTag(), [self, done, item](bool success) {
            if (*done) return;
            *done = true;
            if (success && !item->getted()) item->WatchAds();
            ItemChangePanel* panel = self.Get();
            if (!panel) return;
            panel->mBusy = false;
            panel->Refresh();
            // An item that needs further ads is not owned yet and keeps the popup open.
            if (item->getted() && !panel->mBusy && !panel->mClosingFlag) panel->CloseNow();
        });
    } catch (...) {
        *done = true;
        // The panel may have gone during the call, so its members are touched only while the Ref
        // still holds.
        if (self) {
            mBusy = false;
            Refresh();
        }
        throw;
    }
}
