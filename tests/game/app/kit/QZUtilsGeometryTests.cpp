/*
 * Checks static geometry and colour helpers against shapes whose answers can be worked out by
 * hand. One sign convention runs through the line, cut and outline tests: the left of a directed
 * segment is positive and the right is negative. Functions that fill output lists are called again
 * with lists that still hold earlier results, so stale content would show up. Results are compared
 * within small tolerances where rounding may occur, and exactly for indices, counts and zero
 * defaults.
 */
#include "game/app/kit/QZUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Listed counter-clockwise, so the inside is on the left of each edge; the outline test relies on
// this for its inner vertices.
const std::vector<Vec2> sUnitSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

TEST(QZUtilsGeometry, AnglesSidesAndPointTests) {
    struct Angle {
        Vec2 to;
        float degrees;
    };
    // The angle is signed, counter-clockwise positive. An exactly opposite direction gives -180
    // and not 180, and a zero vector gives 0.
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
    // The foot would fall at x = 5, past the segment's end at 4. Both outputs still hold the
    // previous answer, (0, 3) and -1, so the checks below show that a miss clears them.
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
    // Parallel lines give an infinite or NaN coordinate and no error, so a caller has to test the
    // result before using it.
    EXPECT_FALSE(
        std::isfinite(QZUtils::CalcLineIntersection2D(Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)).x))
        << "parallel lines";
}

