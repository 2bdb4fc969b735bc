/*
 * Assembles the desktop implementations behind PlatformServices. Build starts from an empty set
 * and passes it to Fill, which creates a service only where the pointer is still null, so whatever
 * the caller put in beforehand stays in place. The account and device services work on one
 * key-value store, and the ad and display services on the world's one DesktopScreen.
 */
#include "platform/sim/DesktopPlatform.h"

#include "engine/core/World.h"
#include "platform/account/DesktopAccountSdk.h"
#include "platform/ads/DesktopAdMediationSdk.h"
#include "platform/common/MemoryKeyValueStore.h"
#include "platform/device/DesktopDeviceServices.h"
#include "platform/device/DesktopVideoSource.h"
#include "platform/display/DesktopDisplayBridge.h"
#include "platform/events/FileEventLog.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/sim/DesktopScreen.h"

PlatformServices DesktopPlatform::Build(World& world, const DesktopSetup& setup) {
    PlatformServices services;
    Fill(world, setup, services);
    return services;
}

void DesktopPlatform::Fill(World& world, const DesktopSetup& setup, PlatformServices& services) {
    // Without a store from the setup, one in-memory store is made here and handed to both services
    // below that take it, so they still share their data.
    auto store = setup.store ? setup.store : std::make_shared<MemoryKeyValueStore>();
    DesktopScreen& screen = world.Service<DesktopScreen>();
    if (!services.account) services.account = std::make_unique<DesktopAccountSdk>(setup.options, store);
    if (!services.events) services.events = std::make_unique<FileEventLog>(setup.dataFolder);
    if (!services.ads) services.ads = std::make_unique<DesktopAdMediationSdk>(setup.options, screen);
    if (!services.display) services.display = std::make_unique<DesktopDisplayBridge>(setup.options, screen);
    if (!services.device) services.device = std::make_unique<DesktopDeviceServices>(store, setup.dataFolder);
    if (!services.http) services.http = std::make_unique<CurlHttpClient>();
    // Video players find their source through the engine, not through these services.
    DesktopVideoSource::InstallDefault(world);
}
