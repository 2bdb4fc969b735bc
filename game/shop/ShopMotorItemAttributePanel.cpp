/*
 * Takes the motorcycle panel's attribute value and its maximum from EquipmentFigures.
 */
#include "game/shop/ShopMotorItemAttributePanel.h"

#include "game/shop/EquipmentFigures.h"

float ShopMotorItemAttributePanel::attributeMaxValue() const {
    return EquipmentFigures::MotorMax();
}

float ShopMotorItemAttributePanel::attributeValue() const {
    return EquipmentFigures::RefValue(shopData().get());
}
