/*
 * Ties one weapon model to its slash effect and to the scale that fits the effect to it. The
 * weapon is recognised by its prefab path alone, and its size comes from the shared
 * SlashEffect::ModelScale.
 */
#pragma once
#include <memory>

#include "engine/math/Vec3.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/riders/SlashEffect.h"

class SceneObject;
class WeaponAttributeTemplate;

/// The slash of the weapon "Entities/Dress/Weapon_1/15/weapon_15".
class ScytheSlashEffect {
public:
    ScytheSlashEffect() = delete;

    static constexpr const char* ModelPath = "Entities/Dress/Weapon_1/15/weapon_15";
    static constexpr const char* EffectName = "LD_daoguan";
    /// The readiness list's name for the effect.
    static constexpr const char* TrailEffect = EffectName;
    static constexpr float SwingLead = SlashEffect::SwingLead;
    static constexpr float SlashAlignScale = 0.8084814f;
    // Starts as a copy of the shared default, so changing it moves this slash alone.
    static inline Vec3 SwingAnchor = SlashEffect::DefaultSwingAnchor;

    // A null weapon gives false, so callers may ask with empty hands.
    static bool AppliesTo(const std::shared_ptr<WeaponTemplate>& weapon) {
        return weapon && weapon->prefabPath == ModelPath;
    }
    static SceneObject* Play(SceneObject* rider, const std::shared_ptr<WeaponTemplate>& weapon,
                             const std::shared_ptr<WeaponAttributeTemplate>& attribute, bool right) {
        return SlashEffect::Play(rider, weapon, attribute, right, EffectName, SlashAlignScale, true,
                                 SwingAnchor);
    }
    // Without a level row the model scale is 1, so the result is 0.8084814.
    static float ScaleFor(const std::shared_ptr<WeaponTemplate>& weapon,
                          const std::shared_ptr<WeaponAttributeTemplate>& attribute) {
        return SlashEffect::ModelScale(weapon, attribute) * SlashAlignScale;
    }
};
