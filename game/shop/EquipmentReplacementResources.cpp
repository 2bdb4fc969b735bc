/*
 * Hands the holder's name and error text to PopupBuilder, which resolves the template.
 */
#include "game/shop/EquipmentReplacementResources.h"

#include "engine/scene/ObjectTemplate.h"
#include "game/app/shell/PopupBuilder.h"

std::shared_ptr<ObjectTemplate> EquipmentReplacementResources::Resolve() {
    return PopupBuilder::ResolveHolder(sHolderName, sMissingMessage);
}
