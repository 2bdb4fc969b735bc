/*
 * Turns a screen size into a canvas scale factor, either a constant or a ratio to the reference
 * resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

float CanvasScaler::ScaleWithScreenSize(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match) {
    // Keeps the divisions and logarithms below on positive numbers; an empty screen or reference
    // gives scale 1.
    if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    const float sx = screen.x / reference.x;
    const float sy = screen.y / reference.y;
    switch (mode) {
    case ScreenMatchMode::Expand:
        return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
        return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
        // Blending in log space makes 0.5 treat doubling width and halving height alike.
        const float t = std::clamp(match, 0.0f, 1.0f);
        // A 2160 × 960 screen against 1080 × 1920 gives ratios 2 and 0.5, so match 0.5 yields 2^0
        // = 1. Expand would give 0.5 and Shrink 2.
        return std::exp2(std::log2(sx) * (1.0f - t) + std::log2(sy) * t);
    }
    }
}

float CanvasScaler::ComputeScaleFactor(Vec2 screen) const {
    if (mMode == ScaleMode::ConstantPixelSize) return mConstantScale > 0.0f ? mConstantScale : 1.0f;
    return ScaleWithScreenSize(screen, mReference, mMatchMode, mMatch);
}
