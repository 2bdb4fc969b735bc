// Queries of PhysicsWorld: rays, sweeps, overlaps and penetration tests over
// the Bullet world, filtered per collider (layers, triggers, ignore pairs).
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayTest.h"
#include "engine/physics/ShapeCastScratch.h"

namespace {

/// Child index of a compound hit; Bullet leaves it in the triangle slot with part -1.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
}

/// Whether a query may report any collider of this Bullet object: false when the filter refuses
/// each of them or `skip` lists it, so the narrow phase need not run for the object at all.
bool MayReport(const PhysicsWorld& world, const btBroadphaseProxy* proxy, const QueryFilter& filter,
               std::span<Collider* const> skip = {}) {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* host = static_cast<const PhysicsBody*>(o->getUserPointer());
    if (!host) return false;
    for (const Collider* c : host->colliders)
        if (world.Accepts(filter, *c) && std::find(skip.begin(), skip.end(), c) == skip.end()) return true;
    return false;
}

class RayCallback final : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(const PhysicsWorld& world, const QueryFilter& filter, std::vector<RaycastHit>* all)
        : mWorld(world), mFilter(filter), mAll(all) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayReport(mWorld, proxy, mFilter); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = mWorld.ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        if (!c || !mWorld.Accepts(mFilter, *c)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (mAll) {
            mAll->push_back({Vec3(), FromBt(n).Normalized(), float(r.m_hitFraction), c});
            return m_closestHitFraction;  // keep looking
        }
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = c;
        normal = n;
        return r.m_hitFraction;
    }
    Collider* best = nullptr;
    btVector3 normal;

private:
    const PhysicsWorld& mWorld;
    const QueryFilter& mFilter;
    std::vector<RaycastHit>* mAll;
};

/// The earliest fraction of a sweep at which the swept shape's box, starting at [lo, hi] and moving
/// by `delta`, comes within `slack` of `other`'s current box; above 1 when it never does.
/// The narrow phase reports a hit only where the shapes (margins included) are within a
/// millimetre, and each box holds its shape, so no hit on `other` can come before this.
btScalar EarliestTouch(const btVector3& lo, const btVector3& hi, const btVector3& delta,
                       const btCollisionObject& other) {
    constexpr btScalar slack = 0.02;  // metres; well above the narrow phase's millimetre
    btVector3 otherLo, otherHi;
    other.getCollisionShape()->getAabb(other.getWorldTransform(), otherLo, otherHi);
    btScalar enter = 0, exit = 1;
    for (int i = 0; i < 3; ++i) {
        const btScalar low = otherLo[i] - slack - hi[i];  // the offsets along this axis that overlap
        const btScalar high = otherHi[i] + slack - lo[i];
        const btScalar d = delta[i];
        if (std::fabs(d) < btScalar(1e-9)) {
            if (low > 0 || high < 0) return 2;
            continue;
        }
        btScalar t0 = low / d, t1 = high / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return 2;
    }
    return enter;
}

/// The hit a sweep keeps: Bullet's closest-hit rule for convex shapes (a later equal hit does not
/// replace an earlier one), then our filter.
class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(const PhysicsWorld& world, const QueryFilter& filter, std::span<Collider* const> skip)
        : mWorld(world), mFilter(filter), mSkip(skip) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MayReport(mWorld, proxy, mFilter, mSkip);
    }
    /// Whether the filter lets this collider be the hit.
    bool Takes(const Collider* c) const {
        return c && mWorld.Accepts(mFilter, *c) && std::find(mSkip.begin(), mSkip.end(), c) == mSkip.end();
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = mWorld.ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
        if (!Takes(c) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        best = c;
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
    Collider* best = nullptr;
    btVector3 point, normal;

private:
    const PhysicsWorld& mWorld;
    const QueryFilter& mFilter;
    std::span<Collider* const> mSkip;
};

/// Whether Bullet sweeps a shape against this one with the convex rule alone: a convex shape, or
/// a compound of convex shapes. Meshes let a later equal hit win, and are swept in broadphase order.
bool SweptAsConvex(const btCollisionShape& shape) {
    if (shape.isConvex()) return true;
    if (!shape.isCompound()) return false;
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (!compound.getChildShape(i)->isConvex()) return false;
    return true;
}

/// What a sweep may hit, in the broadphase's order, gathered instead of swept there and then.
class SweepGather final : public btCollisionWorld::ConvexResultCallback {
public:
    using Candidate = ShapeCastScratch::Candidate;
    /// `candidates` is emptied first.
    SweepGather(const SweepCallback& filter, const btConvexShape& shape, const btTransform& from,
                const btVector3& delta, std::vector<Candidate>& candidates)
        : candidates(candidates), mFilter(filter), mDelta(delta) {
        candidates.clear();
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
        shape.getAabb(from, mLo, mHi);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!mFilter.needsCollision(proxy)) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const btScalar earliest = EarliestTouch(mLo, mHi, mDelta, *o);
        if (earliest <= 1) candidates.push_back({o, int(candidates.size()), earliest});
        if (!SweptAsConvex(*o->getCollisionShape())) inOrder = true;
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override { return 1; }
    std::vector<Candidate>& candidates;
    mutable bool inOrder = false;  // some candidate must be swept in the broadphase's order

private:
    const SweepCallback& mFilter;
    btVector3 mLo, mHi, mDelta;
};

/// Every hit the narrow phase reports up to a bound, with where it came in the broadphase's walk.
class SweepRecorder final : public btCollisionWorld::ConvexResultCallback {
public:
    using Hit = ShapeCastScratch::Hit;
    /// `hits` is emptied first.
    SweepRecorder(const PhysicsWorld& world, const SweepCallback& filter, std::vector<Hit>& hits)
        : hits(hits), mWorld(world), mFilter(filter) {
        hits.clear();
        Bound(1);
    }
    /// The nearest hit the filter takes so far; nothing beyond it can matter.
    btScalar nearest = 1;
    int order = 0;
    std::vector<Hit>& hits;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Hit& h = hits.emplace_back(
            Hit{order, int(hits.size()), r, {}, r.m_localShapeInfo != nullptr, normalInWorldSpace});
        if (h.hasShape) h.shape = *r.m_localShapeInfo;
        if (r.m_hitFraction < nearest &&
            mFilter.Takes(mWorld.ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo))))
            Bound(r.m_hitFraction);
        return r.m_hitFraction;
    }

