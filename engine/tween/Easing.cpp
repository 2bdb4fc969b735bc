/*
 * Turns normalised time into eased progress through one switch, after pinning both ends to exactly
 * 0 and 1. Many in-out curves are built from their in curve by InOut, and the bounce family
 * derives from OutBounce. No state is kept, so equal arguments give equal results.
 */
#include "engine/tween/Easing.h"

#include <cmath>

namespace {

constexpr float sPi = 3.14159265358979323846f;

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out eases are the in curve on the first half and the mirrored out curve on the second.
template <class In> float InOut(float t, In in) {
    // With a square as the in curve, t = 0.75 gives 1 - 0.25 * 0.5 = 0.875.
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot) {
    // Returning early keeps the ends exact, where InExpo's formula would give 2^-10 at 0, and
    // keeps the circle formulas from taking the root of a negative number.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = overshoot;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * sPi * 0.5f);
    case Ease::OutSine:
        return std::sin(t * sPi * 0.5f);
    case Ease::InOutSine:
        return -(std::cos(sPi * t) - 1.0f) * 0.5f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - Power(1.0f - t, 2);
    case Ease::InOutQuad:
        return InOut(t, [](float x) { return Power(x, 2); });
    case Ease::InCubic:
        return Power(t, 3);
    case Ease::OutCubic:
        return 1.0f - Power(1.0f - t, 3);
    case Ease::InOutCubic:
        return InOut(t, [](float x) { return Power(x, 3); });
    case Ease::InQuart:
        return Power(t, 4);
    case Ease::OutQuart:
        return 1.0f - Power(1.0f - t, 4);
    case Ease::InOutQuart:
        return InOut(t, [](float x) { return Power(x, 4); });
    case Ease::InQuint:
        return Power(t, 5);
    case Ease::OutQuint:
        return 1.0f - Power(1.0f - t, 5);
    case Ease::InOutQuint:
        return InOut(t, [](float x) { return Power(x, 5); });
    case Ease::InExpo:
        return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        return InOut(t, [](float x) { return x <= 0.0f ? 0.0f : std::exp2(10.0f * x - 10.0f); });
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return InOut(t, [](float x) { return 1.0f - std::sqrt(1.0f - x * x); });
    case Ease::InBack:
        // With the default overshoot this is negative until t reaches s / (s + 1), about 0.63,
        // then climbs to 1.
        return (s + 1.0f) * t * t * t - s * t * t;
    // Equals 1 - InBack(1 - t), with u = t - 1 running from -1 to 0.
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
        // The in-out form uses a larger overshoot so each half pulls back as far as the single eases.
        const float k = s * 1.525f;
        return InOut(t, [k](float x) { return (k + 1.0f) * x * x * x - k * x * x; });
    }
    case Ease::InElastic:
        // The phase of 10.75 puts the sine at -1 when t = 1, so the curve arrives at 1.
        return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * sPi / 3.0f));
    case Ease::OutElastic:
        return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * sPi / 3.0f)) + 1.0f;
    case Ease::InOutElastic: {
        // A period of 0.45 rather than 0.3 keeps the doubled-speed halves from ringing too fast.
        const float w = 2.0f * sPi / 4.5f;
        // The halves join at t = 0.5: the power is 1 and the sine -1 in both, giving 0.5 either
        // way.
        if (t < 0.5f) return -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * w)) * 0.5f;
        return std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * w) * 0.5f + 1.0f;
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
    case Ease::Flash: {
        // Linear ramps that alternate direction: up, down, up ... ending on the way up.
        const int halves = 2 * sFlashCount + 1;
        // With sFlashCount at 2 there are five ramps, so t = 0.25 scales to 1.25, lands on the
        // falling ramp 1 and gives 0.75. The odd count makes the last ramp rise to meet the 1
        // returned at the end.
        const float scaled = t * float(halves);
        const int index = int(scaled);
        const float frac = scaled - float(index);
        return index % 2 == 0 ? frac : 1.0f - frac;
    }
    // Leaves the switch for the final return, so this value, like one outside the enum, acts as
    // linear.
    case Ease::Quantity:
        break;
    }
    return t;
}
