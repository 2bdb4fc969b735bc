/*
 * Computes with flat points: angles and intersections, triangulation, curves and rounded corners,
 * polygon cutting, and the vertex lists of outlines and highlights. A polygon is a plain list of
 * corners whose last one joins the first. Nothing is shared between calls; results are returned or
 * written over what the caller's vectors held. Cutting and highlighting first turn points into the
 * frame of a segment, so that questions about sides become comparisons of x or y. Triangulation
 * feeds the polygon area, by which the wide cut drops small pieces.
 */
#include "game/app/kit/QZUtilsGeometry.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float sDegreesPerRadian = 57.29578f;

// Positive when b lies counter-clockwise of a, negative when clockwise, zero when they are
// parallel.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Rotates v by `degrees` counter-clockwise.
Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees / sDegreesPerRadian;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

// The angle is signed, in degrees, and positive when `to` lies counter-clockwise of `from`: (1, 0)
// to (0, 1) is 90, the reverse -90. Exactly opposite vectors have cross product 0 and give -180.
// Vectors with almost no length give 0 instead of dividing by it.
float QZUtilsGeometry::CalcIncludedAngle2D(Vec2 from, Vec2 to) {
    const float lengths = from.Magnitude() * to.Magnitude();
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos returns NaN.
    const float cosine = std::clamp(Vec2::Dot(from, to) / lengths, -1.0f, 1.0f);
    const float angle = std::acos(cosine) * sDegreesPerRadian;
    return Cross(from, to) > 0.0f ? angle : -angle;
}

bool QZUtilsGeometry::ClosestPointOnLine2D(Vec2 point, Vec2 start, Vec2 end, Vec2& foot, float& distance) {
    const Vec2 segment = end - start;
    // The segment's own frame: origin at the start, x along it, y to its left.
    const float angle = CalcIncludedAngle2D(Vec2(1.0f, 0.0f), segment);
    const Vec2 local = Rotate(point - start, -angle);
    // The foot must fall strictly between the ends, so a segment without length never matches.
    // From (0, 0) to (10, 0), the point (3, -4) gives foot (3, 0) and distance -4; the sign tells
    // the side, positive being left. When false is returned, the zero distance is a filler and no
    // measurement.
    if (local.x > 0.0f && local.x < segment.Magnitude()) {
        distance = local.y;
        foot = start + Rotate(Vec2(local.x, 0.0f), angle);
        return true;
    }
    distance = 0.0f;
    foot = Vec2::Zero();
    return false;
}

// Yields twice the signed area of the triangle p, start, end: positive with p left of the line,
// negative on the right, 0 anywhere on the endless line, even beyond the ends. For (0, 0) to (1,
// 0), the point (0, 1) gives 1.
float QZUtilsGeometry::IsPointOnLine2D(Vec2 p, Vec2 start, Vec2 end) {
    return Cross(start - p, end - p);
}

// Counts the edges crossed to the left of the point; an odd count means inside. The half-open y
// test treats a corner at the point's height as above it and skips level edges, so the division by
// a.y - b.y never meets 0. As x is compared strictly, the unit square contains (1, 0.5) but not
// (0, 0.5).
bool QZUtilsGeometry::IsPointInPoly2D(Vec2 point, const std::vector<Vec2>& polygon) {
    bool inside = false;
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[j];
        if (((a.y < point.y && b.y >= point.y) || (b.y < point.y && a.y >= point.y)) &&
            point.x > a.x + (a.y - point.y) * (b.x - a.x) / (a.y - b.y))
            inside = !inside;
    }
    return inside;
}

float QZUtilsGeometry::CalcTriangleArea2D(const Vec3& p1, const Vec3& p2, const Vec3& p3) {
    return std::abs(p1.x * (p2.y - p3.y) + p2.x * (p3.y - p1.y) + p3.x * (p1.y - p2.y)) / 2.0f;
}

float QZUtilsGeometry::CalcPolygonArea2D(const std::vector<Vec2>& points) {
    if (points.size() < 3) return 0.0f;
    auto area = [&](int a, int b, int c) {
        return CalcTriangleArea2D(Vec3(points[size_t(a)].x, points[size_t(a)].y, 0.0f),
                                  Vec3(points[size_t(b)].x, points[size_t(b)].y, 0.0f),
                                  Vec3(points[size_t(c)].x, points[size_t(c)].y, 0.0f));
    };
    if (points.size() == 3) return area(0, 1, 2);
    // Each triangle's area is positive, so the sum does not depend on the winding of the points.
    std::vector<int> triangles;
    Polygon2Triangles2D(points, triangles);
    float sum = 0.0f;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        sum += area(triangles[i], triangles[i + 1], triangles[i + 2]);
    return sum;
}

