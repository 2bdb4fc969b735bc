#include "game/shop/RegisterShopTypes.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/shop/EquipmentReplacementView.h"
#include "game/shop/MotorChangePanel.h"
#include "game/shop/MotorcycleScene.h"
#include "game/shop/WeaponChangePanel.h"
#include "game/shop/WeaponScene.h"

void RegisterShopTypes(World& world) {
    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    registry.Register<EquipmentReplacementView>("EquipmentReplacementView");
    registry.Register<MotorChangePanel>("MotorChangePanel");
    registry.Register<WeaponChangePanel>("WeaponChangePanel");
    registry.Register<MotorcycleScene>("MotorcycleScene");
    registry.Register<WeaponScene>("WeaponScene");
}
