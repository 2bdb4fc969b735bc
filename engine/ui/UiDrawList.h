#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/ui/PixelTexture.h"

class Canvas;
class Texture;
enum class RenderMode;

/// What a batch samples. White needs no texture; Named is a resource path;
/// Pixels a run-time texture; GlyphPage a page of the world's glyph atlas
/// (TextService::atlas(), coverage in alpha only); Rendered a renderer's texture (a camera's
/// or a video's target), sampled as it is.
struct UiTextureKey {
    enum class Kind { White, Named, Pixels, GlyphPage, Rendered };
    Kind kind = Kind::White;
    std::string name;
    std::shared_ptr<PixelTexture> pixels;
    std::shared_ptr<Texture> rendered;  // the toolkit only passes it on; the renderer knows the type
    int page = -1;
    bool operator==(const UiTextureKey& o) const {
        return kind == o.kind && page == o.page && pixels == o.pixels && rendered == o.rendered &&
               name == o.name;
    }
};

/// Overlay and camera canvases: position in screen pixels (origin bottom-left).
/// World canvases: world position. uv has v up for sprites; glyph pages use v down.
struct UiVertex {
    Vec3 position;
    Vec2 uv;
    Color color;  // alpha already multiplied by canvas groups
};

enum class UiBatchKind {
    Draw,          // triangles of the batch's texture, clipped, where the stencil equals stencilDepth
    StencilWrite,  // raise the stencil by one where these triangles cover (and draw them unless hidden)
    StencilPop,    // lower the stencil by one where these triangles cover
};

struct UiBatch {
    UiBatchKind kind = UiBatchKind::Draw;
    UiTextureKey texture;
    bool clipEnabled = false;
    Rect clipRect;  // same space as the positions
    int stencilDepth = 0;
    bool colorWrite = true;  // false for stencil shapes of masks that hide their graphic
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// One sorted layer: a root canvas or a nested canvas that overrides sorting.
struct UiDrawLayer {
    Ref<Canvas> canvas;
    RenderMode mode;
    int sortingOrder = 0;
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;  // triangles
    std::vector<UiBatch> batches;
};

/// Everything the interface draws this frame, layers in back-to-front order.
struct UiDrawList {
    std::vector<UiDrawLayer> layers;
    size_t BatchCount() const;
};
