/*
 * Collects quad vertices and splits them into texture runs, each ending where the next begins or
 * at the vertex count.
 */
#include "engine/ui/UiMesh.h"

void UiMesh::Clear() {
    mVertices.clear();
    mRuns.clear();
}

void UiMesh::SetTexture(const UiTextureKey& texture) {
    if (!mRuns.empty() && mRuns.back().texture == texture) return;
    // The last run has no vertices yet, so it takes the new texture instead of staying behind
    // empty.
    if (!mRuns.empty() && mRuns.back().firstVertex == mVertices.size()) {
        mRuns.back().texture = texture;
        return;
    }
    mRuns.push_back({texture, mVertices.size()});
}

void UiMesh::AddQuad(const Rect& p, const Rect& uv, const Color& color) {
    const UiMeshVertex corners[4] = {
        {{p.xMin(), p.yMin()}, {uv.xMin(), uv.yMin()}, color},
        {{p.xMin(), p.yMax()}, {uv.xMin(), uv.yMax()}, color},
        {{p.xMax(), p.yMax()}, {uv.xMax(), uv.yMax()}, color},
        {{p.xMax(), p.yMin()}, {uv.xMax(), uv.yMin()}, color},
    };
    AddQuad(corners);
}

void UiMesh::AddQuad(const UiMeshVertex corners[4]) {
    // Quads added before any SetTexture go into a run with the default White key.
    if (mRuns.empty()) mRuns.push_back({UiTextureKey{}, 0});
    for (int i = 0; i < 4; ++i)
        mVertices.push_back(corners[i]);
}
