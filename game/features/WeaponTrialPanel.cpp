/*
 * Answers TrialPanel's figure queries for a weapon by passing the current item to EquipmentFigures
 * at the moment of asking.
 */
#include "game/features/WeaponTrialPanel.h"

#include "game/shop/EquipmentFigures.h"

float WeaponTrialPanel::attributeMaxValue() const {
    return EquipmentFigures::WeaponMax();
}

float WeaponTrialPanel::attributeValue() const {
    return EquipmentFigures::RefValue(shopData().get());
}

std::string WeaponTrialPanel::displayIcon() const {
    return EquipmentFigures::Icon(shopData().get());
}
