/*
 * Opens the item change popup for a motorcycle and answers the base panel's questions with figures
 * from EquipmentFigures.
 */
#include "game/shop/MotorChangePanel.h"

#include "game/data/ShopDataMotorcycle.h"
#include "game/shop/EquipmentFigures.h"

// The item is set after creation, because the view must exist before setShopData can draw it.
void MotorChangePanel::Create(std::shared_ptr<ShopDataMotorcycle> item, Transform* parent,
                              std::function<void()> onClose) {
    ItemChangePanel::Create<MotorChangePanel>(parent, std::move(onClose))->setShopData(std::move(item));
}

float MotorChangePanel::attributeMaxValue() const {
    return EquipmentFigures::MotorMax();
}

float MotorChangePanel::attributeValue() const {
    return EquipmentFigures::RefValue(shopData().get());
}

std::string MotorChangePanel::displayIcon() const {
    return EquipmentFigures::Icon(shopData().get());
}
