// Contact and trigger reports of PhysicsWorld: recorded between Bullet's
// collision detection and its solver, delivered after the poses are written.
#include <algorithm>
#include <bit>
#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {
constexpr uint64_t sNoKey = ~uint64_t(0);  // no pair has it: the lower id always comes first
// Keeps the upper half of the product, where the multiplication has mixed in the key's lower bits,
// then cuts it to the table. The mask must be a power of two minus one.
size_t SlotOf(uint64_t key, size_t mask) {
    return size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}
}  // namespace

// Rebuilds the open-addressing table over mPairs. The slot count must be a power of two and larger
// than mPairs.size(), or the probing would find no empty slot to stop at. Only the keys are reset,
// because an index means nothing while its key is sNoKey.
void PhysicsWorld::IndexPairs(size_t slots) {
    mPairSlotKeys.assign(slots, sNoKey);
    mPairSlotIndices.resize(slots);
    for (uint32_t i = 0; i < mPairs.size(); ++i) {
        size_t s = SlotOf(mPairs[i].key, slots - 1);
        // Collisions go to the next free slot, wrapping at the end: with 256 slots, a second key
        // that hashes to 255 lands in (255 + 1) & 255 = 0.
        while (mPairSlotKeys[s] != sNoKey)
            s = (s + 1) & (slots - 1);
        mPairSlotKeys[s] = mPairs[i].key;
        mPairSlotIndices[s] = i;
    }
}

// The returned pointer points into mPairs, so the next added pair may invalidate it.
PhysicsWorld::PairRecord* PhysicsWorld::FindPair(uint64_t key, bool add) {
    // Keeps the table at most half full: with 256 slots the 128th record still fits, while the
    // 129th gives 258 > 256 and doubles the table. It has to happen before the mask and slot are
    // computed, since a rebuild moves the entries.
    if (add && (mPairs.size() + 1) * 2 > mPairSlotKeys.size()) IndexPairs(mPairSlotKeys.size() * 2);
    const size_t mask = mPairSlotKeys.size() - 1;
    size_t slot = SlotOf(key, mask);
    for (; mPairSlotKeys[slot] != sNoKey; slot = (slot + 1) & mask)
        if (mPairSlotKeys[slot] == key) return &mPairs[mPairSlotIndices[slot]];
    // The probe ended on an empty slot, which is exactly where a new key belongs.
    if (!add) return nullptr;
    mPairSlotKeys[slot] = key;
    mPairSlotIndices[slot] = uint32_t(mPairs.size());
    PairRecord& rec = mPairs.emplace_back();
    rec.key = key;
    return &rec;
}

