/*
 * Binds the name "TaskManager" to its component type in the given world's component registry.
 */
#include "game/data/RegisterDataTypes.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/data/TaskManager.h"

void RegisterDataTypes(World& world) {
    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    registry.Register<TaskManager>("TaskManager");
}
