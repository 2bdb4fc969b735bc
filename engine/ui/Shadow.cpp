/*
 * Rebuilds a mesh as shifted, recoloured copies followed by the untouched original.
 */
#include "engine/ui/Shadow.h"

void Shadow::ModifyMesh(UiMesh& mesh) {
    AddCopies(mesh, &mDistance, 1, mColor, mUseGraphicAlpha);
}

void Shadow::AddCopies(UiMesh& mesh, const Vec2* offsets, int count, const Color& color, bool useAlpha) {
    // A full copy, because the mesh is cleared and refilled while its runs and vertices are still
    // being read.
    const UiMesh original = mesh;
    mesh.Clear();
    const auto& runs = original.runs();
    const auto& verts = original.vertices();
    auto emit = [&](Vec2 offset, bool recolour) {
        for (size_t r = 0; r < runs.size(); ++r) {
            // A run ends where the next one starts, the last at the end of the vertices.
            const size_t end = r + 1 < runs.size() ? runs[r + 1].firstVertex : verts.size();
            mesh.SetTexture(runs[r].texture);
            for (size_t i = runs[r].firstVertex; i + 3 < end; i += 4) {
                UiMeshVertex q[4];
                for (int k = 0; k < 4; ++k) {
                    q[k] = verts[i + size_t(k)];
                    q[k].position += offset;
                    if (recolour) {
                        // Vertex alpha 0.5 with colour alpha 0.5 gives 0.25.
                        const float a = useAlpha ? q[k].color.a * color.a : color.a;
                        q[k].color = Color(color.r, color.g, color.b, a);
                    }
                }
                mesh.AddQuad(q);
            }
        }
    };
    for (int i = 0; i < count; ++i)
        emit(offsets[i], true);
    // Comes last so that it is drawn over the copies.
    emit(Vec2::Zero(), false);
}
