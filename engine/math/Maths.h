#pragma once
#include <cmath>
#include <concepts>
#include <initializer_list>
#include <limits>

/// Scalar helpers shared by the whole engine. Angles are in degrees unless a name says radians.
class Maths final {
public:
    Maths() = delete;

    static constexpr float Pi = 3.14159265358979323846f;
    static constexpr float Deg2Rad = Pi / 180.0f;
    static constexpr float Rad2Deg = 180.0f / Pi;
    /// Smallest positive float (denormal), about 1.4e-45.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    /// True when a and b differ by less than a millionth of the larger one (or a few Epsilons near zero).
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

    // The integer overloads are templates so that mixed calls such as Clamp(speed, 0, 1) pick the
    // float version instead of being ambiguous.
    template <std::integral T> static constexpr T Clamp(T value, T min, T max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    /// t is clamped to [0, 1].
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    /// Lerp between angles in degrees along the shorter way round; t is clamped to [0, 1].
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

    /// Steps current towards target by at most maxDelta without passing it.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    /// MoveTowards for angles in degrees, taking the shorter way round.
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    /// Hermite ease between from and to; t is clamped to [0, 1].
    static float SmoothStep(float from, float to, float t);

    /// Critically damped spring towards target. smoothTime is roughly the seconds to get there,
    /// maxSpeed caps the speed in units/second (pass Infinity for none), deltaTime in seconds.
    /// Never overshoots the target. Updates currentVelocity (units/second).
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);

    /// Shortest signed difference target - current in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    /// Wraps t into [0, length); 0 when length <= 0.
    static float Repeat(float t, float length);
    /// Bounces t between 0 and length.
    static float PingPong(float t, float length);

    /// Rounds half to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    static float Round(float value);
    /// Round half to even, saturated to the int range (NaN gives 0).
    static int RoundToInt(float value);
    static int FloorToInt(float value);
    static int CeilToInt(float value);

    /// 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
    static float Abs(float value) { return std::fabs(value); }
    static constexpr int Abs(int value) { return value < 0 ? -value : value; }

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    template <std::integral T> static constexpr T Min(T a, T b) { return a < b ? a : b; }
    template <std::integral T> static constexpr T Max(T a, T b) { return a > b ? a : b; }
    /// 0 for an empty list.
    static constexpr float Min(std::initializer_list<float> values) { return Fold(values, true); }
    static constexpr float Max(std::initializer_list<float> values) { return Fold(values, false); }
    static constexpr int Min(std::initializer_list<int> values) { return Fold(values, true); }
    static constexpr int Max(std::initializer_list<int> values) { return Fold(values, false); }

    static float Sqrt(float value) { return std::sqrt(value); }
    static float Pow(float value, float power) { return std::pow(value, power); }
    static float Exp(float power) { return std::exp(power); }
    static float Log(float value) { return std::log(value); }
    static float Floor(float value) { return std::floor(value); }
    static float Ceil(float value) { return std::ceil(value); }
    // Trigonometry takes and returns radians, like the standard library.
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float value) { return std::asin(value); }
    static float Acos(float value) { return std::acos(value); }
    static float Atan(float value) { return std::atan(value); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

private:
    template <class T> static constexpr T Fold(std::initializer_list<T> values, bool takeMin) {
        if (values.size() == 0) return T(0);
        T best = *values.begin();
        for (T v : values)
            best = takeMin ? (v < best ? v : best) : (v > best ? v : best);
        return best;
    }
};
