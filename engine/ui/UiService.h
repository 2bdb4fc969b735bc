#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/WorldService.h"
#include "engine/math/Rect.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiDrawList.h"

class Canvas;
class EventSystem;
class Graphic;
class Transform;
class World;

/// The world's interface: its canvases and event systems, the layout pass, the
/// draw list and pointer raycasts. Layout runs at the start of the Render stage and,
/// when something moved since, before a raycast or a forced update.
class UiService final : public WorldService {
public:
    using CameraResolver = std::function<std::optional<CameraView>(const Component& camera)>;

    explicit UiService(World& world);
    ~UiService() override;

    /// Lays out every canvas: scalers, root rects, then layout groups and fitters.
    /// Without force it does nothing unless something changed since the last pass.
    void UpdateLayout(bool force);
    /// Runs the layout controllers of one subtree now.
    void LayoutSubtree(Transform& root);
    void MarkLayoutDirty() {
        if (!mInLayout) mLayoutDirty = true;
    }

    /// Lays out and rebuilds the draw list; the render stage does this every frame.
    const UiDrawList& BuildDrawList();
    /// The render stage's build: once a frame, by whichever asks first, the stage's own hook
    /// or something inside the render stage that must queue drawing before the cameras
    /// render (world canvases).
    const UiDrawList& BuildDrawListForRender();
    /// The list from the last build.
    const UiDrawList& drawList() const { return mDrawList; }

    /// Every raycast-target graphic under the screen point (pixels, origin bottom-left), top first.
    std::vector<RaycastResult> Raycast(Vec2 screenPoint);

    /// The render area installs this so world canvases can name their camera.
    void SetCameraResolver(CameraResolver resolver) { mCameraResolver = std::move(resolver); }
    std::optional<CameraView> ResolveCamera(const Component* camera) const;

    // Registration, by the components themselves.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void AddEventSystem(EventSystem* system);
    void RemoveEventSystem(EventSystem* system);
    /// The first enabled event system, or null.
    EventSystem* currentEventSystem() const;

private:
    struct Layer;
    struct Clip;
    void SetUpRootCanvas(Canvas& canvas);
    void Traverse(Transform& node, size_t layer, const Clip& clip, int stencil, bool meshes,
                  std::vector<Layer>& layers);
    void EmitGraphic(Graphic& graphic, Layer& layer, const Clip& clip, int stencil, UiBatchKind kind,
                     bool colorWrite);
    std::vector<Layer> CollectLayers(bool meshes);
    bool PassesFilters(Graphic& graphic, Vec2 screenPoint, const std::optional<CameraView>& camera) const;

    World& mWorld;
    int mRenderHook = 0;
    int mRenderBuildFrame = -1;               // the frame whose render-stage list is built
    std::vector<Canvas*> mCanvases;           // engine-internal: removed on disable/destroy
    std::vector<EventSystem*> mEventSystems;  // likewise
    UiDrawList mDrawList;
    CameraResolver mCameraResolver;
    int mDepthCounter = 0;
    Vec2 mLastScreen;
    bool mLayoutDirty = true;
    bool mInLayout = false;
};
