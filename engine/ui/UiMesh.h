#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/ui/UiDrawList.h"

/// A vertex in the graphic's local space.
struct UiMeshVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

/// Quads a graphic emits in its local space, in runs that share a texture.
class UiMesh {
public:
    struct Run {
        UiTextureKey texture;
        size_t firstVertex = 0;
    };

    void Clear();
    /// Quads added after this sample `texture`.
    void SetTexture(const UiTextureKey& texture);
    /// Corners counter-clockwise from bottom-left; uv likewise.
    void AddQuad(const Rect& position, const Rect& uv, const Color& color);
    void AddQuad(const UiMeshVertex corners[4]);

    std::vector<UiMeshVertex>& vertices() { return mVertices; }
    const std::vector<UiMeshVertex>& vertices() const { return mVertices; }
    const std::vector<Run>& runs() const { return mRuns; }
    std::vector<Run>& runs() { return mRuns; }

private:
    std::vector<UiMeshVertex> mVertices;  // four per quad
    std::vector<Run> mRuns;
};
