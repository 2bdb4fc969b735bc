/*
 * Stores a polyline's points and rebuilds its strip mesh for each camera that asks, since the
 * strip must face the viewer. Points are kept as given and converted to world space only when
 * bounds or geometry are needed.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RibbonMesh.h"

void LineRenderer::setPositionCount(int count) {
    mPositions.resize(size_t(std::max(0, count)), mPositions.empty() ? Vec3::Zero() : mPositions.back());
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index >= 0 && index < positionCount()) mPositions[size_t(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? mPositions[size_t(index)] : Vec3::Zero();
}

Bounds LineRenderer::bounds() const {
    // With no points, the bounds stay centred on the object's position.
    Bounds b(transform().position(), Vec3::Zero());
    for (size_t i = 0; i < mPositions.size(); ++i) {
        const Vec3 p = useWorldSpace ? mPositions[i] : transform().TransformPoint(mPositions[i]);
        if (i == 0)
            b = Bounds(p, Vec3::Zero());
        else
            b.Encapsulate(p);
    }
    // The points alone would leave out the strip's thickness.
    b.Expand(std::max(startWidth, endWidth));
    return b;
}

const Mesh* LineRenderer::GeometryFor(const Camera& camera, Mat4& localToWorld) {
    // A strip needs two points, and the division by size - 1 below relies on it.
    if (mPositions.size() < 2) return nullptr;
    std::vector<Vec3> world(mPositions.size());
    std::vector<float> widths(mPositions.size());
    std::vector<Color> colors(mPositions.size());
    for (size_t i = 0; i < mPositions.size(); ++i) {
        // Blends by point index, not by distance: with 5 points and widths 0.1 to 0.5, point 1 has
        // t = 0.25 and width 0.2.
        const float t = float(i) / float(mPositions.size() - 1);
        world[i] = useWorldSpace ? mPositions[i] : transform().TransformPoint(mPositions[i]);
        widths[i] = startWidth + (endWidth - startWidth) * t;
        colors[i] = Color::Lerp(startColor, endColor, t);
    }
    RibbonMesh::Build(mMesh, world, widths, colors, camera.transform().position());
    // The vertices are already in world space. The returned mesh is overwritten by the next call,
    // so use it before asking for another camera.
    localToWorld = Mat4::Identity();
    return &mMesh;
}
