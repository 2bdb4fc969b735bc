#pragma once

/// Easing curves: each maps normalised time 0..1 to progress, 0 at the start and 1 at the end
/// (back and elastic overshoot in between).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    Quantity
};

/// The easing formulas (Robert Penner's set, plus a flash).
class Easing final {
public:
    Easing() = delete;

    /// Every tween that names no ease uses this one.
    static constexpr Ease sDefault = Ease::OutQuad;
    /// How far back eases pull past the ends (about 10 % of the change).
    static constexpr float sBackOvershoot = 1.70158f;
    /// Flash blinks between the ends this many times before it settles on the end.
    static constexpr int sFlashCount = 2;

    /// t is clamped to [0, 1]; overshoot is used by the back eases only.
    static float Evaluate(Ease ease, float t, float overshoot = sBackOvershoot);
};
