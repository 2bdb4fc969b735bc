#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

class RectTransform;

/// The placements the interface views give the rectangles they lay out by hand.
class RectPlacement {
public:
    RectPlacement() = delete;

    /// Pivot and both anchors at the middle, scale 1, at `position` from the parent's centre
    /// with `size`; canvas units.
    static void Centred(RectTransform& rect, Vec2 position, Vec2 size);

    /// `frame`, a child of the view whose rect is `view`, at `size` in the middle of the box
    /// `low`..`high` of the view's local space, scaled uniformly by the smaller of (box width ×
    /// `shares.x` / size x) and (box height × `shares.y` / size y). The box and size must not
    /// be empty.
    static void FitCentred(RectTransform& frame, Vec2 size, const Rect& view, Vec2 low, Vec2 high,
                           Vec2 shares);
};
