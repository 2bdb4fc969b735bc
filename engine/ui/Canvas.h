#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/CanvasScaler.h"

class RectTransform;

/// Overlay and camera canvases cover the screen and use screen pixels as world
/// units; a world canvas is placed by its own transform and seen through its camera.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

/// Root of an interface tree. Nested canvases draw with their parent unless they
/// override sorting, in which case they form a layer of their own.
class Canvas : public Component {
public:
    /// A root overlay canvas on a new object: rect transform, canvas at `sortingOrder`,
    /// a scaler with the screen against `referenceResolution` (pixels), and a raycaster.
    static Canvas* CreateOverlay(World& world, std::string name, int sortingOrder, Vec2 referenceResolution,
                                 ScreenMatchMode matchMode, float matchWidthOrHeight = 0.0f);

    RenderMode renderMode() const { return mRenderMode; }
    void setRenderMode(RenderMode mode);
    /// The camera component that renders a camera or world canvas; the render area
    /// turns it into a CameraView through UiService::SetCameraResolver.
    Component* worldCamera() const { return mWorldCamera.Get(); }
    void setWorldCamera(Component* camera) { mWorldCamera = camera; }
    /// Units in front of the camera for camera canvases.
    float planeDistance() const { return mPlaneDistance; }
    void setPlaneDistance(float units) { mPlaneDistance = units; }

    /// Higher draws later (on top) and is hit first.
    int sortingOrder() const { return mSortingOrder; }
    void setSortingOrder(int order);
    bool overrideSorting() const { return mOverrideSorting; }
    void setOverrideSorting(bool v);
    /// The order this canvas's layer sorts by: its own when it is a root or overrides, else its root's.
    int renderOrder() const;

    /// Screen pixels per canvas unit; set by a canvas scaler on root screen canvases.
    float scaleFactor() const;
    void setScaleFactor(float v);

    bool isRootCanvas() const;
    /// The outermost enabled canvas above (or this one).
    Canvas* rootCanvas() const;
    /// The nearest canvas that starts this canvas's layer (itself when root or overriding).
    Canvas* layerCanvas() const;
    /// The camera view this canvas converts screen points with; none for overlays.
    std::optional<CameraView> eventCamera() const;

    RectTransform& rectTransform() const;

    /// Lays out every canvas of the world now instead of at the next render.
    static void ForceUpdateCanvases(World& world);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend void RegisterUiComponents(World& world);
    RenderMode mRenderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Component> mWorldCamera;
    float mPlaneDistance = 100.0f;
    int mSortingOrder = 0;
    bool mOverrideSorting = false;
    float mScaleFactor = 1.0f;
};
