#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/app/shell/PopupBuilder.h"
#include "game/app/shell/PopupPanel.h"
#include "game/data/eAdsTag.h"
#include "game/shop/EquipmentReplacementResources.h"
#include "game/shop/EquipmentReplacementView.h"

class ShopData;
class Transform;

/// Offers a better motorcycle or weapon right in the lobby, for gems or rewarded ads. The popup
/// only gets the item; the lobby's close callback equips it once it is owned.
class ItemChangePanel : public PopupPanel {
public:
    /// The popup of type T under `parent`, its view initialised before it has an item; `onClose`
    /// runs after the popup is gone. Throws InvalidOperation for a broken holder, template or node.
    template <class T> static T* Create(Transform* parent, std::function<void()> onClose) {
        return PopupBuilder::Create<T, EquipmentReplacementView>(
            parent, EquipmentReplacementResources::sHolderName, "EquipmentReplacementPanel",
            EquipmentReplacementResources::sMissingMessage, std::move(onClose));
    }

    void OnCreate() override;

    const std::shared_ptr<ShopData>& shopData() const { return mShopData; }
    void setShopData(std::shared_ptr<ShopData> item);
    void Refresh();

    void ClosePanel();
    void OnClickPurchase();
    void OnClickGemBuy();
    void OnClickAdsBuy();
    bool CanBuy() const;

    EquipmentReplacementView* view() const { return mView.Get(); }
    bool busy() const { return mBusy; }
    bool isClosing() const { return mClosingFlag; }

    virtual std::string attributeNameKey() const = 0;
    virtual float attributeMaxValue() const = 0;
    virtual float attributeValue() const = 0;
    virtual std::string displayIcon() const = 0;
    virtual std::string descriptionKey() const = 0;
    virtual eAdsTag adsTag() const = 0;

private:
    void CloseNow();

    Ref<EquipmentReplacementView> mView;
    bool mBusy = false;
    bool mClosingFlag = false;
    std::shared_ptr<ShopData> mShopData;
};
