#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/world/MapElement.h"

class Animator;
class Collider;
class GameWorldMap;
class LiteFSM;
class LiteFSMState;
class SceneObject;
class Transform;

/// A pedestrian on the road: stands, walks ahead and turns a quarter to its left when something
/// blocks its way; on the forked road it stays on its branch. A body that runs into it squarely
/// enough throws it as a tumbling ragdoll.
class MapElementWalker : public MapElement {
public:
    /// A walker has been thrown: the walker and the collider that entered its trigger.
    /// Outlives any one scene, so listeners remove themselves.
    static inline Event<MapElementWalker&, Collider&> onBeStriked;

    static constexpr float cBoxCastDistance = 1.0f;   // metres looked ahead
    static constexpr float cGenericWalkSpeed = 1.2f;  // metres per second without root motion
    bool hasWarning = true;                           // show the bobbing marker above the walker
    float groundLift = 0.0f;                          // metres above the road

    MapElementWalker();
    ~MapElementWalker() override;

    MapElementType type() const override { return MapElementType::Walker; }
    std::string resPathPrefix() const override { return "Entities/MapElement/Walker/"; }
    /// World z of the pelvis once activated, so a thrown walker is retired by where it flew.
    float refz() const override;
    /// Reads the base position and the required integer "ry" (degrees); makes the marker.
    void Serialize(const LevelMapEntry& entry) override;
    nlohmann::ordered_json ToJson() const override;
    /// Makes the collider a trigger and starts the behaviour; the first state is entered at the
    /// next frame. Throws when the template lacks its animator, collider or pelvis.
    void Enter() override;
    /// Called by the forked-road placement once the walker stands on its branch.
    void BindTheme30Road(GameWorldMap& map, bool inner);
    /// Throws the figure as a ragdoll with the given velocity (m/s); once only.
    void Death(const Vec3& throwVelocity);

    bool isWalking() const;
    void setIsWalking(bool walking);
    /// The running state's name; empty before the first frame after activation.
    std::string stateName() const;
    SceneObject* warning() const;
    SceneObject* thrownBody() const;

    void Update(float dt) override;
    void LateUpdate(float dt) override;
    void OnTriggerEnter(Collider& other) override;
    void OnDestroy() override;

protected:
    bool HasObstacleInView() const;
    bool CanWalkOnRoad(const Vec3& position) const;

private:
    void IdleEnter(LiteFSMState& state);
    void IdleUpdate(LiteFSMState& state);
    void WalkEnter(LiteFSMState& state);
    void WalkUpdate(LiteFSMState& state);
    void WalkExit(LiteFSMState& state);
    void TurnEnter(LiteFSMState& state);

    std::unique_ptr<LiteFSM> mGameFSM;
    Ref<Collider> mMainCollider;
    Ref<Animator> mMainAnimator;
    Ref<Transform> mSelfTrans;
    Ref<Transform> mRagdollTrans;
    Ref<Transform> mWarning;
    Ref<SceneObject> mThrownBody;
    Vec3 mBoxCastSize;  // half extents, metres
    int32_t mAnimatorWalkingID = 0;
    bool mUseRootMotion = false;
    Ref<GameWorldMap> mRoadMap;
    bool mRoadInner = false;
    Vec3 mLastRoadPosition;
    float mNextCheckTickTime = 0;  // seconds in "idle"
    bool mThrown = false;

    static const bool sResetRegistered;
};
