#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/riders/WarheadCarrier.h"

class Player;
class SceneObject;
class Transform;

/// The bonus box of a treasure shot. It drops in ahead of the rider during hang time while a
/// gunsight swings over it; a tap fires the rocket's warhead, which hits when the sight was
/// over the box at the tap. The swing, the drop-in and the warhead's flight run on real time
/// so bullet time does not slow them; the idle spin and the leaving rise run on game time.
class Treasure : public Component {
public:
    /// A box from "Entities/MapElement/Treasure/Treasure" at the scene root, keeping ahead of
    /// the rider.
    static Treasure* Create(Player* player);

    void OnCreate() override;
    void Update(float dt) override;
    void LateUpdate(float dt) override;

    /// Fires the shot. Whether it hits is decided now, by the sight's sideways offset alone;
    /// `callback` hears the result once. No warhead is a miss.
    void BeAttacked(SceneObject* warhead, std::function<void(bool)> callback);
    /// Sends the box away (or removes an emptied treasure at once); a second call does nothing.
    void Leave();

    SceneObject* box() const { return mBox.Get(); }
    SceneObject* aimPoint() const { return mAimPoint.Get(); }
    SceneObject* gunSight() const { return mGunsight.Get(); }
    /// A shot decided as a hit once fired; before, whether the sight is over the box now.
    bool hasHitTheTarget() const { return mAttackStarted ? mLockedHit : IsCentred(); }
    /// The box should go when hang time ends: not when it already left, nor while a hit flies.
    bool shouldLeaveOnHangExit() const { return !mLeft && !(mAttackStarted && mLockedHit); }

    static constexpr const char* sPrefabPath = "Entities/MapElement/Treasure/Treasure";
    static constexpr const char* sGemFlyEffect = "Effect/Diamonds/Diamonds";
    static constexpr float DefaultSwingRange = 3.5f;
    static constexpr float DefaultHitRadius = 1.0f;
    static constexpr float StaleAttackTimeout = 6.0f;  // seconds of real time
    static constexpr float sSwingSeconds = 1.0f;       // one sweep
    static constexpr float sWarheadSpeed = 12.0f;      // units per real second
    static constexpr float sHitDistance = 2.0f;
    static constexpr float sMissPastZ = 6.0f;  // the carrier's local z once past the box
    static constexpr float sAheadOfRider = 15.0f;
    static constexpr float sDropHeight = 12.0f;
    static constexpr float sDropSeconds = 0.6f;
    static constexpr float sLeaveRise = 8.0f;
    static constexpr float sLeaveSeconds = 0.6f;

    std::function<void()> onEnterCompleted;
    Ref<SceneObject> followTarget;
    Ref<Player> player;

private:
    bool IsCentred() const;
    void PlaceGunsight();
    void StartSwing();
    void StopSwing();
    void DropIn();
    /// Ends a shot as a miss: the warhead bursts where it is, the callback hears false, the box leaves.
    void EndMiss();
    void HideWarhead(SceneObject* warhead);
    void Hit();

    Ref<SceneObject> mBox;
    Ref<SceneObject> mAimPoint;
    Ref<SceneObject> mGunsight;
    WarheadCarrier mWarhead;
    std::function<void(bool)> onAttackCompleted;
    bool mLeft = false;
    bool mLockedHit = false;
    bool mAttackStarted = false;
    float mAttackStartUnscaledTime = 0.0f;
    float mHitRadius = DefaultHitRadius;
    float mSwingOffsetX = 0.0f;
    TweenHandle mSwingTween;
};
