/*
 * Delegates the template lookup to PopupBuilder, passing this popup's own holder name and message.
 */
#include "game/lobby/TaskDisplayResources.h"

#include "engine/scene/ObjectTemplate.h"
#include "game/app/shell/PopupBuilder.h"

std::shared_ptr<ObjectTemplate> TaskDisplayResources::Resolve() {
    return PopupBuilder::ResolveHolder(sHolderName, sMissingMessage);
}
