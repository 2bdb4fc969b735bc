/*
 * Resolves the agreement view's layout template through PopupBuilder, by holder name.
 */
#include "game/startup/UserAgreementResources.h"

#include "engine/scene/ObjectTemplate.h"
#include "game/app/shell/PopupBuilder.h"

std::shared_ptr<ObjectTemplate> UserAgreementResources::Resolve() {
    return PopupBuilder::ResolveHolder(sHolderName, sMissingMessage);
}
