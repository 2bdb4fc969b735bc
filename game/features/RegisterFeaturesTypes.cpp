/*
 * Registers both try-out panels with the world's ComponentRegistry under their class names; a
 * renamed string would break lookups by the old name.
 */
#include "game/features/RegisterFeaturesTypes.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/features/MotorTrialPanel.h"
#include "game/features/WeaponTrialPanel.h"

void RegisterFeaturesTypes(World& world) {
    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    registry.Register<MotorTrialPanel>("MotorTrialPanel");
    registry.Register<WeaponTrialPanel>("WeaponTrialPanel");
}
