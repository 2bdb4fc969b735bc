/*
 * Resolves the rating popup's template from the holder name that RatePanel::Create also uses.
 */
#include "game/lobby/RatePanelResources.h"

#include "engine/scene/ObjectTemplate.h"
#include "game/app/shell/PopupBuilder.h"

std::shared_ptr<ObjectTemplate> RatePanelResources::Resolve() {
    return PopupBuilder::ResolveHolder(sHolderName, sMissingMessage);
}
