/*
 * Binds the GameApplication component to its own class name in the given world's ComponentRegistry
 * service.
 */
#include "game/app/RegisterAppTypes.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/app/GameApplication.h"

void RegisterAppTypes(World& world) {
    world.Service<ComponentRegistry>().Register<GameApplication>("GameApplication");
}
