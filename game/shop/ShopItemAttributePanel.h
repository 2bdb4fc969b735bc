#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InvalidOperation.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/data/eAdsTag.h"

class EquipmentUpgradeView;
class ShopData;

/// The controller behind a shop's item detail view: it decides, at each render, what its item's
/// state offers (use, coin or video upgrade, gem or video purchase, the way to unlock it) and
/// carries those actions out. It sits on the view's object and has the view draw it.
class ShopItemAttributePanel : public Component {
public:
    static constexpr const char* sNoViewMessage =
        "EquipmentUpgradeView is required for ShopItemAttributePanel.";

    /// The flavour T on the view found on parent or its nearest ancestor that has one.
    template <class T> static T* Create(Transform* parent);

    Event<> onClickPlay;
    Event<> onGemBuyFailed;
    Event<std::shared_ptr<ShopData>> onUpgraded;

    const std::shared_ptr<ShopData>& shopData() const { return mShopData; }
    /// Moves the item's handlers to the new item and renders at the next update.
    void setShopData(std::shared_ptr<ShopData> item);
    /// The next update renders again; the view calls it on every wallet change.
    void RefreshEquipmentView() { mIsDataDirty = true; }
    EquipmentUpgradeView* equipmentView() const { return mEquipmentView.Get(); }

    // What the two flavours answer.
    virtual std::string attributeNameKey() const = 0;
    virtual float attributeMaxValue() const = 0;
    virtual float attributeValue() const = 0;
    virtual eAdsTag buyAdsTag() const = 0;
    virtual eAdsTag upgradeAdsTag() const = 0;
    virtual std::string activityDescriptionKey() const = 0;

    // The actions the render binds to the view's buttons; each checks its guard at the click.
    void UseEquipment();
    void UpgradeWithCoins();
    void UpgradeWithAd();
    void BuyWithGems();
    void BuyWithAd();
    /// Leaves the shop without asking the lobby to refresh.
    void OnClickUnlock();

    void OnCreate() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    void OnItemGetted(ShopData* item, const std::string& source);
    void OnItemUpgraded(ShopData* item);
    /// Obtaining or upgrading an item in the shop also equips it.
    void SelectItem(const std::shared_ptr<ShopData>& item);
    void Unsubscribe();

    bool mIsDataDirty = false;
    std::shared_ptr<ShopData> mShopData;
    Ref<EquipmentUpgradeView> mEquipmentView;
};

#include "game/shop/EquipmentUpgradeView.h"

template <class T> T* ShopItemAttributePanel::Create(Transform* parent) {
    EquipmentUpgradeView* view =
        parent ? parent->object().GetComponentInParent<EquipmentUpgradeView>(true) : nullptr;
    if (!view) throw InvalidOperation(sNoViewMessage);
    return view->object().template AddComponent<T>();
}
