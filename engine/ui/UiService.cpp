/*
 * Runs layout, draw-list building and raycasts for the registered canvases. Layout fits each live
 * root canvas to the screen, then measures and places its subtree. CollectLayers walks the same
 * trees parent first, gathers graphics into layers ordered by sorting order and, when drawing,
 * turns their meshes into batches; Raycast makes that walk without meshes and reads it backwards,
 * so the front hit comes first. The Render hook builds the list at most once for a frame number,
 * while a direct BuildDrawList call rebuilds it. Both return the shared mDrawList, which the next
 * build overwrites.
 */
#include "engine/ui/UiService.h"

#include "engine/core/ComponentCast.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

struct UiService::Clip {
    bool enabled = false;
    Rect rect;
};

// A draw layer under construction. BuildDrawList keeps only `draw`; `graphics` serves Raycast, and
// `canvas` lets Traverse recognise the canvas that opened the layer.
struct UiService::Layer {
    UiDrawLayer draw;
    Canvas* canvas = nullptr;
    std::vector<Graphic*> graphics;  // in drawing order; valid for the current call only
};

UiService::UiService(World& world) : mWorld(world) {
    // The hook captures this, so the destructor has to remove it.
    mRenderHook = world.loop().AddHook(FrameStage::Render, [this](float) { BuildDrawListForRender(); });
}

UiService::~UiService() {
    mWorld.loop().RemoveHook(mRenderHook);
}

void UiService::AddCanvas(Canvas* canvas) {
    if (std::find(mCanvases.begin(), mCanvases.end(), canvas) == mCanvases.end()) mCanvases.push_back(canvas);
    mLayoutDirty = true;
}

void UiService::RemoveCanvas(Canvas* canvas) {
    mCanvases.erase(std::remove(mCanvases.begin(), mCanvases.end(), canvas), mCanvases.end());
}

void UiService::AddEventSystem(EventSystem* system) {
    if (std::find(mEventSystems.begin(), mEventSystems.end(), system) == mEventSystems.end())
        mEventSystems.push_back(system);
}

void UiService::RemoveEventSystem(EventSystem* system) {
    mEventSystems.erase(std::remove(mEventSystems.begin(), mEventSystems.end(), system), mEventSystems.end());
}

// With several event systems, the one registered first among the live ones is current.
EventSystem* UiService::currentEventSystem() const {
    for (EventSystem* e : mEventSystems)
        if (e->isActiveAndEnabled()) return e;
    return nullptr;
}

std::optional<CameraView> UiService::ResolveCamera(const Component* camera) const {
    if (!camera || !mCameraResolver) return std::nullopt;
    return mCameraResolver(*camera);
}

// ---------------------------------------------------------------------------------------------
// Layout

void UiService::SetUpRootCanvas(Canvas& canvas) {
    const Screen& screen = mWorld.Service<Screen>();
    const Vec2 size(float(screen.width()), float(screen.height()));
    if (CanvasScaler* scaler = canvas.object().GetComponent<CanvasScaler>();
        scaler && scaler->isActiveAndEnabled())
        canvas.setScaleFactor(scaler->ComputeScaleFactor(size));
    // A world-space canvas takes the scaler's factor above but keeps its own rect and transform.
    if (canvas.renderMode() == RenderMode::WorldSpace) return;
    // Screen canvases cover the screen: world units are screen pixels, origin bottom-left.
    RectTransform& rt = canvas.rectTransform();
    // The size is divided by the scale and the transform multiplies it back. On a 1920x1080 screen
    // with scale 2 the rect is 960x540 units, scaled by 2 and centred at (960, 540), so it spans
    // exactly 0..1920 by 0..1080.
    const float scale = canvas.scaleFactor();
    rt.setAnchorMin(Vec2::Zero());
    rt.setAnchorMax(Vec2::Zero());
    rt.setPivot(Vec2(0.5f, 0.5f));
    rt.setSizeDelta(size / scale);
    rt.setRotation(Quat::Identity());
    rt.setLocalScale(Vec3(scale, scale, scale));
    rt.setPosition(Vec3(size.x * 0.5f, size.y * 0.5f, 0.0f));
}

void UiService::UpdateLayout(bool force) {
    const Screen& screen = mWorld.Service<Screen>();
    const Vec2 size(float(screen.width()), float(screen.height()));
    // A resized screen makes the layout dirty even when no canvas changed.
    if (!(size == mLastScreen)) {
        mLastScreen = size;
        mLayoutDirty = true;
    }
    if (!force && !mLayoutDirty) return;
    // A copy, so a canvas registered by a layout callback cannot invalidate this loop.
    const std::vector<Canvas*> canvases = mCanvases;
    for (Canvas* c : canvases) {
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        SetUpRootCanvas(*c);
        LayoutSubtree(c->transform());
    }
    mLayoutDirty = false;
}