// Makes one record per touching collider pair, however many manifolds or points the pair has. A
// table that grew in an earlier step keeps its size, so busy scenes don't regrow it each time.
void PhysicsWorld::CollectContacts() {
    // Records are found by key; the table starts from mPairs as it stands (empty each step).
    IndexPairs(std::max({mPairSlotKeys.size(), size_t(256), std::bit_ceil(mPairs.size() * 2 + 2)}));
    const int manifolds = mDispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = mDispatcher->getManifoldByIndexInternal(m);
        if (manifold->getNumContacts() == 0) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        if (!o0->isActive() && !o1->isActive()) continue;  // a resting pair Bullet did not look at
        const auto* h0 = static_cast<const PhysicsBody*>(o0->getUserPointer());
        const auto* h1 = static_cast<const PhysicsBody*>(o1->getUserPointer());
        if (!h0 || !h1) continue;
        // Walks backwards because removeContactPoint moves the last point into the freed place;
        // that point has already been handled.
        for (int i = manifold->getNumContacts() - 1; i >= 0; --i) {
            btManifoldPoint& pt = manifold->getContactPoint(i);
            Collider* c0 = h0->ColliderAt(pt.m_index0);
            Collider* c1 = h1->ColliderAt(pt.m_index1);
            if (!c0 || !c1) continue;
            // Dropping the point keeps the solver from pushing this pair apart. The rest of the
            // manifold stays, as its points may belong to other colliders of the same bodies.
            if (!mSettings.LayersCollide(c0->mBuiltLayer, c1->mBuiltLayer) || GetIgnoreCollision(*c0, *c1)) {
                manifold->removeContactPoint(i);
                continue;
            }
            // Written before the distance check, because points too far apart to be reported still
            // reach the solver. Frictions of 0.2 and 0.6 give 0.4.
            pt.m_combinedFriction = 0.5 * (c0->material().friction + c1->material().friction);
            pt.m_combinedRestitution = 0.5 * (c0->material().bounciness + c1->material().bounciness);
            if (pt.getDistance() > sContactOffset) continue;

            // Bullet may list the two bodies either way round. Ordering by id gives the pair one
            // key in every step, which the comparison with the previous step depends on.
            const bool swap = c1->instanceId() < c0->instanceId();
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            const uint64_t key = PairKey(*a, *b);
            PairRecord* rec = FindPair(key, false);
            // The first reported point creates the record and captures the velocities before the
            // solver changes them. An object that is not a rigid body counts as standing still.
            if (!rec) {
                rec = FindPair(key, true);
                rec->a = a;
                rec->b = b;
                rec->trigger = a->isTrigger() || b->isTrigger();
                const btRigidBody* ra = btRigidBody::upcast(swap ? o1 : o0);
                const btRigidBody* rb = btRigidBody::upcast(swap ? o0 : o1);
                rec->velocityA = ra ? FromBt(ra->getLinearVelocity()) : Vec3();
                rec->velocityB = rb ? FromBt(rb->getLinearVelocity()) : Vec3();
            }
            // A trigger pair needs only its record, not points. Beyond sMaxContacts further points
            // are dropped, but the pair is still reported.
            if (rec->trigger || rec->count >= Collision::sMaxContacts) continue;
            // Bullet's normal points from body 1 toward body 0; ours from b toward a.
            const Vec3 normal = FromBt(pt.m_normalWorldOnB);
            rec->points[rec->count++] = {FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5),
                                         swap ? -normal : normal, float(pt.getDistance())};
        }
    }
}

// Compares this step's pairs with the previous step's to tell Enter, Stay and Exit apart, and
// lists the events before running any callback.
void PhysicsWorld::DispatchContacts() {
    // The merge below needs both lists in key order; mPreviousPairs was sorted here a step ago.
    // Sorting makes the indices in the slot table stale, so the table must be rebuilt before the
    // next lookup.
    std::sort(mPairs.begin(), mPairs.end(),
              [](const PairRecord& x, const PairRecord& y) { return x.key < y.key; });
    mEvents.clear();
    auto live = [](const PairRecord& p) {
        const Collider* a = p.a.Get();
        const Collider* b = p.b.Get();
        return a && b && a->mRegistered && b->mRegistered;
    };
    // With keys {2, 5} now and {2, 3} before, the merge yields Stay for 2, Exit for 3 and Enter
    // for 5.
    size_t i = 0, j = 0;
    while (i < mPairs.size() || j < mPreviousPairs.size()) {
        if (j == mPreviousPairs.size() || (i < mPairs.size() && mPairs[i].key < mPreviousPairs[j].key)) {
            mEvents.push_back({EventKind::Enter, false, i++});
        } else if (i == mPairs.size() || mPreviousPairs[j].key < mPairs[i].key) {
            if (live(mPreviousPairs[j])) mEvents.push_back({EventKind::Exit, true, j});
            ++j;
        } else {
            // Stay refers to the current record, so listeners get this step's points and
            // velocities.
            mEvents.push_back({EventKind::Stay, false, i++});
            ++j;
        }
    }
    mPairs.swap(mPreviousPairs);
    // mPreviousPairs now holds this step's pairs; mPairs the step before, until the next collection.
    for (const Event& e : mEvents) {
        // The flag was set before the swap, so a previous record is now found in mPairs.
        const PairRecord& pair = e.previous ? mPairs[e.index] : mPreviousPairs[e.index];
        Deliver(e.kind, pair, true);
        Deliver(e.kind, pair, false);
    }
}

