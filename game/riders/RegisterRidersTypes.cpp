/*
 * Fills the world's component registry with the rider, boss and pickup types, then hands the
 * motorcycle catalog a function pointer for seating the legacy rider. The pointer is static and
 * gets the same value on each call, so registering for another world leaves it unchanged.
 */
#include "game/riders/RegisterRidersTypes.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ComponentTypeBuilder.h"
#include "game/data/MotorcycleCatalog.h"
#include "game/riders/BossBeast.h"
#include "game/riders/BossCar.h"
#include "game/riders/BossCopter.h"
#include "game/riders/Grenade.h"
#include "game/riders/LegacyMotorcycleRider.h"
#include "game/riders/MotorcycleAI.h"
#include "game/riders/MotorcycleHost.h"
#include "game/riders/Player.h"
#include "game/riders/Rocket.h"
#include "game/riders/Treasure.h"

void RegisterRidersTypes(World& world) {
    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    // The string is the name by which scenes and templates ask for the type, so changing it breaks
    // data that still uses the old one.
    registry.Register<MotorcycleHost>("MotorcycleHost");
    registry.Register<MotorcycleAI>("MotorcycleAI");
    registry.Register<Rocket>("Rocket");
    registry.Register<Treasure>("Treasure");
    registry.Register<BossBeast>("BossBeast");
    registry.Register<BossCar>("BossCar");
    registry.Register<BossCopter>("BossCopter");
    registry.Register<Grenade>("Grenade");
    registry.Register<Player>("Player");
    // The catalog puts the legacy rider on its rows through this answer.
    MotorcycleCatalog::UseLegacyRider = &LegacyMotorcycleRider::UseOn;
}
