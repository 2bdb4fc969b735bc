/*
 * Finds an item's kind by dynamic cast and reads the figures the popups draw from that kind's
 * data, with the maximum for each kind taken from the constant table.
 */
#include "game/shop/EquipmentFigures.h"

#include "game/data/GameManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/tables/ConstantTemplate.h"
#include "game/data/tables/MainTemplate.h"

// Gives 0 while the config or its constant row is absent, so check it before dividing by it.
float EquipmentFigures::MotorMax() {
    const auto& config = GameManager::config();
    return config && config->constant ? config->constant->Motor_attribute_max : 0.0f;
}

float EquipmentFigures::WeaponMax() {
    const auto& config = GameManager::config();
    return config && config->constant ? config->constant->Weapon_attribute_max : 0.0f;
}

// A null item fails both casts, as does an item of another kind, and both end at 0.
float EquipmentFigures::RefValue(const ShopData* item) {
    if (const auto* motor = dynamic_cast<const ShopDataMotorcycle*>(item))
        return motor->attribute() ? float(motor->attribute()->refValue) : 0.0f;
    if (const auto* weapon = dynamic_cast<const ShopDataWeapon*>(item))
        return weapon->attribute() ? float(weapon->attribute()->refValue) : 0.0f;
    return 0.0f;
}

std::string EquipmentFigures::Icon(const ShopData* item) {
    if (const auto* motor = dynamic_cast<const ShopDataMotorcycle*>(item))
        return motor->shopDataTemplate()->icon;
    if (const auto* weapon = dynamic_cast<const ShopDataWeapon*>(item))
        return weapon->shopDataTemplate()->icon;
    return {};
}
