/*
 * Checks Rect as a corner plus a size, with the minimum edges inside and the maximum edges
 * outside. The tests cover construction from corners, point and overlap queries, and the clamped
 * conversion between points and normalized coordinates.
 */
#include "MathPrinters.h"
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

TEST(Rect, EdgesAndDerivedValues) {
    const Rect r = Rect::FromMinMax(1, 2, 5, 8);
    // The constructor takes a size, not a far corner: 5 - 1 = 4 wide and 8 - 2 = 6 high.
    EXPECT_EQ(r, Rect(1, 2, 4, 6));
    EXPECT_EQ(Rect::FromMinMax(Vec2(1, 2), Vec2(5, 8)), r);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMax(), 8.0f);
    EXPECT_EQ(r.Center(), Vec2(3, 5));
    EXPECT_EQ(r.Size(), Vec2(4, 6));
    EXPECT_EQ(r.Min(), Vec2(1, 2));
    EXPECT_EQ(r.Max(), Vec2(5, 8));
}

TEST(Rect, ContainsIncludesMinEdgesOnly) {
    const Rect r(0, 0, 10, 10);
    struct Case {
        const char* why;
        Vec2 p;
        bool expected;
    };
    // Leaving out the maximum edges means a point on the border between two adjoining rectangles
    // belongs to just one of them.
    const Case cases[] = {
        {"inside", {5, 5}, true},
        {"min corner", {0, 0}, true},
        {"max x edge", {10, 5}, false},
        {"max y edge", {5, 10}, false},
        {"just inside max", {9.999f, 9.999f}, true},
        {"outside", {-0.001f, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(r.Contains(c.p), c.expected);
    }
}

TEST(Rect, OverlapsNeedsSharedArea) {
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Overlaps(Rect(5, 5, 10, 10)));
    EXPECT_TRUE(r.Overlaps(Rect(2, 2, 1, 1)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));  // touching edge
    EXPECT_FALSE(r.Overlaps(Rect(0, 11, 5, 5)));
}

TEST(Rect, NormalizedCoordinatesRoundTripAndClamp) {
    const Rect r(10, 20, 100, 50);
    EXPECT_EQ(Rect::NormalizedToPoint(r, Vec2(0.5f, 0.2f)), Vec2(60, 30));
    EXPECT_EQ(Rect::PointToNormalized(r, Vec2(60, 30)), Vec2(0.5f, 0.2f));
    // The input is clamped to (1, 0) first, giving (10 + 1 * 100, 20 + 0 * 50).
    EXPECT_EQ(Rect::NormalizedToPoint(r, Vec2(2, -1)), Vec2(110, 20));
    EXPECT_EQ(Rect::PointToNormalized(r, Vec2(0, 1000)), Vec2(0, 1));
    // A rectangle without size would divide by zero; both coordinates come back as 0.
    EXPECT_EQ(Rect::PointToNormalized(Rect(0, 0, 0, 0), Vec2(3, 3)), Vec2(0, 0));
}
