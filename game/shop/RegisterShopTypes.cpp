#include "game/shop/RegisterShopTypes.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/shop/EquipmentReplacementView.h"
#include "game/shop/MotorChangePanel.h"
#include "game/shop/WeaponChangePanel.h"

void RegisterShopTypes(World& world) {
    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    registry.Register<EquipmentReplacementView>("EquipmentReplacementView");
    registry.Register<MotorChangePanel>("MotorChangePanel");
    registry.Register<WeaponChangePanel>("WeaponChangePanel");
}
