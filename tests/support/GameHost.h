#pragma once
#include <filesystem>
#include <memory>

#include "engine/core/World.h"
#include "engine/host/HostWorld.h"
#include "engine/host/SafeAreaInsets.h"
#include "engine/prefs/PrefsService.h"
#include "engine/registry/RegisterEngineComponents.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/app/RegisterGameTypes.h"
#include "game/race/GameScene.h"
#include "platform/common/Platform.h"
#include "platform/common/PrefsKeyValueStore.h"
#include "platform/sim/DesktopPlatform.h"

/// A host built the way the executable builds one, over the repository's assets and a
/// data folder that outlives it (so a second host sees the first one's store).
class GameHost {
public:
    static constexpr double sFrame = 1.0 / 60;

    /// `simulation` takes the platform choices of the command line (--ads=, --rewarded=).
    explicit GameHost(const std::filesystem::path& dataFolder, SimulationOptions simulation = {},
                      std::filesystem::path assets = std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "assets") {
        RegisterEngineComponents(world);
        RegisterGameTypes(world);
        PrefsService& prefs = world.Service<PrefsService>();
        prefs.SetDataFolder(dataFolder);
        simulation.headless = true;
        Platform::Of(world).Install(DesktopPlatform::Build(
            world, {simulation, std::make_shared<PrefsKeyValueStore>(world), prefs.dataFolder()}));
        world.Service<Resources>().setAssetRoot(std::move(assets));
        // Frames here are counted, not timed: a held real-time clock keeps the work that
        // measures itself within a frame (the level build's slices) the same on a busy machine.
        world.monotonicClock().SetFixed(0);
    }

    /// Boots and runs frames until the game scene is active; false when it never gets there.
    bool StartToGameScene() {
        if (!world.Service<SceneManager>().LoadScene("Boot")) return false;
        for (int i = 0; i < 60 * 20; ++i) {  // 20 s of frames is far beyond the notice and gate
            world.RunFrame(sFrame);
            if (world.activeScene().name() == "GameScene") return true;
        }
        return false;
    }
    /// Boots, then lets the game scene settle for two frames: its controller, or null when it
    /// never got there.
    GameScene* StartToLobby() {
        if (!StartToGameScene()) return nullptr;
        Frames(2);
        return scene();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.RunFrame(sFrame);
    }
    /// Frames until `done` holds, at most `seconds` of them; whether it held.
    template <class F> bool Until(double seconds, F done) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    /// The window host's pointer path and a phone's screen, as the executable sets them up.
    void UsePhoneScreen() {
        PrepareHostWorld(world);
        ApplyHostScreen(world, 1080, 1920, SafeAreaInsets());
    }
    /// The game scene's controller, or null while there is none.
    GameScene* scene() {
        for (GameScene* found : world.FindObjectsOfType<GameScene>(true))
            return found;
        return nullptr;
    }
    /// The T on the object named `name` (a popup's host, say), or null.
    template <class T> T* HostedBy(const char* name) {
        SceneObject* found = world.Find(name);
        return found ? found->GetComponent<T>() : nullptr;
    }

    World world;
};
