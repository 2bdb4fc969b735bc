/*
 * Four-float value type defined wholly in this header, with w treated like the other three
 * components in length, dot product, comparison and arithmetic. A Vec3 goes in with a chosen w and
 * comes out again by dropping it. Operands are taken by value, and helpers such as Distance and
 * Lerp reduce to the operators at the end.
 */
#pragma once
#include "engine/math/Vec3.h"

#include <cassert>
#include <cmath>

/// 4D vector of floats; mostly homogeneous points and matrix columns.
struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vec4() = default;
    constexpr Vec4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // Fills w as well, so Vec4(0.0f) has w 0. Explicit, so a float is not converted by accident.
    constexpr explicit Vec4(float all) : x(all), y(all), z(all), w(all) {}
    // In homogeneous use w is 1 for a point, which translation moves, and 0 for a direction, which
    // translation leaves alone.
    constexpr Vec4(Vec3 v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}

    // Drops w without dividing by it, so a projected point needs its perspective divide first.
    constexpr Vec3 xyz() const { return {x, y, z}; }

    static constexpr Vec4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vec4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 4);
        // With asserts compiled out, an index outside 1..3 falls through to x.
        return i == 3 ? w : (i == 2 ? z : (i == 1 ? y : x));
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 4);
        return i == 3 ? w : (i == 2 ? z : (i == 1 ? y : x));
    }

    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // w counts too: (1, 2, 2, 4) gives 25, so a point with w 1 never measures less than 1.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    /// Zero when the magnitude is 1e-5 or less.
    Vec4 Normalized() const {
        const float m = Magnitude();
        // Scales w along with the rest, so this does not make xyz unit length unless w is 0.
        return m > 1e-5f ? *this / m : Zero();
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vec4 a, Vec4 b) { return (a - b).Magnitude(); }
    /// t is clamped to [0, 1].
    static constexpr Vec4 Lerp(Vec4 a, Vec4 b, float t) {
        // Clamped in place, as this header does not include Maths. A t of 1.5 acts as 1 and a t of
        // -2 as 0.
        return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
    static constexpr Vec4 LerpUnclamped(Vec4 a, Vec4 b, float t) { return a + (b - a) * t; }
    static constexpr Vec4 Scale(Vec4 a, Vec4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }

    constexpr Vec4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vec4& operator+=(Vec4 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vec4& operator-=(Vec4 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    // o is a copy, so v *= v squares each component from its old value.
    constexpr Vec4& operator*=(Vec4 o) {
        x *= o.x;
        y *= o.y;
        z *= o.z;
        w *= o.w;
        return *this;
    }
    constexpr Vec4& operator/=(Vec4 o) {
        x /= o.x;
        y /= o.y;
        z /= o.z;
        w /= o.w;
        return *this;
    }
    constexpr Vec4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    constexpr Vec4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    friend constexpr Vec4 operator+(Vec4 a, Vec4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vec4 operator-(Vec4 a, Vec4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    /// Component-wise.
    friend constexpr Vec4 operator*(Vec4 a, Vec4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    /// Component-wise.
    friend constexpr Vec4 operator/(Vec4 a, Vec4 b) { return {a.x / b.x, a.y / b.y, a.z / b.z, a.w / b.w}; }
    friend constexpr Vec4 operator*(Vec4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
    friend constexpr Vec4 operator*(float s, Vec4 v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
    // A zero s is not caught and gives infinities or NaN; Normalized tests the magnitude before it
    // divides.
    friend constexpr Vec4 operator/(Vec4 v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
    /// Approximate: equal when the squared distance is below 1e-10.
    friend constexpr bool operator==(Vec4 a, Vec4 b) { return (a - b).SqrMagnitude() < 1e-10f; }
    friend constexpr bool operator!=(Vec4 a, Vec4 b) { return !(a == b); }
};