private:
    // Bullet reports a convex hit only below the bound: one step above keeps equal hits coming.
    void Bound(btScalar f) {
        nearest = f;
        m_closestHitFraction = std::nextafter(f, btScalar(2));
    }
    const PhysicsWorld& mWorld;
    const SweepCallback& mFilter;
};

class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const PhysicsWorld& world, const QueryFilter& filter, const btCollisionObject& probe,
                    std::span<Collider*> out)
        : mWorld(world), mFilter(filter), mProbe(probe), mOut(out) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return count < int(mOut.size()) && MayReport(mWorld, proxy, mFilter);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0 || count >= int(mOut.size())) return 0;
        const bool probeFirst = w0->getCollisionObject() == &mProbe;
        const btCollisionObject* o = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = mWorld.ColliderOf(o, probeFirst ? index1 : index0);
        if (!c || !mWorld.Accepts(mFilter, *c)) return 0;
        for (int i = 0; i < count; ++i)
            if (mOut[i] == c) return 0;
        mOut[count++] = c;
        return 0;
    }
    int count = 0;

private:
    const PhysicsWorld& mWorld;
    const QueryFilter& mFilter;
    const btCollisionObject& mProbe;
    std::span<Collider*> mOut;
};

class DeepestCallback final : public btCollisionWorld::ContactResultCallback {
public:
    explicit DeepestCallback(const btCollisionObject& a) : mA(a) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() < depth) {
            depth = cp.getDistance();
            // Bullet's normal points toward body 0; we want the way to push a out.
            normal = w0->getCollisionObject() == &mA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }
    btScalar depth = 0;
    btVector3 normal{0, 0, 0};

private:
    const btCollisionObject& mA;
};

float Length(float maxDistance) {
    return std::min(maxDistance, PhysicsWorld::sMaxQueryDistance);
}

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           const QueryFilter& filter, RaycastHit* hit) {
    SyncTransforms();
    const Vec3 dir = direction.Normalized();
    if (dir == Vec3() || !(maxDistance > 0)) return false;
    const float length = Length(maxDistance);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCallback cb(*this, filter, nullptr);
    RayTest::CastOverWorld(*mWorld, from, to, cb);
    if (!cb.best) return false;
    if (hit) {
        hit->distance = float(cb.m_closestHitFraction) * length;
        hit->point = origin + dir * hit->distance;
        hit->normal = FromBt(cb.normal).Normalized();
        hit->collider = cb.best;
    }
    return true;
}

int PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                             const QueryFilter& filter, std::span<RaycastHit> results) {
    SyncTransforms();
    const Vec3 dir = direction.Normalized();
    if (dir == Vec3() || !(maxDistance > 0) || results.empty()) return 0;
    const float length = Length(maxDistance);
    std::vector<RaycastHit> all;
    RayCallback cb(*this, filter, &all);
    RayTest::CastOverWorld(*mWorld, ToBt(origin), ToBt(origin + dir * length), cb);
    // Bullet reports in tree order; nearest first is what callers expect, ties by id for repeatable runs.
    std::stable_sort(all.begin(), all.end(), [](const RaycastHit& x, const RaycastHit& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.collider->instanceId() < y.collider->instanceId();
    });
    const int n = int(std::min(all.size(), results.size()));
    for (int i = 0; i < n; ++i) {
        results[i] = all[i];
        results[i].distance *= length;
        results[i].point = origin + dir * results[i].distance;
    }
    return n;
}

