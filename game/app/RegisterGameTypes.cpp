/*
 * Runs each folder's registration against the one world passed in and keeps no state of its own.
 * The kit and data layers go first and the application object last, so a new folder needs both its
 * include and a call here, placed after the layers it builds on.
 */
#include "game/app/RegisterGameTypes.h"

#include "game/app/RegisterAppTypes.h"
#include "game/app/kit/RegisterKitTypes.h"
#include "game/app/shell/RegisterShellTypes.h"
#include "game/data/RegisterDataTypes.h"
#include "game/features/RegisterFeaturesTypes.h"
#include "game/lobby/RegisterLobbyTypes.h"
#include "game/race/RegisterRaceTypes.h"
#include "game/riders/RegisterRidersTypes.h"
#include "game/shop/RegisterShopTypes.h"
#include "game/startup/RegisterStartupTypes.h"
#include "game/world/RegisterWorldTypes.h"

void RegisterGameTypes(World& world) {
    RegisterKitTypes(world);
    RegisterDataTypes(world);
    RegisterShellTypes(world);
    RegisterStartupTypes(world);
    RegisterWorldTypes(world);
    RegisterRidersTypes(world);
    RegisterRaceTypes(world);
    RegisterLobbyTypes(world);
    RegisterShopTypes(world);
    RegisterFeaturesTypes(world);
    RegisterAppTypes(world);
}
