/*
 * Walks the whole subtree under the component's node, setting the layer only where it differs; a
 * negative layer leaves everything untouched.
 */
#include "game/shop/ShowcaseLayerKeeper.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace {
void Relayer(Transform& node, int layer) {
    if (node.object().layer() != layer) node.object().setLayer(layer);
    for (size_t i = 0; i < node.childCount(); ++i)
        Relayer(*node.GetChild(i), layer);
}
}  // namespace

void ShowcaseLayerKeeper::Apply() {
    if (layer < 0) return;
    Relayer(transform(), layer);
}
