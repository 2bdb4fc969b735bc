#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

class Texture;

/// A vertex of the overlay drawn over the cameras (the interface): screen pixels, origin
/// bottom-left; z is ignored.
struct OverlayVertex {
    Vec3 position;
    Vec2 uv;
    Color color;  // alpha blended over what is below
};

enum class OverlayBatchKind {
    Draw,          // triangles where the stencil equals stencilDepth
    StencilWrite,  // raise the stencil by one where covered and equal to stencilDepth (draw unless colorWrite
                   // is off)
    StencilPop,    // lower the stencil by one where covered and equal to stencilDepth
};

/// A run of a layer's triangles sharing one texture, clip and stencil state.
struct OverlayBatch {
    OverlayBatchKind kind = OverlayBatchKind::Draw;
    /// Null draws plain colour. An R8 texture is coverage: the vertex colour with alpha times red.
    std::shared_ptr<const Texture> texture;
    bool clipEnabled = false;
    Rect clipRect;  // screen pixels
    int stencilDepth = 0;
    bool colorWrite = true;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// One layer of overlay triangles; layers draw in order, each over the one before.
struct OverlayLayer {
    std::vector<OverlayVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<OverlayBatch> batches;
};
