/*
 * Turns a polyline into a strip that faces the given camera position, replacing the mesh's whole
 * geometry on each call. Fewer than two points leave the mesh empty.
 */
#include "engine/render/RibbonMesh.h"

#include <vector>

#include "engine/render/Mesh.h"

void RibbonMesh::Build(Mesh& out, std::span<const Vec3> points, std::span<const float> widths,
                       std::span<const Color> colors, Vec3 cameraPosition) {
    std::vector<Vec3> v;
    std::vector<Vec3> n;
    std::vector<Vec2> uv;
    std::vector<Color> c;
    std::vector<int> tris;
    const size_t count = points.size();
    if (count >= 2) {
        for (size_t i = 0; i < count; ++i) {
            // Inner points take their direction from both neighbours, which smooths corners; the
            // two ends use their single segment.
            const Vec3 along = (points[std::min(i + 1, count - 1)] - points[i == 0 ? 0 : i - 1]).Normalized();
            const Vec3 toCamera = (cameraPosition - points[i]).Normalized();
            Vec3 side = Vec3::Cross(along, toCamera).Normalized();
            // A usable side has length 1 and a degenerate one about 0, so 0.5 separates them.
            if (side.SqrMagnitude() < 0.5f) side = Vec3::Right();  // looking straight down the line
            const float half = (i < widths.size() ? widths[i] : 0.1f) * 0.5f;
            const float u = float(i) / float(count - 1);
            const Color col = i < colors.size() ? colors[i] : Color::White();
            v.push_back(points[i] - side * half);
            v.push_back(points[i] + side * half);
            n.insert(n.end(), {toCamera, toCamera});
            uv.insert(uv.end(), {Vec2(u, 0), Vec2(u, 1)});
            c.insert(c.end(), {col, col});
            if (i + 1 < count) {
                const int b = int(i) * 2;
                // Three points give six vertices and the triangles 0 1 2, 1 3 2, 2 3 4 and 3 5 4.
                tris.insert(tris.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
            }
        }
    }
    out.SetGeometry(std::move(v), std::move(n), std::move(uv), std::move(c), std::move(tris));
}
