/*
 * Maps Bullet's child indices to colliders and tells whether the solver moves a host.
 */
#include "engine/physics/PhysicsBody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

PhysicsBody::PhysicsBody() = default;
PhysicsBody::~PhysicsBody() = default;

Collider* PhysicsBody::ColliderAt(int childIndex) const {
    if (colliders.empty()) return nullptr;
    // With no compound, the index may be a triangle's or -1, so it is not used.
    if (compound && childIndex >= 0 && childIndex < int(colliders.size())) return colliders[childIndex];
    return colliders.front();
}

bool PhysicsBody::IsDynamic() const {
    return owner && !owner->isKinematic();
}
