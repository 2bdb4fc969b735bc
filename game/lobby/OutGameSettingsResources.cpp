/*
 * Picks the settings popup's template: a given override wins, and the named holder is resolved
 * only without one.
 */
#include "game/lobby/OutGameSettingsResources.h"

#include <utility>

#include "engine/scene/ObjectTemplate.h"
#include "game/app/shell/PopupBuilder.h"

std::shared_ptr<ObjectTemplate>
OutGameSettingsResources::Resolve(std::shared_ptr<ObjectTemplate> templateOverride) {
    if (templateOverride) return templateOverride;
    return PopupBuilder::ResolveHolder(sHolderName, sMissingMessage);
}
