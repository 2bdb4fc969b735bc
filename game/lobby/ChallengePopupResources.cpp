/*
 * Picks the template the challenge popup is built from: first the path named in a data asset, then
 * a fixed path.
 */
#include "game/lobby/ChallengePopupResources.h"

#include "engine/core/InvalidOperation.h"
#include "engine/core/World.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectTemplate.h"

std::shared_ptr<ObjectTemplate> ChallengePopupResources::Resolve() {
    Resources& resources = World::Current().Service<Resources>();
    if (const auto holder = resources.Load<DataAsset>(std::string("UI/") + sHolderName)) {
        const auto& data = holder->data();
        // A holder without a usable object, a prefab entry that is not a string, or one that does
        // not load ends at the fixed path.
        if (data.is_object()) {
            const auto prefab = data.find("prefab");
            if (prefab != data.end() && prefab->is_string())
                if (auto layout = resources.Load<ObjectTemplate>(prefab->get<std::string>())) return layout;
        }
    }
    if (auto layout = resources.Load<ObjectTemplate>(sTemplatePath)) return layout;
    throw InvalidOperation(sMissingMessage);
}
