/*
 * Registers the kit's component types with the world's component registry under the names that
 * data files use for them.
 */
#include "game/app/kit/RegisterKitTypes.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/app/kit/AlertIconMotion.h"
#include "game/app/kit/HttpManager.h"
#include "game/app/kit/ParticleSystemTarget.h"
#include "game/app/kit/ScreenAdapter.h"
#include "game/app/kit/Tips.h"
#include "game/app/kit/UiPointerEvents.h"

void RegisterKitTypes(World& world) {
    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    registry.Register<ScreenAdapter>("ScreenAdapter");
    registry.Register<Tips>("Tips");
    registry.Register<UiPointerEvents>("UiPointerEvents");
    registry.Register<AlertIconMotion>("AlertIconMotion");
    registry.Register<HttpManager>("HttpManager");
    // The strings, not the C++ identifiers, are what the files hold: a member can be renamed
    // freely, but changing a string cuts off the files that use it.
    registry.Register<ParticleSystemTarget>("ParticleSystemTarget")
        .Field("Speed", &ParticleSystemTarget::Speed)
        .Field("SpeedSmoothness", &ParticleSystemTarget::SpeedSmoothness)
        .Field("Target", &ParticleSystemTarget::Target);
}
