#pragma once
#include <memory>

#include "game/data/tables/WeaponTemplate.h"

/// The fish weapon's slash family: its trail effect and the model that carries it.
// TODO(combat): the family's attack effect itself; for now only which rows belong to it.
class FishWeaponEffect {
public:
    FishWeaponEffect() = delete;

    static constexpr const char* ModelPath = "Entities/Dress/Weapon_1/01/weapon_01";
    static constexpr const char* TrailEffect = "XY_daoguan";  // under "Effect/ITO/"

    /// The row carries the family's model (exact path).
    static bool AppliesTo(const std::shared_ptr<WeaponTemplate>& row) {
        return row && row->prefabPath == ModelPath;
    }
};
