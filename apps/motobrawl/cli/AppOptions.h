#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/SafeAreaInsets.h"
#include "platform/sim/SimulationOptions.h"

/// What the command line asked for.
struct AppOptions {
    bool headless = false;
    int frames = 0;         // 0: run until quit
    std::string dataDir;    // empty: the user's data directory
    std::string assetsDir;  // empty: the assets beside the executable's source tree
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string screenshot;
    std::string inputScript;  // scripted pointer and key events, played from the first frame
    int width = 540;          // pixels of the screen, windowed and headless alike
    int height = 960;         // pixels
    SafeAreaInsets safeArea;  // a simulated phone's notch, corners and home bar
    bool help = false;
    SimulationOptions simulation;  // how the desktop stand-ins of the phone platform answer

    /// Parses argv; on a bad flag or value returns nullopt and fills `error`.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
    /// False, with error filled, for flags that read well alone but cannot run together.
    bool CanRun(std::string& error) const;
    static std::string Usage();

    /// The random source's seed: --seed when given, else a fresh draw from `entropy`, so every
    /// install splits its own way. Logged at info level, so any run can be repeated with --seed.
    uint64_t ChooseSeed(const std::function<uint64_t()>& entropy = SystemEntropy) const;
    /// 64 bits from the operating system's entropy source.
    static uint64_t SystemEntropy();
};
