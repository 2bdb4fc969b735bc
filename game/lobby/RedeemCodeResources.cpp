/*
 * Resolves the redeem-code popup's template from the holder name that RedeemBox::Create also uses.
 */
#include "game/lobby/RedeemCodeResources.h"

#include "engine/scene/ObjectTemplate.h"
#include "game/app/shell/PopupBuilder.h"

std::shared_ptr<ObjectTemplate> RedeemCodeResources::Resolve() {
    return PopupBuilder::ResolveHolder(sHolderName, sMissingMessage);
}
