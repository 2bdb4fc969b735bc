/*
 * Builds, combines, applies and inverts 4x4 transforms. Most builders start from the identity that
 * the default constructor gives and overwrite just the cells that differ, so the bottom row stays
 * (0, 0, 0, 1) unless a projection changes it. Cells are addressed as (row, column), which keeps
 * the column-major storage out of the formulas. The determinant and the inverse share one set of
 * 2x2 minors, so both see the same rounding.
 */
#include "engine/math/Mat4.h"

#include "engine/math/Maths.h"

#include <cmath>

Mat4 Mat4::TRS(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 m = Rotate(rotation);
    // R * S multiplies each column of R by one scale factor, so no full matrix product is needed.
    // Translation goes into column 3 afterwards and stays unscaled: with no rotation, position x =
    // 5 and scale 2, a point at x = 1 lands at 2 * 1 + 5 = 7.
    for (int r = 0; r < 3; ++r) {
        m(r, 0) *= scale.x;
        m(r, 1) *= scale.y;
        m(r, 2) *= scale.z;
    }
    m(0, 3) = position.x;
    m(1, 3) = position.y;
    m(2, 3) = position.z;
    return m;
}

Mat4 Mat4::Translate(Vec3 offset) {
    Mat4 m;
    m(0, 3) = offset.x;
    m(1, 3) = offset.y;
    m(2, 3) = offset.z;
    return m;
}

// Expects a unit quaternion and does not normalise it; any other length would distort the axes.
// For 90 degrees about y, q is about (0, 0.707, 0, 0.707), so yy = wy = 0.5, which gives m(0, 2) =
// 1 and m(2, 2) = 0: +z turns to +x.
Mat4 Mat4::Rotate(Quat q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 m;
    m(0, 0) = 1.0f - 2.0f * (yy + zz);
    m(0, 1) = 2.0f * (xy - wz);
    m(0, 2) = 2.0f * (xz + wy);
    m(1, 0) = 2.0f * (xy + wz);
    m(1, 1) = 1.0f - 2.0f * (xx + zz);
    m(1, 2) = 2.0f * (yz - wx);
    m(2, 0) = 2.0f * (xz - wy);
    m(2, 1) = 2.0f * (yz + wx);
    m(2, 2) = 1.0f - 2.0f * (xx + yy);
    return m;
}

Mat4 Mat4::Scale(Vec3 scale) {
    Mat4 m;
    m(0, 0) = scale.x;
    m(1, 1) = scale.y;
    m(2, 2) = scale.z;
    return m;
}

Mat4 Mat4::Perspective(float fovDeg, float aspect, float nearPlane, float farPlane) {
    // Cotangent of half the vertical angle: 90 degrees gives 1, and a narrower view gives a larger
    // factor.
    const float f = 1.0f / std::tan(fovDeg * Maths::Deg2Rad * 0.5f);
    const float depth = farPlane - nearPlane;
    // Starting from zero matters: the identity's 1 in m(3, 3) would make w = z + 1 instead of z.
    Mat4 m = Zero();
    m(0, 0) = f / aspect;
    m(1, 1) = f;
    // These two cells put z at -1 and +1 after the divide by w. With near = 1 and far = 3 they are
    // 2 and -3: z = 1 gives (2 - 3) / 1 = -1, and z = 3 gives (6 - 3) / 3 = 1.
    m(2, 2) = (farPlane + nearPlane) / depth;
    m(2, 3) = -2.0f * farPlane * nearPlane / depth;
    m(3, 2) = 1.0f;  // w = view z, since +z is forward
    return m;
}

Mat4 Mat4::Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    Mat4 m;
    // Each axis is scaled to a length of 2 and then centred, so the two bounds of a pair must
    // differ. With left = 0 and right = 10, the cells are 0.2 and -1, taking x = 0 to -1 and x =
    // 10 to 1.
    m(0, 0) = 2.0f / (right - left);
    m(1, 1) = 2.0f / (top - bottom);
    m(2, 2) = 2.0f / (farPlane - nearPlane);
    m(0, 3) = -(right + left) / (right - left);
    m(1, 3) = -(top + bottom) / (top - bottom);
    m(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return m;
}

Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
    // The camera's own transform is TRS(eye, LookRotation, 1); the view matrix is its inverse,
    // which for a rotation is the transpose: rows are the camera axes.
    const Quat rotation = Quat::LookRotation(target - eye, up);
    const Vec3 r = rotation * Vec3::Right();
    const Vec3 u = rotation * Vec3::Up();
    const Vec3 f = rotation * Vec3::Forward();
    Mat4 m;
    const Vec3 axes[3] = {r, u, f};
    for (int row = 0; row < 3; ++row) {
        m(row, 0) = axes[row].x;
        m(row, 1) = axes[row].y;
        m(row, 2) = axes[row].z;
        // Projecting the eye on each axis and negating it moves the eye to the view origin. An eye
        // at (0, 0, -5) looking at the world origin gets m(2, 3) = 5, so the target sits 5 ahead.
        m(row, 3) = -Vec3::Dot(axes[row], eye);
    }
    return m;
}

