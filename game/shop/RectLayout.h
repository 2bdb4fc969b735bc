#pragma once
#include "engine/math/Vec2.h"

/// One node's rectangle as authored, to put it back after a fit moved it.
struct RectLayout {
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 anchoredPosition;
    Vec2 sizeDelta;
};
