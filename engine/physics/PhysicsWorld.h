#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

#include "engine/core/WorldService.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"

class Collider;
class PhysicsBody;
class RagdollJoint;
class RigidBody;
class SceneObject;
struct ShapeCastScratch;
class Transform;
class WheelCollider;
class World;
class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btConvexShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btEmptyShape;
class btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;

/// Which colliders a query may report.
struct QueryFilter {
    uint32_t layerMask = PhysicsSettings::sDefaultRaycastLayers;
    bool hitTriggers = true;
    const RigidBody* skipBody = nullptr;  // colliders of this body are invisible
    const Collider* ignorer = nullptr;    // colliders paired with it by IgnoreCollision are invisible
};

/// The physics of one world: the Bullet world, its colliders, bodies, wheels and
/// joints. Each fixed step it syncs moved transforms, runs the wheel model,
/// applies drag, steps Bullet once, writes poses back and reports contacts.
class PhysicsWorld final : public WorldService {
public:
    static constexpr float sMaxQueryDistance = 100000.0f;  // metres; "infinite" casts stop here
    static constexpr float sContactOffset = 0.01f;         // metres of separation still reported as touching

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    PhysicsSettings& settings() { return mSettings; }
    Vec3 gravity() const { return mGravity; }  // m/s²
    void setGravity(const Vec3& g);

    /// Pushes every transform moved since the last sync into the simulation.
    void SyncTransforms();
    /// One fixed step; the frame loop calls it (seconds).
    void Step(float step);

    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

    /// The render side tells new box and sphere colliders their object's mesh bounds (local space).
    using MeshBoundsSource = std::function<bool(const SceneObject&, Bounds&)>;
    void setMeshBoundsSource(MeshBoundsSource source) { mMeshBounds = std::move(source); }
    bool FindMeshBounds(const SceneObject& object, Bounds& local) const;

    // Queries; each syncs first. Distances in metres, directions need not be unit.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, const QueryFilter& filter,
                 RaycastHit* hit);
    /// Nearest first; returns how many were written.
    int RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, const QueryFilter& filter,
                   std::span<RaycastHit> results);
    /// Sweeps a shape; colliders it starts inside are skipped.
    bool ShapeCast(const btConvexShape& shape, const Vec3& origin, const Quat& rotation,
                   const Vec3& direction, float maxDistance, const QueryFilter& filter, RaycastHit* hit);
    /// Colliders touching the shape, each once; stops at results.size().
    int Overlap(const btConvexShape& shape, const Vec3& position, const Quat& rotation,
                const QueryFilter& filter, std::span<Collider*> results);
    bool ComputePenetration(const Collider& a, const Vec3& positionA, const Quat& rotationA,
                            const Collider& b, const Vec3& positionB, const Quat& rotationB, Vec3& direction,
                            float& distance);

    // Engine-internal: called by the physics components.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ForgetCollider(const Collider& c);
    void MarkColliderDirty(Collider& c);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    void MarkBodyDirty(RigidBody& body);
    void AddJoint(RagdollJoint& joint);
    void RemoveJoint(RagdollJoint& joint);
    btDiscreteDynamicsWorld& bullet() { return *mWorld; }
    /// The collider behind a Bullet object and child index; null when it is not ours.
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    bool Accepts(const QueryFilter& filter, const Collider& c) const;
    /// Between Bullet's collision detection and its solver: filters points and records contacts.
    void CollectContacts();

private:
    struct PairRecord {
        uint64_t key = 0;
        Ref<Collider> a, b;  // a has the lower instance id
        bool trigger = false;
        Vec3 velocityA, velocityB;
        int count = 0;
        std::array<ContactPoint, Collision::sMaxContacts> points{};  // normals from b toward a
    };
    enum class EventKind { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        bool previous;  // record lives in the previous step's list
        size_t index;
    };

    static uint64_t PairKey(const Collider& a, const Collider& b);
    /// This step's record for a pair key, or null; `add` makes it when missing.
    PairRecord* FindPair(uint64_t key, bool add);
    void IndexPairs(size_t slots);  // slots: a power of two
    void ResolveDirty();
    void Attach(Collider& c);
    void Detach(Collider& c);
    void TakeOut(PhysicsBody& host);
    void RebuildBody(PhysicsBody& host);
    void AddStandalone(Collider& c, RigidBody* attached);
    void DestroyHost(PhysicsBody& host);
    void PushPoses();
    void PushPose(PhysicsBody& host);
    void WritePoses();
    void ApplyDrag(float step);
    void RunWheels(float step);
    void RefreshLayers();
    void ConnectJoints();
    void DisconnectJointsOf(const PhysicsBody& host);
    void DispatchContacts();
    void Deliver(EventKind kind, const PairRecord& pair, bool fromA);
    void FilterMasks(const PhysicsBody& host, int& group, int& mask) const;

    World& mOwner;
    PhysicsSettings mSettings;
    uint32_t mSettingsVersion = 0;
    Vec3 mGravity{0.0f, -9.81f, 0.0f};
    int mHook = 0;

    std::unique_ptr<btDefaultCollisionConfiguration> mConfig;
    std::unique_ptr<btCollisionDispatcher> mDispatcher;
    std::unique_ptr<btBroadphaseInterface> mBroadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> mSolver;
    std::unique_ptr<btOverlapFilterCallback> mPairFilter;
    std::unique_ptr<btDiscreteDynamicsWorld> mWorld;
    std::unique_ptr<btEmptyShape> mEmptyShape;  // for bodies without colliders

    std::vector<std::unique_ptr<PhysicsBody>> mHosts;  // creation order keeps runs repeatable
    std::vector<Collider*> mColliders;
    std::vector<Collider*> mDirtyColliders;
    std::vector<PhysicsBody*> mDirtyBodies;
    std::vector<WheelCollider*> mWheels;
    std::vector<RigidBody*> mWheelBodies;  // per wheel, this step
    std::vector<RagdollJoint*> mJoints;
    std::vector<Transform*> mSeen;  // transforms whose change this sync consumed
    std::vector<Transform*> mMovedScratch;
    std::vector<PhysicsBody*> mPoseCandidates;
    uint64_t mHostSerial = 0;
    std::unordered_set<uint64_t> mIgnored;
    MeshBoundsSource mMeshBounds;

    std::vector<PairRecord> mPairs, mPreviousPairs;
    // This step's records by key: open addressing over mPairs' indices, kept between steps.
    std::vector<uint64_t> mPairSlotKeys;
    std::vector<uint32_t> mPairSlotIndices;
    std::vector<Event> mEvents;
    std::unique_ptr<ShapeCastScratch> mCastScratch;  // kept between shape casts; see its header
    bool mSyncing = false;
    uint64_t mSyncedClock = UINT64_MAX;  // Transform::changeClock() when the last full sync began
};
