/*
 * Plain value type for 2D maths: two floats, with arithmetic that takes its operands by value and
 * no state beyond the components. The short operations are inline; those that clamp, measure
 * angles or guard a division are only declared here. Comparison goes through the squared distance,
 * so it tolerates small differences, and helpers such as Distance and Reflect are built from the
 * operators at the end.
 */
#pragma once
#include <cassert>
#include <cmath>

/// 2D vector of floats; x right, y up.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}
    // Explicit, so a lone float never turns into a vector unasked: v = 2.0f does not compile,
    // while Vec2(2.0f) gives (2, 2).
    constexpr explicit Vec2(float all) : x(all), y(all) {}

    static constexpr Vec2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vec2 One() { return {1.0f, 1.0f}; }
    static constexpr Vec2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vec2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vec2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vec2 Right() { return {1.0f, 0.0f}; }

    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 2);
        // With asserts compiled out, an index other than 1 falls through to x.
        return i == 1 ? y : x;
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 2);
        return i == 1 ? y : x;
    }

    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Needs no square root, so testing it against a squared limit is cheaper than calling
    // Magnitude.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    /// Unit vector in the same direction; zero when the magnitude is 1e-5 or less.
    Vec2 Normalized() const;
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    /// t is clamped to [0, 1].
    static Vec2 Lerp(Vec2 a, Vec2 b, float t);
    // A t outside 0..1 extrapolates: from 0 to 10 at 1.5 gives 15.
    static constexpr Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta);
    /// Unsigned angle in degrees, in [0, 180]; 0 when either vector is near zero.
    static float Angle(Vec2 from, Vec2 to);
    /// Angle in degrees, positive when to is counter-clockwise from from.
    static float SignedAngle(Vec2 from, Vec2 to);
    // normal must be unit length, or the result is not a mirror image. Direction (1, -1) on normal
    // (0, 1) has dot -1 and gives (1, 1).
    static constexpr Vec2 Reflect(Vec2 direction, Vec2 normal) {
        return direction - 2.0f * Dot(normal, direction) * normal;
    }
    static Vec2 ClampMagnitude(Vec2 v, float maxLength);
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    // Picks per axis, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vec2 Min(Vec2 a, Vec2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
    static constexpr Vec2 Max(Vec2 a, Vec2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }

    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(Vec2 o) {
        x *= o.x;
        y *= o.y;
        return *this;
    }
    constexpr Vec2& operator/=(Vec2 o) {
        x /= o.x;
        y /= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // s is a copy, so v /= v.x divides y by the old x too. A zero s is not caught here.
    constexpr Vec2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    /// Component-wise.
    friend constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    /// Component-wise.
    friend constexpr Vec2 operator/(Vec2 a, Vec2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vec2 operator*(Vec2 v, float s) { return {v.x * s, v.y * s}; }
    friend constexpr Vec2 operator*(float s, Vec2 v) { return {v.x * s, v.y * s}; }
    friend constexpr Vec2 operator/(Vec2 v, float s) { return {v.x / s, v.y / s}; }
    /// Approximate: equal when the squared distance is below 1e-10, so float noise compares equal.
    friend constexpr bool operator==(Vec2 a, Vec2 b) { return (a - b).SqrMagnitude() < 1e-10f; }
    // Follows ==, so a vector with a NaN component is unequal even to itself.
    friend constexpr bool operator!=(Vec2 a, Vec2 b) { return !(a == b); }
};
