#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// What the command line asked for.
struct AppOptions {
    bool headless = false;
    int frames = 0;         // 0: run until quit
    std::string dataDir;    // empty: the user's data directory
    std::string assetsDir;  // empty: the assets beside the executable's source tree
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string screenshot;
    bool help = false;

    /// Parses argv; on a bad flag or value returns nullopt and fills `error`.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};
