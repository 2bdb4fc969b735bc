#pragma once
#include <memory>
#include <string>

#include "engine/math/Vec3.h"

class SceneObject;
class WeaponAttributeTemplate;
class WeaponTemplate;

/// What the six special slash weapons share: the slash effect plays under the rider just before
/// the hit, sized to the weapon in hand and turned to the target's side.
class SlashEffect {
public:
    SlashEffect() = delete;

    static constexpr float SwingLead = 0.08f;  // seconds the slash leads the hit
    static constexpr float StandardAlignScale = 3.2339256f;
    static constexpr Vec3 DefaultSwingAnchor{0.0f, 1.025f, 0.25f};  // rider's local space

    /// The weapon's model scale: 1 without a level row, its `modelScale` without a weapon row,
    /// else the replacement model's calibrated reach.
    static float ModelScale(const std::shared_ptr<WeaponTemplate>& weapon,
                            const std::shared_ptr<WeaponAttributeTemplate>& attribute);
    /// Plays `effectName` under the rider for 2 s, each part at `anchor` with scale
    /// (±s, s, s), s = ModelScale × alignScale; x is negative when `right` equals
    /// `negativeWhenRight`. Every particle system restarts from its first frame.
    static SceneObject* Play(SceneObject* rider, const std::shared_ptr<WeaponTemplate>& weapon,
                             const std::shared_ptr<WeaponAttributeTemplate>& attribute, bool right,
                             const std::string& effectName, float alignScale, bool negativeWhenRight,
                             const Vec3& anchor);
    /// Stops, clears and replays every particle system under the node, inactive ones included.
    static void Restart(SceneObject* effect);

    /// True for the weapons of the six special slash effects.
    static bool IsSpecial(const std::shared_ptr<WeaponTemplate>& weapon);
    /// The special slash for the weapon, tried in the order unicorn, scythe, cactus, DZH, DJ,
    /// mooncake; false, playing nothing, for any other weapon.
    static bool TryPlaySpecial(SceneObject* rider, const std::shared_ptr<WeaponTemplate>& weapon,
                               const std::shared_ptr<WeaponAttributeTemplate>& attribute, bool right,
                               SceneObject*& effect);
};