Vec2 QZUtilsGeometry::CalcLineIntersection2D(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4) {
    // Zero for parallel lines, where the division has no finite result, so callers must rule them
    // out beforehand as MovedCorner does. The lines are endless: (0, 0)-(2, 2) and (0, 2)-(2, 0)
    // give d = -8 and the point (1, 1).
    const float d = (p1.x - p2.x) * (p3.y - p4.y) - (p1.y - p2.y) * (p3.x - p4.x);
    const float a = p1.x * p2.y - p1.y * p2.x;
    const float b = p3.x * p4.y - p3.y * p4.x;
    return {(a * (p3.x - p4.x) - (p1.x - p2.x) * b) / d, (a * (p3.y - p4.y) - (p1.y - p2.y) * b) / d};
}

double QZUtilsGeometry::mult(Vec2 a, Vec2 b, Vec2 c) {
    return double(a.x - c.x) * double(b.y - c.y) - double(b.x - c.x) * double(a.y - c.y);
}

bool QZUtilsGeometry::IsLineSegmentIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    // Needed for more than speed: collinear segments have cross products of 0, which would pass
    // the test below even with a gap between them.
    if (std::max(a.x, b.x) < std::min(c.x, d.x) || std::max(a.y, b.y) < std::min(c.y, d.y) ||
        std::max(c.x, d.x) < std::min(a.x, b.x) || std::max(c.y, d.y) < std::min(a.y, b.y))
        return false;
    // The two factors take their operands in opposite order, so a product of 0 or more means the
    // ends lie on opposite sides or one is on the line. Segments that merely touch therefore
    // intersect.
    return mult(c, b, a) * mult(b, d, a) >= 0.0 && mult(a, d, c) * mult(d, b, c) >= 0.0;
}

std::vector<Vec2> QZUtilsGeometry::V3sToV2s(const std::vector<Vec3>& points) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (const Vec3& p : points)
        out.emplace_back(p.x, p.y);
    return out;
}

std::vector<Vec3> QZUtilsGeometry::V2sToV3s(const std::vector<Vec2>& points) {
    std::vector<Vec3> out;
    out.reserve(points.size());
    for (const Vec2& p : points)
        out.emplace_back(p.x, p.y, 0.0f);
    return out;
}

bool QZUtilsGeometry::Polygon2Triangles2D(const std::vector<Vec2>& points, std::vector<int>& triangles) {
    triangles.clear();
    if (points.size() < 3) return false;
    std::vector<int> ring(points.size());
    for (size_t i = 0; i < ring.size(); ++i)
        ring[i] = int(i);
    // n corners make n - 2 triangles, whichever way Triangulate divides them.
    triangles.reserve(3 * (points.size() - 2));
    Triangulate(std::move(ring), points, triangles);
    return true;
}

bool QZUtilsGeometry::Polygon2Triangles2D(const std::vector<Vec3>& points, std::vector<int>& triangles) {
    return Polygon2Triangles2D(V3sToV2s(points), triangles);
}