TEST(QZUtilsGeometry, TriangulationCoversThePolygonOnce) {
    // Filled beforehand, so the failed call must be what empties it.
    std::vector<int> triangles{1, 2, 3};
    EXPECT_FALSE(QZUtils::Polygon2Triangles2D(std::vector<Vec2>{{0, 0}, {1, 0}}, triangles));
    EXPECT_TRUE(triangles.empty());

    const std::vector<Vec2> pentagon{{0, 0}, {2, 0}, {3, 1.5f}, {1, 3}, {-1, 1.5f}};
    ASSERT_TRUE(QZUtils::Polygon2Triangles2D(pentagon, triangles));
    // A simple polygon of n points splits into n - 2 triangles: five points give 3 triangles and 9
    // indices, and the four-point arrow gives 2 and 6.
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
    // The arrow's outer triangle has area 8 and its notch at (2, 0) takes away 4. An area taken
    // from the convex hull would therefore give 8 and fail.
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
    // A precision of n gives n + 1 points, but never fewer than the two ends, so 0 and 1 agree.
    for (int precision : {0, 1}) {
        const std::vector<Vec2> ends = QZUtils::BezierCurve(precision, control);
        ASSERT_EQ(ends.size(), 2u);
        EXPECT_EQ(ends.front(), control.front());
        EXPECT_EQ(ends.back(), control.back());
    }
    const std::vector<Vec2> curve = QZUtils::BezierCurveWithArray(4, control);
    ASSERT_EQ(curve.size(), 5u);
    // Index 2 of 5 is t = 0.5, where the weights are 1/4, 1/2 and 1/4: x = 0.5 * 1 + 0.25 * 2 = 1
    // and y = 0.5 * 2 = 1.
    EXPECT_NEAR(curve[2].x, 1.0f, 1e-5f);
    EXPECT_NEAR(curve[2].y, 1.0f, 1e-5f) << "the middle of a quadratic curve";
    EXPECT_TRUE(QZUtils::BezierCurve(3, {}).empty());
    EXPECT_EQ(QZUtils::BezierCurve(3, {Vec2(5, 5)}), std::vector<Vec2>{Vec2(5, 5)});

    const std::vector<Vec3> square{{0, 0, 1}, {4, 0, 1}, {4, 4, 1}, {0, 4, 1}};
    // Each corner becomes a quadratic curve between points on its two edges. With range 1 on edges
    // of length 4 those points lie 2 units away, so the first corner runs from (0, 2) to (2, 0)
    // and its middle is a quarter of each, (0.5, 0.5). The input's z of 1 is not carried over.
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

float AreaOf(const QZUtils::PolygonPointSet& piece) {
    return QZUtils::CalcPolygonArea2D(piece.Points);
}

TEST(QZUtilsGeometry, CuttingSplitsAlongTheSegmentOnly) {
    std::vector<QZUtils::PolygonPointSet> pieces;
    // Straight across a square: the right-hand piece (below the cut) is met first.
    ASSERT_TRUE(QZUtils::CutPolygon2D({-1, 0.5f}, {2, 0.5f}, sUnitSquare, pieces));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].Side, -1);
    EXPECT_EQ(pieces[1].Side, 1);
    EXPECT_NEAR(AreaOf(pieces[0]), 0.5f, 1e-5f);
    EXPECT_NEAR(AreaOf(pieces[1]), 0.5f, 1e-5f);
    // Multiplying by Side folds both halves into one test: a piece on side -1 needs y at or below
    // 0.5, a piece on side 1 at or above it. The tolerance admits points lying on the cut itself.
    for (const auto& piece : pieces)
        for (Vec2 p : piece.Points)
            EXPECT_GE(float(piece.Side) * (p.y - 0.5f), -1e-5f);

    // Across both arms of a U: the base and two arm tips.
    const std::vector<Vec2> u{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    ASSERT_TRUE(QZUtils::CutPolygon2D({-1, 2}, {4, 2}, u, pieces));
    ASSERT_EQ(pieces.size(), 3u);
    // Below y = 2 the U is 3 by 2, less a 1 by 1 notch: 5. Each arm above it is 1 by 1.
    EXPECT_NEAR(AreaOf(pieces[0]), 5.0f, 1e-4f);
    EXPECT_NEAR(AreaOf(pieces[1]), 1.0f, 1e-4f);
    EXPECT_NEAR(AreaOf(pieces[2]), 1.0f, 1e-4f);
    EXPECT_EQ(pieces[0].Side, -1);
    EXPECT_EQ(pieces[1].Side, 1);
    EXPECT_EQ(pieces[2].Side, 1);

    struct Case {
        const char* what;
        Vec2 start, end;
        std::vector<Vec2> polygon;
    };
    // A cut has to enter the polygon and leave it again, so a single crossing splits nothing. The
    // list still holds the three pieces of the U when the first case runs, and a refused cut must
    // empty it.
    const Case nothingCut[] = {
        {"a cut that starts inside and leaves once", {0.5f, 0.5f}, {2, 0.5f}, sUnitSquare},
        {"a cut that ends before the polygon", {-3, 0.5f}, {-1, 0.5f}, sUnitSquare},
        {"a cut beside the polygon", {-1, 2}, {2, 2}, sUnitSquare},
        {"two points", {-1, 0.5f}, {2, 0.5f}, {{0, 0}, {1, 1}}},
    };
    for (const Case& c : nothingCut) {
        EXPECT_FALSE(QZUtils::CutPolygon2D(c.start, c.end, c.polygon, pieces)) << c.what;
        EXPECT_TRUE(pieces.empty()) << c.what;
    }
}

// Both edges of the strip must cut the polygon. In the last call they run at y = 3.7 and 4.7; the
// square ends at 4, so one edge misses and the whole cut fails.
TEST(QZUtilsGeometry, AWideCutRemovesItsStripAndSmallPieces) {
    const std::vector<Vec2> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    std::vector<QZUtils::PolygonPointSet> pieces;
    ASSERT_TRUE(QZUtils::CutPolygon2D({-1, 2}, {5, 2}, 1.0f, 0.0f, square, pieces));
    ASSERT_EQ(pieces.size(), 2u);
    // The order is the reverse of the plain cut's, which met the right-hand piece first, so
    // callers should go by Side and not by index.
    EXPECT_EQ(pieces[0].Side, 1);  // the left of the segment, above it, comes first
    EXPECT_EQ(pieces[1].Side, -1);
    // A width of 1 around y = 2 removes 1.5 to 2.5, which leaves 4 * 1.5 = 6 on either side.
    EXPECT_NEAR(AreaOf(pieces[0]), 6.0f, 1e-4f);
    EXPECT_NEAR(AreaOf(pieces[1]), 6.0f, 1e-4f);
    for (Vec2 p : pieces[0].Points)
        EXPECT_GE(p.y, 2.5f - 1e-5f);

    // Both pieces have area 6, under the minimum of 6.5, so they are dropped. The call still
    // returns true because the cut itself succeeded; true does not promise any pieces.
    ASSERT_TRUE(QZUtils::CutPolygon2D({-1, 2}, {5, 2}, 1.0f, 6.5f, square, pieces));
    EXPECT_TRUE(pieces.empty());
    // The strip's right edge misses the square.
    EXPECT_FALSE(QZUtils::CutPolygon2D({-1, 4.2f}, {5, 4.2f}, 1.0f, 0.0f, square, pieces));
}

