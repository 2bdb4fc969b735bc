#include "game/riders/SlashEffect.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/GameManager.h"
#include "game/data/tables/WeaponAttributeTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/riders/BbtSlashEffect.h"
#include "game/riders/CactusSlashEffect.h"
#include "game/riders/DjSlashEffect.h"
#include "game/riders/DzhSlashEffect.h"
#include "game/riders/ReplacementWeaponReach.h"
#include "game/riders/ScytheSlashEffect.h"
#include "game/riders/UnicornSlashEffect.h"

namespace {
constexpr float sSlashLifetime = 2.0f;  // seconds
}

float SlashEffect::ModelScale(const std::shared_ptr<WeaponTemplate>& weapon,
                              const std::shared_ptr<WeaponAttributeTemplate>& attribute) {
    if (!attribute) return 1.0f;
    if (!weapon) return attribute->modelScale;
    return ReplacementWeaponReach::Scale(weapon->key, attribute->key, attribute->modelScale);
}

SceneObject* SlashEffect::Play(SceneObject* rider, const std::shared_ptr<WeaponTemplate>& weapon,
                               const std::shared_ptr<WeaponAttributeTemplate>& attribute, bool right,
                               const std::string& effectName, float alignScale, bool negativeWhenRight,
                               const Vec3& anchor) {
    if (!QZUtils::LoadTemplate(GameManager::ITOEffectPath(effectName))) {
        Log::Warning("[Player] Slash effect does not load: {}", effectName);
        return nullptr;
    }
    Transform* node =
        GameManager::PlayITOEffect(effectName, rider ? &rider->transform() : nullptr, sSlashLifetime);
    const float s = ModelScale(weapon, attribute) * alignScale;
    const float x = right == negativeWhenRight ? -s : s;
    SceneObject* effect = &node->object();
    for (ParticleSystem* ps : effect->GetComponentsInChildren<ParticleSystem>(true)) {
        ps->scalingMode = ParticleScalingMode::Hierarchy;
        ps->looping = false;
    }
    for (size_t i = 0; i < node->childCount(); ++i) {
        Transform* part = node->GetChild(i);
        part->setLocalPosition(anchor);
        part->setLocalScale(Vec3(x, s, s));
    }
    Restart(effect);
    return effect;
}

void SlashEffect::Restart(SceneObject* effect) {
    if (!effect) return;
    for (ParticleSystem* ps : effect->GetComponentsInChildren<ParticleSystem>(true)) {
        ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
        ps->Play(false);
    }
}

bool SlashEffect::IsSpecial(const std::shared_ptr<WeaponTemplate>& weapon) {
    return UnicornSlashEffect::AppliesTo(weapon) || ScytheSlashEffect::AppliesTo(weapon) ||
           CactusSlashEffect::AppliesTo(weapon) || DzhSlashEffect::AppliesTo(weapon) ||
           DjSlashEffect::AppliesTo(weapon) || BbtSlashEffect::AppliesTo(weapon);
}

bool SlashEffect::TryPlaySpecial(SceneObject* rider, const std::shared_ptr<WeaponTemplate>& weapon,
                                 const std::shared_ptr<WeaponAttributeTemplate>& attribute, bool right,
                                 SceneObject*& effect) {
    effect = nullptr;
    if (UnicornSlashEffect::AppliesTo(weapon))
        effect = UnicornSlashEffect::Play(rider, weapon, attribute, right);
    else if (ScytheSlashEffect::AppliesTo(weapon))
        effect = ScytheSlashEffect::Play(rider, weapon, attribute, right);
    else if (CactusSlashEffect::AppliesTo(weapon))
        effect = CactusSlashEffect::Play(rider, weapon, attribute, right);
    else if (DzhSlashEffect::AppliesTo(weapon))
        effect = DzhSlashEffect::Play(rider, weapon, attribute, right);
    else if (DjSlashEffect::AppliesTo(weapon))
        effect = DjSlashEffect::Play(rider, weapon, attribute, right);
    else if (BbtSlashEffect::AppliesTo(weapon))
        effect = BbtSlashEffect::Play(rider, weapon, attribute, right);
    else
        return false;
    return true;
}
