/*
 * Supplies the motorcycle flavour's text keys, advert tags and attribute figures, leaving all
 * actions to the base panel.
 */
#pragma once
#include <string>

#include "game/shop/ShopItemAttributePanel.h"

/// The item panel of the shop of motorcycles.
class ShopMotorItemAttributePanel final : public ShopItemAttributePanel {
public:
    // Hides the base template of the same name, so ShopScene::SetupControls can call Panel::Create
    // without a template argument.
    static ShopMotorItemAttributePanel* Create(Transform* parent) {
        return ShopItemAttributePanel::Create<ShopMotorItemAttributePanel>(parent);
    }

    std::string attributeNameKey() const override { return "@8001"; }
    float attributeMaxValue() const override;
    float attributeValue() const override;
    eAdsTag buyAdsTag() const override { return eAdsTag::reward_shop_motor; }
    eAdsTag upgradeAdsTag() const override { return eAdsTag::reward_shop_motor_upgrade; }
    std::string activityDescriptionKey() const override { return "@7034"; }
};
