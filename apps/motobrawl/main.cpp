/*
 * Starts the game from the command line and hands the finished world to one of two hosts, whose
 * Run result becomes the exit code. The options are checked before anything is built; then come
 * the seed, the registered types, the platform, the asset root, the boot scene and the scripted
 * input, in that order. Exit code 2 stands for bad arguments or an input script that does not
 * load, 1 for a boot scene that does not load.
 */
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/motobrawl/cli/AppOptions.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/SdlHost.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Random.h"
#include "engine/prefs/PrefsService.h"
#include "engine/registry/RegisterEngineComponents.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/uibridge/InstallUiBridge.h"
#include "game/app/RegisterGameTypes.h"
#include "platform/common/Platform.h"
#include "platform/common/PrefsKeyValueStore.h"
#include "platform/sim/DesktopPlatform.h"
#include "platform/simui/InstallDesktopAdPresenter.h"

namespace {
// Asks both hosts, since the handler does not know which one runs; SIGINT and SIGTERM end the run
// alike.
void OnSignal(int) {
    HeadlessHost::RequestStop();
    SdlHost::RequestStop();
}
}  // namespace

int main(int argc, char** argv) {
    // Skips argv[0], the program's own name.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = AppOptions::Parse(args, error);
    // CanRun is reached only after a successful Parse, and both report through the same error
    // string.
    if (!options || !options->CanRun(error)) {
        std::fprintf(stderr, "motobrawl: %s\n%s", error.c_str(), AppOptions::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(AppOptions::Usage().c_str(), stdout);
        return 0;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    World world;
    // Seeded before registration and the boot scene, so draws from this source during start-up
    // repeat with the seed too.
    Random::Global().Seed(options->ChooseSeed());
    RegisterEngineComponents(world);
    InstallUiBridge(world);  // pointer input reaches the interface; a window draws it
    RegisterGameTypes(world);
    PrefsService& prefs = world.Service<PrefsService>();
    // Has to come before the platform is built, which is handed prefs.dataFolder() below.
    if (!options->dataDir.empty()) prefs.SetDataFolder(options->dataDir);
    Platform::Of(world).Install(DesktopPlatform::Build(
        world, {options->simulation, std::make_shared<PrefsKeyValueStore>(world), prefs.dataFolder()}));
    // Set before the boot scene loads, so the start-up sequence already finds the chosen folder.
    if (!options->assetsDir.empty()) world.Service<Resources>().setAssetRoot(options->assetsDir);
    // The boot scene holds the application object, whose creation runs the start-up sequence.
    if (!world.Service<SceneManager>().LoadScene("Boot")) return 1;

    if (!options->inputScript.empty()) {
        std::string scriptError;
        auto script = ScriptedInput::LoadFile(options->inputScript, scriptError);
        if (!script) {
            std::fprintf(stderr, "motobrawl: --input %s: %s\n", options->inputScript.c_str(),
                         scriptError.c_str());
            return 2;
        }
        world.Service<Input>().SetScript(std::move(*script));
    }

    if (options->headless) {
        HeadlessHost::Options screen;
        screen.width = options->width;
        screen.height = options->height;
        screen.safeArea = options->safeArea;
        HeadlessHost host(screen);
        return host.Run(world, options->frames);
    }
    InstallDesktopAdPresenter(world);  // a person sees and presses the simulated ads
    SdlHost::Options window;
    window.screenshotPath = options->screenshot;
    window.width = options->width;
    window.height = options->height;
    window.safeArea = options->safeArea;
    SdlHost host(window);
    return host.Run(world, options->frames);
}
