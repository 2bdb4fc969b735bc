#pragma once
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class RigidBody;

/// What a Bullet world holds at one moment: objects by kind, shapes by type, constraints.
struct BulletCensus {
    int objects = 0, statics = 0, kinematics = 0, dynamics = 0, triggers = 0, active = 0;
    int constraints = 0, otherConstraints = 0;  // other: kinds PlainBulletWorld cannot copy
    std::map<std::string, int> shapes;          // leaf shapes, compounds opened, by Bullet's name

    static BulletCensus Of(const btDiscreteDynamicsWorld& world);
    std::string ToString() const;
};

/// A fresh Bullet world holding copies of every object and joint of another: the same shapes
/// (shared, not cloned), poses, masses, inertia, flags, groups and masks, velocities, sleep
/// state and cone-twist joints, with the same gravity. Broadphase pairs are filtered as the
/// engine filters them (layer masks, never two parts of one body, only pairs where something
/// moves or a trigger can report), so it does no work the engine world skips. The source
/// world and its shapes must outlive the copy.
class PlainBulletWorld {
public:
    explicit PlainBulletWorld(btDiscreteDynamicsWorld& source);
    ~PlainBulletWorld();

    btDiscreteDynamicsWorld& world() { return *mWorld; }
    /// The copy of a source object; null when it was not copied.
    btRigidBody* CopyOf(const btCollisionObject* source) const;
    /// The copy of an engine rigid body's own object; null when it had none.
    btRigidBody* CopyOf(const RigidBody& body) const;

private:
    /// Per copied object: what the engine's pair filter looks at.
    struct Tag {
        const void* body = nullptr;  // the engine body this object moves with; null for static
        bool own = false;            // the body's own object, not a trigger riding on it
        bool dynamic = false;
        bool trigger = false;
    };
    class PairFilter;

    btDefaultCollisionConfiguration mConfig;
    btCollisionDispatcher mDispatcher{&mConfig};
    btDbvtBroadphase mBroadphase;
    btSequentialImpulseConstraintSolver mSolver;
    std::unique_ptr<btOverlapFilterCallback> mFilter;
    std::unique_ptr<btDiscreteDynamicsWorld> mWorld;
    std::vector<std::unique_ptr<btRigidBody>> mBodies;
    std::vector<std::unique_ptr<Tag>> mTags;
    std::vector<std::unique_ptr<btTypedConstraint>> mConstraints;
    std::map<const btCollisionObject*, btRigidBody*> mCopies;
};
