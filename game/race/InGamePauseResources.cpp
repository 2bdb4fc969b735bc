/*
 * Resolves the pause popup's template by handing its holder name to PopupBuilder.
 */
#include "game/race/InGamePauseResources.h"

#include "engine/scene/ObjectTemplate.h"
#include "game/app/shell/PopupBuilder.h"

std::shared_ptr<ObjectTemplate> InGamePauseResources::Resolve() {
    return PopupBuilder::ResolveHolder(sHolderName, sMissingMessage);
}
