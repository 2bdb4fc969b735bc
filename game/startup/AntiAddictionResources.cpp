/*
 * Finds the compliance dialog's template in two steps, from the holder asset to the path it names,
 * and answers a gap in either with the same exception.
 */
#include "game/startup/AntiAddictionResources.h"

#include "engine/core/InvalidOperation.h"
#include "engine/core/World.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectTemplate.h"

std::shared_ptr<ObjectTemplate> AntiAddictionResources::Resolve() {
    Resources& resources = World::Current().Service<Resources>();
    std::shared_ptr<ObjectTemplate> layout;
    if (const auto holder = resources.Load<DataAsset>(sHolderPath)) {
        const auto& data = holder->data();
        const auto prefab = data.find("prefab");
        // A missing key or a value that is not a string leaves layout null.
        if (data.is_object() && prefab != data.end() && prefab->is_string())
            layout = resources.Load<ObjectTemplate>(prefab->get<std::string>());
    }
    if (!layout) throw InvalidOperation("AntiAddictionResources is missing its prefab reference.");
    return layout;
}
