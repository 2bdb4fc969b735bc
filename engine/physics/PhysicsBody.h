#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

class Collider;
class RigidBody;
class btCompoundShape;
class btRigidBody;

/// Engine-internal: one Bullet object and the colliders it stands for. A rigid
/// body's host holds its compound of colliders; a static or trigger collider
/// gets a host of its own. Raw pointers are safe: colliders and bodies leave
/// their host on disable, and the physics world owns every host.
class PhysicsBody {
public:
    PhysicsBody();
    ~PhysicsBody();

    /// The collider behind a child index reported by Bullet; the first one for a single-shape object.
    Collider* ColliderAt(int childIndex) const;
    /// The rigid body this object moves with (its owner, or a trigger's body).
    RigidBody* body() const { return owner ? owner : attached; }
    bool IsDynamic() const;

    RigidBody* owner = nullptr;     // set for a rigid body's own object
    RigidBody* attached = nullptr;  // set for a trigger that rides on a body
    std::vector<Collider*> colliders;
    std::vector<Vec3> childPositions;  // shape frames relative to the centre of mass, per collider
    std::vector<Quat> childRotations;
    std::unique_ptr<btRigidBody> object;
    std::unique_ptr<btCompoundShape> compound;  // null when one shape is used directly
    Vec3 centerOfMass;                          // local, unscaled offset of the simulated frame
    Vec3 lastPosition;                          // frame last pushed or written back
    Quat lastRotation;
    bool inWorld = false;
    bool trigger = false;
    bool shapeDirty = true;
    bool poseQueued = false;  // a candidate of the pose push under way
    uint64_t serial = 0;      // creation order among the world's hosts
};