// Cuts triangles off a ring of at least three point indices until one is left. The leftmost corner
// of a simple polygon cannot be reflex, so its triangle with both neighbours is a candidate
// without a winding check. The unit square (0, 0), (1, 0), (1, 1), (0, 1) gives 0, 1, 3 and then
// 1, 2, 3.
void QZUtilsGeometry::Triangulate(std::vector<int> ring, const std::vector<Vec2>& points,
                                  std::vector<int>& triangles) {
    auto at = [&](int index) { return points[size_t(index)]; };
    while (ring.size() > 3) {
        const size_t m = ring.size();
        size_t k = 0;
        for (size_t i = 1; i < m; ++i)
            if (at(ring[i]).x < at(ring[k]).x) k = i;  // the first on a tie
        const size_t next = (k + 1) % m;
        const size_t prev = (k + m - 1) % m;
        const std::vector<Vec2> ear{at(ring[k]), at(ring[next]), at(ring[prev])};
        // The value m means that no other corner lies in the candidate triangle; one that does
        // would be cut across, so the ring is split there instead.
        size_t nearest = m;
        float nearestDistance = 0.0f;
        for (size_t i = 0; i < m; ++i) {
            if (i == k || i == next || i == prev || !IsPointInPoly2D(at(ring[i]), ear)) continue;
            const float d = (at(ring[i]) - at(ring[k])).SqrMagnitude();
            if (nearest == m || d < nearestDistance) {
                nearest = i;
                nearestDistance = d;
            }
        }
        if (nearest == m) {
            triangles.insert(triangles.end(), {ring[k], ring[next], ring[prev]});
            ring.erase(ring.begin() + std::ptrdiff_t(k));
            continue;
        }
        // Split along the diagonal: one side recursively, the other goes on here.
        std::vector<int> side;
        // Both parts keep k and nearest, the ends of the diagonal. As nearest is no neighbour of
        // k, each part has at least three corners and fewer than m, so the work comes to an end.
        // With m = 6, k = 0 and nearest = 2 the parts are 0, 1, 2 and 2, 3, 4, 5, 0.
        for (size_t i = k;; i = (i + 1) % m) {
            side.push_back(ring[i]);
            if (i == nearest) break;
        }
        std::vector<int> rest;
        for (size_t i = nearest;; i = (i + 1) % m) {
            rest.push_back(ring[i]);
            if (i == k) break;
        }
        Triangulate(std::move(side), points, triangles);
        ring = std::move(rest);
    }
    triangles.insert(triangles.end(), {ring[0], ring[1], ring[2]});
}

std::vector<Vec2> QZUtilsGeometry::BezierCurve(int precision, const std::vector<Vec2>& controlPoints) {
    if (controlPoints.empty()) return {};
    if (controlPoints.size() == 1) return {controlPoints[0]};
    // p steps give p + 1 points, both end control points included; a precision below 2 leaves just
    // those two.
    const int p = precision < 2 ? 1 : precision;
    std::vector<Vec2> curve;
    curve.reserve(size_t(p) + 1);
    std::vector<Vec2> work;
    for (int i = 0; i <= p; ++i) {
        const float t = float(i) / float(p);
        work = controlPoints;
        // Blends neighbours until one point remains; rising j reads work[j + 1] before it is
        // overwritten. Controls (0, 0), (1, 2), (2, 0) at t = 0.5 become (0.5, 1), (1.5, 1) and
        // then (1, 1).
        for (size_t n = work.size(); n > 1; --n)
            for (size_t j = 0; j + 1 < n; ++j)
                work[j] = Vec2::LerpUnclamped(work[j], work[j + 1], t);
        curve.push_back(work[0]);
    }
    return curve;
}

std::vector<Vec2> QZUtilsGeometry::BezierCurveWithArray(int precision,
                                                        const std::vector<Vec2>& controlPoints) {
    return BezierCurve(precision, controlPoints);
}

std::vector<Vec3> QZUtilsGeometry::SmoothingPolygon2D(const std::vector<Vec3>& points, float range,
                                                      int precision, bool cornerEquidistance) {
    // Halved so that the curves at both ends of an edge meet in its middle at range 1 and do not
    // overlap.
    const float fraction = std::clamp(range, 0.0f, 1.0f) / 2.0f;
    const size_t n = points.size();
    std::vector<Vec3> out;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 b(points[i].x, points[i].y);
        const Vec2 a(points[(i + n - 1) % n].x, points[(i + n - 1) % n].y);
        const Vec2 e(points[(i + 1) % n].x, points[(i + 1) % n].y);
        Vec2 c = b + (a - b) * fraction;
        Vec2 d = b + (e - b) * fraction;
        // Both sides take the shorter length: 2 and 5 become 2 and 2. The tests for 0 keep
        // repeated corners from dividing by zero.
        if (cornerEquidistance) {
            const float toC = (c - b).Magnitude();
            const float toD = (d - b).Magnitude();
            const float same = std::min(toC, toD);
            if (toC > 0.0f) c = b + (c - b) * (same / toC);
            if (toD > 0.0f) d = b + (d - b) * (same / toD);
        }
        for (const Vec2& q : BezierCurve(precision, {c, b, d}))
            out.emplace_back(q.x, q.y, 0.0f);
    }
    return out;
}

