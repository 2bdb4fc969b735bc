#pragma once

class SceneObject;

/// The rocket-launcher look of a rocket holder node.
class Weapon1RocketVisual {
public:
    Weapon1RocketVisual() = delete;
    /// Once per holder: hides the holder's own renderers and puts the launcher model under
    /// it (nothing when the model does not load); then gives the holder curved-world
    /// materials. Nothing for no node.
    static void Apply(SceneObject* holder);

    static constexpr const char* sModelPath = "Entities/Dress/Weapon_1/07/weapon_07";
    static constexpr const char* sModelName = "weapon_07";
};
