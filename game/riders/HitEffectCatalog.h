#pragma once
#include <memory>
#include <string>

#include "engine/math/Vec3.h"

class SceneObject;
class Transform;
class WeaponTemplate;

/// The effect every hit by a rider shows, chosen from the attacker's weapon.
class HitEffectCatalog {
public:
    HitEffectCatalog() = delete;

    static constexpr const char* MeleeHit = "Drenmot_hit_01";
    static constexpr const char* GunHit = "Drenmot_hit_02";
    static constexpr const char* GenericHit = "hit";

    /// The weapon's own hit effect unless it is empty or the generic one; else the gun or
    /// melee default. No weapon counts as melee.
    static std::string ResolveHitEffect(const std::shared_ptr<WeaponTemplate>& weapon);
    /// The weapon's hit effect under the parent at the world position for `lifetime` seconds,
    /// its particles restarted.
    static SceneObject* Play(const std::shared_ptr<WeaponTemplate>& weapon, Transform* parent,
                             const Vec3& worldPosition, float lifetime);
};
