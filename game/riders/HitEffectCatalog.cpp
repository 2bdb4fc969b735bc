#include "game/riders/HitEffectCatalog.h"

#include "game/data/tables/WeaponTemplate.h"

std::string HitEffectCatalog::ResolveHitEffect(const std::shared_ptr<WeaponTemplate>& weapon) {
    if (!weapon) return "Drenmot_hit_01";
    if (!weapon->hitEffect.empty() && weapon->hitEffect != "hit") return weapon->hitEffect;
    return weapon->type == WeaponType::gun ? "Drenmot_hit_02" : "Drenmot_hit_01";
}
