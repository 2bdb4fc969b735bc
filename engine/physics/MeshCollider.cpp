/*
 * Turns vertices and indices into a Bullet shape, either a convex hull or a static triangle mesh,
 * with the world scale baked into the points. Changing the mesh or the convex flag only reports
 * the change through ShapeChanged; CreateShape does the building.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
    mVertices = std::move(vertices);
    mIndices = std::move(indices);
    ShapeChanged();
}

void MeshCollider::setConvex(bool convex) {
    mConvex = convex;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vec3& scale, bool forBody) {
    if (mVertices.empty()) return nullptr;
    const bool triangles = !mConvex && !forBody;
    // A static triangle mesh left without triangles (a mesh cut away entirely) is nothing to touch.
    if (triangles && mIndices.size() < 3) return nullptr;
    if (!triangles) {
        auto hull = std::make_unique<btConvexHullShape>();
        // The false puts off the bounds update for each point; recalcLocalAabb does it once after
        // the loop.
        for (const Vec3& v : mVertices)
            hull->addPoint(btVector3(v.x * scale.x, v.y * scale.y, v.z * scale.z), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        hull->setMargin(0.005f);  // a hull's margin grows it outward: keep it small
        return hull;
    }
    mTriangles = std::make_unique<btTriangleMesh>();
    const int count = int(mVertices.size());
    int skipped = 0;
    // One or two indices left over at the end are ignored: 7 indices make two triangles.
    for (size_t i = 0; i + 2 < mIndices.size(); i += 3) {
        const int a = mIndices[i], b = mIndices[i + 1], c = mIndices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++skipped;
            continue;
        }
        auto at = [&](int k) {
            const Vec3& v = mVertices[k];
            return btVector3(v.x * scale.x, v.y * scale.y, v.z * scale.z);
        };
        mTriangles->addTriangle(at(a), at(b), at(c), true);
    }
    if (skipped > 0)
        Log::Warning("[Physics] mesh collider on {}: {} triangles index past the vertices; skipped", name(),
                     skipped);
    // The loop may have skipped every triangle.
    if (mTriangles->getNumTriangles() == 0) return nullptr;
    // Bullet keeps a pointer to the triangle data instead of copying it, hence the member that
    // holds it.
    return std::make_unique<btBvhTriangleMeshShape>(mTriangles.get(), true);
}
