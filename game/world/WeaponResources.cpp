/*
 * Turns a weapon row into the list of resource paths it depends on, tests that list against the
 * store, and draws rivals' weapons. Paths gathers the model and effect names through PreviewPath,
 * SlashTrails and AddEffect; IsReady walks its result and asks ThemePacks about the paths;
 * ChooseReadyNpcWeapon filters a pool with IsReady. PlanNpcWeapons draws without that filter, so
 * its picks still need their resources loaded.
 */
#include "game/world/WeaponResources.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/InvalidOperation.h"
#include "engine/math/Random.h"
#include "game/data/tables/AITemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/riders/FishWeaponEffect.h"
#include "game/riders/HitEffectCatalog.h"
#include "game/riders/SlashEffect.h"
#include "game/world/ThemePacks.h"

std::vector<std::string> WeaponResources::Paths(const std::shared_ptr<WeaponTemplate>& weapon, bool preview) {
    // A null row is a broken caller, not missing data: fail loudly rather than report a path.
    if (!weapon) throw std::invalid_argument("argument \"weapon\" must not be null");
    std::vector<std::string> paths;
    // In preview mode this is never empty, as PreviewPath falls back to ShoesPreview; a gameplay
    // row without a model path just adds no model.
    std::string model = preview ? PreviewPath(weapon) : weapon->prefabPath;
    if (!model.empty()) paths.push_back(std::move(model));
    if (preview) return paths;
    AddEffect(paths, weapon->attackEffect);
    AddEffect(paths, HitEffectCatalog::ResolveHitEffect(weapon));
    // A trail that shares its name with the attack or hit effect adds no second entry, because
    // AddEffect drops repeats.
    for (std::string_view trail : SlashTrails(weapon, true))
        AddEffect(paths, trail);
    return paths;
}

std::string WeaponResources::PreviewPath(const std::shared_ptr<WeaponTemplate>& weapon) {
    if (!weapon || weapon->prefabPath.empty()) return ShoesPreview;
    if (weapon->prefabPath == BananaGameplay) return BananaShowcase;
    return weapon->prefabPath;
}

void WeaponResources::AddEffect(std::vector<std::string>& paths, std::string_view name) {
    if (name.empty()) return;
    std::string path = "Effect/ITO/" + std::string(name);
    if (std::ranges::find(paths, path) == paths.end()) paths.push_back(std::move(path));
}

bool WeaponResources::IsReady(const std::shared_ptr<WeaponTemplate>& weapon, bool preview) {
    // Paths throws on null, so this test has to come first for a missing weapon to read as not
    // ready.
    if (!weapon) return false;
    for (const std::string& path : Paths(weapon, preview))
        if (!ThemePacks::IsWeaponAssetReady(path)) return false;
    return true;
}

std::vector<std::string_view> WeaponResources::SlashTrails(const std::shared_ptr<WeaponTemplate>& weapon,
                                                           bool includeFish) {
    std::vector<std::string_view> trails;
    if (includeFish && FishWeaponEffect::AppliesTo(weapon)) trails.push_back(FishWeaponEffect::EffectName);
    for (const SlashFamily& family : SlashEffect::Families)
        if (SlashEffect::Serves(family, weapon)) trails.push_back(family.effectName);
    return trails;
}

std::vector<std::shared_ptr<WeaponTemplate>>
WeaponResources::PlanNpcWeapons(const std::vector<std::shared_ptr<AITemplate>>* rows) {
    std::vector<std::shared_ptr<WeaponTemplate>> plan;
    if (!rows) return plan;
    plan.reserve(rows->size());
    for (size_t i = 0; i < rows->size(); ++i) {
        const auto& row = (*rows)[i];
        if (!row || row->weaponList.empty())
            throw InvalidOperation("NPC weapon pool is empty at " + std::to_string(i));
        // Range has to leave out its upper bound here: a pool of 3 may give only 0, 1 or 2.
        plan.push_back(row->weaponList[size_t(Random::Global().Range(0, int(row->weaponList.size())))]);
    }
    return plan;
}

std::shared_ptr<WeaponTemplate>
WeaponResources::ChooseReadyNpcWeapon(const std::shared_ptr<AITemplate>& row) {
    std::vector<std::shared_ptr<WeaponTemplate>> ready;
    if (row)
        for (const auto& weapon : row->weaponList)
            if (IsReady(weapon, false)) ready.push_back(weapon);  // a weapon listed twice weighs twice
    // Throwing here also keeps an empty list from reaching the draw below; a null row ends here
    // too, with an empty key in the message.
    if (ready.empty())
        throw InvalidOperation("Prepare NPC weapon resources before spawning: " +
                               (row ? row->key : std::string()));
    return ready[size_t(Random::Global().Range(0, int(ready.size())))];
}
