#include "game/world/WeaponResources.h"

#include <stdexcept>

#include "game/data/tables/WeaponTemplate.h"
#include "game/world/ThemePacks.h"

std::vector<std::string> WeaponResources::Paths(const std::shared_ptr<WeaponTemplate>& weapon, bool) {
    // A null row is a broken caller, not missing data: fail loudly rather than report a path.
    if (!weapon) throw std::invalid_argument("argument \"weapon\" must not be null");
    std::vector<std::string> paths;
    if (!weapon->prefabPath.empty()) paths.push_back(weapon->prefabPath);
    return paths;
}

bool WeaponResources::IsReady(const std::shared_ptr<WeaponTemplate>& weapon, bool preview) {
    if (!weapon) return false;
    for (const std::string& path : Paths(weapon, preview))
        if (!ThemePacks::IsWeaponAssetReady(path)) return false;
    return true;
}
