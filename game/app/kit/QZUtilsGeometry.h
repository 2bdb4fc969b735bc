#pragma once
#include <optional>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

/// The 2D geometry helpers of QZUtils, which inherits them: angles, point tests, areas,
/// triangulation, polygon cutting, curves, polygon simplification and outline meshes. Everything runs in
/// 32-bit floats, and a 3D point given to a 2D operation has its z ignored. Static and pure.
class QZUtilsGeometry {
public:
    QZUtilsGeometry() = delete;

    /// A ring of points; `next` is an index into the ring's vector.
    struct Vector2Node {
        Vec2 point;
        int next = -1;
    };
    /// A ring of vertex indices; `next` and `prev` are indices into the ring's vector.
    struct PtIndex {
        int index = 0;
        int next = -1;
        int prev = -1;
    };
    /// One corner of a polygon being cut: `invPos` is `pos` in the cut line's frame; `next` and
    /// `prev` are indices into the cut's pool of corners.
    struct PolygonCutPoint {
        Vec2 pos;
        Vec2 invPos;
        int next = -1;
        int prev = -1;
    };
    /// One piece of a cut polygon; `Side` is 1 left of the cut, -1 right of it, 0 undecided.
    struct PolygonPointSet {
        std::vector<Vec2> Points;
        int Side = 0;
    };

    /// Degrees from `from` to `to`, positive counter-clockwise; (1, 0) to (-1, 0) is -180.
    /// 0 when either vector is (nearly) zero.
    static float CalcIncludedAngle2D(Vec2 from, Vec2 to);
    /// True when the point projects strictly inside the segment; then `distance` is its signed
    /// distance (positive on the left) and `foot` the projection. Otherwise both are zero.
    static bool ClosestPointOnLine2D(Vec2 point, Vec2 start, Vec2 end, Vec2& foot, float& distance);
    /// The cross product (start - p) x (end - p): 0 on the line, its sign the side.
    static float IsPointOnLine2D(Vec2 p, Vec2 start, Vec2 end);
    /// The even-odd rule.
    static bool IsPointInPoly2D(Vec2 point, const std::vector<Vec2>& polygon);
    static float CalcTriangleArea2D(const Vec3& p1, const Vec3& p2, const Vec3& p3);
    /// 0 for fewer than 3 points; above 3, the sum over the triangulation.
    static float CalcPolygonArea2D(const std::vector<Vec2>& points);
    /// Where the infinite lines p1-p2 and p3-p4 cross; parallel lines give a non-finite point.
    static Vec2 CalcLineIntersection2D(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4);
    /// (a - c) x (b - c).
    static double mult(Vec2 a, Vec2 b, Vec2 c);
    /// Touching counts as intersecting.
    static bool IsLineSegmentIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d);
    static std::vector<Vec2> V3sToV2s(const std::vector<Vec3>& points);
    static std::vector<Vec3> V2sToV3s(const std::vector<Vec2>& points);

    /// Ear clipping from the leftmost vertex, splitting along a diagonal to the nearest vertex
    /// inside the ear. False and no triangles for fewer than 3 points; else 3 x (n - 2) indices.
    static bool Polygon2Triangles2D(const std::vector<Vec2>& points, std::vector<int>& triangles);
    static bool Polygon2Triangles2D(const std::vector<Vec3>& points, std::vector<int>& triangles);

    /// Cuts the polygon along the segment from `start` to `end`; each piece is a ring joined
    /// along the cut. False when the polygon has fewer than 3 points or nothing was cut.
    static bool CutPolygon2D(Vec2 start, Vec2 end, const std::vector<Vec2>& polygon,
                             std::vector<PolygonPointSet>& pieces);
    /// Removes the strip of `cutWidth` along the segment: the pieces left of its left edge, then
    /// those right of its right edge, each only when larger than `minArea`. False when either
    /// edge cuts nothing.
    static bool CutPolygon2D(Vec2 start, Vec2 end, float cutWidth, float minArea,
                             const std::vector<Vec2>& polygon, std::vector<PolygonPointSet>& pieces);
    /// Whether corner `point` of the pool belongs to one of the rings that start at `ringStarts`.
    static bool HasPolygonCutPointInList(const std::vector<PolygonCutPoint>& pool, int point,
                                         const std::vector<int>& ringStarts);

    /// precision + 1 points of the Bezier curve of the control points (precision below 2 counts
    /// as 1); one point gives itself, none an empty list.
    static std::vector<Vec2> BezierCurve(int precision, const std::vector<Vec2>& controlPoints);
    static std::vector<Vec2> BezierCurveWithArray(int precision, const std::vector<Vec2>& controlPoints);
    /// Every corner of the closed polygon replaced by a quadratic curve through it, starting and
    /// ending `range` / 2 of the way toward its neighbours (range clamped into 0..1).
    static std::vector<Vec3> SmoothingPolygon2D(const std::vector<Vec3>& points, float range, int precision,
                                                bool cornerEquidistance);
    /// Drops points whose triangle with their neighbours is smaller than `optimization`; none when
    /// nothing remains.
    static std::optional<std::vector<Vec2>> OptimizePolygon2D(const std::vector<Vec2>& points,
                                                              float optimization = 1.0f);

    /// The corners where the lines a-b and b-c, each moved half the width to their left (`up`) or
    /// right (`down`), meet. Both zero unless exactly three points are given.
    static void CalcThreePointsIntersection2D(float width, Vec2& up, Vec2& down,
                                              const std::vector<Vec2>& points);
    /// A band of `width` along the closed line. Without texture coordinates one strip of corner
    /// pairs; with them every segment has its own quad, u running along the line. False and no
    /// results for fewer than 3 points.
    static bool CalcPolygonOutlineBorder2D(const std::vector<Vec2>& points, float width,
                                           std::vector<Vec3>& border, std::vector<Vec2>& uvs,
                                           std::vector<int>& triangles, bool calculateUVs = false);
    /// A square of two radii on every corner and a band of one radius each side of every edge. The
    /// arrays have room for 24 vertices and 36 indices per corner; those past the filled ones are zero.
    static void CalcPolygonOutline(const std::vector<Vec3>& points, float radius, std::vector<Vec3>& border,
                                   std::vector<Vec2>& uvs, std::vector<int>& triangles);
    /// A quad of `width` behind every edge that faces the light; all empty when none does.
    static void CalcPolygonHighlightArea(const std::vector<Vec3>& points, Vec2 lightDirection, float width,
                                         std::vector<Vec3>& vertices, std::vector<int>& triangles,
                                         std::vector<Vec2>& uvs);

private:
    static void Triangulate(std::vector<int> ring, const std::vector<Vec2>& points,
                            std::vector<int>& triangles);
};
