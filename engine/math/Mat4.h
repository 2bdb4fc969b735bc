#pragma once
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

#include <cassert>

/// 4x4 float matrix, stored column-major (Data() can go straight to OpenGL). Vectors are columns:
/// M * v, and A * B applies B first.
///
/// Camera conventions: view space is our left-handed frame (x right, y up, +z forward, the camera
/// looks along +z). Perspective and Ortho map it to OpenGL clip space: x, y and z all in -1..1
/// after the divide, z = -1 at the near plane and +1 at the far plane. OpenGL's normalised device
/// space is itself left-handed, so no axis is flipped.
class Mat4 {
public:
    /// Identity.
    constexpr Mat4() : mCells{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

    static constexpr Mat4 Identity() { return Mat4(); }
    static constexpr Mat4 Zero() {
        Mat4 m;
        for (float& c : m.mCells)
            c = 0.0f;
        return m;
    }
    /// T * R * S: a point is scaled first, then rotated, then moved by position.
    static Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);
    static Mat4 Translate(Vec3 offset);
    static Mat4 Rotate(Quat rotation);
    static Mat4 Scale(Vec3 scale);
    /// Perspective projection; fovDeg is the vertical field of view in degrees, aspect is width / height,
    /// nearPlane and farPlane are positive distances along +z (metres).
    static Mat4 Perspective(float fovDeg, float aspect, float nearPlane, float farPlane);
    /// Orthographic projection of the view-space box; near and far are distances along +z.
    static Mat4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    /// View matrix (world to view) of a camera at eye looking at target; identity rotation when they
    /// coincide.
    static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up = Vec3::Up());

    constexpr float& operator()(int row, int col) {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return mCells[col * 4 + row];
    }
    constexpr float operator()(int row, int col) const {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return mCells[col * 4 + row];
    }
    /// 16 floats, column after column.
    const float* Data() const { return mCells; }

    Vec4 GetColumn(int col) const;
    void SetColumn(int col, Vec4 v);
    Vec4 GetRow(int row) const;

    /// Full transform of a point, with the perspective divide by w.
    Vec3 MultiplyPoint(Vec3 p) const;
    /// Affine transform of a point: the bottom row is taken as (0, 0, 0, 1).
    Vec3 MultiplyPoint3x4(Vec3 p) const;
    /// Direction transform: no translation.
    Vec3 MultiplyVector(Vec3 v) const;

    float Determinant() const;
    /// General inverse; the zero matrix when this one is singular.
    Mat4 Inverse() const;
    Mat4 Transpose() const;

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
    friend Vec4 operator*(const Mat4& m, Vec4 v);
    /// Approximate, per cell (float noise compares equal).
    friend bool operator==(const Mat4& a, const Mat4& b);
    friend bool operator!=(const Mat4& a, const Mat4& b) { return !(a == b); }

private:
    float mCells[16];  // column-major
};
