#include "game/app/kit/RegisterKitTypes.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/app/kit/ScreenAdapter.h"

void RegisterKitTypes(World& world) {
    world.Service<ComponentRegistry>().Register<ScreenAdapter>("ScreenAdapter");
}
