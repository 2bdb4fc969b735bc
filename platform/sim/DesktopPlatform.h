#pragma once
#include <filesystem>
#include <memory>

#include "platform/common/KeyValueStore.h"
#include "platform/common/PlatformServices.h"
#include "platform/sim/SimulationOptions.h"

class World;

/// What the desktop simulation needs from the application.
struct DesktopSetup {
    SimulationOptions options;
    std::shared_ptr<KeyValueStore> store;  // the local account and the device id live here
    std::filesystem::path dataFolder;      // analytics.jsonl and shared images go here
};

/// Builds the desktop simulation of every platform service. The ad services
/// draw on the world's DesktopScreen.
class DesktopPlatform {
public:
    static PlatformServices Build(World& world, const DesktopSetup& setup);
    /// Builds only the services `services` lacks; installs the desktop video source unless the
    /// world has one.
    static void Fill(World& world, const DesktopSetup& setup, PlatformServices& services);
};
