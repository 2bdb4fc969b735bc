/*
 * Registers canvases with the world's UiService while they are enabled, and works out which canvas
 * governs another one. The parent walks skip disabled canvases and run afresh on each call, so
 * enabling, disabling or reparenting a canvas changes the answers at once. Scale and event camera
 * come from the root canvas, while draw order comes from the layer canvas. Changing the render
 * mode or the scale marks the layout dirty.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"

void Canvas::OnCreate() {
    object().UseTransform<RectTransform>();
}

void Canvas::OnEnable() {
    world().Service<UiService>().AddCanvas(this);
}

void Canvas::OnDisable() {
    // Uses a lookup that may return null, so a world without the service skips the removal.
    if (UiService* ui = world().FindService<UiService>()) ui->RemoveCanvas(this);
}

void Canvas::OnDestroy() {
    OnDisable();
}

RectTransform& Canvas::rectTransform() const {
    return object().UseTransform<RectTransform>();
}

void Canvas::setRenderMode(RenderMode mode) {
    mRenderMode = mode;
    world().Service<UiService>().MarkLayoutDirty();
}

void Canvas::setSortingOrder(int order) {
    mSortingOrder = order;
}

void Canvas::setOverrideSorting(bool v) {
    mOverrideSorting = v;
}

// Tests only the ancestors: the canvas's own enabled state plays no part in the answer.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        for (Canvas* c : t->object().ComponentsOf<Canvas>())
            if (c->isActiveAndEnabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    // Each enabled canvas found on the way up replaces the last, so the outermost one remains.
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform().parent(); t; t = t->parent())
        for (Canvas* c : t->object().ComponentsOf<Canvas>())
            if (c->isActiveAndEnabled()) root = c;
    return root;
}

Canvas* Canvas::layerCanvas() const {
    if (mOverrideSorting || isRootCanvas()) return const_cast<Canvas*>(this);
    // With root A, an overriding B below it and a plain C below B, C resolves to B. If B did not
    // override, the walk would go on to A.
    for (Transform* t = transform().parent(); t; t = t->parent())
        for (Canvas* c : t->object().ComponentsOf<Canvas>())
            if (c->isActiveAndEnabled() && (c->mOverrideSorting || c->isRootCanvas())) return c;
    return const_cast<Canvas*>(this);
}

int Canvas::renderOrder() const {
    return layerCanvas()->mSortingOrder;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    // The recursion ends after one step, because the root has no enabled canvas above it and
    // returns its own value.
    return root == this ? mScaleFactor : root->scaleFactor();
}

void Canvas::setScaleFactor(float v) {
    // Rejects zero and negative scales. Skipping an equal value keeps a scaler that repeats its
    // result from marking the layout dirty again.
    if (v <= 0.0f || v == mScaleFactor) return;
    mScaleFactor = v;
    world().Service<UiService>().MarkLayoutDirty();
}

std::optional<CameraView> Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    // Camera canvases are laid out in screen pixels like overlays, so only world
    // canvases need the camera to find where a screen point lands.
    if (root->mRenderMode != RenderMode::WorldSpace) return std::nullopt;
    return world().Service<UiService>().ResolveCamera(root->mWorldCamera.Get());
}

void Canvas::ForceUpdateCanvases(World& world) {
    world.Service<UiService>().UpdateLayout(true);
}

Canvas* Canvas::CreateOverlay(World& world, std::string name, int sortingOrder, Vec2 referenceResolution,
                              ScreenMatchMode matchMode, float matchWidthOrHeight) {
    SceneObject* object = world.CreateObject(std::move(name));
    object->UseTransform<RectTransform>();
    auto* canvas = object->AddComponent<Canvas>();
    canvas->setRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->setSortingOrder(sortingOrder);
    auto* scaler = object->AddComponent<CanvasScaler>();
    scaler->setUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution(referenceResolution);
    scaler->setScreenMatchMode(matchMode);
    scaler->setMatchWidthOrHeight(matchWidthOrHeight);
    object->AddComponent<GraphicRaycaster>();
    return canvas;
}
