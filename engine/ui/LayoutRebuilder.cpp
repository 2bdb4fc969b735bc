/*
 * Forwards the request to the UiService of the root's own world.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    root.world().Service<UiService>().LayoutSubtree(root);
}
