/*
 * Supplies the weapon panel's bar figures, both taken from EquipmentFigures: the maximum and the
 * shown item's value.
 */
#include "game/shop/ShopWeaponItemAttributePanel.h"

#include "game/shop/EquipmentFigures.h"

float ShopWeaponItemAttributePanel::attributeMaxValue() const {
    return EquipmentFigures::WeaponMax();
}

float ShopWeaponItemAttributePanel::attributeValue() const {
    return EquipmentFigures::RefValue(shopData().get());
}
