#include "game/riders/RegisterRidersTypes.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ComponentTypeBuilder.h"
#include "game/data/MotorcycleCatalog.h"
#include "game/riders/LegacyMotorcycleRider.h"
#include "game/riders/MotorcycleAI.h"
#include "game/riders/MotorcycleHost.h"
#include "game/riders/Player.h"
#include "game/riders/Rocket.h"

void RegisterRidersTypes(World& world) {
    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    registry.Register<MotorcycleHost>("MotorcycleHost");
    registry.Register<MotorcycleAI>("MotorcycleAI");
    registry.Register<Rocket>("Rocket");
    registry.Register<Player>("Player");
    // The catalog puts the legacy rider on its rows through this answer.
    MotorcycleCatalog::UseLegacyRider = &LegacyMotorcycleRider::UseOn;
}
