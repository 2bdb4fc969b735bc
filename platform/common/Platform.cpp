/*
 * Hands out the world's platform services and fills gaps on demand. Install puts in the services
 * it is given; an accessor that finds its own slot empty calls FillDefault, which has the desktop
 * simulation fill mServices, and then returns the service.
 */
#include "platform/common/Platform.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "platform/common/MemoryKeyValueStore.h"
#include "platform/sim/DesktopPlatform.h"
#include "platform/sim/DesktopScreen.h"

Platform::Platform(World& world) : mWorld(world) {
    // Made first so that it is destroyed last: the desktop services draw on it until they go.
    world.Service<DesktopScreen>();
}

Platform::~Platform() = default;

Platform& Platform::Of(World& world) {
    return world.Service<Platform>();
}

// Can be called more than once: a later service replaces the earlier one in its slot, and an empty
// slot in the argument clears nothing.
void Platform::Install(PlatformServices services) {
    if (services.account) mServices.account = std::move(services.account);
    if (services.events) mServices.events = std::move(services.events);
    if (services.ads) mServices.ads = std::move(services.ads);
    if (services.display) mServices.display = std::move(services.display);
    if (services.device) mServices.device = std::move(services.device);
    if (services.http) mServices.http = std::move(services.http);
}

// The name is used only for the log; Fill receives the whole set of services. Each call makes a
// new memory store, so nothing is carried over from an earlier one.
void Platform::FillDefault(const char* service) {
    Log::Info("[Platform] no {} service installed; using the desktop simulation's default", service);
    DesktopSetup setup;
    setup.options.headless = true;
    setup.store = std::make_shared<MemoryKeyValueStore>();
    DesktopPlatform::Fill(mWorld, setup, mServices);
}

AccountSdk& Platform::account() {
    if (!mServices.account) FillDefault("account");
    // Relies on Fill having set this slot, as the other accessors do for theirs.
    return *mServices.account;
}

EventLog& Platform::events() {
    if (!mServices.events) FillDefault("event log");
    return *mServices.events;
}

AdMediationSdk& Platform::ads() {
    if (!mServices.ads) FillDefault("ad mediation");
    return *mServices.ads;
}

DisplayBridge& Platform::display() {
    if (!mServices.display) FillDefault("display bridge");
    return *mServices.display;
}

DeviceServices& Platform::device() {
    if (!mServices.device) FillDefault("device");
    return *mServices.device;
}

HttpClient& Platform::http() {
    if (!mServices.http) FillDefault("http");
    return *mServices.http;
}
