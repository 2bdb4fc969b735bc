/*
 * Enters the shop's component types in the world's ComponentRegistry, each under a string equal to
 * its class name. Two scene types also expose a field, so a template can fill it.
 */
#include "game/shop/RegisterShopTypes.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ComponentTypeBuilder.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/shop/EquipmentReplacementView.h"
#include "game/shop/EquipmentUpgradeView.h"
#include "game/shop/MotorChangePanel.h"
#include "game/shop/MotorcycleScene.h"
#include "game/shop/PreviewMotorcycle.h"
#include "game/shop/ShopMotorItemAttributePanel.h"
#include "game/shop/ShopWeaponItemAttributePanel.h"
#include "game/shop/ShowcaseGroundShadow.h"
#include "game/shop/ShowcaseLayerKeeper.h"
#include "game/shop/ShowcaseModelPass.h"
#include "game/shop/WeaponChangePanel.h"
#include "game/shop/WeaponScene.h"

void RegisterShopTypes(World& world) {
    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    // The strings are what templates refer to, so renaming a class must leave its string alone
    // unless the templates change with it.
    registry.Register<EquipmentReplacementView>("EquipmentReplacementView");
    registry.Register<MotorChangePanel>("MotorChangePanel");
    registry.Register<WeaponChangePanel>("WeaponChangePanel");
    // ShopScene::SetupEquipmentView reads this field and resolves the shared layout when it is
    // empty. Both scenes list it, each in its own registration.
    registry.Register<MotorcycleScene>("MotorcycleScene")
        .Field("equipmentUpgradeTemplate", &MotorcycleScene::equipmentUpgradeTemplate);
    registry.Register<WeaponScene>("WeaponScene")
        .Field("equipmentUpgradeTemplate", &WeaponScene::equipmentUpgradeTemplate);
    registry.Register<EquipmentUpgradeView>("EquipmentUpgradeView");
    // The base ShopItemAttributePanel is abstract and cannot be created, so it has no entry here.
    registry.Register<ShopMotorItemAttributePanel>("ShopMotorItemAttributePanel");
    registry.Register<ShopWeaponItemAttributePanel>("ShopWeaponItemAttributePanel");
    registry.Register<PreviewMotorcycle>("PreviewMotorcycle");
    registry.Register<ShowcaseModelPass>("ShowcaseModelPass");
    registry.Register<ShowcaseLayerKeeper>("ShowcaseLayerKeeper");
    registry.Register<ShowcaseGroundShadow>("ShowcaseGroundShadow");
}