namespace {

// Lists parents before their children, an order LayoutSubtree depends on. An inactive object drops
// its whole subtree.
void CollectRects(Transform& node, std::vector<Transform*>& out) {
    if (!node.object().activeInHierarchy()) return;
    out.push_back(&node);
    for (size_t i = 0; i < node.childCount(); ++i)
        CollectRects(*node.GetChild(i), out);
}

template <class F> void ForEachLive(Transform& t, F&& f) {
    const auto& components = t.object().components();
    // Index loop: a layout callback may add a component to this object.
    for (size_t i = 0; i < components.size(); ++i)
        if (Component* c = components[i].get(); c && c->isActiveAndEnabled()) f(*c);
}

// Logs a standard exception and carries on, so one failing component does not stop layout or
// drawing of the rest.
template <class F> void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("[UI] {} failed: {}", what, e.what());
    }
}

}  // namespace

void UiService::LayoutSubtree(Transform& root) {
    // Restored at the end rather than cleared, so a nested call does not end the outer layout's
    // flag early.
    const bool wasInLayout = mInLayout;
    mInLayout = true;
    std::vector<Transform*> nodes;
    CollectRects(root, nodes);
    auto calculate = [&](bool horizontal) {
        // Reverse order reaches children before their parent, so a parent's input can build on
        // what its children have just calculated.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            ForEachLive(**it, [&](Component& c) {
                if (auto* s = ComponentCast<LayoutSource>(&c))
                    Guarded("layout input", [&] {
                        horizontal ? s->CalculateLayoutInputHorizontal() : s->CalculateLayoutInputVertical();
                    });
            });
    };
    auto apply = [&](bool horizontal) {
        for (Transform* t : nodes) {
            // Fitters size their own rect before groups place the children in it.
            for (int pass = 0; pass < 2; ++pass)
                ForEachLive(*t, [&](Component& c) {
                    auto* ctl = ComponentCast<LayoutController>(&c);
                    // Pass 0 runs the controllers that size their own rect, pass 1 the others.
                    if (!ctl || ctl->controlsSelf() != (pass == 0)) return;
                    Guarded("layout",
                            [&] { horizontal ? ctl->SetLayoutHorizontal() : ctl->SetLayoutVertical(); });
                });
        }
    };
    // Widths are measured and applied before heights are measured, because a height can depend on
    // the final width: Text::preferredHeight wraps to the rect's current width.
    calculate(true);
    apply(true);
    calculate(false);
    apply(false);
    mInLayout = wasInLayout;
}

// ---------------------------------------------------------------------------------------------
// Drawing and raycasts

std::vector<UiService::Layer> UiService::CollectLayers(bool meshes) {
    std::vector<Layer> layers;
    std::vector<Canvas*> roots;
    for (Canvas* c : mCanvases)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    // Depths restart at 0 for each collection and keep counting across roots, so a graphic's depth
    // is that of the latest walk.
    mDepthCounter = 0;
    for (Canvas* root : roots) {
        layers.emplace_back();
        layers.back().canvas = root;
        layers.back().draw.canvas = root;
        layers.back().draw.mode = root->renderMode();
        layers.back().draw.sortingOrder = root->sortingOrder();
        // The layer is passed by index because nested canvases append to `layers`, which may move
        // its elements.
        Traverse(root->transform(), layers.size() - 1, Clip{}, 0, meshes, layers);
    }
    // Back to front; equal orders keep hierarchy order.
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        return a.draw.sortingOrder < b.draw.sortingOrder;
    });
    return layers;
}