bool PhysicsWorld::ShapeCast(const btConvexShape& shape, const Vec3& origin, const Quat& rotation,
                             const Vec3& direction, float maxDistance, const QueryFilter& filter,
                             RaycastHit* hit) {
    SyncTransforms();
    const Vec3 dir = direction.Normalized();
    if (dir == Vec3() || !(maxDistance > 0)) return false;
    const float length = Length(maxDistance);
    // What the shape starts inside is not a hit: find those first and skip them in the sweep.
    Collider* inside[64];
    const int insideCount = Overlap(shape, origin, rotation, filter, inside);
    const btQuaternion r = ToBt(rotation.Normalized());
    const btTransform from(r, ToBt(origin)), to(r, ToBt(origin + dir * length));
    SweepCallback cb(*this, filter, std::span<Collider* const>(inside, size_t(insideCount)));
    // The broadphase walk only gathers candidates. Swept nearest-first, most of them cannot reach
    // the first hits and need no narrow phase; the kept hit is then chosen in the walk's order, as
    // Bullet's own sweep would choose it among equals.
    if (!mCastScratch) mCastScratch = std::make_unique<ShapeCastScratch>();
    SweepGather gather(cb, shape, from, to.getOrigin() - from.getOrigin(), mCastScratch->candidates);
    mWorld->convexSweepTest(&shape, from, to, gather, 0);
    auto& candidates = gather.candidates;
    const auto sweep = [&](const SweepGather::Candidate& c, btCollisionWorld::ConvexResultCallback& into) {
        btCollisionWorld::objectQuerySingle(&shape, from, to, c.object, c.object->getCollisionShape(),
                                            c.object->getWorldTransform(), into, 0);
    };
    if (gather.inOrder) {
        for (const SweepGather::Candidate& c : candidates) {
            if (cb.m_closestHitFraction == 0) break;  // as Bullet's walk stops
            if (c.earliest <= cb.m_closestHitFraction) sweep(c, cb);
        }
    } else {
        std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
            return a.earliest != b.earliest ? a.earliest < b.earliest : a.order < b.order;
        });
        SweepRecorder recorder(*this, cb, mCastScratch->hits);
        for (const SweepGather::Candidate& c : candidates) {
            if (c.earliest > recorder.nearest) break;
            recorder.order = c.order;
            sweep(c, recorder);
        }
        std::sort(recorder.hits.begin(), recorder.hits.end(), [](const auto& a, const auto& b) {
            return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
        });
        for (SweepRecorder::Hit& h : recorder.hits) {
            if (cb.m_closestHitFraction == 0) break;
            if (!(h.result.m_hitFraction < cb.m_closestHitFraction)) continue;  // Bullet's convex rule
            h.result.m_localShapeInfo = h.hasShape ? &h.shape : nullptr;
            cb.addSingleResult(h.result, h.normalInWorldSpace);
        }
    }
    if (!cb.best) return false;
    if (hit) {
        hit->distance = float(cb.m_closestHitFraction) * length;
        hit->point = FromBt(cb.point);
        hit->normal = FromBt(cb.normal).Normalized();
        hit->collider = cb.best;
    }
    return true;
}

int PhysicsWorld::Overlap(const btConvexShape& shape, const Vec3& position, const Quat& rotation,
                          const QueryFilter& filter, std::span<Collider*> results) {
    SyncTransforms();
    if (results.empty()) return 0;
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(ToBt(position, rotation.Normalized()));
    OverlapCallback cb(*this, filter, probe, results);
    mWorld->contactTest(&probe, cb);
    return cb.count;
}

bool PhysicsWorld::ComputePenetration(const Collider& a, const Vec3& positionA, const Quat& rotationA,
                                      const Collider& b, const Vec3& positionB, const Quat& rotationB,
                                      Vec3& direction, float& distance) {
    SyncTransforms();
    direction = Vec3();
    distance = 0;
    if (!a.shape() || !b.shape()) return false;
    auto place = [](btCollisionObject& o, const Collider& c, const Vec3& p, const Quat& r) {
        o.setCollisionShape(c.shape());
        const Vec3 offset = Vec3::Scale(c.shapeCenter(), c.mBuiltScale);
        o.setWorldTransform(ToBt(p + r * offset, r.Normalized()));
    };
    btCollisionObject oa, ob;
    place(oa, a, positionA, rotationA);
    place(ob, b, positionB, rotationB);
    DeepestCallback cb(oa);
    mWorld->contactPairTest(&oa, &ob, cb);
    if (cb.depth >= 0) return false;
    direction = FromBt(cb.normal).Normalized();
    distance = float(-cb.depth);
    return true;
}
