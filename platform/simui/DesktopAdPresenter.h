#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/sim/SimulationPresenter.h"

class Button;
class SceneObject;
class Text;

/// Draws the desktop simulation's ads the way a phone shows them: a full-screen
/// placeholder for a rewarded video (title, countdown, "finish" and "close early")
/// or an interstitial (close), and a tappable rectangle per banner or native ad.
/// Sits on the root of an overlay canvas and is the world's DesktopScreen presenter
/// while enabled; presses go back through DesktopScreen::Press and TapSurface.
class DesktopAdPresenter final : public Component, public SimulationPresenter {
public:
    static constexpr int sSortingOrder = 32500;  // above every canvas the game makes

    void Present(const SimulationScreenState& state) override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// One banner or native rectangle; reused for whichever surface takes its slot.
    struct SurfaceView {
        Ref<SceneObject> object;
        Ref<Text> label;
        int64_t token = 0;
        bool isNative = false;
    };

    void BuildFullscreen();
    void ShowFullscreen(const FullscreenPlaceholder& view);
    void ShowSurfaces(const std::vector<SurfacePlaceholder>& surfaces);
    SurfaceView MakeSurfaceView(size_t index);
    void Press(PlaceholderButton button);
    void TapSurface(size_t index);

    Ref<SceneObject> mFullscreen;
    Ref<Text> mStatus;  // countdown, or the kind of ad when there is none
    Ref<Button> mFinish;
    Ref<SceneObject> mCloseEarly;
    Ref<SceneObject> mClose;
    Ref<SceneObject> mSurfaceRoot;
    std::vector<SurfaceView> mSurfaces;
};
