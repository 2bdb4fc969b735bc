/*
 * Looks up the released weapons and overlays their replacement art; the key, model and icon arrays
 * are matched by index, so they must stay in the same order.
 */
#include "game/data/WeaponCatalog.h"

#include <algorithm>
#include <string>

#include "engine/core/InvalidOperation.h"
#include "game/data/tables/WeaponTemplate.h"

bool WeaponCatalog::IsVisibleKey(std::string_view key) {
    return std::ranges::find(VisibleKeys, key) != VisibleKeys.end();
}

std::vector<std::shared_ptr<WeaponTemplate>> WeaponCatalog::CreateVisibleTemplates() {
    std::vector<std::shared_ptr<WeaponTemplate>> rows;
    for (size_t i = 0; i < VisibleKeys.size(); ++i) {
        auto row = WeaponTemplate::Find(VisibleKeys[i]);
        if (!row) throw InvalidOperation("Released weapon is missing: " + std::string(VisibleKeys[i]));
        // An empty entry leaves the row alone: "1004" at index 3 keeps both its model and its
        // icon.
        if (!NewModelPaths[i].empty()) row->prefabPath = NewModelPaths[i];
        if (!NewIcons[i].empty()) row->icon = NewIcons[i];
        rows.push_back(std::move(row));
    }
    return rows;
}
