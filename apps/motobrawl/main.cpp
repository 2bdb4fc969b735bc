#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/motobrawl/cli/AppOptions.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/host/HeadlessHost.h"
#include "engine/math/Random.h"
#include "engine/prefs/PrefsService.h"
#include "platform/common/Platform.h"
#include "platform/common/PrefsKeyValueStore.h"
#include "platform/sim/DesktopPlatform.h"

namespace {
void OnSignal(int) {
    HeadlessHost::RequestStop();
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = AppOptions::Parse(args, error);
    if (!options) {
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
    Random::Global().Seed(options->seedGiven ? options->seed : 0);
    PrefsService& prefs = world.Service<PrefsService>();
    if (!options->dataDir.empty()) prefs.SetDataFolder(options->dataDir);
    Platform::Of(world).Install(DesktopPlatform::Build(
        world, {options->simulation, std::make_shared<PrefsKeyValueStore>(world), prefs.dataFolder()}));
    // TODO: load the first scene from the scene list once scenes are assets.
    world.SetActiveScene(world.CreateScene("Empty"));

    if (!options->headless)
        Log::Info("[Host] the windowed host is not built yet; running headless (Ctrl-C stops)");
    HeadlessHost host;
    return host.Run(world, options->frames);
}
