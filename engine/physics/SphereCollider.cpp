/*
 * Keeps a local centre and radius, calls ShapeChanged after each setter's write, and builds the
 * Bullet sphere from the radius and scale on request.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

void SphereCollider::setCenter(const Vec3& c) {
    mCenter = c;
    ShapeChanged();
}

void SphereCollider::setRadius(float r) {
    mRadius = r;
    ShapeChanged();
}

void SphereCollider::OnCreate() {
    // Values other than the defaults came from a template or a clone: they win over the mesh.
    if (!(mCenter == Vec3()) || mRadius != 0.5f) return;
    Bounds local;
    if (world().Service<PhysicsWorld>().FindMeshBounds(object(), local)) {
        mCenter = local.center;
        // The largest half extent wins: extents (1, 2, 0.5) give radius 2.
        mRadius = std::max(local.extents.x, std::max(local.extents.y, local.extents.z));
    }
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale, bool) {
    // Absolute values admit mirrored scales: radius 0.5 at scale (1, -3, 2) gives 1.5.
    const float s = std::max(std::fabs(scale.x), std::max(std::fabs(scale.y), std::fabs(scale.z)));
    return std::make_unique<btSphereShape>(std::max(std::fabs(mRadius) * s, 1e-4f));
}
