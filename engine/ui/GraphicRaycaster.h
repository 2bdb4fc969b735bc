#pragma once
#include "engine/core/Component.h"

/// Lets pointers hit the graphics of the canvas on the same object. A nested canvas
/// needs its own raycaster for its graphics to take pointers.
class GraphicRaycaster : public Component {
public:
    /// Graphics facing away from the camera (flipped by rotation) are skipped.
    bool ignoreReversedGraphics() const { return mIgnoreReversed; }
    void setIgnoreReversedGraphics(bool v) { mIgnoreReversed = v; }

private:
    friend void RegisterUiComponents(World& world);
    bool mIgnoreReversed = true;
};
