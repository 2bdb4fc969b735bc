/*
 * Pins the conventions Mat4 follows: column-major storage, column vectors on the right of the
 * matrix, view space looking along +z and OpenGL clip depth from -1 to 1. The tests build matrices
 * with the static factories, then compare them with the same transform worked out through Vec3 and
 * Quat or with points computed by hand.
 */
#include "MathPrinters.h"
#include "engine/math/Mat4.h"

#include <gtest/gtest.h>

TEST(Mat4, StoresColumnMajor) {
    const Mat4 t = Mat4::Translate(Vec3(1, 2, 3));
    // Translation fills column 3. Element (row, column) sits at Data()[column * 4 + row], so x is
    // at 3 * 4 + 0 = 12 and z at 3 * 4 + 2 = 14.
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t.Data()[12], 1.0f);
    EXPECT_EQ(t.Data()[14], 3.0f);
    EXPECT_EQ(t.GetColumn(3), Vec4(1, 2, 3, 1));
    EXPECT_EQ(t.GetRow(0), Vec4(1, 0, 0, 1));
    Mat4 m;
    m.SetColumn(1, Vec4(5, 6, 7, 8));
    EXPECT_EQ(m(2, 1), 7.0f);
    EXPECT_EQ(m.Transpose()(1, 2), 7.0f);
    EXPECT_EQ(Mat4(), Mat4::Identity());
}

TEST(Mat4, TrsMatchesScaleThenRotateThenTranslate) {
    const Vec3 pos(1, -2, 3);
    const Quat rot = Quat::FromEuler(20, 130, -40);
    const Vec3 scale(2, 0.5f, 3);
    const Mat4 m = Mat4::TRS(pos, rot, scale);
    EXPECT_EQ(m, Mat4::Translate(pos) * Mat4::Rotate(rot) * Mat4::Scale(scale));
    for (const Vec3 p : {Vec3(0, 0, 0), Vec3(1, 2, 3), Vec3(-4, 0.5f, 7)}) {
        SCOPED_TRACE(p.x);
        const Vec3 expected = pos + rot * Vec3::Scale(scale, p);
        EXPECT_EQ(m.MultiplyPoint3x4(p), expected);
        EXPECT_EQ(m.MultiplyPoint(p), expected);
        // MultiplyVector leaves the translation out, so pos is absent from the expected value.
        EXPECT_EQ(m.MultiplyVector(p), rot * Vec3::Scale(scale, p));
    }
    EXPECT_EQ(Mat4::Rotate(Quat::FromEuler(0, 90, 0)).MultiplyVector(Vec3::Forward()), Vec3::Right());
}

TEST(Mat4, InverseUndoesTheMatrix) {
    const Mat4 trs = Mat4::TRS(Vec3(5, -1, 2), Quat::FromEuler(33, -70, 12), Vec3(1.5f, 2, 0.25f));
    const Mat4 perspective = Mat4::Perspective(60, 16.0f / 9.0f, 0.3f, 500);
    for (const Mat4& m : {trs, perspective, perspective * trs}) {
        const Mat4 inv = m.Inverse();
        EXPECT_EQ(inv * m, Mat4::Identity());
        EXPECT_EQ(m * inv, Mat4::Identity());
    }
    const Vec3 p(3, 4, 5);
    EXPECT_EQ(trs.Inverse().MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p);
    // Rotation and translation keep volume, so the determinant is the product of the scales: 1.5 *
    // 2 * 0.25 = 0.75.
    EXPECT_NEAR(trs.Determinant(), 1.5f * 2 * 0.25f, 1e-5f);
    // A zero scale flattens one axis and can't be undone; Inverse answers with the zero matrix,
    // which callers can test for.
    EXPECT_EQ(Mat4::Scale(Vec3(1, 0, 1)).Inverse(), Mat4::Zero());
}

TEST(Mat4, PerspectiveMapsTheFrustumToOpenGlClipSpace) {
    const float n = 0.5f, f = 100.0f;
    const Mat4 p = Mat4::Perspective(90, 2.0f, n, f);
    EXPECT_NEAR(p.MultiplyPoint(Vec3(0, 0, n)).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint(Vec3(0, 0, f)).z, 1.0f, 1e-4f);
    // 90 degrees vertical: at distance d the top edge is y = d, the right edge x = 2d.
    EXPECT_EQ(p.MultiplyPoint(Vec3(20, 10, 10)), Vec3(1, 1, p.MultiplyPoint(Vec3(0, 0, 10)).z));
    // Clip w is the view depth along +z, so points behind the camera get a negative w.
    EXPECT_GT((p * Vec4(0, 0, 5, 1)).w, 0.0f);
    EXPECT_LT((p * Vec4(0, 0, -5, 1)).w, 0.0f);
}

TEST(Mat4, OrthoMapsTheBoxToUnitCube) {
    const Mat4 o = Mat4::Ortho(-4, 4, -2, 2, 1, 11);
    EXPECT_EQ(o.MultiplyPoint(Vec3(-4, -2, 1)), Vec3(-1, -1, -1));
    EXPECT_EQ(o.MultiplyPoint(Vec3(4, 2, 11)), Vec3(1, 1, 1));
    // Depth is linear here, so the middle of the box, (1 + 11) / 2 = 6, lands on 0.
    EXPECT_EQ(o.MultiplyPoint(Vec3(0, 0, 6)), Vec3(0, 0, 0));
}

TEST(Mat4, LookAtIsTheWorldToViewMatrix) {
    const Vec3 eye(10, 2, -3);
    const Vec3 target(4, 2, 5);
    const Mat4 view = Mat4::LookAt(eye, target);
    EXPECT_EQ(view.MultiplyPoint3x4(eye), Vec3::Zero());
    // The offset from eye to target is (-6, 0, 8), of length 10, so the target lies 10 units
    // straight ahead.
    EXPECT_EQ(view.MultiplyPoint3x4(target), Vec3(0, 0, 10));
    EXPECT_EQ(view.MultiplyPoint3x4(eye + Vec3::Up()), Vec3::Up());
    EXPECT_EQ(view.Inverse(), Mat4::TRS(eye, Quat::LookRotation(target - eye), Vec3::One()));
}
