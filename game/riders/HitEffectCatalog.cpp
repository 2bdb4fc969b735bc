/*
 * Picks the effect name for a weapon's hit and plays it at a given point. Play resolves the name,
 * checks that it loads, then places the effect and restarts it.
 */
#include "game/riders/HitEffectCatalog.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/GameManager.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/riders/SlashEffect.h"

std::string HitEffectCatalog::ResolveHitEffect(const std::shared_ptr<WeaponTemplate>& weapon) {
    if (!weapon) return MeleeHit;
    if (!weapon->hitEffect.empty() && weapon->hitEffect != GenericHit) return weapon->hitEffect;
    return weapon->type == WeaponType::gun ? GunHit : MeleeHit;
}

SceneObject* HitEffectCatalog::Play(const std::shared_ptr<WeaponTemplate>& weapon, Transform* parent,
                                    const Vec3& worldPosition, float lifetime) {
    const std::string name = ResolveHitEffect(weapon);
    // Checked before playing, because the node is used below without a test. Callers get null when
    // the effect does not load.
    if (!QZUtils::LoadTemplate(GameManager::ITOEffectPath(name))) {
        Log::Warning("[Motorcycle] Hit effect does not load: {}", name);
        return nullptr;
    }
    Transform* node = GameManager::PlayITOEffect(name, parent, lifetime);
    node->setPosition(worldPosition);
    SlashEffect::Restart(&node->object());
    return &node->object();
}