// Reports the pair to one side: the components on the collider's own object, then those on its
// rigid body's object if that is another one. Callbacks may destroy objects, so the references are
// checked again along the way.
void PhysicsWorld::Deliver(EventKind kind, const PairRecord& pair, bool toA) {
    const Ref<Collider>& selfRef = toA ? pair.a : pair.b;
    const Ref<Collider>& otherRef = toA ? pair.b : pair.a;
    Collider* self = selfRef.Get();
    Collider* other = otherRef.Get();
    if (!self || !other || !self->mRegistered || !other->mRegistered) return;
    const Phase phase = pair.trigger ? Phase::Trigger : Phase::Collision;

    SceneObject* targets[2] = {&self->object(), nullptr};
    if (RigidBody* body = self->attachedRigidBody(); body && &body->object() != targets[0])
        targets[1] = &body->object();

    Collision collision;
    bool built = false;
    for (SceneObject* target : targets) {
        if (!target) continue;
        const Ref<SceneObject> targetRef(target);
        // Indexes and rereads the size on each pass, because a callback may add or remove
        // components and invalidate an iterator.
        for (size_t k = 0; k < target->components().size(); ++k) {
            Component* comp = target->components()[k].get();
            if (!comp || !comp->isActiveAndEnabled() || !HasPhase(comp->type().phases, phase)) continue;
            // An earlier callback may have destroyed the other collider.
            other = otherRef.Get();
            if (!other) return;
            if (pair.trigger) {
                const char* name = kind == EventKind::Enter  ? "OnTriggerEnter"
                                   : kind == EventKind::Stay ? "OnTriggerStay"
                                                             : "OnTriggerExit";
                World::Guard(*comp, name, [&] {
                    if (kind == EventKind::Enter)
                        comp->OnTriggerEnter(*other);
                    else if (kind == EventKind::Stay)
                        comp->OnTriggerStay(*other);
                    else
                        comp->OnTriggerExit(*other);
                });
            } else {
                // Built once, for the first component that listens, and shared by the rest.
                if (!built) {
                    built = true;
                    RigidBody* otherBody = other->attachedRigidBody();
                    const SceneObject& otherObject = otherBody ? otherBody->object() : other->object();
                    // Velocity of the other side as seen from self: with A at 2 and B at -1 along
                    // an axis, A is told -3 and B is told 3.
                    const Vec3 relative =
                        toA ? pair.velocityB - pair.velocityA : pair.velocityA - pair.velocityB;
                    collision.Set(other, otherBody, otherObject.layer(), relative);
                    // An Exit carries no points, since its record describes the step before.
                    if (kind != EventKind::Exit)
                        for (int p = 0; p < pair.count; ++p) {
                            ContactPoint cp = pair.points[p];
                            // Stored normals point toward a; flipping them makes them point toward
                            // the receiver for b too.
                            if (!toA) cp.normal = -cp.normal;
                            collision.AddContact(cp);
                        }
                }
                const char* name = kind == EventKind::Enter  ? "OnCollisionEnter"
                                   : kind == EventKind::Stay ? "OnCollisionStay"
                                                             : "OnCollisionExit";
                World::Guard(*comp, name, [&] {
                    if (kind == EventKind::Enter)
                        comp->OnCollisionEnter(collision);
                    else if (kind == EventKind::Stay)
                        comp->OnCollisionStay(collision);
                    else
                        comp->OnCollisionExit(collision);
                });
            }
            // If the target is gone, its component list is gone with it, so the loop must not go
            // round again.
            if (!targetRef || !selfRef) return;
        }
    }
}
