#pragma once
#include "engine/math/Vec2.h"

class Canvas;
class RectTransform;

/// The screen's safe area in an interface rectangle's local space.
class SafeAreaLayoutUtility {
public:
    SafeAreaLayoutUtility() = delete;

    /// True with the safe area's corners in `root`'s local space, clamped to its rectangle;
    /// an empty result gives the whole rectangle. False, both corners zero, without a root or
    /// when a corner does not convert. The canvas's camera converts unless it is an overlay.
    static bool GetLocalBounds(const RectTransform* root, const Canvas* canvas, Vec2& min, Vec2& max);

    /// The shared step: the corners converted and clamped, empty or not. False when a corner
    /// does not convert.
    static bool ClampedSafeCorners(const RectTransform& root, const Canvas* canvas, Vec2& min, Vec2& max);

    /// The clamped corners when they enclose an area; false when a corner does not convert or
    /// nothing of the safe area lies on the rectangle.
    static bool SafeCornersWithArea(const RectTransform& root, const Canvas* canvas, Vec2& min, Vec2& max);
};
