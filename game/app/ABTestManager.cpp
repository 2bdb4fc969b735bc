/*
 * Builds the analytics label from the application version and that name's bucket: version 1.2
 * without an entry gives "v1.2.0".
 */
#include "game/app/ABTestManager.h"

#include "engine/core/HostStatics.h"
#include "engine/core/World.h"
#include "platform/common/Platform.h"

namespace {
const bool sReset = HostStatics::Add([] { ABTestManager::functions.clear(); });
}

std::string ABTestManager::autoName() {
    (void)sReset;
    return "v" + Platform::Of(World::Current()).device().appVersion();
}

int ABTestManager::Get(const std::string& name) {
    // Using find keeps a lookup from adding unknown names to the shared map.
    const auto it = functions.find(name);
    return it == functions.end() ? 0 : it->second;
}

std::string ABTestManager::abtValue() {
    const std::string name = autoName();
    return name + "." + std::to_string(Get(name));
}
