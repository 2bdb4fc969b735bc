/*
 * Converts colours between RGB channels and hue, saturation and value, treating the hue circle as
 * six sectors of 60 degrees.
 */
#include "game/app/kit/QZUtilsColor.h"

#include <algorithm>
#include <cmath>

void QZUtilsColor::RGB2HSV(const Color& color, float& h, float& s, float& v) {
    const float largest = std::max({color.r, color.g, color.b});
    const float smallest = std::min({color.r, color.g, color.b});
    v = largest;
    // Handled first because the saturation below divides by largest. Hue -1 does not disturb the
    // way back: with s = 0, HSV2RGB returns before reading it.
    if (largest == 0.0f) {
        s = 0.0f;
        h = -1.0f;
        return;
    }
    const float difference = largest - smallest;
    s = difference / largest;
    if (difference <= 0.001f) {
        h = 0.0f;
        return;
    }
    // (1, 0, 0.5) gives (0 - 0.5) / 1 = -0.5, then -30 degrees, which wraps to 330.
    if (color.r == largest)
        h = (color.g - color.b) / difference;
    else if (color.g == largest)
        h = (color.b - color.r) / difference + 2.0f;
    else
        h = (color.r - color.g) / difference + 4.0f;
    h *= 60.0f;
    if (h < 0.0f) h += 360.0f;
}

Color QZUtilsColor::HSV2RGB(float h, float s, float v, float alpha) {
    s = std::clamp(s, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    if (s == 0.0f) return Color(v, v, v, alpha);
    h = std::fmod(std::abs(h), 360.0f) / 60.0f;
    // Hue 90 becomes 1.5: sector 1 with f = 0.5, so full s and v give (0.5, 1, 0).
    const int sector = std::min(int(std::floor(h)), 5);
    const float f = h - float(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
    case 0:
        return Color(v, t, p, alpha);
    case 1:
        return Color(q, v, p, alpha);
    case 2:
        return Color(p, v, t, alpha);
    case 3:
        return Color(p, q, v, alpha);
    case 4:
        return Color(t, p, v, alpha);
    default:
        return Color(v, p, q, alpha);
    }
}
