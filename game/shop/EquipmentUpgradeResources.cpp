/*
 * Tries two places for the item detail layout, first the path named in the holder asset and then
 * the fixed layout path, and throws when both fail.
 */
#include "game/shop/EquipmentUpgradeResources.h"

#include <string>

#include "engine/core/InvalidOperation.h"
#include "engine/core/World.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectTemplate.h"

std::shared_ptr<ObjectTemplate> EquipmentUpgradeResources::Resolve() {
    Resources& resources = World::Current().Service<Resources>();
    if (const auto holder = resources.Load<DataAsset>(sHolderPath)) {
        const auto& data = holder->data();
        // Data that is no object, or a prefab entry that is absent or no string, falls through to
        // the fixed path instead of failing.
        if (data.is_object())
            if (const auto prefab = data.find("prefab"); prefab != data.end() && prefab->is_string())
                if (auto layout = resources.Load<ObjectTemplate>(prefab->get<std::string>())) return layout;
    }
    if (auto layout = resources.Load<ObjectTemplate>(sLayoutPath)) return layout;
    throw InvalidOperation(sMissingMessage);
}
