#pragma once
#include "engine/core/Component.h"

/// Keeps every node of a shop preview on the showcase layer, nodes added later included (effects,
/// swapped parts), so only the showcase camera draws them.
class ShowcaseLayerKeeper final : public Component {
public:
    int layer = -1;  // -1: nothing to keep

    void Apply();
    void OnEnable() override { Apply(); }
    void LateUpdate(float) override { Apply(); }
};
