#include "engine/math/Quat.h"

#include "engine/math/Maths.h"

#include <cmath>

namespace {

// Euler angle from radians (double) into [0, 360) degrees as float.
float WrapDegrees(double radians) {
    double deg = radians * (180.0 / 3.14159265358979323846);
    deg = std::fmod(deg, 360.0);
    if (deg < 0.0) deg += 360.0;
    deg += 0.0;  // turns -0 into +0
    const float out = static_cast<float>(deg);
    return out >= 360.0f ? 0.0f : out;
}

}  // namespace

bool operator==(Quat a, Quat b) {
    return std::fabs(Quat::Dot(a, b)) > 1.0f - 1e-6f;
}

Quat Quat::AngleAxis(float angleDeg, Vec3 axis) {
    const Vec3 n = axis.Normalized();
    if (n == Vec3::Zero()) return Identity();
    const float half = angleDeg * Maths::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::FromEuler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

Vec3 Quat::EulerAngles() const {
    // Work in double: near the poles the angles come from tiny matrix terms that float noise would swamp.
    double qx = x, qy = y, qz = z, qw = w;
    const double norm = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (norm < 1e-12) return Vec3::Zero();
    qx /= norm, qy /= norm, qz /= norm, qw /= norm;
    // Rotation matrix terms m<row><col> of R = Ry * Rx * Rz.
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    // m12 = -sin(x), and (m10, m11) = cos(x) * (sin z, cos z).
    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    const double ex = std::atan2(-m12, cosX);
    double ey, ez;
    if (cosX > 1e-5) {  // below this (0.0006 degrees off the pole) y and z are float noise
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: y and z turn about the same axis, so give the whole turn to y.
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = from.Normalized();
    const Vec3 b = to.Normalized();
    if (a == Vec3::Zero() || b == Vec3::Zero()) return Identity();
    // With s = a + b: w = |s| / 2 and xyz = Cross(a, s) / |s|. Unlike the 1 + dot form this keeps
    // its precision for nearly opposite vectors, since s comes from exact cancellation.
    const Vec3 s = a + b;
    const float sLength = s.Magnitude();
    if (sLength <= 1e-6f) {
        // Opposite: any perpendicular axis works; prefer one built from Right unless from is along it.
        Vec3 axis = Vec3::Cross(Vec3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vec3 v = Vec3::Cross(a, s) / sLength;
    return Quat{v.x, v.y, v.z, 0.5f * sLength}.Normalized();
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.Normalized();
    if (f == Vec3::Zero()) return Identity();
    const Vec3 r = Vec3::Cross(up, f).Normalized();
    if (r == Vec3::Zero()) return FromToRotation(Vec3::Forward(), f);
    const Vec3 u = Vec3::Cross(f, r);

    // Quaternion from the rotation matrix whose columns are r, u, f.
    const float m00 = r.x, m10 = r.y, m20 = r.z;
    const float m01 = u.x, m11 = u.y, m21 = u.z;
    const float m02 = f.x, m12 = f.y, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    // atan2 of the relative rotation's parts stays accurate for tiny angles, where acos(dot) does not.
    const Quat d = a.Inverse() * b;
    const float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(s, std::fabs(d.w)) * Maths::Rad2Deg;
}

Quat Quat::Inverse() const {
    const float n = Dot(*this, *this);
    if (n <= 0.0f) return Identity();
    return {-x / n, -y / n, -z / n, w / n};
}

Quat Quat::Normalized() const {
    const float m = std::sqrt(Dot(*this, *this));
    if (m < 1e-12f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    return SlerpUnclamped(a, b, Maths::Clamp01(t));
}

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
    float d = Dot(a, b);
    if (d < 0.0f) {  // q and -q are the same rotation; flip to take the shorter arc
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    if (d > 0.9995f) {
        // Nearly equal: sin(theta) is tiny, so linear weights are both safe and accurate enough.
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = std::acos(Maths::Clamp(d, -1.0f, 1.0f));
        const float s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Quat{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}
        .Normalized();
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
    t = Maths::Clamp01(t);
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    return Quat{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}
        .Normalized();
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle <= 0.0f) return to;
    return SlerpUnclamped(from, to, Maths::Min(1.0f, maxDegreesDelta / angle));
}

void Quat::ToAngleAxis(float& angleDeg, Vec3& axis) const {
    const Quat n = Normalized();
    const float s = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    angleDeg = 2.0f * std::atan2(s, n.w) * Maths::Rad2Deg;
    axis = s > 1e-7f ? Vec3{n.x / s, n.y / s, n.z / s} : Vec3::Right();
}
