#pragma once
#include "engine/math/Vec3.h"

/// Rotation quaternion. Left-handed frame (x right, y up, z forward): a positive angle turns clockwise
/// seen from the tip of the axis looking back at the origin (+90 about Up takes Forward to Right).
/// Angles are in degrees.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    /// Identity.
    constexpr Quat() = default;
    constexpr Quat(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quat Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    /// Rotation of angleDeg degrees about axis (need not be unit); identity for a zero axis.
    static Quat AngleAxis(float angleDeg, Vec3 axis);
    /// Euler angles in degrees, applied z first, then x, then y:
    /// AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
    static Quat FromEuler(float xDeg, float yDeg, float zDeg);
    static Quat FromEuler(Vec3 eulerDeg) { return FromEuler(eulerDeg.x, eulerDeg.y, eulerDeg.z); }
    /// Inverse of FromEuler, each angle in [0, 360). At the poles (x = 90 or 270) z is 0 and y carries the
    /// turn.
    Vec3 EulerAngles() const;

    /// Shortest rotation taking direction from onto direction to; for opposite vectors, a half turn about
    /// an axis perpendicular to from. Identity when either is zero.
    static Quat FromToRotation(Vec3 from, Vec3 to);
    /// Rotation whose forward (+z) is forward and whose up is as close to up as possible.
    /// Identity when forward is zero; when up is parallel to forward, the shortest turn from +z.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());

    static constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Angle in degrees, in [0, 180], between two unit rotations.
    static float Angle(Quat a, Quat b);
    /// Conjugate divided by the squared norm, so it also undoes non-unit quaternions.
    Quat Inverse() const;
    /// Unit length; identity when the norm is near zero.
    Quat Normalized() const;
    void Normalize() { *this = Normalized(); }

    /// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
    static Quat Slerp(Quat a, Quat b, float t);
    static Quat SlerpUnclamped(Quat a, Quat b, float t);
    /// Normalised linear interpolation along the shorter arc; t is clamped to [0, 1].
    static Quat Lerp(Quat a, Quat b, float t);
    /// Turns from towards to by at most maxDegreesDelta degrees.
    static Quat RotateTowards(Quat from, Quat to, float maxDegreesDelta);
    /// Angle in degrees in [0, 360] and unit axis; axis is +x for the identity.
    void ToAngleAxis(float& angleDeg, Vec3& axis) const;

    /// a * b applies b first, then a.
    friend constexpr Quat operator*(Quat a, Quat b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    /// Rotates v (q should be unit length).
    friend constexpr Vec3 operator*(Quat q, Vec3 v) {
        const Vec3 u{q.x, q.y, q.z};
        const Vec3 t = 2.0f * Vec3::Cross(u, v);
        return v + q.w * t + Vec3::Cross(u, t);
    }
    /// Approximate: the same rotation (q and -q included) up to float noise.
    friend bool operator==(Quat a, Quat b);
    friend bool operator!=(Quat a, Quat b) { return !(a == b); }
};