// Visits a node's graphic, then its children, so children are drawn over their parent. `clip` and
// `stencil` are the state inherited from above; a mask's stencil write comes before its children
// and the matching pop after them.
void UiService::Traverse(Transform& node, size_t layer, const Clip& clip, int stencil, bool meshes,
                         std::vector<Layer>& layers) {
    SceneObject& obj = node.object();
    if (!obj.activeInHierarchy()) return;
    // A nested canvas that overrides sorting opens its own layer for its subtree. Its render mode
    // is taken from the root canvas, its order from itself.
    if (Canvas* c = obj.GetComponent<Canvas>();
        c && c->isActiveAndEnabled() && c != layers[layer].canvas && c->overrideSorting()) {
        layers.emplace_back();
        Layer& nested = layers.back();
        nested.canvas = c;
        nested.draw.canvas = c;
        nested.draw.mode = c->rootCanvas()->renderMode();
        nested.draw.sortingOrder = c->sortingOrder();
        layer = layers.size() - 1;
    }
    Graphic* graphic = nullptr;
    // Only the first live graphic of an object is drawn and hit.
    for (Graphic* g : obj.ComponentsOf<Graphic>())
        if (g->isActiveAndEnabled()) {
            graphic = g;
            break;
        }
    Mask* mask = obj.GetComponent<Mask>();
    // A mask needs a live graphic on the same object to supply its shape; without one its children
    // are drawn unmasked.
    const bool masking = mask && mask->isActiveAndEnabled() && graphic;
    if (graphic) {
        graphic->mDepth = mDepthCounter++;
        layers[layer].graphics.push_back(graphic);
        if (meshes) {
            if (masking)
                EmitGraphic(*graphic, layers[layer], clip, stencil, UiBatchKind::StencilWrite,
                            mask->showMaskGraphic());
            else
                EmitGraphic(*graphic, layers[layer], clip, stencil, UiBatchKind::Draw, true);
        }
    }
    // A RectMask clips the children only; the object's own graphic was emitted with the inherited
    // clip.
    Clip childClip = clip;
    if (RectMask* rm = obj.GetComponent<RectMask>(); rm && rm->isActiveAndEnabled()) {
        Vec3 corners[4];
        rm->rectTransform().GetWorldCorners(corners);
        // The clip is axis-aligned, so a rotated mask clips to the bounding box of its four
        // corners.
        Vec2 lo(corners[0].x, corners[0].y);
        Vec2 hi = lo;
        for (const Vec3& p : corners) {
            lo = Vec2::Min(lo, Vec2(p.x, p.y));
            hi = Vec2::Max(hi, Vec2(p.x, p.y));
        }
        Rect r = Rect::FromMinMax(lo, hi);
        if (clip.enabled) {
            const Vec2 a = Vec2::Max(r.Min(), clip.rect.Min());
            // The outer Max keeps the rect from turning inside out when the clips do not overlap.
            // With an inherited range of 0..100 and a mask at 150..200, a is 150, the smaller
            // maximum is 100, and b is raised to 150, leaving zero width.
            const Vec2 b = Vec2::Max(a, Vec2::Min(r.Max(), clip.rect.Max()));
            r = Rect::FromMinMax(a, b);
        }
        childClip = Clip{true, r};
    }
    // A mask at depth 0 writes its shape at 0, its children draw where the stencil is 1, and the
    // pop below runs at 1 to bring it back to 0.
    const int childStencil = masking ? stencil + 1 : stencil;
    for (size_t i = 0; i < node.childCount(); ++i)
        Traverse(*node.GetChild(i), layer, childClip, childStencil, meshes, layers);
    // Emits the mask's graphic again under the same clip as the write, so the pop covers the same
    // shape, without colour.
    if (masking && meshes)
        EmitGraphic(*graphic, layers[layer], clip, childStencil, UiBatchKind::StencilPop, false);
}

void UiService::EmitGraphic(Graphic& graphic, Layer& layer, const Clip& clip, int stencil, UiBatchKind kind,
                            bool colorWrite) {
    // Effects change the mesh in component order, each seeing the result of the one before. If one
    // throws, the later ones are skipped and whatever the mesh holds by then is still emitted.
    UiMesh mesh;
    Guarded("mesh", [&] {
        graphic.PopulateMesh(mesh);
        for (Component* c : graphic.object().ComponentsOf<Component>())
            if (auto* effect = ComponentCast<MeshEffect>(c); effect && c->isActiveAndEnabled())
                effect->ModifyMesh(mesh);
    });
    const auto& verts = mesh.vertices();
    if (verts.empty()) return;
    const float alpha = CanvasGroup::GroupAlpha(graphic.transform());
    const Color tint = graphic.tint();
    const Mat4& m = graphic.transform().localToWorldMatrix();
    UiDrawLayer& draw = layer.draw;
    const auto& runs = mesh.runs();
    for (size_t r = 0; r < runs.size(); ++r) {
        const size_t end = r + 1 < runs.size() ? runs[r + 1].firstVertex : verts.size();
        if (end <= runs[r].firstVertex) continue;
        UiBatch* batch = draw.batches.empty() ? nullptr : &draw.batches.back();
        // Draw runs join the last batch only when all its state matches; looking no further back
        // keeps the drawing order. The clip rect counts only while clipping is on. Stencil writes
        // and pops get a batch for each run.
        const bool same = batch && batch->kind == kind && kind == UiBatchKind::Draw &&
                          batch->texture == runs[r].texture && batch->clipEnabled == clip.enabled &&
                          (!clip.enabled || batch->clipRect == clip.rect) && batch->stencilDepth == stencil &&
                          batch->colorWrite == colorWrite;
        if (!same) {
            UiBatch b;
            b.kind = kind;
            b.texture = runs[r].texture;
            b.clipEnabled = clip.enabled;
            b.clipRect = clip.rect;
            b.stencilDepth = stencil;
            b.colorWrite = colorWrite;
            b.firstIndex = uint32_t(draw.indices.size());
            draw.batches.push_back(std::move(b));
            // The pointer is taken again because push_back may have moved the batches.
            batch = &draw.batches.back();
        }
        // Steps by whole quads, so up to three leftover vertices at the end of a run are dropped.
        for (size_t i = runs[r].firstVertex; i + 3 < end; i += 4) {
            const auto base = uint32_t(draw.vertices.size());
            for (size_t k = 0; k < 4; ++k) {
                const UiMeshVertex& v = verts[i + k];
                Color c = v.color * tint;
                // Group alpha goes into the vertices rather than the batch, so graphics with
                // different fading can share one.
                c.a *= alpha;
                draw.vertices.push_back(
                    {m.MultiplyPoint3x4(Vec3(v.position.x, v.position.y, 0.0f)), v.uv, c});
            }
            // Both triangles share the diagonal from the first corner to the third: base 8 gives
            // 8, 9, 10 and 8, 10, 11.
            const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            draw.indices.insert(draw.indices.end(), quad, quad + 6);
            batch->indexCount += 6;
        }
    }
}

