/*
 * Tallies the contents of a Bullet world and rebuilds its rigid bodies and cone-twist joints in a
 * second world that can be stepped alone. The constructor copies bodies first and records each
 * source and copy in mCopies, because the joint pass finds its two ends there. Every copy carries
 * a Tag in its user pointer, which PairFilter reads when the broadphase proposes a pair, so the
 * tags must stay alive while the world is in use. The copy is a snapshot: later changes in the
 * source do not reach it.
 */
#include "PlainBulletWorld.h"

#include <sstream>

#include "engine/physics/PhysicsBody.h"

namespace {

// Recurses through nested compounds, counting each compound itself as well as its children: one
// compound of two boxes adds 1 to "(compound)" and 2 to "Box".
void CountShapes(const btCollisionShape* shape, std::map<std::string, int>& out) {
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            CountShapes(compound->getChildShape(i), out);
        ++out["(compound)"];
        return;
    }
    ++out[shape->getName()];
}

}  // namespace

BulletCensus BulletCensus::Of(const btDiscreteDynamicsWorld& world) {
    BulletCensus c;
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* o = objects[i];
        ++c.objects;
        if (o->hasContactResponse()) {
            // A kinematic body built with zero mass can carry Bullet's static flag too, so the
            // kinematic test has to come first.
            if (o->isKinematicObject())
                ++c.kinematics;
            else if (o->isStaticObject())
                ++c.statics;
            else
                ++c.dynamics;
        } else {
            // Objects without contact response land here whatever their motion, so statics,
            // kinematics, dynamics and triggers add up to objects.
            ++c.triggers;
        }
        // Activity is independent of kind, so this count overlaps the four above.
        if (o->isActive()) ++c.active;
        CountShapes(o->getCollisionShape(), c.shapes);
    }
    for (int i = 0; i < world.getNumConstraints(); ++i) {
        ++c.constraints;
        if (world.getConstraint(i)->getConstraintType() != CONETWIST_CONSTRAINT_TYPE) ++c.otherConstraints;
    }
    return c;
}

std::string BulletCensus::ToString() const {
    std::ostringstream s;
    s << objects << " objects (" << statics << " static, " << kinematics << " kinematic, " << dynamics
      << " dynamic, " << triggers << " trigger; " << active << " active), " << constraints << " constraints";
    if (otherConstraints) s << " (" << otherConstraints << " not cone-twist)";
    s << "; shapes:";
    // The map is ordered by shape name, so equal censuses print equal text and can be compared
    // line by line.
    for (const auto& [name, count] : shapes)
        s << ' ' << name << '=' << count;
    return s.str();
}

class PlainBulletWorld::PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // A custom callback replaces Bullet's own group and mask test, so it is repeated here;
        // both sides must accept each other.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const auto* t0 =
            static_cast<const Tag*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        const auto* t1 =
            static_cast<const Tag*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        // A null body means no engine body, so two nulls are not taken for parts of the same one.
        if (t0->body && t0->body == t1->body) return false;
        if (t0->dynamic || t1->dynamic) return true;
        // With nothing dynamic, a trigger on a kinematic body still meets a static collider, but a
        // static trigger against a static collider is dropped, as is a kinematic body against a
        // plain wall.
        return (t0->trigger || t1->trigger) && (t0->body || t1->body);
    }
};

