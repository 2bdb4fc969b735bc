/*
 * Adapts the general item change panel to weapons: Create builds the panel and hands it the item,
 * and the overrides read the figures and icon from that item.
 */
#include "game/shop/WeaponChangePanel.h"

#include "game/data/ShopDataWeapon.h"
#include "game/shop/EquipmentFigures.h"

void WeaponChangePanel::Create(std::shared_ptr<ShopDataWeapon> item, Transform* parent,
                               std::function<void()> onClose) {
    // The item is set only once the panel exists.
    ItemChangePanel::Create<WeaponChangePanel>(parent, std::move(onClose))->setShopData(std::move(item));
}

float WeaponChangePanel::attributeMaxValue() const {
    return EquipmentFigures::WeaponMax();
}

float WeaponChangePanel::attributeValue() const {
    return EquipmentFigures::RefValue(shopData().get());
}

std::string WeaponChangePanel::displayIcon() const {
    return EquipmentFigures::Icon(shopData().get());
}