TEST(QZUtilsGeometry, OutlineCornersAndBands) {
    Vec2 up;
    Vec2 down;
    // Half the width, 1, goes to each side. The left offsets y = 1 and x = 0 meet at (0, 1), and
    // the right offsets y = -1 and x = 2 meet at (2, -1).
    QZUtils::CalcThreePointsIntersection2D(2.0f, up, down, {{0, 0}, {1, 0}, {1, 1}});
    EXPECT_NEAR((up - Vec2(0, 1)).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((down - Vec2(2, -1)).Magnitude(), 0.0f, 1e-5f);
    // A straight run keeps a straight band rather than a corner at infinity.
    QZUtils::CalcThreePointsIntersection2D(2.0f, up, down, {{0, 0}, {1, 0}, {2, 0}});
    EXPECT_NEAR((up - Vec2(1, 1)).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((down - Vec2(1, -1)).Magnitude(), 0.0f, 1e-5f);
    // Two points make no corner, and the results of the previous call are reset to zero.
    QZUtils::CalcThreePointsIntersection2D(2.0f, up, down, {{0, 0}, {1, 0}});
    EXPECT_EQ(up, Vec2::Zero());
    EXPECT_EQ(down, Vec2::Zero());

    std::vector<Vec3> border;
    std::vector<Vec2> uvs;
    std::vector<int> triangles;
    ASSERT_TRUE(QZUtils::CalcPolygonOutlineBorder2D(sUnitSquare, 0.2f, border, uvs, triangles));
    // Neighbouring sides share their corner's two vertices, inner then outer: 4 * 2 = 8 vertices,
    // and 4 sides of two triangles make 24 indices.
    ASSERT_EQ(border.size(), 8u);
    ASSERT_EQ(triangles.size(), 24u);
    EXPECT_NEAR((Vec2(border[0].x, border[0].y) - Vec2(0.1f, 0.1f)).Magnitude(), 0.0f, 1e-5f);
    EXPECT_EQ(uvs[0], Vec2(0.5f, 1.0f));
    EXPECT_EQ(uvs[1], Vec2(0.5f, 0.0f));
    // The last side leads back to vertices 0 and 1, which closes the ring.
    EXPECT_EQ(std::vector<int>(triangles.end() - 6, triangles.end()), (std::vector<int>{6, 7, 0, 7, 0, 1}));

    // With the flag set, each side owns four vertices, 4 * 4 = 16. A shared closing corner could
    // not hold both the u that starts the line and the u that ends it.
    ASSERT_TRUE(QZUtils::CalcPolygonOutlineBorder2D(sUnitSquare, 0.2f, border, uvs, triangles, true));
    ASSERT_EQ(border.size(), 16u);
    ASSERT_EQ(triangles.size(), 24u);
    // u runs on along the line: the last side starts three sides in.
    EXPECT_NEAR(uvs[0].x, 0.1f, 1e-5f);
    EXPECT_NEAR(uvs[12].x, 3.1f, 1e-5f);
    EXPECT_EQ(uvs[13].y, 0.0f);
    // The second side uses vertices 4 to 7 and borrows none from the first.
    EXPECT_EQ(std::vector<int>(triangles.begin() + 6, triangles.begin() + 12),
              (std::vector<int>{4, 5, 6, 5, 6, 7}));

    EXPECT_FALSE(QZUtils::CalcPolygonOutlineBorder2D({{0, 0}, {1, 0}}, 0.2f, border, uvs, triangles));
    EXPECT_TRUE(border.empty() && uvs.empty() && triangles.empty());

    const std::vector<Vec3> triangle{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
    QZUtils::CalcPolygonOutline(triangle, 0.5f, border, uvs, triangles);
    // Space is given per point: 24 vertices and 36 indices, so three points make 72 and 108.
    ASSERT_EQ(border.size(), 72u);
    ASSERT_EQ(triangles.size(), 108u);
    EXPECT_EQ(border[0], Vec3(-0.5f, -0.5f, 0));
    EXPECT_EQ(uvs[2], Vec2(1, 1));
    EXPECT_EQ(border[12], Vec3(0, 0.5f, 0));  // the first edge's band, one radius to its left
    EXPECT_EQ(triangles[35], 23);
    EXPECT_EQ(border[24], Vec3::Zero());
    EXPECT_EQ(triangles[36], 0);
}

TEST(QZUtilsGeometry, HighlightLiesBehindTheLitEdges) {
    const std::vector<Vec3> diamond{{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    std::vector<Vec2> uvs;
    // The light vector is the direction in which light travels: for (1, 0) the lit edges are those
    // on the side of negative x.
    for (Vec2 light : {Vec2(1, 0), Vec2(0, 1)}) {
        QZUtils::CalcPolygonHighlightArea(diamond, light, 0.5f, vertices, triangles, uvs);
        ASSERT_EQ(vertices.size(), 8u);  // the two edges on the side the light comes from
        ASSERT_EQ(triangles.size(), 12u);
        ASSERT_EQ(uvs.size(), 8u);
        for (size_t q = 0; q < 8; q += 4) {
            // Each lit edge makes a quad of four vertices. Its third vertex is the second one
            // moved 0.5 against the light.
            const Vec3 back = vertices[q + 1] - Vec3(light.x, light.y, 0) * 0.5f;
            EXPECT_NEAR((vertices[q + 2] - back).Magnitude(), 0.0f, 1e-5f);
            EXPECT_LT(light.x * vertices[q].x + light.y * vertices[q].y, 1e-5f);
        }
        EXPECT_EQ(uvs[2], Vec2(0.5f, 1.0f));
        EXPECT_EQ(std::vector<int>(triangles.begin() + 6, triangles.end()),
                  (std::vector<int>{4, 5, 6, 4, 6, 7}));
    }
    // The lists still hold the last light's quads, so an empty polygon has to clear them.
    QZUtils::CalcPolygonHighlightArea({}, Vec2(1, 0), 0.5f, vertices, triangles, uvs);
    EXPECT_TRUE(vertices.empty() && triangles.empty() && uvs.empty());
}

TEST(QZUtilsColor, HsvRoundTripsAndItsCorners) {
    float h = 0, s = 0, v = 0;
    QZUtils::RGB2HSV(Color(0, 0, 0), h, s, v);
    // Black has no largest channel to divide by, so hue is marked with -1; a grey with some
    // brightness reports hue 0 instead.
    EXPECT_EQ(h, -1.0f);
    EXPECT_EQ(s, 0.0f);
    QZUtils::RGB2HSV(Color(0.5f, 0.5f, 0.5f), h, s, v);
    EXPECT_EQ(h, 0.0f);
    EXPECT_FLOAT_EQ(v, 0.5f);
    struct Case {
        Color rgb;
        float h;
    };
    // The last colour has blue above green under a red maximum, so its raw hue is 60 * (0 - 0.5) =
    // -30, which must be wrapped to 330.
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
    // Hue 360 must wrap to 0 exactly, so the channels are compared without a tolerance.
    const Color at0 = QZUtils::HSV2RGB(0.0f);
    const Color at360 = QZUtils::HSV2RGB(360.0f);
    EXPECT_EQ(at0.r, at360.r);
    EXPECT_EQ(at0.g, at360.g);
    EXPECT_EQ(at0.b, at360.b);
    // With saturation 0 the hue of 200 has no effect, and the channels equal the value.
    const Color grey = QZUtils::HSV2RGB(200.0f, 0.0f, 0.4f);
    EXPECT_FLOAT_EQ(grey.r, 0.4f);
    EXPECT_FLOAT_EQ(grey.b, 0.4f);
}

}  // namespace
