/*
 * Walks Bullet's broadphase along a segment and routes each accepted object by shape type: boxes
 * go to the slab test here, a compound is taken child by child, and the rest goes to Bullet's
 * rayTestSingle. CastOverWorld starts the walk, BroadphaseRay::process filters objects and calls
 * CastAgainst, and hits end in the caller's callback. The state shared along the way is that
 * callback's m_closestHitFraction: when the callback lowers it on a hit, later tests drop whatever
 * lies farther.
 */
#include "engine/physics/RayTest.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <cmath>
#include <limits>
#include <utility>

namespace {

/// Hands a hit on a compound's child to the caller's callback with the child's index, as
/// Bullet's own compound test does.
class ChildCallback final : public btCollisionWorld::RayResultCallback {
public:
    // These fields are copied because Bullet reads them straight from the callback it is given.
    // Starting from the user's fraction lets hits behind an earlier one be rejected.
    ChildCallback(btCollisionWorld::RayResultCallback& user, int child) : mUser(user), mChild(child) {
        m_closestHitFraction = user.m_closestHitFraction;
        m_collisionFilterGroup = user.m_collisionFilterGroup;
        m_collisionFilterMask = user.m_collisionFilterMask;
        m_flags = user.m_flags;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return mUser.needsCollision(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // info lives in this stack frame, so a callback that wants the child index after the call
        // must copy it.
        btCollisionWorld::LocalShapeInfo info{-1, mChild};
        r.m_localShapeInfo = &info;
        const btScalar result = mUser.addSingleResult(r, normalInWorldSpace);
        // The user's callback decides how far the ray still reaches, so its fraction is taken back
        // before Bullet tests more of this child.
        m_closestHitFraction = mUser.m_closestHitFraction;
        return result;
    }

private:
    btCollisionWorld::RayResultCallback& mUser;
    int mChild;
};

/// Bullet's broadphase walk over the world's bounding boxes, with our per-object test.
class BroadphaseRay final : public btBroadphaseRayCallback {
public:
    BroadphaseRay(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback)
        : mFrom(from), mTo(to), mCallback(callback) {
        // The walk needs the inverse and signs of a unit direction, and the segment's length as
        // its limit. From (0, 0, 0) to (10, 0, 0) the inverse is (1, BT_LARGE_FLOAT,
        // BT_LARGE_FLOAT), the signs are 0 and m_lambda_max is 10.
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (mCallback.m_closestHitFraction == btScalar(0)) return false;  // nothing can come closer
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (mCallback.needsCollision(object->getBroadphaseHandle()))
            RayTest::CastAgainst(*object, mFrom, mTo, mCallback);
        return true;
    }

private:
    btVector3 mFrom, mTo;
    btCollisionWorld::RayResultCallback& mCallback;
};

/// The segment's parameters where it is inside the box, in the box's local frame; false when
/// it never is. `axis` is the axis of the face it enters through, -1 when it starts inside.
bool Slabs(const btVector3& half, const btTransform& frame, const btVector3& from, const btVector3& to,
           double& enter, double& exit, int& axis, double& dirOnAxis) {
    // In double: kilometres from the origin, a float difference of two positions loses millimetres.
    const btVector3& origin = frame.getOrigin();
    const double rel[3] = {double(from.x()) - double(origin.x()), double(from.y()) - double(origin.y()),
                           double(from.z()) - double(origin.z())};
    const double seg[3] = {double(to.x()) - double(from.x()), double(to.y()) - double(from.y()),
                           double(to.z()) - double(from.z())};
    const btMatrix3x3& basis = frame.getBasis();
    // Each axis narrows the interval from enter to exit. With half extent 1 at the origin and a
    // segment from x = -5 to x = 5, o is -5 and d is 10, which gives 0.4 to 0.6. Starting exit at
    // 1 rejects a box beyond the segment's end, because enter then exceeds it.
    enter = -std::numeric_limits<double>::infinity();
    exit = 1.0;
    axis = -1;
    for (int j = 0; j < 3; ++j) {
        // Local coordinate j is the world vector dotted with the basis' column j.
        const double o = basis[0][j] * rel[0] + basis[1][j] * rel[1] + basis[2][j] * rel[2];
        const double d = basis[0][j] * seg[0] + basis[1][j] * seg[1] + basis[2][j] * seg[2];
        const double h = double(half[j]);
        // A zero d would be a divisor below; between the two faces this axis puts no bound on the
        // interval.
        if (d == 0.0) {
            if (o < -h || o > h) return false;  // parallel to this slab and outside it
            continue;
        }
        double t0 = (-h - o) / d, t1 = (h - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        // The slab entered last decides the face; on a tie, as at an edge, the lower axis index
        // stays.
        if (t0 > enter) {
            enter = t0;
            axis = j;
            dirOnAxis = d;
        }
        if (t1 < exit) exit = t1;
        if (enter > exit) return false;
    }
    // A negative enter with exit at 0 or more means the segment starts inside. An enter of exactly
    // 0 keeps its axis and counts as an entry.
    if (enter < 0.0) axis = -1;
    return exit >= 0.0;
}

void CastBox(const btBoxShape& box, const btTransform& frame, const btCollisionObject& object, int child,
             const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback) {
    btScalar fraction;
    btVector3 normal;
    if (!RayTest::EnterBox(box.getHalfExtentsWithMargin(), frame, from, to, fraction, normal)) return;
    if (!(fraction < callback.m_closestHitFraction)) return;  // Bullet reports only what comes closer
    btCollisionWorld::LocalShapeInfo info{-1, child};
    btCollisionWorld::LocalRayResult result(&object, child >= 0 ? &info : nullptr, normal, fraction);
    callback.addSingleResult(result, true);
}

/// Whether the segment passes through the bounding box of a shape at a frame.
bool CrossesBounds(const btCollisionShape& shape, const btTransform& frame, const btVector3& from,
                   const btVector3& to) {
    btVector3 lo, hi;
    // getAabb gives world-space corners, so the box built from them needs no rotation. Passing
    // this test only means that the shape may be hit.
    shape.getAabb(frame, lo, hi);
    const btTransform centred(btMatrix3x3::getIdentity(), (lo + hi) * btScalar(0.5));
    double enter, exit, dirOnAxis = 0;
    int axis;
    return Slabs((hi - lo) * btScalar(0.5), centred, from, to, enter, exit, axis, dirOnAxis);
}

}  // namespace

void RayTest::CastOverWorld(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                            btCollisionWorld::RayResultCallback& callback) {
    BroadphaseRay ray(from, to, callback);
    world.getBroadphase()->rayTest(from, to, ray);
}

void RayTest::CastAgainst(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                          btCollisionWorld::RayResultCallback& callback) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (!shape) return;
    const btTransform& frame = object.getWorldTransform();
    const btTransform rayFrom(btMatrix3x3::getIdentity(), from), rayTo(btMatrix3x3::getIdentity(), to);
    switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        CastBox(*static_cast<const btBoxShape*>(shape), frame, object, -1, from, to, callback);
        return;
    case COMPOUND_SHAPE_PROXYTYPE: {
        const auto& compound = *static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            const btCollisionShape* childShape = compound.getChildShape(i);
            // Child transforms are relative to the compound, so the object's frame goes on the
            // left.
            const btTransform childFrame = frame * compound.getChildTransform(i);
            if (childShape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                CastBox(*static_cast<const btBoxShape*>(childShape), childFrame, object, i, from, to,
                        callback);
                continue;
            }
            if (!CrossesBounds(*childShape, childFrame, from, to)) continue;
            // Cast on its own, the child is a plain shape to Bullet; the wrapper puts its index
            // back into the hit.
            ChildCallback forChild(callback, i);
            btCollisionWorld::rayTestSingle(rayFrom, rayTo, const_cast<btCollisionObject*>(&object),
                                            childShape, childFrame, forChild);
        }
        return;
    }
    default:
        btCollisionWorld::rayTestSingle(rayFrom, rayTo, const_cast<btCollisionObject*>(&object), shape, frame,
                                        callback);
        return;
    }
}

bool RayTest::EnterBox(const btVector3& halfExtents, const btTransform& frame, const btVector3& from,
                       const btVector3& to, btScalar& fraction, btVector3& normal) {
    double enter, exit, dirOnAxis = 0;
    int axis;
    // A start inside leaves axis at -1, which must not get as far as indexing local below.
    if (!Slabs(halfExtents, frame, from, to, enter, exit, axis, dirOnAxis) || axis < 0) return false;
    fraction = btScalar(enter);
    btVector3 local(0, 0, 0);
    local[axis] = dirOnAxis > 0 ? btScalar(-1) : btScalar(1);  // the face turned toward the ray
    // A direction takes only the rotation. Moving along +x into an unrotated box gives (-1, 0, 0).
    normal = frame.getBasis() * local;
    return true;
}
