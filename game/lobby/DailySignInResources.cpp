/*
 * Turns the popup's fixed holder name and error message into its layout template through
 * PopupBuilder.
 */
#include "game/lobby/DailySignInResources.h"

#include "engine/scene/ObjectTemplate.h"
#include "game/app/shell/PopupBuilder.h"

std::shared_ptr<ObjectTemplate> DailySignInResources::Resolve() {
    return PopupBuilder::ResolveHolder(sHolderName, sMissingMessage);
}
