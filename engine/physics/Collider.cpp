/*
 * Connects a scene component to the physics world and answers shape queries on one collider.
 * Enabling adds it to PhysicsWorld, disabling removes it and destruction has the world forget it;
 * while it is registered, shape edits mark it dirty. BuildShape asks the derived class for the
 * Bullet shape and records the scale used. The queries sync transforms first, then place that
 * shape with ShapeFrame and test it directly.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayTest.h"
#include "engine/physics/RigidBody.h"
#include "engine/resources/Resources.h"

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::setIsTrigger(bool trigger) {
    if (mIsTrigger == trigger) return;
    mIsTrigger = trigger;
    ShapeChanged();
}

void Collider::setMaterial(const PhysicMaterial& material) {
    mMaterial = material;
    // Lets go of an asset loaded earlier, leaving only the material given here.
    mSharedMaterial.reset();
}

bool Collider::LoadMaterial(std::string_view resourcePath) {
    std::shared_ptr<PhysicMaterialAsset> loaded =
        world().Service<Resources>().Load<PhysicMaterialAsset>(resourcePath);
    // A failed load leaves the current material in place.
    if (!loaded) return false;
    mSharedMaterial = std::move(loaded);
    return true;
}

RigidBody* Collider::attachedRigidBody() const {
    // Starts at this object and climbs, so the nearest active body wins; a disabled one is passed
    // over and the search goes on.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (RigidBody* body = t->object().GetComponent<RigidBody>(); body && body->isActiveAndEnabled())
            return body;
    return nullptr;
}

void Collider::ShapeFrame(Vec3& position, Quat& rotation) const {
    // The resulting pose carries no scale, since BuildShape hands that to CreateShape.
    position = transform().TransformPoint(shapeCenter());
    rotation = transform().rotation();
}

bool Collider::BuildShape(const Vec3& scale, bool forBody) {
    // The collider gives up its old shape first; if CreateShape returns null it is left with none
    // and the result is false.
    mShape.reset();
    mShape = CreateShape(scale, forBody);
    mBuiltScale = scale;
    return mShape != nullptr;
}

PhysicsWorld* Collider::FindWorld() const {
    return world().FindService<PhysicsWorld>();
}

void Collider::ShapeChanged() {
    // A collider that is not registered has nothing to mark.
    if (!mRegistered) return;
    if (PhysicsWorld* pw = FindWorld()) pw->MarkColliderDirty(*this);
}

void Collider::OnEnable() {
    world().Service<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    // The world service may be absent here, and then there is nothing to leave.
    if (PhysicsWorld* pw = FindWorld()) pw->RemoveCollider(*this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* pw = FindWorld()) pw->ForgetCollider(*this);
}

Bounds Collider::bounds() const {
    if (!mRegistered) return Bounds();
    if (PhysicsWorld* pw = FindWorld()) pw->SyncTransforms();
    if (!mShape) return Bounds();
    Vec3 p;
    Quat r;
    ShapeFrame(p, r);
    btVector3 lo, hi;
    mShape->getAabb(ToBt(p, r), lo, hi);
    Bounds b;
    b.SetMinMax(FromBt(lo), FromBt(hi));
    return b;
}

Vec3 Collider::ClosestPoint(const Vec3& position) const {
    if (mRegistered)
        if (PhysicsWorld* pw = FindWorld()) pw->SyncTransforms();
    if (!mShape) return position;
    Vec3 p;
    Quat r;
    ShapeFrame(p, r);
    // The pair detector below needs convex shapes, so others get the closest point of their
    // bounding box, which may lie off the real surface.
    if (!mShape->isConvex()) return bounds().ClosestPoint(position);
    const auto* convex = static_cast<const btConvexShape*>(mShape.get());
    // A sphere of radius 0 stands in for the query point.
    btSphereShape point(0.0);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(convex, &point, &simplex, &epa);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = ToBt(p, r);
    input.m_transformB = btTransform(btQuaternion::getIdentity(), ToBt(position));
    btPointCollector result;
    gjk.getClosestPoints(input, result, nullptr);
    if (!result.m_hasResult || result.m_distance <= 0) return position;  // inside
    // The collector's point lies on the probe; step back along the normal onto our surface.
    return FromBt(result.m_pointInWorld + result.m_normalOnBInWorld * result.m_distance);
}

bool Collider::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) const {
    if (!mRegistered || !enabled()) return false;
    if (PhysicsWorld* pw = FindWorld()) pw->SyncTransforms();
    const Vec3 dir = direction.Normalized();
    // The negated test rejects a NaN distance as well as zero and negative ones.
    if (!mShape || dir == Vec3() || !(maxDistance > 0)) return false;
    // Caps an infinite distance so that the end point stays finite.
    const float length = std::min(maxDistance, PhysicsWorld::sMaxQueryDistance);
    Vec3 p;
    Quat r;
    ShapeFrame(p, r);
    // A temporary object holding just this shape, so other colliders cannot block the ray.
    btCollisionObject probe;
    probe.setCollisionShape(mShape.get());
    probe.setWorldTransform(ToBt(p, r));
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    RayTest::CastAgainst(probe, from, to, cb);
    if (!cb.hasHit()) return false;
    // The fraction is of the from-to segment: 0.25 of a length of 40 is 10.
    hit.distance = float(cb.m_closestHitFraction) * length;
    // Along the ray from the origin, as the world's queries do: exact far from the world's origin.
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(cb.m_hitNormalWorld).Normalized();
    hit.collider = this;
    return true;
}
