/*
 * Resolves the privacy view's layout template through PopupBuilder, by holder name.
 */
#include "game/startup/PrivacyPolicyResources.h"

#include "engine/scene/ObjectTemplate.h"
#include "game/app/shell/PopupBuilder.h"

std::shared_ptr<ObjectTemplate> PrivacyPolicyResources::Resolve() {
    return PopupBuilder::ResolveHolder(sHolderName, sMissingMessage);
}
