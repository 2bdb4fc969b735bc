#pragma once
#include "engine/math/Color.h"

/// Colour conversion between RGB and HSV (hue in degrees), inherited by QZUtils.
class QZUtilsColor {
public:
    QZUtilsColor() = delete;

    /// Black gives s = 0 and h = -1; a grey gives h = 0.
    static void RGB2HSV(const Color& color, float& h, float& s, float& v);
    /// s and v clamped into 0..1, |h| wrapped into 0..360; alpha passed through.
    static Color HSV2RGB(float h, float s = 1.0f, float v = 1.0f, float alpha = 1.0f);
};
