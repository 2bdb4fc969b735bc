#pragma once
#include "engine/ui/RectTransform.h"

/// Sizes the layout sources on a rect's object report, resolved by priority.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, RectAxis axis);
    /// At least the min size.
    static float GetPreferredSize(const RectTransform& rect, RectAxis axis);
    static float GetFlexibleSize(const RectTransform& rect, RectAxis axis);
    /// True when a layout element on the object asks layout groups to skip it.
    static bool IgnoresLayout(const RectTransform& rect);
};