PlainBulletWorld::PlainBulletWorld(btDiscreteDynamicsWorld& source) {
    mWorld = std::make_unique<btDiscreteDynamicsWorld>(&mDispatcher, &mBroadphase, &mSolver, &mConfig);
    mWorld->setGravity(source.getGravity());
    mWorld->setForceUpdateAllAabbs(source.getForceUpdateAllAabbs());
    // The filter has to be installed before the first addRigidBody, which may already create
    // pairs.
    mFilter = std::make_unique<PairFilter>();
    mWorld->getPairCache()->setOverlapFilterCallback(mFilter.get());

    const btCollisionObjectArray& objects = source.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btRigidBody* from = btRigidBody::upcast(objects[i]);
        // Objects that are not rigid bodies get no entry in mCopies, so CopyOf returns null for
        // them.
        if (!from) continue;
        const btScalar inverseMass = from->getInvMass();
        // Bullet stores the inverse mass: 0.5 gives a mass of 2, while 0 marks an immovable body
        // and must stay 0 instead of being divided. With no motion state, the pose comes from
        // m_startWorldTransform.
        btRigidBody::btRigidBodyConstructionInfo info(
            inverseMass > 0 ? 1 / inverseMass : 0, nullptr,
            const_cast<btCollisionShape*>(from->getCollisionShape()), from->getLocalInertia());
        info.m_startWorldTransform = from->getWorldTransform();
        info.m_friction = from->getFriction();
        info.m_rollingFriction = from->getRollingFriction();
        info.m_spinningFriction = from->getSpinningFriction();
        info.m_restitution = from->getRestitution();
        info.m_linearDamping = from->getLinearDamping();
        info.m_angularDamping = from->getAngularDamping();
        info.m_linearSleepingThreshold = from->getLinearSleepingThreshold();
        info.m_angularSleepingThreshold = from->getAngularSleepingThreshold();
        auto body = std::make_unique<btRigidBody>(info);
        // Construction sets flags from the mass alone, so the source's flags overwrite them. This
        // must precede addRigidBody, which treats static and kinematic bodies differently.
        body->setCollisionFlags(from->getCollisionFlags());
        body->setFlags(from->getFlags());
        body->setInterpolationWorldTransform(from->getInterpolationWorldTransform());
        body->setLinearFactor(from->getLinearFactor());
        body->setAngularFactor(from->getAngularFactor());
        body->setLinearVelocity(from->getLinearVelocity());
        body->setAngularVelocity(from->getAngularVelocity());
        body->setInterpolationLinearVelocity(from->getInterpolationLinearVelocity());
        body->setInterpolationAngularVelocity(from->getInterpolationAngularVelocity());
        body->setCcdMotionThreshold(from->getCcdMotionThreshold());
        body->setCcdSweptSphereRadius(from->getCcdSweptSphereRadius());
        body->setContactProcessingThreshold(from->getContactProcessingThreshold());

        auto tag = std::make_unique<Tag>();
        // A source without a PhysicsBody keeps the default tag, which the filter treats as static
        // and not a trigger.
        if (const auto* host = static_cast<const PhysicsBody*>(from->getUserPointer())) {
            tag->body = host->body();
            tag->own = host->owner != nullptr;
            tag->dynamic = host->IsDynamic();
            tag->trigger = host->trigger;
        }
        // PairFilter dereferences the tag without a null check, so it must be attached before the
        // body enters the world.
        body->setUserPointer(tag.get());

        const btBroadphaseProxy* proxy = from->getBroadphaseHandle();
        mWorld->addRigidBody(body.get(), proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
        // addRigidBody can replace a body's gravity with the world's and put static bodies to
        // sleep, so gravity and sleep state are restored after it. The forced setter is needed
        // because the ordinary one will not leave the states that disable deactivation or
        // simulation.
        body->setGravity(from->getGravity());
        body->forceActivationState(from->getActivationState());
        body->setDeactivationTime(from->getDeactivationTime());
        mCopies[from] = body.get();
        mTags.push_back(std::move(tag));
        mBodies.push_back(std::move(body));
    }

    for (int i = 0; i < source.getNumConstraints(); ++i) {
        const btTypedConstraint* c = source.getConstraint(i);
        if (c->getConstraintType() != CONETWIST_CONSTRAINT_TYPE) continue;
        const auto* from = static_cast<const btConeTwistConstraint*>(c);
        btRigidBody* a = CopyOf(&from->getRigidBodyA());
        btRigidBody* b = CopyOf(&from->getRigidBodyB());
        // An end is missing when its body was not copied, as with a joint pinned to Bullet's
        // shared fixed body, which belongs to no world.
        if (!a || !b) continue;
        auto joint = std::make_unique<btConeTwistConstraint>(*a, *b, from->getAFrame(), from->getBFrame());
        joint->setLimit(from->getSwingSpan1(), from->getSwingSpan2(), from->getTwistSpan(),
                        from->getLimitSoftness(), from->getBiasFactor(), from->getRelaxationFactor());
        // The true argument stops the two linked bodies from colliding with each other.
        mWorld->addConstraint(joint.get(), true);
        mConstraints.push_back(std::move(joint));
    }
}

// Members are destroyed in reverse order, so constraints and bodies would be freed before mWorld,
// whose destructor still visits what it holds. Both are therefore taken out while everything is
// alive, joints before the bodies they refer to.
PlainBulletWorld::~PlainBulletWorld() {
    for (auto& c : mConstraints)
        mWorld->removeConstraint(c.get());
    for (auto& b : mBodies)
        mWorld->removeRigidBody(b.get());
}

btRigidBody* PlainBulletWorld::CopyOf(const btCollisionObject* source) const {
    const auto it = mCopies.find(source);
    return it == mCopies.end() ? nullptr : it->second;
}

// Scans all copies, since mCopies is keyed by Bullet objects and not engine bodies. Triggers
// riding on the body share its pointer, and the own flag keeps them from being returned.
btRigidBody* PlainBulletWorld::CopyOf(const RigidBody& body) const {
    for (const auto& b : mBodies) {
        const auto* tag = static_cast<const Tag*>(b->getUserPointer());
        if (tag->own && tag->body == &body) return b.get();
    }
    return nullptr;
}
