/*
 * Scalar helpers for angles, easing, wrapping and rounding, all without stored state; SmoothDamp
 * keeps its velocity in the caller's variable. Angle stepping rests on DeltaAngle, which rests on
 * Repeat, and the integer roundings share one saturating cast.
 */
#include "engine/math/Maths.h"

namespace {

// Float-to-int casts outside the int range are undefined, so saturate first.
int SaturateToInt(float value) {
    if (std::isnan(value)) return 0;
    // The largest int has no exact float, so the test uses 2^31, the first float beyond the range.
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

float Maths::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Returns target itself once it is in reach. Before that the result is not wrapped: from 355
    // towards 10 with a step of 10 it gives 365.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Maths::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

float Maths::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Rational approximation of exp(-x); accurate enough for a spring and cheap.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // Keeps the real target, since target is moved closer below when maxSpeed limits the step.
    const float goal = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;

    // The approximation can carry us past the goal on large steps; stop there instead.
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        // output equals goal here, so the velocity becomes 0 and the next call starts from rest.
        currentVelocity = (output - goal) / deltaTime;
    }
    return output;
}

float Maths::DeltaAngle(float current, float target) {
    // From 10 to 350, Repeat gives 340, which becomes -20; exactly 180 stays positive.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Maths::Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    const float r = t - std::floor(t / length) * length;
    // Rounding can land exactly on length (e.g. -1e-8 wrapped by 360), which belongs to 0.
    if (r >= length || r < 0.0f) return 0.0f;
    return r;
}

float Maths::PingPong(float t, float length) {
    // One period is there and back. With length 3, t = 4 gives 3 - |4 - 3| = 2, and t = -1 wraps
    // to 5 and gives 1.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Maths::Round(float value) {
    const float lower = std::floor(value);
    const float diff = value - lower;
    if (diff < 0.5f) return lower;
    if (diff > 0.5f) return lower + 1.0f;
    // An exact half goes to the even neighbour: -2.5 has lower = -3, which is odd, so the result
    // is -2.
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

int Maths::RoundToInt(float value) {
    return SaturateToInt(Round(value));
}
int Maths::FloorToInt(float value) {
    return SaturateToInt(std::floor(value));
}
int Maths::CeilToInt(float value) {
    return SaturateToInt(std::ceil(value));
}
