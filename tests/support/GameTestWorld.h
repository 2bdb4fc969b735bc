#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsService.h"
#include "engine/registry/RegisterEngineComponents.h"
#include "engine/resources/Resources.h"
#include "game/app/RegisterGameTypes.h"
#include "game/data/ConfigManager.h"
#include "platform/account/ScriptedAccountSdk.h"
#include "platform/ads/ScriptedAdMediationSdk.h"
#include "platform/common/Platform.h"
#include "platform/device/ScriptedDeviceServices.h"
#include "platform/display/ScriptedDisplayBridge.h"
#include "platform/events/ScriptedEventLog.h"
#include "support/FakeShell.h"
#include "support/TempFolder.h"

/// One headless host for game tests: prefs in a temporary folder, the scripted platform
/// doubles, every engine and game type registered, and the given asset root (the
/// repository's assets by default). The data layer's tests take Hub(): tables read from
/// `texts` and a shell double.
class GameTestWorld {
public:
    static constexpr double sFrame = 1.0 / 60;

    static std::filesystem::path RepoAssets() {
        return std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "assets";
    }

    struct Setup {
        std::filesystem::path assets = RepoAssets();
        bool shell = false;       // a FakeShell object, registered as the game's shell
        bool tableTexts = false;  // tables come from `texts` by resource name, not from the assets
        std::optional<std::filesystem::path> dataFolder;  // a temporary one unless given
    };
    static Setup Hub(bool withShell = true, std::optional<std::filesystem::path> dataFolder = std::nullopt) {
        Setup setup;
        setup.shell = withShell;
        setup.tableTexts = true;
        setup.dataFolder = std::move(dataFolder);
        return setup;
    }

    /// The assets with a FakeShell registered as the game's shell.
    static Setup WithShell(std::filesystem::path assets = RepoAssets()) {
        Setup setup;
        setup.assets = std::move(assets);
        setup.shell = true;
        return setup;
    }

    static Setup WithAssets(std::filesystem::path assetRoot) {
        Setup setup;
        setup.assets = std::move(assetRoot);
        return setup;
    }

    explicit GameTestWorld(std::filesystem::path assetRoot = RepoAssets())
        : GameTestWorld(WithAssets(std::move(assetRoot))) {}

    explicit GameTestWorld(Setup setup) : mTableTexts(setup.tableTexts) {
        world.Service<PrefsService>().SetDataFolder(setup.dataFolder ? *setup.dataFolder : mTemp.path());
        world.Service<Resources>().setAssetRoot(std::move(setup.assets));
        // Frames here are counted, not timed: a held real-time clock keeps the work that
        // measures itself within a frame (the level build's slices) the same on a busy machine.
        world.monotonicClock().SetFixed(0);
        PlatformServices services;
        auto accountSdk = std::make_unique<ScriptedAccountSdk>();
        auto eventLog = std::make_unique<ScriptedEventLog>();
        auto deviceServices = std::make_unique<ScriptedDeviceServices>();
        auto adSdk = std::make_unique<ScriptedAdMediationSdk>();
        auto displayBridge = std::make_unique<ScriptedDisplayBridge>();
        ads = adSdk.get();
        display = displayBridge.get();
        account = accountSdk.get();
        events = eventLog.get();
        device = deviceServices.get();
        services.account = std::move(accountSdk);
        services.events = std::move(eventLog);
        services.device = std::move(deviceServices);
        services.ads = std::move(adSdk);
        services.display = std::move(displayBridge);
        Platform::Of(world).Install(std::move(services));
        RegisterEngineComponents(world);
        RegisterGameTypes(world);
        if (mTableTexts)
            ConfigManager::SetTextSource([this](const std::string& name) -> std::optional<std::string> {
                const auto it = texts.find(name);
                if (it == texts.end()) return std::nullopt;
                return it->second;
            });
        if (setup.shell) shell = world.CreateObject("Shell")->AddComponent<FakeShell>();
    }
    ~GameTestWorld() {
        if (mTableTexts) ConfigManager::SetTextSource(nullptr);
    }
    GameTestWorld(const GameTestWorld&) = delete;
    GameTestWorld& operator=(const GameTestWorld&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.RunFrame(sFrame);
    }
    /// Frames of 1/60 s until `seconds` of unscaled time have passed.
    void Seconds(double seconds) { Frames(int(seconds / sFrame + 0.5)); }

    const std::filesystem::path& dataFolder() const { return mTemp.path(); }
    /// Before anything reads a preference: a second host over the same store.
    void UseDataFolder(const std::filesystem::path& folder) {
        world.Service<PrefsService>().SetDataFolder(folder);
    }

private:
    TempFolder mTemp;  // first: outlives the world's store
    bool mTableTexts = false;

public:
    World world;
    ScriptedAccountSdk* account = nullptr;
    ScriptedEventLog* events = nullptr;
    ScriptedDeviceServices* device = nullptr;
    ScriptedAdMediationSdk* ads = nullptr;
    ScriptedDisplayBridge* display = nullptr;
    std::map<std::string, std::string> texts;  // table texts by resource name, with Hub()
    Ref<FakeShell> shell;                      // empty unless the setup asks for one
};
