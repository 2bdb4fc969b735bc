#pragma once
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/registry/RegisterEngineComponents.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsService.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/AppTypes.h"
#include "platform/account/ScriptedAccountSdk.h"
#include "platform/common/Platform.h"
#include "platform/device/ScriptedDeviceServices.h"
#include "platform/events/ScriptedEventLog.h"
#include "support/TempFolder.h"

/// One headless host for game tests: prefs in a temporary folder, the scripted
/// platform doubles, and the given asset root (the repository's assets by default).
class GameTestWorld {
public:
    static constexpr double sFrame = 1.0 / 60;

    explicit GameTestWorld(std::filesystem::path assetRoot = std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "assets") {
        world.Service<PrefsService>().SetDataFolder(mTemp.path());
        world.Service<Resources>().setAssetRoot(std::move(assetRoot));
        PlatformServices services;
        auto accountSdk = std::make_unique<ScriptedAccountSdk>();
        auto eventLog = std::make_unique<ScriptedEventLog>();
        auto deviceServices = std::make_unique<ScriptedDeviceServices>();
        account = accountSdk.get();
        events = eventLog.get();
        device = deviceServices.get();
        services.account = std::move(accountSdk);
        services.events = std::move(eventLog);
        services.device = std::move(deviceServices);
        Platform::Of(world).Install(std::move(services));
        RegisterEngineComponents(world);
        AppTypes::Register(world);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.RunFrame(sFrame);
    }
    /// Frames of 1/60 s until `seconds` of unscaled time have passed.
    void Seconds(double seconds) { Frames(int(seconds / sFrame + 0.5)); }

    const std::filesystem::path& dataFolder() const { return mTemp.path(); }
    /// Before anything reads a preference: a second host over the same store.
    void UseDataFolder(const std::filesystem::path& folder) { world.Service<PrefsService>().SetDataFolder(folder); }

private:
    TempFolder mTemp;  // first: outlives the world's store

public:
    World world;
    ScriptedAccountSdk* account = nullptr;
    ScriptedEventLog* events = nullptr;
    ScriptedDeviceServices* device = nullptr;
};
