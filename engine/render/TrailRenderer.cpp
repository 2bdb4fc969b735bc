/*
 * Keeps a time-ordered list of world positions and builds a ribbon mesh from it for whichever
 * camera asks. LateUpdate ages points out and drops new ones; bounds and GeometryFor read the list
 * and add the object's current position, so the ribbon reaches the object between drops. The mesh
 * is one member, rebuilt by each GeometryFor call that finds enough points.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RibbonMesh.h"

Vec3 TrailRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? mPoints[size_t(index)].position : Vec3::Zero();
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // A trail re-enabled somewhere else must not draw a streak from where it was.
    mPoints.clear();
}

void TrailRenderer::LateUpdate(float) {
    const double now = world().clock().timeExact();
    // Expiry comes before the drop test, so a resting object whose points have all aged out finds
    // the list empty and drops a fresh one.
    std::erase_if(mPoints, [&](const Point& p) { return now - p.born >= double(time); });
    const Vec3 here = transform().position();
    if (emitting && (mPoints.empty() || (here - mPoints.back().position).Magnitude() >= minVertexDistance))
        mPoints.push_back({here, now});
}

Bounds TrailRenderer::bounds() const {
    Bounds b(transform().position(), Vec3::Zero());
    for (const Point& p : mPoints)
        b.Encapsulate(p.position);
    b.Expand(std::max(startWidth, endWidth));
    return b;
}

const Mesh* TrailRenderer::GeometryFor(const Camera& camera, Mat4& localToWorld) {
    std::vector<Vec3> points;
    for (const Point& p : mPoints)
        points.push_back(p.position);
    const Vec3 head = transform().position();
    if (points.empty() || points.back() != head) points.push_back(head);
    if (points.size() < 2) return nullptr;
    std::vector<float> widths(points.size());
    std::vector<Color> colors(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // Two points at least are left here, so the divisor is never zero. With 5 points, index 1
        // gives t = 0.25 and, at the default widths, 0.125 metres.
        const float t = float(i) / float(points.size() - 1);  // 0 oldest .. 1 head
        widths[i] = endWidth + (startWidth - endWidth) * t;
        colors[i] = Color::Lerp(endColor, startColor, t);
    }
    RibbonMesh::Build(mMesh, points, widths, colors, camera.transform().position());
    localToWorld = Mat4::Identity();
    return &mMesh;
}
