/*
 * Answers TrialPanel's figure queries from the current item through EquipmentFigures, so nothing
 * is stored here that could go stale.
 */
#include "game/features/MotorTrialPanel.h"

#include "game/shop/EquipmentFigures.h"

float MotorTrialPanel::attributeMaxValue() const {
    return EquipmentFigures::MotorMax();
}

float MotorTrialPanel::attributeValue() const {
    return EquipmentFigures::RefValue(shopData().get());
}

std::string MotorTrialPanel::displayIcon() const {
    return EquipmentFigures::Icon(shopData().get());
}
