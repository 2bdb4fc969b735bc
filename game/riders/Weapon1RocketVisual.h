#pragma once

class SceneObject;
class Transform;

/// The rocket-launcher look of a rocket holder node.
class Weapon1RocketVisual {
public:
    Weapon1RocketVisual() = delete;
    /// Once per holder: hides the holder's own renderers and puts the launcher model under
    /// it (nothing when the model does not load); then gives the holder curved-world
    /// materials. Nothing for no node.
    static void Apply(SceneObject* holder);
    /// Hangs the rocket from the rider's shoulder and turns its muzzle toward the target (the
    /// rider's forward without one). Four passes settle the aim, since turning the rocket moves
    /// its muzzle. Nothing without a rocket, shoulder or rider.
    static void PlaceOnShoulder(Transform* rocket, const Transform* shoulder, const Transform* rider,
                                const Transform* target);

    static constexpr const char* sModelPath = "Entities/Dress/Weapon_1/07/weapon_07";
    static constexpr const char* sModelName = "weapon_07";
};
