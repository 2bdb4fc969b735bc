/*
 * Binds component classes to the type names that scene and template data use.
 */
#include "game/app/AppTypes.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "game/app/GameApplication.h"
#include "game/app/LoadingBlankScene.h"
#include "game/app/LoadingSceneFade.h"
#include "game/app/ScreenAdapter.h"

void AppTypes::Register(World& world) {
    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    registry.Register<GameApplication>("GameApplication");
    // The only registration here with a field: data sets mImage under the key "image", so renaming
    // either string breaks existing files.
    registry.Register<LoadingSceneFade>("LoadingSceneFade").Field("image", &LoadingSceneFade::mImage);
    registry.Register<LoadingBlankScene>("LoadingBlankScene");
    registry.Register<ScreenAdapter>("ScreenAdapter");
}