// Unlinks points whose triangle with their present neighbours is smaller than `optimization`, so a
// removal affects the tests after it. With a limit of 1, (5, 0) between (0, 0) and (10, 0) has
// area 0 and goes. Points stay in the ring vector, which keeps the indices valid.
std::optional<std::vector<Vec2>> QZUtilsGeometry::OptimizePolygon2D(const std::vector<Vec2>& points,
                                                                    float optimization) {
    if (points.empty()) return std::nullopt;
    const int n = int(points.size());
    std::vector<Vector2Node> ring(static_cast<size_t>(n));
    std::vector<int> prev(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        ring[size_t(i)].point = points[size_t(i)];
        ring[size_t(i)].next = (i + 1) % n;
        prev[size_t(i)] = (i + n - 1) % n;
    }
    int count = n;
    const int first = 0;
    int current = first;
    int stoppedAt = first;
    while (true) {
        const int before = prev[size_t(current)];
        const int after = ring[size_t(current)].next;
        const Vec2 p = ring[size_t(current)].point;
        const Vec2 a = ring[size_t(before)].point;
        const Vec2 b = ring[size_t(after)].point;
        if (CalcTriangleArea2D(Vec3(a.x, a.y, 0.0f), Vec3(p.x, p.y, 0.0f), Vec3(b.x, b.y, 0.0f)) <
            optimization) {
            if (--count == 0) return std::nullopt;
            ring[size_t(before)].next = after;
            prev[size_t(after)] = before;
            if (current == first) {
                stoppedAt = after;
                break;
            }
            current = after;  // the point now in its place is tested next
        } else {
            current = after;
        }
        if (current == first) {
            stoppedAt = first;
            break;
        }
    }
    std::vector<Vec2> out;
    out.reserve(size_t(count));
    int node = stoppedAt;
    for (int i = 0; i < count; ++i) {
        out.push_back(ring[size_t(node)].point);
        node = ring[size_t(node)].next;
    }
    return out;
}

namespace {
// The frame of a segment: origin at its start, x along it, y to its left.
struct SegmentFrame {
    Vec2 origin;
    // Stays 0 for a segment without length, whose frame is then merely shifted.
    float angle = 0.0f;
    float length = 0.0f;

    SegmentFrame(Vec2 start, Vec2 end)
        : origin(start), angle(QZUtilsGeometry::CalcIncludedAngle2D(Vec2(1.0f, 0.0f), end - start)),
          length((end - start).Magnitude()) {}
    Vec2 ToLocal(Vec2 p) const { return Rotate(p - origin, -angle); }
    Vec2 ToWorld(Vec2 local) const { return origin + Rotate(local, angle); }
};
}  // namespace

