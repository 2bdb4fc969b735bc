#pragma once
#include <functional>

#include "engine/core/WorldService.h"
#include "platform/sim/SimulationPresenter.h"

class World;

/// What the desktop simulation of the ad services has on screen: at most one
/// full-screen placeholder and any number of banner and native rectangles. The
/// simulations put things up; a presenter draws them and reports presses. With
/// no presenter attached nobody can press, so the simulations press for the player.
class DesktopScreen final : public WorldService {
public:
    using PressHandler = std::function<void(PlaceholderButton)>;

    explicit DesktopScreen(World& world);
    ~DesktopScreen() override;

    const SimulationScreenState& state() const { return mState; }
    /// Not owned; clear it (nullptr) before the presenter goes away.
    void SetPresenter(SimulationPresenter* presenter);
    bool HasPresenter() const { return mPresenter != nullptr; }

    // The player's input, from the presenter.
    /// False when nothing is showing or the button does not apply (finish before the countdown ends).
    bool Press(PlaceholderButton button);
    /// A tap on a banner or native rectangle.
    bool TapSurface(int64_t token, bool isNative);

    // Used by the simulations.
    /// Replaces whatever full-screen placeholder was up. Returns its id for HideFullscreen.
    int ShowFullscreen(PlaceholderKind kind, double countdownSeconds, PressHandler onPress);
    /// Only hides when `id` is still the one showing.
    void HideFullscreen(int id);
    bool IsShowing(int id) const { return mFullscreenId == id && mState.fullscreen.has_value(); }
    void ShowSurface(int64_t token, bool isNative, const BridgeRect& rect, std::function<void()> onTap);
    void MoveSurface(int64_t token, bool isNative, const BridgeRect& rect);
    void HideSurface(int64_t token, bool isNative);
    void Clear();

private:
    void Tick();
    void Changed();

    World& mWorld;
    SimulationPresenter* mPresenter = nullptr;
    SimulationScreenState mState;
    int mFullscreenId = 0;
    int mNextId = 1;
    double mCountdownEnd = 0;  // real seconds since start-up
    PressHandler mOnPress;
    std::vector<std::function<void()>> mSurfaceTaps;  // parallel to mState.surfaces
    int mHook = 0;
};
