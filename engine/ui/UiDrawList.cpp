/*
 * Sums the batches of all layers; no layers give 0.
 */
#include "engine/ui/UiDrawList.h"

size_t UiDrawList::BatchCount() const {
    size_t n = 0;
    for (const UiDrawLayer& layer : layers)
        n += layer.batches.size();
    return n;
}