// Links the corners into a ring held in a pool, adds the crossings with the cut, then relinks each
// pair of crossings so the ring falls in two. For the square (0, 0), (4, 0), (4, 4), (0, 4) cut
// from (-1, 2) to (5, 2), the crossings lie 1 and 5 along the cut; the pieces are the lower half
// with Side -1 and the upper half with Side 1. Without a full pair of crossings the result is
// false and `pieces` is empty.
bool QZUtilsGeometry::CutPolygon2D(Vec2 start, Vec2 end, const std::vector<Vec2>& polygon,
                                   std::vector<PolygonPointSet>& pieces) {
    pieces.clear();
    const int n = int(polygon.size());
    if (n < 3) return false;
    const SegmentFrame frame(start, end);
    std::vector<PolygonCutPoint> pool(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        PolygonCutPoint& corner = pool[size_t(i)];
        corner.pos = polygon[size_t(i)];
        corner.invPos = frame.ToLocal(corner.pos);
        corner.next = (i + 1) % n;
        corner.prev = (i + n - 1) % n;
    }
    auto link = [&](int a, int b) {
        pool[size_t(a)].next = b;
        pool[size_t(b)].prev = a;
    };

    // Crossings of the cut line, inserted into the ring and kept sorted along the cut.
    std::vector<int> crossings;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        // Copies, because push_back below may move the pool.
        const Vec2 a = pool[size_t(i)].invPos;
        const Vec2 b = pool[size_t(j)].invPos;
        // A corner exactly on the line counts as right of it, so a cut passing through a corner
        // from one side to the other is counted once. Differing sides also mean that b.y - a.y
        // below is not 0.
        if ((a.y > 0.0f) == (b.y > 0.0f)) continue;
        if ((a.x < 0.0f && b.x < 0.0f) || (a.x > frame.length && b.x > frame.length)) continue;
        const float x = a.x + (b.x - a.x) * (0.0f - a.y) / (b.y - a.y);
        if (!(x > 0.0f && x < frame.length)) continue;
        PolygonCutPoint crossing;
        crossing.invPos = Vec2(x, 0.0f);
        crossing.pos = frame.ToWorld(crossing.invPos);
        const int c = int(pool.size());
        pool.push_back(crossing);
        // Edge i's own end is still its next: each original edge is visited once.
        link(c, pool[size_t(i)].next);
        link(i, c);
        const auto at = std::upper_bound(crossings.begin(), crossings.end(), x, [&](float value, int other) {
            return value < pool[size_t(other)].invPos.x;
        });
        crossings.insert(at, c);
    }
    // A start inside the polygon opens the cut there, so its first crossing leaves instead of
    // entering; an unpaired last crossing cuts nothing.
    if (!crossings.empty() && IsPointInPoly2D(start, polygon)) {
        const PolygonCutPoint& first = pool[size_t(crossings.front())];
        link(first.prev, first.next);
        crossings.erase(crossings.begin());
    }
    if (crossings.size() % 2 == 1) crossings.pop_back();

    // Each pair splits its ring in two: one keeps the corners, the other gets their copies, and
    // both close along the cut.
    std::vector<int> starts;
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
        const int c1 = crossings[k];
        const int c2 = crossings[k + 1];
        const int c1Copy = int(pool.size());
        pool.push_back(pool[size_t(c1)]);
        const int c2Copy = int(pool.size());
        pool.push_back(pool[size_t(c2)]);
        // Both neighbours are read before the first link, which overwrites c1's prev and c2's
        // next.
        const int beforeC1 = pool[size_t(c1)].prev;
        const int afterC2 = pool[size_t(c2)].next;
        link(c2, c1);
        link(c2Copy, afterC2);
        link(beforeC1, c1Copy);
        link(c1Copy, c2Copy);
        starts.push_back(c1);
        starts.push_back(c2Copy);
    }

    std::vector<int> made;
    for (int ringStart : starts) {
        // A later pair can split a ring made by an earlier one, leaving two starts in the same
        // ring; it must yield one piece.
        if (HasPolygonCutPointInList(pool, ringStart, made)) continue;
        made.push_back(ringStart);
        PolygonPointSet piece;
        int node = ringStart;
        do {
            const PolygonCutPoint& corner = pool[size_t(node)];
            piece.Points.push_back(corner.pos);
            // Crossings sit at exactly y = 0, so the first corner off the line decides the side.
            if (piece.Side == 0 && corner.invPos.y != 0.0f) piece.Side = corner.invPos.y > 0.0f ? 1 : -1;
            node = corner.next;
        } while (node != ringStart && piece.Points.size() <= pool.size());
        pieces.push_back(std::move(piece));
    }
    return !pieces.empty();
}

// Makes two parallel cuts, each half the width from the middle line, and keeps what lies outside
// the band between them. In a square of side 4 cut level through the middle with width 2, strips
// of area 4 remain above and below. Both cuts must succeed, or the result is false with no pieces;
// true can still come with no pieces when none is larger than minArea.
bool QZUtilsGeometry::CutPolygon2D(Vec2 start, Vec2 end, float cutWidth, float minArea,
                                   const std::vector<Vec2>& polygon, std::vector<PolygonPointSet>& pieces) {
    pieces.clear();
    const Vec2 along = end - start;
    const float length = along.Magnitude();
    const Vec2 left = length > 0.0f ? Vec2(-along.y, along.x) * (cutWidth / 2.0f / length) : Vec2::Zero();
    std::vector<PolygonPointSet> leftPieces;
    std::vector<PolygonPointSet> rightPieces;
    if (!CutPolygon2D(start + left, end + left, polygon, leftPieces)) return false;
    if (!CutPolygon2D(start - left, end - left, polygon, rightPieces)) return false;
    auto keep = [&](std::vector<PolygonPointSet>& from, int side) {
        for (PolygonPointSet& piece : from)
            if (piece.Side == side && CalcPolygonArea2D(piece.Points) > minArea)
                pieces.push_back(std::move(piece));
    };
    keep(leftPieces, 1);
    keep(rightPieces, -1);
    return true;
}

