#pragma once
#include <functional>
#include <vector>

/// Static state that must start clean with every host (the game's static hubs
/// and tables). Each owner registers a reset once; every new World runs them
/// all, so a test that makes a fresh world gets a clean game.
class HostStatics {
public:
    /// Returns true so it can initialise a function-local static: `static bool r = HostStatics::Add(...)`.
    static bool Add(std::function<void()> reset) {
        Resets().push_back(std::move(reset));
        return true;
    }
    static void ResetAll() {
        for (auto& reset : Resets())
            reset();
    }

private:
    static std::vector<std::function<void()>>& Resets() {
        static std::vector<std::function<void()>> resets;
        return resets;
    }
};
