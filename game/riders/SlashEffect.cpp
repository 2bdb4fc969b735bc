/*
 * Picks a weapon's slash family by its prefab path, plays that effect under the rider and fits it
 * to the weapon. TryPlaySpecial is the entry that chooses the family, Play does the spawning and
 * sizing, and Restart makes the particles begin again with the new settings.
 */
#include "game/riders/SlashEffect.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/GameManager.h"
#include "game/data/tables/WeaponAttributeTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/riders/ReplacementWeaponReach.h"

namespace {
constexpr float sSlashLifetime = 2.0f;  // seconds
}

float SlashEffect::ModelScale(const std::shared_ptr<WeaponTemplate>& weapon,
                              const std::shared_ptr<WeaponAttributeTemplate>& attribute) {
    if (!attribute) return 1.0f;
    if (!weapon) return attribute->modelScale;
    // The level row's own scale serves as the fallback when the calibration table has no entry.
    return ReplacementWeaponReach::Scale(weapon->key, attribute->key, attribute->modelScale);
}

const SlashFamily* SlashEffect::FamilyOf(const std::shared_ptr<WeaponTemplate>& weapon) {
    for (const SlashFamily& family : Families)
        if (Serves(family, weapon)) return &family;
    return nullptr;
}

SceneObject* SlashEffect::Play(SceneObject* rider, const std::shared_ptr<WeaponTemplate>& weapon,
                               const std::shared_ptr<WeaponAttributeTemplate>& attribute, bool right,
                               const SlashFamily& family, const Vec3& anchor) {
    const std::string effectName = family.effectName;
    // Checked before playing, because the node returned below is used without a null test.
    if (!QZUtils::LoadTemplate(GameManager::ITOEffectPath(effectName))) {
        Log::Warning("[Player] Slash effect does not load: {}", effectName);
        return nullptr;
    }
    Transform* node =
        GameManager::PlayITOEffect(effectName, rider ? &rider->transform() : nullptr, sSlashLifetime);
    const float s = ModelScale(weapon, attribute) * family.alignScale;
    // The x scale is negative when `right` and the family's flag agree. A family with the flag
    // false is therefore mirrored for a target on the left, one with true for a target on the
    // right.
    const float x = right == family.negativeWhenRight ? -s : s;
    SceneObject* effect = &node->object();
    for (ParticleSystem* ps : effect->GetComponentsInChildren<ParticleSystem>(true)) {
        // Hierarchy scaling lets the particles follow the scale set on the parts below.
        ps->scalingMode = ParticleScalingMode::Hierarchy;
        ps->looping = false;
    }
    for (size_t i = 0; i < node->childCount(); ++i) {
        Transform* part = node->GetChild(i);
        part->setLocalPosition(anchor);
        part->setLocalScale(Vec3(x, s, s));
    }
    // Comes after scaling and looping are set, so particles already emitted under the old settings
    // are cleared.
    Restart(effect);
    return effect;
}

void SlashEffect::Restart(SceneObject* effect) {
    if (!effect) return;
    for (ParticleSystem* ps : effect->GetComponentsInChildren<ParticleSystem>(true)) {
        // False leaves child systems out of the call, as the loop reaches each of them itself.
        ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
        ps->Play(false);
    }
}

bool SlashEffect::TryPlaySpecial(SceneObject* rider, const std::shared_ptr<WeaponTemplate>& weapon,
                                 const std::shared_ptr<WeaponAttributeTemplate>& attribute, bool right,
                                 SceneObject*& effect) {
    effect = nullptr;
    const SlashFamily* family = FamilyOf(weapon);
    if (!family) return false;
    // FamilyOf returns a pointer into Families, so its distance from the start is the index of the
    // matching anchor. The result is true even if the effect fails to load and `effect` stays
    // null.
    effect = Play(rider, weapon, attribute, right, *family, SwingAnchors[size_t(family - Families.data())]);
    return true;
}
