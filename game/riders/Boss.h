#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/riders/WarheadCarrier.h"

class BossAttributeTemplate;
class BossTemplate;
class Motorcycle;
class SceneObject;
class Transform;

/// A level's boss: it drives ahead of the player at its phase's gap, weaves across the road,
/// drops rocket pickups in the player's way and attacks on a cycle of volleys. Each rocket
/// that reaches it costs one hit point; its phase follows its hit points and it bursts into
/// debris at zero. Everything runs on scaled time; its timed calls end with the component.
class Boss : public Component {
public:
    /// The row's model with the kind its type names, initialised. Throws InvalidOperation, naming
    /// the row, for an unknown type, a model that does not load or a node the kind needs.
    static Boss* Create(const std::shared_ptr<BossTemplate>& row);

    /// Finds the nodes, makes the warhead carrier, takes full hit points and the first phase, and
    /// places the boss at its gap on the left. Each kind runs it first in its own.
    virtual void Init();
    /// Shows the new phase's effect; an empty name or the old one's keeps what shows.
    virtual void OnAttributeChanged(const std::shared_ptr<BossAttributeTemplate>& now,
                                    const std::shared_ptr<BossAttributeTemplate>& old);
    /// Drives, drops pickups and brings an incoming warhead home. Each kind runs it first.
    void Update(float dt) override;
    /// Takes a fired warhead: it flies to attackTarget and costs one hit point on arrival.
    /// A second one takes over the first's flight; none is refused with a warning.
    virtual void BeAttacked(SceneObject* warhead, Motorcycle* aggressor);
    /// Starts the weave and the attack cycle.
    virtual void Play();

    int HP() const { return mHP; }
    SceneObject* attackTarget() const { return mAttackTarget.Get(); }
    const std::shared_ptr<BossTemplate>& bossTemplate() const { return mTemplate; }
    const std::shared_ptr<BossAttributeTemplate>& attribute() const { return mAttribute; }
    const Vec3& velocity() const { return mVelocity; }
    bool dead() const { return mDead; }

    /// Raised once, when the last hit point goes.
    Event<> onDeath;
    /// What the boss drives ahead of and aims at: the player's vehicle.
    Ref<SceneObject> target;

    static constexpr const char* sRocketPrefab = "Entities/Boss/rocket";
    static constexpr float sPickupLife = 10.0f;
    static constexpr float sPickupLookAhead = 50.0f;
    static constexpr float sWarheadSpeed = 20.0f;
    static constexpr float sTopSpeed = 80.0f;
    static constexpr float sDebrisSpeed = 32.0f;

protected:
    /// The weave: switch sides now and then once the boss has reached its side.
    void OnRandomFollow();
    /// A grenade from the ITO effect `effect` at `position`, thrown along `direction`; its smoke
    /// travels with `space`.
    void LaunchGrenade(const char* effect, const Vec3& position, const Vec3& direction, Transform* space);
    /// The node the kind cannot do without; throws InvalidOperation naming the row and the node.
    SceneObject* Require(SceneObject* node, const char* name) const;
    const std::string& rowKey() const;

    std::shared_ptr<BossTemplate> mTemplate;
    std::shared_ptr<BossAttributeTemplate> mAttribute;
    Ref<SceneObject> mAttackTarget;
    int mHP = 0;
    float mFollowLerp = 0.0f;
    float mFollowTargetX = 0.0f;
    float mNextWeaponGenerateZ = 0.0f;
    Vec3 mVelocity;
    bool mRocketSpawnDisabled = false;
    WarheadCarrier mWarhead;
    Ref<Motorcycle> mAggressor;
    Ref<SceneObject> mTriggerEffect;
    bool mInitialized = false;
    bool mDead = false;

private:
    void RefreshAttribute();
    void SpawnRocket();
    void StepWarhead(float dt);
    void Death();
};
