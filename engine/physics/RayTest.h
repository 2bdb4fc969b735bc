#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

/// Engine-internal: rays against Bullet objects. Boxes, alone or inside compounds, are tested
/// exactly in their own frame; Bullet tests a ray against a convex shape with an iterative cast
/// that misses the faces of boxes a few hundred metres long and more, which would read a long
/// road as air under the wheels. Other shapes keep Bullet's test. Hits reach the callback as
/// they do from btCollisionWorld::rayTest: normals in world space, and a compound's child with
/// shape part -1 and its index in the triangle slot. A ray never hits a box it starts inside.
class RayTest final {
public:
    RayTest() = delete;

    /// The segment from -> to over every object of the world the callback's needsCollision accepts.
    static void CastOverWorld(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                              btCollisionWorld::RayResultCallback& callback);
    /// The segment against one object's shape at the object's world transform.
    static void CastAgainst(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                            btCollisionWorld::RayResultCallback& callback);
    /// Where the segment enters a box given by half extents and its world frame: the fraction of
    /// the way (0..1) and the entered face's world normal. False when it misses or starts inside.
    static bool EnterBox(const btVector3& halfExtents, const btTransform& frame, const btVector3& from,
                         const btVector3& to, btScalar& fraction, btVector3& normal);
};