// Follows `next` from each start to see whether `point` is in a ring already collected; the step
// limit ends the walk if it does not return to its start.
bool QZUtilsGeometry::HasPolygonCutPointInList(const std::vector<PolygonCutPoint>& pool, int point,
                                               const std::vector<int>& ringStarts) {
    for (int ringStart : ringStarts) {
        int node = ringStart;
        size_t steps = 0;
        do {
            if (node == point) return true;
            node = pool[size_t(node)].next;
        } while (node != ringStart && ++steps <= pool.size());
    }
    return false;
}

namespace {
// The left normal of a segment scaled to `half`; zero for a segment without direction.
Vec2 LeftOffset(Vec2 from, Vec2 to, float half) {
    const Vec2 d = to - from;
    const float length = d.Magnitude();
    if (length < 1e-5f) return Vec2::Zero();
    return Vec2(-d.y, d.x) * (half / length);
}

// Where the two segments a-b and b-c meet once each is moved by its offset. Collinear segments
// (and segments without direction) have no single crossing: the corner moves with whichever
// offset there is, so a straight run of points keeps a straight band.
Vec2 MovedCorner(Vec2 a, Vec2 b, Vec2 c, Vec2 offsetAB, Vec2 offsetBC) {
    const Vec2 ab = b - a;
    const Vec2 bc = c - b;
    const bool abHasDirection = ab.Magnitude() >= 1e-5f;
    const bool bcHasDirection = bc.Magnitude() >= 1e-5f;
    if (!abHasDirection || !bcHasDirection) return b + (abHasDirection ? offsetAB : offsetBC);
    // Unit vectors make the limit depend on the turn alone, whatever the segment lengths.
    if (std::abs(Cross(ab.Normalized(), bc.Normalized())) < 1e-6f) return b + offsetAB;
    return QZUtilsGeometry::CalcLineIntersection2D(a + offsetAB, b + offsetAB, b + offsetBC, c + offsetBC);
}

Vec3 Flat(Vec2 p) {
    return {p.x, p.y, 0.0f};
}

void AddQuadTriangles(std::vector<int>& triangles, int first, std::initializer_list<int> order) {
    for (int offset : order)
        triangles.push_back(first + offset);
}
}  // namespace

// Finds the two edges of a band of this width at the middle point: `up` on the left of the path,
// `down` on the right. For (0, 0), (10, 0), (10, 10) and width 2, up is (9, 1) and down is (11,
// -1). Anything but three points leaves both at zero.
void QZUtilsGeometry::CalcThreePointsIntersection2D(float width, Vec2& up, Vec2& down,
                                                    const std::vector<Vec2>& points) {
    up = Vec2::Zero();
    down = Vec2::Zero();
    if (points.size() != 3) return;
    const Vec2 a = points[0];
    const Vec2 b = points[1];
    const Vec2 c = points[2];
    const float half = width / 2.0f;
    const Vec2 leftAB = LeftOffset(a, b, half);
    const Vec2 leftBC = LeftOffset(b, c, half);
    up = MovedCorner(a, b, c, leftAB, leftBC);
    down = MovedCorner(a, b, c, -leftAB, -leftBC);
}

// Without UVs, neighbouring segments share vertices, 2n in all; with them each segment owns four,
// 4n in all, because a corner needs a different u on each side of it. Both forms write 6n indices.
bool QZUtilsGeometry::CalcPolygonOutlineBorder2D(const std::vector<Vec2>& points, float width,
                                                 std::vector<Vec3>& border, std::vector<Vec2>& uvs,
                                                 std::vector<int>& triangles, bool calculateUVs) {
    border.clear();
    uvs.clear();
    triangles.clear();
    const size_t n = points.size();
    if (n < 3) return false;
    std::vector<Vec2> ups(n);
    std::vector<Vec2> downs(n);
    for (size_t i = 0; i < n; ++i)
        CalcThreePointsIntersection2D(width, ups[i], downs[i],
                                      {points[(i + n - 1) % n], points[i], points[(i + 1) % n]});

    if (!calculateUVs) {
        for (size_t i = 0; i < n; ++i) {
            border.push_back(Flat(ups[i]));
            border.push_back(Flat(downs[i]));
            uvs.emplace_back(0.5f, 1.0f);
            uvs.emplace_back(0.5f, 0.0f);
        }
        // One strip, its last quad closing back onto the first pair.
        for (size_t i = 0; i < n; ++i) {
            const int here = int(2 * i);
            const int there = int(2 * ((i + 1) % n));
            triangles.insert(triangles.end(), {here, here + 1, there, here + 1, there, there + 1});
        }
        return true;
    }

    // Every segment its own quad, so u can run on along the line without wrapping back.
    float travelled = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const SegmentFrame frame(points[i], points[j]);
        const int first = int(border.size());
        for (size_t corner : {i, j}) {
            border.push_back(Flat(ups[corner]));
            border.push_back(Flat(downs[corner]));
            // u is the length of the segments before plus the position along this one. Where a
            // segment of length 10 turns left at a right angle with width 2, the inner vertex gets
            // 9 and the outer 11, so the texture is not skewed by the slanted joint.
            uvs.emplace_back(travelled + frame.ToLocal(ups[corner]).x, 1.0f);
            uvs.emplace_back(travelled + frame.ToLocal(downs[corner]).x, 0.0f);
        }
        AddQuadTriangles(triangles, first, {0, 1, 2, 1, 2, 3});
        travelled += frame.length;
    }
    return true;
}

