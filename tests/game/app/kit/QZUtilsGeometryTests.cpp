#include "game/app/kit/QZUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const std::vector<Vec2> sUnitSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

TEST(QZUtilsGeometry, AnglesSidesAndPointTests) {
    struct Angle {
        Vec2 to;
        float degrees;
    };
    for (const Angle& a : {Angle{{0, 1}, 90.0f}, Angle{{0, -1}, -90.0f}, Angle{{-1, 0}, -180.0f},
                           Angle{{1, 1}, 45.0f}, Angle{{0, 0}, 0.0f}}) {
        SCOPED_TRACE(a.degrees);
        EXPECT_NEAR(QZUtils::CalcIncludedAngle2D(Vec2(1, 0), a.to), a.degrees, 1e-3f);
    }

    Vec2 foot;
    float distance = 7;
    EXPECT_TRUE(QZUtils::ClosestPointOnLine2D(Vec2(1, 2), Vec2(0, 0), Vec2(4, 0), foot, distance));
    EXPECT_NEAR(foot.x, 1.0f, 1e-5f);
    EXPECT_NEAR(foot.y, 0.0f, 1e-5f);
    EXPECT_NEAR(distance, 2.0f, 1e-5f) << "positive on the left";
    EXPECT_TRUE(QZUtils::ClosestPointOnLine2D(Vec2(1, 3), Vec2(0, 0), Vec2(0, 4), foot, distance));
    EXPECT_NEAR(distance, -1.0f, 1e-5f) << "right of an upward segment";
    EXPECT_FALSE(QZUtils::ClosestPointOnLine2D(Vec2(5, 1), Vec2(0, 0), Vec2(4, 0), foot, distance));
    EXPECT_EQ(distance, 0.0f);
    EXPECT_EQ(foot, Vec2::Zero());

    EXPECT_EQ(QZUtils::IsPointOnLine2D(Vec2(2, 0), Vec2(0, 0), Vec2(4, 0)), 0.0f);
    EXPECT_LT(QZUtils::IsPointOnLine2D(Vec2(2, -1), Vec2(0, 0), Vec2(4, 0)), 0.0f) << "right of the line";
    EXPECT_TRUE(QZUtils::IsPointInPoly2D(Vec2(0.5f, 0.5f), sUnitSquare));
    EXPECT_FALSE(QZUtils::IsPointInPoly2D(Vec2(2, 0.5f), sUnitSquare));
    EXPECT_FALSE(QZUtils::IsPointInPoly2D(Vec2(-0.5f, 0.5f), sUnitSquare));

    EXPECT_TRUE(QZUtils::IsLineSegmentIntersect(Vec2(0, 0), Vec2(2, 2), Vec2(0, 2), Vec2(2, 0)));
    EXPECT_TRUE(QZUtils::IsLineSegmentIntersect(Vec2(0, 0), Vec2(1, 1), Vec2(1, 1), Vec2(2, 0)))
        << "touching";
    EXPECT_FALSE(QZUtils::IsLineSegmentIntersect(Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)));
    const Vec2 cross = QZUtils::CalcLineIntersection2D(Vec2(0, 0), Vec2(2, 2), Vec2(0, 2), Vec2(2, 0));
    EXPECT_NEAR(cross.x, 1.0f, 1e-5f);
    EXPECT_NEAR(cross.y, 1.0f, 1e-5f);
    EXPECT_FALSE(
        std::isfinite(QZUtils::CalcLineIntersection2D(Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)).x))
        << "parallel lines";
}

TEST(QZUtilsGeometry, TriangulationCoversThePolygonOnce) {
    std::vector<int> triangles{1, 2, 3};
    EXPECT_FALSE(QZUtils::Polygon2Triangles2D(std::vector<Vec2>{{0, 0}, {1, 0}}, triangles));
    EXPECT_TRUE(triangles.empty());

    const std::vector<Vec2> pentagon{{0, 0}, {2, 0}, {3, 1.5f}, {1, 3}, {-1, 1.5f}};
    ASSERT_TRUE(QZUtils::Polygon2Triangles2D(pentagon, triangles));
    EXPECT_EQ(triangles.size(), 9u);

    // A concave arrow: the leftmost vertex's ear holds the notch, so the ring is split.
    const std::vector<Vec2> arrow{{0, 0}, {4, -2}, {2, 0}, {4, 2}};
    ASSERT_TRUE(QZUtils::Polygon2Triangles2D(arrow, triangles));
    EXPECT_EQ(triangles.size(), 6u);
    struct Area {
        const char* what;
        std::vector<Vec2> points;
        float area;
    };
    const Area areas[] = {
        {"two points", {{0, 0}, {1, 0}}, 0.0f}, {"triangle", {{0, 0}, {2, 0}, {0, 2}}, 2.0f},
        {"unit square", sUnitSquare, 1.0f},     {"arrow", arrow, 4.0f},
        {"pentagon", pentagon, 7.5f},
    };
    for (const Area& a : areas) {
        SCOPED_TRACE(a.what);
        EXPECT_NEAR(QZUtils::CalcPolygonArea2D(a.points), a.area, 1e-4f);
    }
}