const UiDrawList& UiService::BuildDrawList() {
    // Forced, so changes that did not mark the layout dirty are still picked up before drawing.
    UpdateLayout(true);
    std::vector<Layer> layers = CollectLayers(true);
    mDrawList.layers.clear();
    for (Layer& l : layers)
        mDrawList.layers.push_back(std::move(l.draw));
    return mDrawList;
}

const UiDrawList& UiService::BuildDrawListForRender() {
    const int frame = mWorld.clock().frameCount();
    if (mRenderBuildFrame == frame) return mDrawList;
    // Set before building, so a call made during the build in the same frame returns the list
    // instead of starting over.
    mRenderBuildFrame = frame;
    return BuildDrawList();
}

// Walks from the graphic up to the top of its hierarchy; one live filter that rejects the point is
// enough to fail.
bool UiService::PassesFilters(Graphic& graphic, Vec2 screenPoint,
                              const std::optional<CameraView>& camera) const {
    bool groupsDone = false;
    for (Transform* t = &graphic.transform(); t; t = t->parent()) {
        bool ignoreParents = false;
        for (Component* c : t->object().ComponentsOf<Component>()) {
            auto* filter = ComponentCast<RaycastFilter>(c);
            if (!filter || !c->isActiveAndEnabled()) continue;
            if (auto* group = ComponentCast<CanvasGroup>(c)) {
                // Below this point a group has cut itself off from its parents, so groups higher
                // up no longer count. Filters that are not groups still do.
                if (groupsDone) continue;
                ignoreParents = ignoreParents || group->ignoreParentGroups();
            }
            if (!filter->IsRaycastLocationValid(screenPoint, camera)) return false;
        }
        // Updated only after the whole object is checked, so the cut-off starts at its parent.
        groupsDone = groupsDone || ignoreParents;
    }
    return true;
}

std::vector<RaycastResult> UiService::Raycast(Vec2 screenPoint) {
    // Not forced: the layout is redone only when it is dirty or the screen size changed.
    UpdateLayout(false);
    std::vector<RaycastResult> hits;
    std::vector<Layer> layers = CollectLayers(false);
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        for (auto it = layer->graphics.rbegin(); it != layer->graphics.rend(); ++it) {
            Graphic* g = *it;
            if (!g->raycastTarget()) continue;
            Canvas* canvas = g->canvas();
            if (!canvas) continue;
            // The raycaster must sit on the graphic's own canvas, which may be a nested one;
            // without a live raycaster there its graphics take no hits.
            auto* raycaster = canvas->object().GetComponent<GraphicRaycaster>();
            if (!raycaster || !raycaster->isActiveAndEnabled()) continue;
            const std::optional<CameraView> camera = canvas->eventCamera();
            if (raycaster->ignoreReversedGraphics() && !camera) {
                // Without a camera, a graphic whose local z axis points backwards is skipped: a
                // half turn about y gives (0, 0, -1).
                const Vec3 facing = g->transform().rotation() * Vec3(0.0f, 0.0f, 1.0f);
                if (facing.z < 0.0f) continue;
            }
            if (!g->Raycast(screenPoint, camera) || !PassesFilters(*g, screenPoint, camera)) continue;
            RaycastResult hit;
            hit.object = &g->object();
            hit.graphic = g;
            hit.screenPosition = screenPoint;
            // The order comes from the layer, so a hit on a nested canvas that does not override
            // sorting reports its parent layer's order.
            hit.sortingOrder = layer->draw.sortingOrder;
            hit.depth = g->depth();
            hits.push_back(hit);
        }
    }
    return hits;
}
