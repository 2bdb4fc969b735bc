#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

void BoxCollider::setCenter(const Vec3& c) {
    mCenter = c;
    ShapeChanged();
}

void BoxCollider::setSize(const Vec3& s) {
    mSize = s;
    ShapeChanged();
}

void BoxCollider::OnCreate() {
    // Values other than the defaults came from a template or a clone: they win over the mesh.
    if (!(mCenter == Vec3()) || !(mSize == Vec3::One())) return;
    Bounds local;
    if (world().Service<PhysicsWorld>().FindMeshBounds(object(), local)) {
        mCenter = local.center;
        mSize = local.Size();
    }
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale, bool) {
    const Vec3 half(std::fabs(mSize.x * scale.x) * 0.5f, std::fabs(mSize.y * scale.y) * 0.5f,
                    std::fabs(mSize.z * scale.z) * 0.5f);
    // Bullet keeps its margin inside a box, so a thin box still needs room for it.
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    const float smallest = std::min(half.x, std::min(half.y, half.z));
    box->setMargin(std::min(0.04f, std::max(smallest * 0.5f, 0.0005f)));
    return box;
}
