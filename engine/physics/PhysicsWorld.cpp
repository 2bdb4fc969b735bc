/*
 * Keeps a Bullet world in line with the scene and runs it once per physics step. Changes to
 * colliders and bodies are queued; ResolveDirty later attaches the colliders to hosts and rebuilds
 * the bodies, and SyncTransforms combines that with pushing moved transforms into Bullet and
 * connecting joints. Step syncs, runs wheels and drag, simulates, then writes poses back and
 * dispatches contacts. Each Bullet object leads through its user pointer to a PhysicsBody host and
 * so to its colliders. Bullet objects point at shapes the colliders own, so Detach takes a host
 * out of the world before a shape is remade.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FreezeFactors.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapeCastScratch.h"
#include "engine/physics/WheelCollider.h"

namespace {

/// Bullet world that lets us see contacts after detection and before solving:
/// ignore pairs and per-collider layers are applied there, and relative
/// velocities are taken before the solver changes them.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(PhysicsWorld& owner, btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
                  btCollisionConfiguration* c)
        : btDiscreteDynamicsWorld(d, b, s, c), mOwner(owner) {}

protected:
    // Step asks Bullet for a single step, so this runs once per Step. Whatever CollectContacts
    // drops must be gone before the base call solves it.
    void solveConstraints(btContactSolverInfo& info) override {
        mOwner.CollectContacts();
        btDiscreteDynamicsWorld::solveConstraints(info);
    }

private:
    PhysicsWorld& mOwner;
};

/// Broadphase pairs: layer masks, never two parts of one body, and only pairs
/// where something can move or a trigger can report.
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Each side's group must be in the other's mask. A body with parts on layers 3 and 5
        // carries both bits, so a pair can pass here although one part's layer refuses it; that is
        // settled per collider at contact time.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const auto* h0 = static_cast<const PhysicsBody*>(o0->getUserPointer());
        const auto* h1 = static_cast<const PhysicsBody*>(o1->getUserPointer());
        if (!h0 || !h1) return true;
        const RigidBody* b0 = h0->body();
        const RigidBody* b1 = h1->body();
        // A trigger riding on a body counts as that body, so it never pairs with the body's own
        // colliders. Two null bodies are not a match.
        if (b0 && b0 == b1) return false;
        if (h0->IsDynamic() || h1->IsDynamic()) return true;
        // Reached when neither side is dynamic: a trigger still pairs with a kinematic body, but
        // two kinematic solids do not pair, nor do two triggers without bodies.
        return (h0->trigger || h1->trigger) && (b0 || b1);
    }
};

/// Bullet's tree broadphase, except that a collider nothing moves (no body of its own or to ride
/// on) seeks partners among the bodies' proxies alone: the pair filter refuses it every other one,
/// and a level holds hundreds of such colliders, each of which would otherwise search both trees
/// when it is added or placed.
class Broadphase final : public btDbvtBroadphase {
public:
    btBroadphaseProxy* createProxy(const btVector3& lo, const btVector3& hi, int shapeType, void* user,
                                   int group, int mask, btDispatcher* dispatcher) override {
        if (!IsStill(user)) {
            btBroadphaseProxy* proxy =
                btDbvtBroadphase::createProxy(lo, hi, shapeType, user, group, mask, dispatcher);
            mMovers.push_back(static_cast<btDbvtProxy*>(proxy));
            return proxy;
        }
        m_deferedcollide = true;  // inserted without the search
        auto* proxy = static_cast<btDbvtProxy*>(
            btDbvtBroadphase::createProxy(lo, hi, shapeType, user, group, mask, dispatcher));
        m_deferedcollide = false;
        PairWithMovers(*proxy);
        return proxy;
    }

    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
        // Done before the base frees the proxy, so PairWithMovers cannot meet a dead pointer. A
        // still proxy is not in the list, and erase then does nothing.
        std::erase(mMovers, static_cast<btDbvtProxy*>(proxy));
        btDbvtBroadphase::destroyProxy(proxy, dispatcher);
    }

    void setAabb(btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi,
                 btDispatcher* dispatcher) override {
        if (!IsStill(proxy->m_clientObject)) {
            btDbvtBroadphase::setAabb(proxy, lo, hi, dispatcher);
            return;
        }
        // The base marks a clean-up exactly when the leaf moved enough to look for new pairs.
        const bool cleanup = m_needcleanup;
        // Cleared so that a flag set afterwards can only come from this call. The earlier value is
        // merged back below, or a clean-up already due would be lost.
        m_needcleanup = false;
        m_deferedcollide = true;
        btDbvtBroadphase::setAabb(proxy, lo, hi, dispatcher);
        m_deferedcollide = false;
        const bool search = m_needcleanup;
        m_needcleanup = cleanup || search;
        if (search) PairWithMovers(*static_cast<btDbvtProxy*>(proxy));
    }

private:
    // Reads the host through the object's user pointer, so that pointer and the host's owner or
    // attached field must be set before the object is added to the world.
    static bool IsStill(const void* user) {
        const auto* host = user ? static_cast<const PhysicsBody*>(
                                      static_cast<const btCollisionObject*>(user)->getUserPointer())
                                : nullptr;
        return host && !host->body();
    }

    /// What the tree search would find for this leaf, among the partners the filter can accept.
    void PairWithMovers(btDbvtProxy& proxy) {
        for (btDbvtProxy* mover : mMovers)
            if (Intersect(mover->leaf->volume, proxy.leaf->volume)) {
                // The pair cache runs the pair filter itself and returns the existing entry for a
                // pair it already holds.
                m_paircache->addOverlappingPair(mover, &proxy);
                ++m_newpairs;
            }
    }

    std::vector<btDbvtProxy*> mMovers;  // proxies of objects with a body, in creation order
};

// The limit is on the squared distance: 1e-10 means closer than 0.00001 m.
bool Near(const Vec3& a, const Vec3& b) {
    return (a - b).SqrMagnitude() < 1e-10f;
}
// A quaternion and its negative are the same rotation, so the smaller of two distances counts. For
// (0, 0, 0, 1) and (0, 0, 0, -1), same is 4 but flipped is 0, and they are near.
bool Near(const Quat& a, const Quat& b) {
    const float same = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z) +
                       (a.w - b.w) * (a.w - b.w);
    const float flipped = (a.x + b.x) * (a.x + b.x) + (a.y + b.y) * (a.y + b.y) + (a.z + b.z) * (a.z + b.z) +
                          (a.w + b.w) * (a.w + b.w);
    return std::min(same, flipped) < 1e-12f;
}

// The mask keeps the shift in range; layer 33 would share bit 1 with layer 1.
int LayerBit(int layer) {
    return int(1u << (layer & 31));
}

}  // namespace

// Bullet keeps raw pointers to the parts handed to it, so each is made before the one that needs
// it and held in a member. The pair filter is set before any object is added, and the hook comes
// last, when Step has a complete world to run.
PhysicsWorld::PhysicsWorld(World& world) : mOwner(world) {
    mConfig = std::make_unique<btDefaultCollisionConfiguration>();
    mDispatcher = std::make_unique<btCollisionDispatcher>(mConfig.get());
    mBroadphase = std::make_unique<Broadphase>();
    mSolver = std::make_unique<btSequentialImpulseConstraintSolver>();
    mWorld = std::make_unique<DynamicsWorld>(*this, mDispatcher.get(), mBroadphase.get(), mSolver.get(),
                                             mConfig.get());
    mWorld->setGravity(ToBt(mGravity));
    // Static objects only move when we move them, and then we update their boxes ourselves.
    mWorld->setForceUpdateAllAabbs(false);
    mPairFilter = std::make_unique<PairFilter>();
    mWorld->getPairCache()->setOverlapFilterCallback(mPairFilter.get());
    mEmptyShape = std::make_unique<btEmptyShape>();
    mSettingsVersion = mSettings.version();
    mHook = world.loop().AddHook(FrameStage::PhysicsStep, [this](float step) { Step(step); });
}

// Joints disconnect first, since their constraints refer to the bodies. Then each object leaves
// the world, and colliders and bodies forget their hosts. The world is destroyed here, while the
// dispatcher, broadphase and solver it points to still exist.
PhysicsWorld::~PhysicsWorld() {
    mOwner.loop().RemoveHook(mHook);
    for (Collider* c : mColliders)
        if (c->IsSimulated()) c->transform().Unwatch();
    for (auto& h : mHosts)
        if (h->owner) h->owner->transform().Unwatch();
    for (RagdollJoint* j : mJoints)
        j->Disconnect(*this);
    for (auto& h : mHosts) {
        if (h->inWorld) mWorld->removeRigidBody(h->object.get());
        for (Collider* c : h->colliders)
            c->mHost = nullptr;
        if (h->owner) h->owner->mHost = nullptr;
    }
    mHosts.clear();
    mWorld.reset();
}

void PhysicsWorld::setGravity(const Vec3& g) {
    mGravity = g;
    mWorld->setGravity(ToBt(g));
    // Bodies that opted out of gravity get zero again, whatever the world's new value is.
    for (auto& h : mHosts)
        if (h->owner && !h->owner->useGravity()) h->object->setGravity(btVector3(0, 0, 0));
}

bool PhysicsWorld::FindMeshBounds(const SceneObject& object, Bounds& local) const {
    // False both when no lookup is set and when the lookup finds nothing.
    return mMeshBounds && mMeshBounds(object, local);
}

// The smaller id takes the upper 32 bits, so argument order does not matter: ids 7 and 3 give 3 <<
// 32 | 7 either way.
uint64_t PhysicsWorld::PairKey(const Collider& a, const Collider& b) {
    const uint64_t x = uint32_t(a.instanceId()), y = uint32_t(b.instanceId());
    return x < y ? (x << 32 | y) : (y << 32 | x);
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    if (ignore)
        mIgnored.insert(PairKey(a, b));
    else
        mIgnored.erase(PairKey(a, b));
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return !mIgnored.empty() && mIgnored.count(PairKey(a, b)) != 0;
}

// ---------------------------------------------------------------------------
// Registration

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.mRegistered) return;
    c.mRegistered = true;
    mColliders.push_back(&c);
    // Wheels get no Bullet object and no transform watch; RunWheels steps them from their own
    // list. The cast holds only while WheelCollider is the sole type whose IsSimulated returns
    // false.
    if (!c.IsSimulated()) {
        mWheels.push_back(static_cast<WheelCollider*>(&c));
        return;
    }
    // PushPoses learns of moves through watched transforms alone, so each Watch here needs its
    // Unwatch in RemoveCollider or the destructor.
    c.transform().Watch();
    MarkColliderDirty(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (!c.mRegistered) return;
    // Cleared first, so that MarkColliderDirty refuses this collider from here on and it cannot be
    // queued again on its way out.
    c.mRegistered = false;
    Detach(c);
    std::erase(mColliders, &c);
    if (c.mDirtyQueued) std::erase(mDirtyColliders, &c);
    c.mDirtyQueued = false;
    if (!c.IsSimulated())
        std::erase(mWheels, static_cast<WheelCollider*>(&c));
    else
        c.transform().Unwatch();
}

// RemoveCollider leaves the ignored pairs alone; this drops each key that holds the id in either
// half.
void PhysicsWorld::ForgetCollider(const Collider& c) {
    if (mIgnored.empty()) return;
    const uint64_t id = uint32_t(c.instanceId());
    std::erase_if(mIgnored, [id](uint64_t key) { return (key >> 32) == id || (key & 0xffffffffu) == id; });
}

// Only queues the collider; ResolveDirty does the work. The flag prevents a second entry without
// searching the list.
void PhysicsWorld::MarkColliderDirty(Collider& c) {
    if (!c.mRegistered || !c.IsSimulated()) return;
    if (c.mDirtyQueued) return;
    c.mDirtyQueued = true;
    mDirtyColliders.push_back(&c);
}

void PhysicsWorld::AddBody(RigidBody& body) {
    if (body.mHost) return;
    auto host = std::make_unique<PhysicsBody>();
    host->owner = &body;
    // The empty shape is a placeholder until RebuildBody sets the real shape, mass and pose and
    // adds the object to the world.
    btRigidBody::btRigidBodyConstructionInfo info(body.mMass, nullptr, mEmptyShape.get());
    info.m_linearDamping = 0;  // drag is ours, applied per step
    info.m_angularDamping = 0;
    host->object = std::make_unique<btRigidBody>(info);
    host->object->setUserPointer(host.get());
    // Speeds stored on the component carry over, including those RemoveBody saved.
    host->object->setLinearVelocity(ToBt(body.mVelocity));
    host->object->setAngularVelocity(ToBt(body.mAngularVelocity));
    // Bullet's default sleep speeds (0.8 m/s) would put a slowly rolling bike to sleep.
    host->object->setSleepingThresholds(0.05, 0.05);
    body.mHost = host.get();
    host->serial = ++mHostSerial;
    body.transform().Watch();
    mDirtyBodies.push_back(host.get());
    mHosts.push_back(std::move(host));
    // Colliders below may be static so far or belong to a body further up. Now that mHost is set,
    // Attach can choose this body for them.
    for (Collider* c : body.object().GetComponentsInChildren<Collider>())
        MarkColliderDirty(*c);
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
    PhysicsBody* host = body.mHost;
    if (!host) return;
    // Saved before the Bullet object goes, so a later AddBody starts with the same speeds.
    body.mVelocity = FromBt(host->object->getLinearVelocity());
    body.mAngularVelocity = FromBt(host->object->getAngularVelocity());
    TakeOut(*host);
    for (Collider* c : host->colliders) {
        c->mHost = nullptr;
        MarkColliderDirty(*c);
    }
    host->colliders.clear();
    // Triggers riding on this body become static or find the next body up.
    std::vector<Collider*> riders;
    // Gathered first, because Detach destroys a rider's host and would change mHosts during this
    // loop.
    for (auto& h : mHosts)
        if (h->attached == &body) riders.push_back(h->colliders.front());
    for (Collider* c : riders) {
        Detach(*c);
        MarkColliderDirty(*c);
    }
    body.mHost = nullptr;
    body.transform().Unwatch();
    // Frees the host, so the pointer must not be used after this.
    DestroyHost(*host);
}

void PhysicsWorld::MarkBodyDirty(RigidBody& body) {
    if (!body.mHost) return;
    body.mHost->shapeDirty = true;
    if (std::find(mDirtyBodies.begin(), mDirtyBodies.end(), body.mHost) == mDirtyBodies.end())
        mDirtyBodies.push_back(body.mHost);
}

void PhysicsWorld::AddJoint(RagdollJoint& joint) {
    if (std::find(mJoints.begin(), mJoints.end(), &joint) == mJoints.end()) mJoints.push_back(&joint);
}

void PhysicsWorld::RemoveJoint(RagdollJoint& joint) {
    joint.Disconnect(*this);
    std::erase(mJoints, &joint);
}

// ---------------------------------------------------------------------------
// Building Bullet objects

void PhysicsWorld::TakeOut(PhysicsBody& host) {
    if (!host.inWorld) return;
    // Constraints point at the Bullet body, so joints let go before it leaves. ConnectJoints ties
    // them again in the next sync.
    DisconnectJointsOf(host);
    mWorld->removeRigidBody(host.object.get());
    host.inWorld = false;
}

void PhysicsWorld::DestroyHost(PhysicsBody& host) {
    TakeOut(host);
    // A host left in this list would be rebuilt after it was freed.
    std::erase(mDirtyBodies, &host);
    for (auto it = mHosts.begin(); it != mHosts.end(); ++it)
        if (it->get() == &host) {
            mHosts.erase(it);
            return;
        }
}

void PhysicsWorld::Detach(Collider& c) {
    PhysicsBody* host = c.mHost;
    if (!host) return;
    c.mHost = nullptr;
    if (host->owner) {
        // Out of the world until rebuilt: its compound still points at this collider's shape.
        TakeOut(*host);
        std::erase(host->colliders, &c);
        MarkBodyDirty(*host->owner);
    } else {
        // A host without an owner stands for this one collider, so it goes as well.
        host->colliders.clear();
        DestroyHost(*host);
    }
}

// Joins the bits of all the host's colliders: layers 3 and 5 give group 8 | 32 = 40. A host
// without colliders gets 0 for both and pairs with nothing.
void PhysicsWorld::FilterMasks(const PhysicsBody& host, int& group, int& mask) const {
    uint32_t g = 0, m = 0;
    for (const Collider* c : host.colliders) {
        g |= uint32_t(LayerBit(c->mBuiltLayer));
        m |= mSettings.CollisionMask(c->mBuiltLayer);
    }
    group = int(g);
    mask = int(m);
}

void PhysicsWorld::Attach(Collider& c) {
    // Also covers a rebuild in place: the old shape is out of Bullet's reach before BuildShape
    // replaces it.
    Detach(c);
    if (!c.mRegistered) return;
    RigidBody* body = c.attachedRigidBody();
    if (body && !body->mHost) body = nullptr;  // its OnEnable has not run yet; it will call us again
    // A trigger keeps its own host even on a body, because the no-response flag applies to a whole
    // Bullet object and would switch off the body's solid parts too.
    const bool standalone = c.isTrigger() || !body;
    // Without geometry the collider stays without a host until it is next marked dirty.
    if (!c.BuildShape(c.transform().lossyScale(), body != nullptr)) return;
    c.mBuiltLayer = c.object().layer();
    if (standalone) {
        AddStandalone(c, body);
        return;
    }
    c.mHost = body->mHost;
    body->mHost->colliders.push_back(&c);
    TakeOut(*body->mHost);
    MarkBodyDirty(*body);
}

void PhysicsWorld::AddStandalone(Collider& c, RigidBody* attached) {
    auto host = std::make_unique<PhysicsBody>();
    host->attached = attached;
    host->trigger = c.isTrigger();
    host->colliders.push_back(&c);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c.shape());
    info.m_friction = c.material().friction;
    info.m_restitution = c.material().bounciness;
    host->object = std::make_unique<btRigidBody>(info);
    btRigidBody& o = *host->object;
    o.setUserPointer(host.get());
    int flags = o.getCollisionFlags();
    // Mass 0 makes the object static. One that rides on a body moves with it, so it is marked
    // kinematic instead.
    if (attached)
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    if (host->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    c.ShapeFrame(host->lastPosition, host->lastRotation);
    o.setWorldTransform(ToBt(host->lastPosition, host->lastRotation));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    int group, mask;
    FilterMasks(*host, group, mask);
    mWorld->addRigidBody(&o, group, mask);
    // Bullet skips a pair when both objects sleep; staying awake keeps the riding trigger's pairs
    // tested.
    if (attached) o.forceActivationState(DISABLE_DEACTIVATION);
    host->inWorld = true;
    host->shapeDirty = false;
    host->serial = ++mHostSerial;
    c.mHost = host.get();
    mHosts.push_back(std::move(host));
}

void PhysicsWorld::RebuildBody(PhysicsBody& host) {
    // Read before anything changes, because the end of the rebuild forces an activation state and
    // would otherwise wake a sleeping body.
    const bool sleeping = host.object->getActivationState() == ISLAND_SLEEPING || host.owner->mSleepPending;
    host.owner->mSleepPending = false;
    TakeOut(host);
    RigidBody& body = *host.owner;
    btRigidBody& o = *host.object;
    const Transform& t = body.transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    const Quat inverse = rotation.Inverse();

    // Centre of mass: set by the game, else the volume-weighted centre of the shapes.
    Vec3 com;
    if (body.mHasCenterOfMass) {
        com = body.mCenterOfMass;
    } else if (!host.colliders.empty()) {
        float total = 0;
        for (const Collider* c : host.colliders) {
            btVector3 lo, hi;
            c->shape()->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 size = hi - lo;
            // The bounding box stands in for the true volume, and the lower limit keeps total
            // above zero for flat shapes. Volumes 1 and 3 centred at x = 0 and x = 4 give (0 * 1 +
            // 4 * 3) / 4 = 3.
            const float volume = std::max(float(size.x() * size.y() * size.z()), 1e-6f);
            Vec3 p;
            Quat r;
            c->ShapeFrame(p, r);
            com += inverse * (p - position) * volume;
            total += volume;
        }
        com /= total;
    }
    host.centerOfMass = com;
    const Vec3 comWorld = position + rotation * com;

    host.childPositions.clear();
    host.childRotations.clear();
    for (const Collider* c : host.colliders) {
        Vec3 p;
        Quat r;
        c->ShapeFrame(p, r);
        // Bullet takes a body's origin as its centre of mass, so child frames are measured from
        // there and not from the object's origin.
        host.childPositions.push_back(inverse * (p - comWorld));
        host.childRotations.push_back((inverse * r).Normalized());
    }
    host.compound.reset();
    btCollisionShape* shape = mEmptyShape.get();
    // A lone shape already lying in the body's frame is used directly, which spares a compound.
    if (host.colliders.size() == 1 && Near(host.childPositions[0], Vec3()) &&
        Near(host.childRotations[0], Quat::Identity())) {
        shape = host.colliders[0]->shape();
    } else if (!host.colliders.empty()) {
        // With more than eight children the compound keeps a bounding tree; fewer are tested one
        // by one.
        host.compound = std::make_unique<btCompoundShape>(host.colliders.size() > 8);
        for (size_t i = 0; i < host.colliders.size(); ++i)
            host.compound->addChildShape(ToBt(host.childPositions[i], host.childRotations[i]),
                                         host.colliders[i]->shape());
        shape = host.compound.get();
    }
    o.setCollisionShape(shape);

    // The Bullet object is reused across rebuilds, so flags from its previous state are cleared
    // before the new ones are set.
    int flags = o.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (host.colliders.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (body.mKinematic) {
        o.setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        btVector3 inertia(0, 0, 0);
        if (host.colliders.empty())
            inertia = btVector3(1, 1, 1) * (0.1 * body.mMass);  // debris without colliders still spins
        else
            shape->calculateLocalInertia(body.mMass, inertia);
        o.setMassProps(body.mMass, inertia);
    }
    // setMassProps marks an object of mass 0 as static. Writing the flags afterwards removes that
    // mark, leaving a kinematic body kinematic only.
    o.setCollisionFlags(flags & ~btCollisionObject::CF_STATIC_OBJECT);
    o.updateInertiaTensor();

    ApplyFreezeFactors(o, body.mConstraints);
    if (body.mUseGravity)
        o.setFlags(o.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);

    if (body.mCollisionDetection == CollisionDetection::Continuous && !host.colliders.empty()) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        const double smallest = std::min(size.x(), std::min(size.y(), size.z()));
        // The sweep starts once a step moves the body more than half its smallest side: for 0.2 m
        // that is 0.1 m, with a sphere of radius 0.04 m.
        o.setCcdMotionThreshold(smallest * 0.5);
        o.setCcdSweptSphereRadius(smallest * 0.2);
    } else {
        // A threshold of zero turns the sweep off, also after a change back from Continuous.
        o.setCcdMotionThreshold(0);
    }
    if (!host.colliders.empty()) {
        // Bullet holds one friction and one restitution per object, so the first collider's values
        // stand for the body here.
        o.setFriction(host.colliders[0]->material().friction);
        o.setRestitution(host.colliders[0]->material().bounciness);
    }

    host.lastPosition = comWorld;
    host.lastRotation = rotation;
    o.setWorldTransform(ToBt(comWorld, rotation));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    int group, mask;
    FilterMasks(host, group, mask);
    mWorld->addRigidBody(&o, group, mask);
    // Must follow setMassProps, because Bullet stores gravity as a force worked out from the mass.
    o.setGravity(body.mUseGravity ? ToBt(mGravity) : btVector3(0, 0, 0));
    if (body.mKinematic) {
        o.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Forced, because the plain setter refuses to leave DISABLE_DEACTIVATION, which a formerly
        // kinematic body still has.
        o.forceActivationState(sleeping ? ISLAND_SLEEPING : ACTIVE_TAG);
        o.setDeactivationTime(0);
    }
    host.inWorld = true;
    host.shapeDirty = false;
}

// Colliders go before bodies, because attaching one marks its body dirty; each body is then
// rebuilt with its full set of colliders. The outer loop repeats until both lists are empty.
void PhysicsWorld::ResolveDirty() {
    while (!mDirtyColliders.empty() || !mDirtyBodies.empty()) {
        while (!mDirtyColliders.empty()) {
            std::vector<Collider*> batch;
            batch.swap(mDirtyColliders);
            // The flags are cleared before the first Attach, so a collider marked during the batch
            // is queued for the next round and not lost.
            for (Collider* c : batch)
                c->mDirtyQueued = false;
            for (Collider* c : batch)
                Attach(*c);
        }
        std::vector<PhysicsBody*> bodies;
        bodies.swap(mDirtyBodies);
        for (PhysicsBody* h : bodies)
            RebuildBody(*h);
    }
}

// ---------------------------------------------------------------------------
// Sync and step

void PhysicsWorld::SyncTransforms() {
    // A sync reached from inside a sync returns at once.
    if (mSyncing) return;
    mSyncing = true;
    // Every query syncs first, and most follow one another with nothing moved in between: when no
    // transform has moved or been flagged since the last sync began and nothing waits to be built,
    // every pose is already in Bullet.
    const uint64_t clock = Transform::changeClock();
    if (clock == mSyncedClock && mSettingsVersion == mSettings.version() && mDirtyColliders.empty() &&
        mDirtyBodies.empty()) {
        // A newly added joint changes neither the clock nor the queues, so joints are checked even
        // on this short path.
        ConnectJoints();
        mSyncing = false;
        return;
    }
    // Groups and masks are fixed when an object is added to the world, so a changed layer matrix
    // means adding the objects again.
    if (mSettingsVersion != mSettings.version()) {
        mSettingsVersion = mSettings.version();
        for (Collider* c : mColliders)
            MarkColliderDirty(*c);
    }
    // PushPoses compares against built scales and last poses, so pending builds are finished
    // first.
    ResolveDirty();
    PushPoses();
    ResolveDirty();  // shapes whose scale changed
    ConnectJoints();
    // The value read at the start is stored, so a transform that moves during the sync makes the
    // next one run in full.
    mSyncedClock = clock;
    mSyncing = false;
}

void PhysicsWorld::PushPoses() {
    // Only hosts at or below something that moved can have a changed pose; they go in creation
    // order, as a walk over every host would take them.
    mMovedScratch.clear();
    Transform::TakeMovedWatched(mOwner, mMovedScratch);
    mPoseCandidates.clear();
    const auto consider = [this](PhysicsBody* h) {
        // An object with several colliders on one body offers the same host repeatedly; the flag
        // lets it in once.
        if (!h || h->poseQueued) return;
        h->poseQueued = true;
        mPoseCandidates.push_back(h);
    };
    for (Transform* t : mMovedScratch) {
        for (Collider* c : t->object().ComponentsOf<Collider>())
            consider(c->mHost);
        for (RigidBody* b : t->object().ComponentsOf<RigidBody>())
            consider(b->mHost);
    }
    std::sort(mPoseCandidates.begin(), mPoseCandidates.end(),
              [](const PhysicsBody* a, const PhysicsBody* b) { return a->serial < b->serial; });
    for (PhysicsBody* h : mPoseCandidates) {
        h->poseQueued = false;
        PushPose(*h);
    }
    // Cleared after the last host, because one transform can serve several: a body and a trigger
    // on the same object have separate hosts.
    for (Transform* t : mSeen)
        t->setHasChanged(false);
    mSeen.clear();
}

void PhysicsWorld::PushPose(PhysicsBody& h) {
    if (!h.inWorld) return;
    btRigidBody& o = *h.object;
    if (h.owner) {
        Transform& t = h.owner->transform();
        if (t.hasChanged()) {
            mSeen.push_back(&t);
            const Quat r = t.rotation();
            const Vec3 p = t.position() + r * h.centerOfMass;
            // WritePoses records what it wrote, so the change it causes on the transform ends here
            // and is not taken for a move by the game.
            if (!Near(p, h.lastPosition) || !Near(r, h.lastRotation)) {
                h.lastPosition = p;
                h.lastRotation = r;
                o.setWorldTransform(ToBt(p, r));
                // Moving a dynamic body is a teleport: the interpolation pose follows, so no speed
                // arises from it, and the body wakes. A kinematic body keeps the old one, from
                // which Bullet works out the speed it pushes with.
                if (!h.owner->mKinematic) {
                    o.setInterpolationWorldTransform(o.getWorldTransform());
                    o.activate();
                }
                // Needed because the constructor turned off Bullet's own update of all boxes.
                mWorld->updateSingleAabb(&o);
            }
        }
        // Children that lean or slide inside the body move their part of the compound.
        const Quat inverse = h.lastRotation.Inverse();
        for (size_t i = 0; i < h.colliders.size(); ++i) {
            Collider& c = *h.colliders[i];
            Transform& ct = c.transform();
            if (&ct == &t || !ct.hasChanged()) continue;
            mSeen.push_back(&ct);
            // Scale is baked into the shape, so a new scale needs a new shape; the second
            // ResolveDirty in SyncTransforms makes it.
            if (!Near(ct.lossyScale(), c.mBuiltScale)) {
                MarkColliderDirty(c);
                continue;
            }
            Vec3 p;
            Quat r;
            c.ShapeFrame(p, r);
            const Vec3 lp = inverse * (p - h.lastPosition);
            const Quat lr = (inverse * r).Normalized();
            // A child merely carried along by its body has the same relative pose as before and
            // stops here.
            if (Near(lp, h.childPositions[i]) && Near(lr, h.childRotations[i])) continue;
            h.childPositions[i] = lp;
            h.childRotations[i] = lr;
            if (h.compound) {
                h.compound->updateChildTransform(int(i), ToBt(lp, lr), true);
                mWorld->updateSingleAabb(&o);
            } else {
                MarkBodyDirty(*h.owner);  // now needs a compound
            }
        }
    } else {
        Collider& c = *h.colliders.front();
        Transform& t = c.transform();
        if (!t.hasChanged()) return;
        mSeen.push_back(&t);
        if (!Near(t.lossyScale(), c.mBuiltScale)) {
            MarkColliderDirty(c);
            return;
        }
        Vec3 p;
        Quat r;
        c.ShapeFrame(p, r);
        if (Near(p, h.lastPosition) && Near(r, h.lastRotation)) return;
        h.lastPosition = p;
        h.lastRotation = r;
        o.setWorldTransform(ToBt(p, r));
        // A static collider jumps to its new pose without gaining speed; a riding trigger is left
        // to move as kinematic objects do.
        if (!h.attached) o.setInterpolationWorldTransform(o.getWorldTransform());
        mWorld->updateSingleAabb(&o);
    }
}

// Compares each object's layer with the one its host was built with, since group and mask do not
// follow a change by themselves.
void PhysicsWorld::RefreshLayers() {
    for (Collider* c : mColliders)
        if (c->mHost && c->object().layer() != c->mBuiltLayer) MarkColliderDirty(*c);
}

void PhysicsWorld::ConnectJoints() {
    for (RagdollJoint* j : mJoints)
        if (!j->isConnected()) j->Connect(*this);
}

void PhysicsWorld::DisconnectJointsOf(const PhysicsBody& host) {
    for (RagdollJoint* j : mJoints)
        if (j->IsConnectedTo(host)) j->Disconnect(*this);
}

void PhysicsWorld::RunWheels(float step) {
    // A wheel's step moves nothing in the hierarchy, so each wheel's body is found once.
    mWheelBodies.clear();
    for (WheelCollider* w : mWheels)
        mWheelBodies.push_back(w->isActiveAndEnabled() ? w->attachedRigidBody() : nullptr);
    for (size_t i = 0; i < mWheels.size(); ++i) {
        RigidBody* body = mWheelBodies[i];
        // Counts the active wheels on the same body: a car with four gets 4 for each, or 3 with
        // one disabled. Wheels without a body are passed 1.
        const int sharing = body ? int(std::count(mWheelBodies.begin(), mWheelBodies.end(), body)) : 0;
        mWheels[i]->RunStep(*this, body, std::max(sharing, 1), step);
    }
}

void PhysicsWorld::ApplyDrag(float step) {
    for (auto& h : mHosts) {
        if (!h->inWorld || !h->IsDynamic() || !h->object->isActive()) continue;
        btRigidBody& o = *h->object;
        const RigidBody& b = *h->owner;
        // Dividing by 1 + drag * step can slow a body but never reverse it, however large the
        // drag. Drag 2 at a step of 0.02 keeps 1 / 1.04, about 96% of the speed.
        if (b.mDrag > 0) o.setLinearVelocity(o.getLinearVelocity() * (1.0 / (1.0 + b.mDrag * step)));
        if (b.mAngularDrag > 0)
            o.setAngularVelocity(o.getAngularVelocity() * (1.0 / (1.0 + b.mAngularDrag * step)));
    }
}

void PhysicsWorld::WritePoses() {
    for (auto& h : mHosts) {
        if (!h->inWorld || !h->IsDynamic() || !h->object->isActive()) continue;
        const btTransform& x = h->object->getWorldTransform();
        const Quat r = FromBt(x.getRotation()).Normalized();
        const Vec3 comWorld = FromBt(x.getOrigin());
        Transform& t = h->owner->transform();
        // Bullet's origin is the centre of mass, so the turned offset is taken off again: with the
        // centre 1 m above the object and no rotation, a body at y = 5 puts the object at y = 4.
        t.SetPositionAndRotation(comWorld - r * h->centerOfMass, r);
        // Read back what the transform holds, so float noise from parents is not taken for a move.
        h->lastRotation = t.rotation();
        h->lastPosition = t.position() + h->lastRotation * h->centerOfMass;
    }
}

void PhysicsWorld::Step(float step) {
    RefreshLayers();
    SyncTransforms();
    RunWheels(step);
    ApplyDrag(step);
    mPairs.clear();
    // Zero substeps makes Bullet advance by exactly this step once, without its own time
    // accumulator.
    mWorld->stepSimulation(step, 0, step);

    // Transforms are written first, so that contact callbacks see the poses after the step.
    WritePoses();
    DispatchContacts();
}

// Null for a null object and for one whose user pointer holds no host.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    const auto* host = object ? static_cast<const PhysicsBody*>(object->getUserPointer()) : nullptr;
    return host ? host->ColliderAt(childIndex) : nullptr;
}

// Tests the object's present layer and not the one its shape was built with, so a layer change
// counts at once.
bool PhysicsWorld::Accepts(const QueryFilter& filter, const Collider& c) const {
    if (!(filter.layerMask >> (c.object().layer() & 31) & 1u)) return false;
    if (c.isTrigger() && !filter.hitTriggers) return false;
    // body() also covers triggers riding on the skipped body, not just its solid parts.
    if (filter.skipBody && c.mHost && c.mHost->body() == filter.skipBody) return false;
    if (filter.ignorer && GetIgnoreCollision(*filter.ignorer, c)) return false;
    return true;
}
