#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/math/Vec3.h"
#include "game/data/tables/WeaponTemplate.h"

class SceneObject;
class WeaponAttributeTemplate;

/// One weapon that swings with a slash of its own instead of its row's generic swing effect.
struct SlashFamily {
    const char* modelPath;  // the weapon row's prefabPath, matched exactly
    const char* effectName;
    float alignScale;
    bool negativeWhenRight;  // the effect's x scale is negative when the target is on the right
};

/// What the six special slash weapons share: the slash effect plays under the rider just before
/// the hit, sized to the weapon in hand and turned to the target's side.
class SlashEffect {
public:
    SlashEffect() = delete;

    static constexpr float SwingLead = 0.08f;  // seconds the slash leads the hit
    static constexpr float StandardAlignScale = 3.2339256f;
    static constexpr Vec3 DefaultSwingAnchor{0.0f, 1.025f, 0.25f};  // rider's local space

    /// Unicorn, scythe, cactus, DZH, DJ and mooncake: the order the rider tries them in. Nothing
    /// but the weapon row picks one, so the asset checks and the warm-up can ask without a rider.
    static constexpr std::array<SlashFamily, 6> Families{{
        {"Entities/Dress/Weapon_1/14/weapon_14", "MT_daoguan", StandardAlignScale, true},
        {"Entities/Dress/Weapon_1/15/weapon_15", "LD_daoguan", 0.8084814f, true},
        {"Entities/Dress/Weapon_1/16/weapon_16", "XRZ_daoguan", StandardAlignScale, false},
        {"Entities/Dress/Weapon_1/09/weapon_09", "DZH_daoguan", StandardAlignScale, false},
        {"Entities/Dress/Weapon_1/22/weapon_22", "DJ_daoguan", StandardAlignScale, false},
        {"Entities/Dress/Weapon_1/28/weapon_28_mooncake", "BBT_daoguan", StandardAlignScale, true},
    }};
    /// Where each family's parts sit under the rider, by family.
    static inline std::array<Vec3, Families.size()> SwingAnchors{DefaultSwingAnchor, DefaultSwingAnchor,
                                                                 DefaultSwingAnchor, DefaultSwingAnchor,
                                                                 DefaultSwingAnchor, DefaultSwingAnchor};

    /// The family of the weapon, or none for every other weapon and for no weapon.
    static const SlashFamily* FamilyOf(const std::shared_ptr<WeaponTemplate>& weapon);
    static bool Serves(const SlashFamily& family, const std::shared_ptr<WeaponTemplate>& weapon) {
        return weapon && weapon->prefabPath == family.modelPath;
    }

    /// The weapon's model scale: 1 without a level row, its `modelScale` without a weapon row,
    /// else the replacement model's calibrated reach.
    static float ModelScale(const std::shared_ptr<WeaponTemplate>& weapon,
                            const std::shared_ptr<WeaponAttributeTemplate>& attribute);
    /// Plays the family's effect under the rider for 2 s, each part at `anchor` with scale
    /// (±s, s, s), s = ModelScale × alignScale. Every particle system restarts from its first frame.
    static SceneObject* Play(SceneObject* rider, const std::shared_ptr<WeaponTemplate>& weapon,
                             const std::shared_ptr<WeaponAttributeTemplate>& attribute, bool right,
                             const SlashFamily& family, const Vec3& anchor);
    /// Stops, clears and replays every particle system under the node, inactive ones included.
    static void Restart(SceneObject* effect);

    /// True for the weapons of the six special slash effects.
    static bool IsSpecial(const std::shared_ptr<WeaponTemplate>& weapon) { return FamilyOf(weapon); }
    /// The special slash for the weapon; false, playing nothing, for any other weapon.
    static bool TryPlaySpecial(SceneObject* rider, const std::shared_ptr<WeaponTemplate>& weapon,
                               const std::shared_ptr<WeaponAttributeTemplate>& attribute, bool right,
                               SceneObject*& effect);
};

/// One family's slash under its own name: its constants, and the shared play at its row.
template <size_t Family> class SpecialSlashEffect {
public:
    SpecialSlashEffect() = delete;

    static constexpr const char* ModelPath = SlashEffect::Families[Family].modelPath;
    static constexpr const char* EffectName = SlashEffect::Families[Family].effectName;
    static constexpr float SwingLead = SlashEffect::SwingLead;
    static constexpr float SlashAlignScale = SlashEffect::Families[Family].alignScale;
    static inline Vec3& SwingAnchor = SlashEffect::SwingAnchors[Family];

    static bool AppliesTo(const std::shared_ptr<WeaponTemplate>& weapon) {
        return SlashEffect::Serves(SlashEffect::Families[Family], weapon);
    }
    static SceneObject* Play(SceneObject* rider, const std::shared_ptr<WeaponTemplate>& weapon,
                             const std::shared_ptr<WeaponAttributeTemplate>& attribute, bool right) {
        return SlashEffect::Play(rider, weapon, attribute, right, SlashEffect::Families[Family], SwingAnchor);
    }
    static float ScaleFor(const std::shared_ptr<WeaponTemplate>& weapon,
                          const std::shared_ptr<WeaponAttributeTemplate>& attribute) {
        return SlashEffect::ModelScale(weapon, attribute) * SlashAlignScale;
    }
};

using UnicornSlashEffect = SpecialSlashEffect<0>;
using ScytheSlashEffect = SpecialSlashEffect<1>;
using CactusSlashEffect = SpecialSlashEffect<2>;
using DzhSlashEffect = SpecialSlashEffect<3>;
using DjSlashEffect = SpecialSlashEffect<4>;
