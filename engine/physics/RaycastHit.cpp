/*
 * Both lookups start from the collider reference and give null when it yields no collider;
 * transform() prefers the body over the collider.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

RigidBody* RaycastHit::rigidBody() const {
    Collider* c = collider.Get();
    return c ? c->attachedRigidBody() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (RigidBody* body = rigidBody()) return &body->transform();
    Collider* c = collider.Get();
    return c ? &c->transform() : nullptr;
}