Vec4 Mat4::GetColumn(int col) const {
    const Mat4& m = *this;
    return {m(0, col), m(1, col), m(2, col), m(3, col)};
}

// Replaces the w cell too: to keep the matrix affine, pass w = 0 for an axis (columns 0 to 2) and
// w = 1 for the position (column 3).
void Mat4::SetColumn(int col, Vec4 v) {
    Mat4& m = *this;
    m(0, col) = v.x;
    m(1, col) = v.y;
    m(2, col) = v.z;
    m(3, col) = v.w;
}

Vec4 Mat4::GetRow(int row) const {
    const Mat4& m = *this;
    return {m(row, 0), m(row, 1), m(row, 2), m(row, 3)};
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    // The divide needs a non-zero w. Under a Perspective matrix w is the view z, so points in the
    // plane of the eye have no finite image.
    const Vec4 r = *this * Vec4(p, 1.0f);
    return r.xyz() / r.w;
}

Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const {
    const Mat4& m = *this;
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
            m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
            m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
}

// Leaves out column 3, as if w were 0. Scale still applies, so a unit direction may come back with
// another length.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    const Mat4& m = *this;
    return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z, m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
            m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
}

namespace {

// 2x2 minors of the top two rows (s) and bottom two rows (c); both the determinant and the
// inverse are built from them, which is far cheaper than twelve 3x3 cofactors.
struct Minors {
    // Both arrays use the same order of column pairs: 01, 02, 03, 12, 13, 23. Hence s[i] and c[5 -
    // i] cover complementary columns, which the determinant and the inverse rely on.
    float s[6];
    float c[6];
};

Minors ComputeMinors(const Mat4& a) {
    Minors m;
    m.s[0] = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    m.s[1] = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    m.s[2] = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    m.s[3] = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    m.s[4] = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    m.s[5] = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    m.c[5] = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    m.c[4] = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    m.c[3] = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    m.c[2] = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    m.c[1] = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    m.c[0] = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    return m;
}

// Laplace expansion along the top two rows: each s is multiplied by the c of the two other
// columns, with alternating signs set by the column pair.
float DeterminantOf(const Minors& m) {
    return m.s[0] * m.c[5] - m.s[1] * m.c[4] + m.s[2] * m.c[3] + m.s[3] * m.c[2] - m.s[4] * m.c[1] +
           m.s[5] * m.c[0];
}

}  // namespace

float Mat4::Determinant() const {
    return DeterminantOf(ComputeMinors(*this));
}

Mat4 Mat4::Inverse() const {
    const Mat4& a = *this;
    const Minors mn = ComputeMinors(a);
    const float det = DeterminantOf(mn);
    // Only an exact zero or a non-finite determinant is refused. A tolerance would reject valid
    // small scales: a uniform scale of 0.001 has a determinant of about 1e-9 yet inverts well.
    if (det == 0.0f || !std::isfinite(det)) return Zero();
    const float k = 1.0f / det;
    const float* s = mn.s;
    const float* c = mn.c;
    Mat4 r;
    // Adjugate times 1 / det. The first two columns of the result use the bottom minors c, the
    // last two the top minors s. For a uniform scale of 2, c[5] = 2 and det = 8, so this cell is 2
    // * 2 / 8 = 0.5.
    r(0, 0) = (a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3]) * k;
    r(0, 1) = (-a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3]) * k;
    r(0, 2) = (a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3]) * k;
    r(0, 3) = (-a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3]) * k;
    r(1, 0) = (-a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1]) * k;
    r(1, 1) = (a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1]) * k;
    r(1, 2) = (-a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1]) * k;
    r(1, 3) = (a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1]) * k;
    r(2, 0) = (a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0]) * k;
    r(2, 1) = (-a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0]) * k;
    r(2, 2) = (a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0]) * k;
    r(2, 3) = (-a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0]) * k;
    r(3, 0) = (-a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0]) * k;
    r(3, 1) = (a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0]) * k;
    r(3, 2) = (-a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0]) * k;
    r(3, 3) = (a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0]) * k;
    return r;
}

Mat4 Mat4::Transpose() const {
    Mat4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            t(r, c) = (*this)(c, r);
    return t;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    // Results go to a separate matrix because each input cell is read for several outputs; this
    // also makes m = m * n work.
    Mat4 out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            out(r, c) = a(r, 0) * b(0, c) + a(r, 1) * b(1, c) + a(r, 2) * b(2, c) + a(r, 3) * b(3, c);
        }
    }
    return out;
}

Vec4 operator*(const Mat4& m, Vec4 v) {
    return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z + m(0, 3) * v.w,
            m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z + m(1, 3) * v.w,
            m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z + m(2, 3) * v.w,
            m(3, 0) * v.x + m(3, 1) * v.y + m(3, 2) * v.z + m(3, 3) * v.w};
}

bool operator==(const Mat4& a, const Mat4& b) {
    for (int i = 0; i < 16; ++i) {
        // The tolerance is absolute, whatever the size of the cells. Near 1000, neighbouring
        // floats are already about 6e-5 apart, so there the test amounts to exact equality.
        if (std::fabs(a.Data()[i] - b.Data()[i]) > 1e-5f) return false;
    }
    return true;
}