// Lays a square of side 2 × radius on each point and a quad along each edge, so the squares cover
// the joints. That fills 8n vertices and 12n indices; the vectors are larger, and their tails stay
// zero as triangles without area. With four points, 32 of 96 vertices are used. The vectors must
// be sized beforehand, since addQuad writes by index. Squares span the whole texture, edges its
// middle column.
void QZUtilsGeometry::CalcPolygonOutline(const std::vector<Vec3>& points, float radius,
                                         std::vector<Vec3>& border, std::vector<Vec2>& uvs,
                                         std::vector<int>& triangles) {
    const size_t n = points.size();
    border.assign(24 * n, Vec3::Zero());
    uvs.assign(24 * n, Vec2::Zero());
    triangles.assign(36 * n, 0);
    size_t vertex = 0;
    size_t index = 0;
    auto addQuad = [&](std::initializer_list<Vec2> corners, std::initializer_list<Vec2> cornerUVs) {
        const int first = int(vertex);
        for (const Vec2& corner : corners)
            border[vertex++] = Flat(corner);
        std::copy(cornerUVs.begin(), cornerUVs.end(), uvs.begin() + first);
        for (int offset : {0, 1, 2, 0, 2, 3})
            triangles[index++] = first + offset;
    };
    for (const Vec3& p3 : points) {
        const Vec2 p(p3.x, p3.y);
        addQuad({p + Vec2(-radius, -radius), p + Vec2(radius, -radius), p + Vec2(radius, radius),
                 p + Vec2(-radius, radius)},
                {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)});
    }
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a(points[i].x, points[i].y);
        const Vec2 b(points[(i + 1) % n].x, points[(i + 1) % n].y);
        const Vec2 left = LeftOffset(a, b, radius);
        addQuad({a + left, b + left, b - left, a - left},
                {Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f)});
    }
}

// Adds a band of `width` outside the edges that the light meets first. v runs from 0 at the edge
// to 1 at the far side of the band.
void QZUtilsGeometry::CalcPolygonHighlightArea(const std::vector<Vec3>& points, Vec2 lightDirection,
                                               float width, std::vector<Vec3>& vertices,
                                               std::vector<int>& triangles, std::vector<Vec2>& uvs) {
    vertices.clear();
    triangles.clear();
    uvs.clear();
    // The light's frame: x along the light, so "behind an edge" is simply less x.
    const SegmentFrame frame(Vec2::Zero(), lightDirection);
    std::vector<Vec2> local;
    local.reserve(points.size());
    for (const Vec3& p : points)
        local.push_back(frame.ToLocal(Vec2(p.x, p.y)));
    const size_t n = local.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 current = local[i];
        const Vec2 next = local[(i + 1) % n];
        // A step of 0.001 against the light from the middle of the edge tells whether the polygon
        // lies there. With light (1, 0) on the unit square, the edge at x = 0 is tested at -0.001,
        // outside, and gets a band; the edge at x = 1 is tested at 0.999, inside, and is skipped.
        const Vec2 mid = (current + next) * 0.5f - Vec2(0.001f, 0.0f);
        if (IsPointInPoly2D(mid, local)) continue;
        const int first = int(vertices.size());
        const Vec2 back(width, 0.0f);
        for (const Vec2& corner : {next, current, current - back, next - back})
            vertices.push_back(Flat(frame.ToWorld(corner)));
        uvs.insert(uvs.end(), {Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f)});
        AddQuadTriangles(triangles, first, {0, 1, 2, 0, 2, 3});
    }
}
