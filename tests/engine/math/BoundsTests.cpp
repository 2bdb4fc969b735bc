/*
 * Checks axis-aligned boxes with numbers simple enough to verify by hand: building and growing
 * them, point and overlap tests, and the list of corners. Each box is given by its centre and full
 * size, while extents hold half the size.
 */
#include "MathPrinters.h"
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

TEST(Bounds, SizeMinMaxAndGrowing) {
    Bounds b(Vec3(1, 2, 3), Vec3(2, 4, 6));
    EXPECT_EQ(b.extents, Vec3(1, 2, 3));
    EXPECT_EQ(b.Min(), Vec3(0, 0, 0));
    EXPECT_EQ(b.Max(), Vec3(2, 4, 6));
    EXPECT_EQ(b.Size(), Vec3(2, 4, 6));

    b.Encapsulate(Vec3(-2, 1, 1));  // grows on x only
    EXPECT_EQ(b.Min(), Vec3(-2, 0, 0));
    EXPECT_EQ(b.Max(), Vec3(2, 4, 6));
    // The box is centred at y = 10 with half size 0.5, so the top moves to 10.5; its z range also
    // pulls the minimum z to -0.5.
    b.Encapsulate(Bounds(Vec3(0, 10, 0), Vec3(1, 1, 1)));
    EXPECT_EQ(b.Max(), Vec3(2, 10.5f, 6));
    // The amount is added to the full size, so each face moves by half of it: (-2, 0, -0.5)
    // becomes (-3, -1, -1.5).
    b.Expand(2.0f);
    EXPECT_EQ(b.Min(), Vec3(-3, -1, -1.5f));

    Bounds s;
    s.SetMinMax(Vec3(-1, -1, -1), Vec3(3, 1, 1));
    EXPECT_EQ(s.center, Vec3(1, 0, 0));
    EXPECT_EQ(s.extents, Vec3(2, 1, 1));
}

TEST(Bounds, ContainmentIntersectionAndClosestPoint) {
    const Bounds b(Vec3::Zero(), Vec3(2, 2, 2));
    EXPECT_TRUE(b.Contains(Vec3(0, 0, 0)));
    EXPECT_TRUE(b.Contains(Vec3(1, 1, 1)));  // faces count as inside
    EXPECT_FALSE(b.Contains(Vec3(1.01f, 0, 0)));
    EXPECT_TRUE(b.Intersects(Bounds(Vec3(2, 0, 0), Vec3(2, 2, 2))));  // touching faces
    EXPECT_FALSE(b.Intersects(Bounds(Vec3(2.1f, 0, 0), Vec3(2, 2, 2))));
    EXPECT_FALSE(b.Intersects(Bounds(Vec3(0, 0, 5), Vec3(2, 2, 2))));
    EXPECT_EQ(b.ClosestPoint(Vec3(0.5f, 0, 0)), Vec3(0.5f, 0, 0));
    // Each axis is clamped on its own: 5 becomes 1, -5 becomes -1, and 0.5 is already inside.
    EXPECT_EQ(b.ClosestPoint(Vec3(5, -5, 0.5f)), Vec3(1, -1, 0.5f));
}

TEST(Bounds, CornersAreTheEightDistinctExtremes) {
    const Bounds b(Vec3(1, 1, 1), Vec3(2, 4, 6));
    const std::array<Vec3, 8> corners = b.GetCorners();
    EXPECT_EQ(corners[0], b.Min());
    EXPECT_EQ(corners[7], b.Max());
    // Index 1 takes the maximum on x only; callers that index corners depend on this order.
    EXPECT_EQ(corners[1], Vec3(2, -1, -2));
    for (size_t i = 0; i < corners.size(); ++i) {
        EXPECT_TRUE(b.Contains(corners[i]));
        for (size_t j = i + 1; j < corners.size(); ++j)
            EXPECT_NE(corners[i], corners[j]);
    }
}
