/*
 * Fills in the weapon-specific answers that the general shop item panel asks for through its
 * virtual methods: text keys, bar figures and ad tags.
 */
#pragma once
#include <string>

#include "game/shop/ShopItemAttributePanel.h"

/// The item panel of the shop of weapons.
class ShopWeaponItemAttributePanel final : public ShopItemAttributePanel {
public:
    // Hides the base template, so callers need not name the panel type.
    static ShopWeaponItemAttributePanel* Create(Transform* parent) {
        return ShopItemAttributePanel::Create<ShopWeaponItemAttributePanel>(parent);
    }

    std::string attributeNameKey() const override { return "@7001"; }
    float attributeMaxValue() const override;
    float attributeValue() const override;
    eAdsTag buyAdsTag() const override { return eAdsTag::reward_shop_weapon; }
    eAdsTag upgradeAdsTag() const override { return eAdsTag::reward_shop_weapon_upgrade; }
    std::string activityDescriptionKey() const override { return "@7033"; }
};
