#pragma once
#include <memory>

#include "game/data/tables/WeaponTemplate.h"

/// The fish weapon, whose swing shows a water effect the rider plays itself.
class FishWeaponEffect {
public:
    FishWeaponEffect() = delete;

    static constexpr const char* ModelPath = "Entities/Dress/Weapon_1/01/weapon_01";
    static constexpr const char* EffectName = "XY_daoguan";
    static constexpr float VisibleTime = 0.32f;  // latest seconds after the attack start
    static constexpr float SlashAlignScale = 3.2339256f;

    static bool AppliesTo(const std::shared_ptr<WeaponTemplate>& weapon) {
        return weapon && weapon->prefabPath == ModelPath;
    }
};
