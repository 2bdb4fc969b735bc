#include "game/startup/RegisterStartupTypes.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/startup/MoreGameGroup.h"
#include "game/startup/MoreGameManager.h"
#include "game/startup/MoreGameViewNative.h"
#include "game/startup/MoreGameViewSplash.h"
#include "game/startup/SplashNode.h"

void RegisterStartupTypes(World& world) {
    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    registry.Register<SplashNode>("SplashNode");
    // The cross-promotion parts are made by code and fill themselves from the server's replies:
    // named for templates and clones, with no fields of their own to read.
    registry.Register<MoreGameManager>("MoreGameManager");
    registry.Register<MoreGameGroup>("MoreGameGroup");
    registry.Register<MoreGameViewNative>("MoreGameViewNative");
    registry.Register<MoreGameViewSplash>("MoreGameViewSplash");
}
