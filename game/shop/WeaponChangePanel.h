/*
 * Fills in the shared item change popup for one weapon: the overrides supply its attribute and
 * description text keys, the attribute's value and maximum, the icon and the tag of its reward ad.
 */
#pragma once
#include <functional>
#include <memory>

#include "game/shop/ItemChangePanel.h"

class ShopDataWeapon;

/// The item change popup for a weapon.
class WeaponChangePanel final : public ItemChangePanel {
public:
    static void Create(std::shared_ptr<ShopDataWeapon> item, Transform* parent,
                       std::function<void()> onClose);

    std::string attributeNameKey() const override { return "@7001"; }
    float attributeMaxValue() const override;
    float attributeValue() const override;
    std::string displayIcon() const override;
    std::string descriptionKey() const override { return "@2018"; }
    eAdsTag adsTag() const override { return eAdsTag::reward_change_weapon; }
};
