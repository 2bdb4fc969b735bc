#include "game/app/shell/RegisterShellTypes.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "game/app/shell/LoadingBlankScene.h"
#include "game/app/shell/LoadingSceneFade.h"

void RegisterShellTypes(World& world) {
    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    registry.Register<LoadingSceneFade>("LoadingSceneFade").Field("image", &LoadingSceneFade::mImage);
    registry.Register<LoadingBlankScene>("LoadingBlankScene");
}
