#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/DisplayBridge.h"

enum class PlaceholderKind { Rewarded, Interstitial };
enum class PlaceholderButton {
    Finish,      // rewarded: watched to the end, pays out; only once the countdown is over
    CloseEarly,  // rewarded: closed before the end, no reward
    Close,       // interstitial: closed
    Body,        // a tap on the ad itself: a click
};

/// What a full-screen placeholder ad shows.
struct FullscreenPlaceholder {
    PlaceholderKind kind = PlaceholderKind::Rewarded;
    double secondsLeft = 0;      // real seconds of countdown left; 0 once over
    bool finishEnabled = false;  // rewarded only
};

/// A banner or native placeholder rectangle at the bridge's rect.
struct SurfacePlaceholder {
    int64_t token = 0;
    bool isNative = false;
    BridgeRect rect;  // bottom-left origin, pixels
};

/// Everything the desktop simulation has on screen.
struct SimulationScreenState {
    std::optional<FullscreenPlaceholder> fullscreen;
    std::vector<SurfacePlaceholder> surfaces;
};

/// Draws the simulation's placeholders. The interface toolkit implements it; it
/// sends the player's presses back through DesktopScreen::Press and TapSurface.
class SimulationPresenter {
public:
    virtual ~SimulationPresenter() = default;
    /// After every change, and each frame while a countdown runs.
    virtual void Present(const SimulationScreenState& state) = 0;
};
