/*
 * Forwards static calls to the physics service of the current world. Queries turn the layer mask
 * and trigger choice into a QueryFilter, make a temporary Bullet shape on the stack where one is
 * needed, and hand both to PhysicsWorld. No state is kept here, so the world that is current at
 * the time of the call gives the answer.
 */
#include "engine/physics/Physics.h"

#include <btBulletCollisionCommon.h>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

PhysicsWorld& Current() {
    return World::Current().Service<PhysicsWorld>();
}

// Collide lets triggers through, Ignore keeps them out, and UseGlobal takes the world's setting as
// it stands at this call.
QueryFilter Filter(PhysicsWorld& pw, uint32_t mask, QueryTriggerInteraction triggers) {
    QueryFilter f;
    f.layerMask = mask;
    f.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                    (triggers == QueryTriggerInteraction::UseGlobal && pw.settings().queriesHitTriggers());
    return f;
}

// Signs are dropped, so (-1, 2, 3) and (1, 2, 3) describe the same box.
btVector3 Half(const Vec3& h) {
    return btVector3(std::fabs(h.x), std::fabs(h.y), std::fabs(h.z));
}

/// Boxes keep Bullet's margin inside; a thin query box must still have room for it.
btBoxShape MakeBox(const Vec3& halfExtents) {
    const btVector3 half = Half(halfExtents);
    btBoxShape box(half);
    const double smallest = std::min(half.x(), std::min(half.y(), half.z()));
    // Half the smallest half extent, held between 0.0005 and 0.04: 1 gives 0.04 and 0.02 gives
    // 0.01. Setting the margin keeps the box's outer size and only moves the split between core
    // and margin.
    box.setMargin(std::min(0.04, std::max(smallest * 0.5, 0.0005)));
    return box;
}

}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld& pw = Current();
    // The null pointer asks for the answer alone, without hit details.
    return pw.Raycast(origin, direction, maxDistance, Filter(pw, layerMask, triggers), nullptr);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& pw = Current();
    return pw.Raycast(origin, direction, maxDistance, Filter(pw, layerMask, triggers), &hit);
}

int Physics::RaycastAll(const Vec3& origin, const Vec3& direction, std::span<RaycastHit> results,
                        float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& pw = Current();
    return pw.RaycastAll(origin, direction, maxDistance, Filter(pw, layerMask, triggers), results);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& pw = Current();
    // A negative radius counts by its size, and one near zero is raised to 0.0001 m so the sphere
    // keeps some extent.
    btSphereShape sphere(std::max(std::fabs(radius), 1e-4f));
    return pw.ShapeCast(sphere, origin, Quat::Identity(), direction, maxDistance,
                        Filter(pw, layerMask, triggers), &hit);
}

bool Physics::BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction, RaycastHit& hit,
                      const Quat& orientation, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld& pw = Current();
    btBoxShape box = MakeBox(halfExtents);
    return pw.ShapeCast(box, center, orientation, direction, maxDistance, Filter(pw, layerMask, triggers),
                        &hit);
}

int Physics::OverlapSphere(const Vec3& position, float radius, std::span<Collider*> results,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& pw = Current();
    // Same lower limit on the radius as in SphereCast.
    btSphereShape sphere(std::max(std::fabs(radius), 1e-4f));
    return pw.Overlap(sphere, position, Quat::Identity(), Filter(pw, layerMask, triggers), results);
}

int Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents, std::span<Collider*> results,
                        const Quat& orientation, uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& pw = Current();
    btBoxShape box = MakeBox(halfExtents);
    return pw.Overlap(box, center, orientation, Filter(pw, layerMask, triggers), results);
}

bool Physics::CheckBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                       uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Room for one result is enough, since only a count above zero matters.
    Collider* one[1];
    return OverlapBox(center, halfExtents, one, orientation, layerMask, triggers) > 0;
}

bool Physics::ComputePenetration(const Collider& a, const Vec3& positionA, const Quat& rotationA,
                                 const Collider& b, const Vec3& positionB, const Quat& rotationB,
                                 Vec3& direction, float& distance) {
    // The poses passed in replace the colliders' current ones, so a move can be tried out before
    // it is made.
    return Current().ComputePenetration(a, positionA, rotationA, b, positionB, rotationB, direction,
                                        distance);
}

Vec3 Physics::ClosestPoint(const Vec3& point, const Collider& collider) {
    return collider.ClosestPoint(point);
}

void Physics::SyncTransforms() {
    // For code that needs Bullet's poses up to date outside a query or a step, which sync by
    // themselves.
    Current().SyncTransforms();
}

void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    // The order of a and b does not matter: the world keeps one key per pair.
    Current().IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    return Current().GetIgnoreCollision(a, b);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The settings' version rises with this, and the next SyncTransforms then queues the simulated
    // colliders for a rebuild with new masks.
    Current().settings().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return Current().settings().GetIgnoreLayerCollision(layerA, layerB);
}

Vec3 Physics::gravity() {
    return Current().gravity();
}
void Physics::setGravity(const Vec3& g) {
    Current().setGravity(g);
}
bool Physics::queriesHitTriggers() {
    return Current().settings().queriesHitTriggers();
}
void Physics::setQueriesHitTriggers(bool hit) {
    // Affects queries left at UseGlobal; those passing Ignore or Collide stay as they are.
    Current().settings().setQueriesHitTriggers(hit);
}
