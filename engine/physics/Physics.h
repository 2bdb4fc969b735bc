#pragma once
#include <cstdint>
#include <span>

#include "engine/math/Maths.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"

class Collider;

/// Whether a query reports triggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// Queries and settings of the current world's physics. Every query syncs moved
/// transforms first. Distances in metres; directions need not be unit; result
/// spans are filled up to their size and the count written is returned. Collider
/// pointers in results are valid for the current call only.
///
/// Contacts and triggers: enter, stay and exit reach the components of both objects. A
/// collider that is disabled or destroyed (its object deactivated or destroyed included)
/// while touching something raises no exit for those contacts, on either side: code that
/// counts what is inside a zone, or holds a hit box or pickup until it leaves, must also
/// forget it in its own disable or destroy path (or test its Ref) rather than wait for an exit.
/// Rays test boxes exactly however long they are; other shapes use Bullet's convex test.
class Physics {
public:
    static constexpr uint32_t sDefaultRaycastLayers = PhysicsSettings::sDefaultRaycastLayers;
    static constexpr uint32_t sAllLayers = PhysicsSettings::sAllLayers;
    static constexpr int sIgnoreRaycastLayer = PhysicsSettings::sIgnoreRaycastLayer;

    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = Maths::Infinity,
                        uint32_t layerMask = sDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = Maths::Infinity, uint32_t layerMask = sDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every hit along the ray, nearest first.
    static int RaycastAll(const Vec3& origin, const Vec3& direction, std::span<RaycastHit> results,
                          float maxDistance = Maths::Infinity, uint32_t layerMask = sDefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Nearest hit of a swept sphere; colliders the sphere starts inside are skipped.
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = Maths::Infinity, uint32_t layerMask = sDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Nearest hit of a swept oriented box (half extents); colliders it starts inside are skipped.
    static bool BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction, RaycastHit& hit,
                        const Quat& orientation = Quat::Identity(), float maxDistance = Maths::Infinity,
                        uint32_t layerMask = sDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphere(const Vec3& position, float radius, std::span<Collider*> results,
                             uint32_t layerMask = sAllLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBox(const Vec3& center, const Vec3& halfExtents, std::span<Collider*> results,
                          const Quat& orientation = Quat::Identity(), uint32_t layerMask = sAllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether anything touches the box.
    static bool CheckBox(const Vec3& center, const Vec3& halfExtents,
                         const Quat& orientation = Quat::Identity(),
                         uint32_t layerMask = sDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// With both colliders placed at the given object poses: true when they overlap, with the
    /// direction to move a by `distance` metres to separate them.
    static bool ComputePenetration(const Collider& a, const Vec3& positionA, const Quat& rotationA,
                                   const Collider& b, const Vec3& positionB, const Quat& rotationB,
                                   Vec3& direction, float& distance);
    static Vec3 ClosestPoint(const Vec3& point, const Collider& collider);

    static void SyncTransforms();
    /// Contacts and wheel rays between the two colliders are dropped while set.
    static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static Vec3 gravity();  // m/s²
    static void setGravity(const Vec3& g);
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);
};
