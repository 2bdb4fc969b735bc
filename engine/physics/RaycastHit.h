#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

class Collider;
class RigidBody;
class Transform;

/// One hit of a ray or shape cast, in world space.
struct RaycastHit {
    Vec3 point;
    Vec3 normal;            // unit, pointing out of the hit surface
    float distance = 0.0f;  // metres from the cast's origin
    Ref<Collider> collider;

    /// The body the collider belongs to; null for a static collider.
    RigidBody* rigidBody() const;
    /// The body's transform when there is a body, else the collider's.
    Transform* transform() const;
};