TEST(QZUtilsGeometry, CurvesSmoothingAndSimplification) {
    const std::vector<Vec2> control{{0, 0}, {1, 2}, {2, 0}};
    for (int precision : {0, 1}) {
        const std::vector<Vec2> ends = QZUtils::BezierCurve(precision, control);
        ASSERT_EQ(ends.size(), 2u);
        EXPECT_EQ(ends.front(), control.front());
        EXPECT_EQ(ends.back(), control.back());
    }
    const std::vector<Vec2> curve = QZUtils::BezierCurveWithArray(4, control);
    ASSERT_EQ(curve.size(), 5u);
    EXPECT_NEAR(curve[2].x, 1.0f, 1e-5f);
    EXPECT_NEAR(curve[2].y, 1.0f, 1e-5f) << "the middle of a quadratic curve";
    EXPECT_TRUE(QZUtils::BezierCurve(3, {}).empty());
    EXPECT_EQ(QZUtils::BezierCurve(3, {Vec2(5, 5)}), std::vector<Vec2>{Vec2(5, 5)});

    const std::vector<Vec3> square{{0, 0, 1}, {4, 0, 1}, {4, 4, 1}, {0, 4, 1}};
    const std::vector<Vec3> smooth = QZUtils::SmoothingPolygon2D(square, 1.0f, 2, false);
    ASSERT_EQ(smooth.size(), 12u) << "three points per corner";
    EXPECT_NEAR(smooth[0].x, 0.0f, 1e-5f);
    EXPECT_NEAR(smooth[0].y, 2.0f, 1e-5f) << "half of the range toward the previous corner";
    EXPECT_NEAR(smooth[1].x, 0.5f, 1e-5f) << "the curve's middle";
    EXPECT_NEAR(smooth[1].y, 0.5f, 1e-5f);
    EXPECT_NEAR(smooth[2].x, 2.0f, 1e-5f);
    EXPECT_EQ(smooth[1].z, 0.0f);

    // A collinear midpoint goes; the corners stay.
    const auto optimized = QZUtils::OptimizePolygon2D({{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}});
    ASSERT_TRUE(optimized.has_value());
    EXPECT_EQ(*optimized, (std::vector<Vec2>{{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
    // Removing the first point ends the walk; the rest is returned from where it stopped.
    const auto flat = QZUtils::OptimizePolygon2D({{0, 0}, {1, 0}, {2, 0}});
    ASSERT_TRUE(flat.has_value());
    EXPECT_EQ(*flat, (std::vector<Vec2>{{1, 0}, {2, 0}}));
    EXPECT_FALSE(QZUtils::OptimizePolygon2D({{3, 3}}).has_value()) << "a lone point is its own neighbours";
    EXPECT_FALSE(QZUtils::OptimizePolygon2D({}).has_value());
}

TEST(QZUtilsColor, HsvRoundTripsAndItsCorners) {
    float h = 0, s = 0, v = 0;
    QZUtils::RGB2HSV(Color(0, 0, 0), h, s, v);
    EXPECT_EQ(h, -1.0f);
    EXPECT_EQ(s, 0.0f);
    QZUtils::RGB2HSV(Color(0.5f, 0.5f, 0.5f), h, s, v);
    EXPECT_EQ(h, 0.0f);
    EXPECT_FLOAT_EQ(v, 0.5f);
    struct Case {
        Color rgb;
        float h;
    };
    for (const Case& c : {Case{Color(1, 0, 0), 0.0f}, Case{Color(0, 1, 0), 120.0f},
                          Case{Color(0, 0, 1), 240.0f}, Case{Color(1, 0, 0.5f), 330.0f}}) {
        SCOPED_TRACE(c.h);
        QZUtils::RGB2HSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-3f);
        const Color back = QZUtils::HSV2RGB(h, s, v, 0.25f);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-5f);
        EXPECT_NEAR(back.g, c.rgb.g, 1e-5f);
        EXPECT_NEAR(back.b, c.rgb.b, 1e-5f);
        EXPECT_EQ(back.a, 0.25f);
    }
    const Color at0 = QZUtils::HSV2RGB(0.0f);
    const Color at360 = QZUtils::HSV2RGB(360.0f);
    EXPECT_EQ(at0.r, at360.r);
    EXPECT_EQ(at0.g, at360.g);
    EXPECT_EQ(at0.b, at360.b);
    const Color grey = QZUtils::HSV2RGB(200.0f, 0.0f, 0.4f);
    EXPECT_FLOAT_EQ(grey.r, 0.4f);
    EXPECT_FLOAT_EQ(grey.b, 0.4f);
}

}  // namespace
