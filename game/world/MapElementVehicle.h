#pragma once
#include <cstdint>
#include <limits>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/world/MapElement.h"
#include "game/world/Theme30Route.h"

class Collider;
class Collision;
class GameWorldMap;
class Renderer;
class RigidBody;
class SceneObject;
class Transform;

/// A traffic car. Once activated it drives forward, slows to a stop behind whatever is in its
/// way and, on the forked road, keeps to its branch; a motorcycle that rams it shatters it into
/// grey debris with an explosion.
class MapElementVehicle : public MapElement {
public:
    /// A car has shattered: the car (alive until the end of the frame) and the contact that did
    /// it. Outlives any one scene, so listeners remove themselves.
    static inline Event<MapElementVehicle&, const Collision&> onBeStriked;

    float MaxVelocity = 2.0f;                        // metres per second
    static constexpr float cBoxCastDistance = 8.0f;  // metres looked ahead

    MapElementType type() const override { return MapElementType::Vehicle; }
    std::string resPathPrefix() const override { return "Entities/MapElement/Vehicle/"; }
    /// Reads the base position and the required integer "ry" (degrees).
    void Serialize(const LevelMapEntry& entry) override;
    /// On the forked road "ry" is the file's heading, elsewhere the current one.
    nlohmann::ordered_json ToJson() const override;
    /// Takes the body, fits the root collider to the model and sizes the look-ahead box. Throws
    /// when the template has no body on its root.
    void Enter() override;
    /// Called by the forked-road placement once the car stands on its branch.
    void BindTheme30Road(GameWorldMap& map, bool inner);
    /// True when the file's heading faces towards -z.
    bool DrivesAgainstRoad() const;

    bool roadInner() const { return mRoadInner; }
    bool forkCommitted() const { return mForkCommitted; }
    const Vec3& currentVelocity() const { return mCurrentVelocity; }
    const Vec3& boxCastSize() const { return mBoxCastSize; }

    void OnCreate() override;
    void Update(float dt) override;
    void FixedUpdate(float step) override;
    void OnCollisionEnter(const Collision& collision) override;

protected:
    /// Sizes the root's box collider to the parts that count for hits; left alone when none do.
    void FitRootColliderToVisual();
    /// Root-local box around every renderer that counts for hits, inactive ones included.
    Bounds ComputeLocalHitBounds() const;
    /// The branch heading and the x to steer to; false when the car does not follow a road.
    bool TryFollowRoad(const Vec3& p, Quat& heading, float& targetX, float& clampedX);
    void SelectBranch(const Vec3& p);
    /// The car's branch under p, or, shortly after a retired fork piece, one made up from the
    /// stored fork.
    bool TryRoadSample(const Vec3& p, Theme30Route::Sample& sample) const;

    void Shatter(const Collision& collision);
    void AddRigidbody(Renderer& renderer, const Collision& collision);
    static Collider* EnsureDebrisCollider(SceneObject& object, Renderer& renderer);
    static void LaunchDebris(RigidBody& body, const Collision& collision);
    /// Lights and helper nodes are never parts of the car's body.
    bool IsBodyPart(const Transform& node) const;

    Ref<RigidBody> mRigidbody;
    Ref<Transform> mSelfTrans;
    Vec3 mBoxCastCenter;  // car-local
    Vec3 mBoxCastSize;    // half extents, metres
    Vec3 mCurrentVelocity;
    Vec3 mInitEulerAngles;  // degrees, as read from the file
    int32_t mMask = -1;     // layers the look-ahead sees
    Ref<GameWorldMap> mRoadMap;
    bool mRoadInner = false;
    bool mForkCommitted = false;
    float mForkStart = std::numeric_limits<float>::quiet_NaN();  // world z
    float mForkOriginX = 0;
    float mLateralOffset = 0;  // metres from the branch centre line

private:
    static const bool sResetRegistered;
};
