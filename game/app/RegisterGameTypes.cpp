#include "game/app/RegisterGameTypes.h"

#include "game/app/RegisterAppTypes.h"
#include "game/app/kit/RegisterKitTypes.h"
#include "game/app/shell/RegisterShellTypes.h"

void RegisterGameTypes(World& world) {
    RegisterKitTypes(world);
    RegisterShellTypes(world);
    RegisterAppTypes(world);
}
