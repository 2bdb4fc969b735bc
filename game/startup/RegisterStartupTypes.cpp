#include "game/startup/RegisterStartupTypes.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/startup/SplashNode.h"

void RegisterStartupTypes(World& world) {
    world.Service<ComponentRegistry>().Register<SplashNode>("SplashNode");
}
