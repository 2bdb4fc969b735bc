#pragma once
#include "engine/math/Vec3.h"

class Player;
class SceneObject;
class Transform;

/// The rocket-launcher look of a rocket holder: a node "weaponRocket" with a direct child
/// "warhead" (the projectile) and perhaps a direct child "rocket" (the body the look hides).
/// The ramp rockets, the boss pickups and the rocket shot all go through here, so every
/// holder looks and fires the same. Static only; main thread.
class Weapon1RocketVisual {
public:
    Weapon1RocketVisual() = delete;
    /// Gives the holder the launcher model (once: a holder that has one keeps it) and
    /// curved-world materials. A model that does not load leaves the old look. Safe to call
    /// again and again; nothing for no node.
    static void Apply(SceneObject* holder);
    /// Parents the holder to the rider's rocket mount and gives it the look. With the shoulder
    /// pose the rider carries it as its mounted rocket (turned onto the shoulder for a custom
    /// rider); without, it sits in the mount as it is.
    static void AttachToPlayer(SceneObject* holder, Player* player, bool useProceduralShoulderPose);
    /// The warhead to fire, shown again after the look hid it; null without one.
    static SceneObject* PrepareLaunch(SceneObject* holder);
    /// Hangs the rocket from the rider's shoulder and turns its muzzle toward the target (the
    /// rider's forward without one). Four passes settle the aim, since turning the rocket moves
    /// its muzzle. Nothing without a rocket, shoulder or rider.
    static void PlaceOnShoulder(Transform* rocket, const Transform* shoulder, const Transform* rider,
                                const Transform* target);

    static constexpr const char* PrefabPath = "Entities/Dress/Weapon_1/07/weapon_07";
    static constexpr float VisualScale = 1.3f;
    /// Only z is used: the model's local z under its holder.
    static constexpr Vec3 VisualLocalOffset{0.0f, 0.0f, -0.25f};
    static constexpr const char* sModelName = "weapon_07";
    /// The muzzle, in the model's mesh node.
    static constexpr Vec3 sMuzzlePoint{0.731143f, 0.28238f, 0.0f};
    /// Where a warhead sits when the model has no mesh node.
    static constexpr Vec3 sBareWarheadPosition{0.0f, 0.0f, 0.6f};

private:
    static SceneObject* HasNewVisual(SceneObject* holder);
    static void HideOldRenderers(SceneObject* holder);
    static void Orient(SceneObject* holder, SceneObject* model);
    static void DisableAnimatorsAndTrails(SceneObject* model);
    static SceneObject* FindNamed(SceneObject* parent, const char* name);
};
