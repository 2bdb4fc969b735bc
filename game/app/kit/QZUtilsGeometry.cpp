#include "game/app/kit/QZUtilsGeometry.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float sDegreesPerRadian = 57.29578f;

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

float QZUtilsGeometry::CalcIncludedAngle2D(Vec2 from, Vec2 to) {
    const float lengths = from.Magnitude() * to.Magnitude();
    if (lengths < 1e-15f) return 0.0f;
    const float cosine = std::clamp(Vec2::Dot(from, to) / lengths, -1.0f, 1.0f);
    const float angle = std::acos(cosine) * sDegreesPerRadian;
    return Cross(from, to) > 0.0f ? angle : -angle;
}

bool QZUtilsGeometry::ClosestPointOnLine2D(Vec2 point, Vec2 start, Vec2 end, Vec2& foot, float& distance) {
    const Vec2 segment = end - start;
    // The segment's own frame: origin at the start, x along it, y to its left.
    const float angle = CalcIncludedAngle2D(Vec2(1.0f, 0.0f), segment);
    const Vec2 local = Rotate(point - start, -angle);
    if (local.x > 0.0f && local.x < segment.Magnitude()) {
        distance = local.y;
        foot = start + Rotate(Vec2(local.x, 0.0f), angle);
        return true;
    }
    distance = 0.0f;
    foot = Vec2::Zero();
    return false;
}

float QZUtilsGeometry::IsPointOnLine2D(Vec2 p, Vec2 start, Vec2 end) {
    return Cross(start - p, end - p);
}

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
    std::vector<int> triangles;
    Polygon2Triangles2D(points, triangles);
    float sum = 0.0f;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        sum += area(triangles[i], triangles[i + 1], triangles[i + 2]);
    return sum;
}

Vec2 QZUtilsGeometry::CalcLineIntersection2D(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4) {
    const float d = (p1.x - p2.x) * (p3.y - p4.y) - (p1.y - p2.y) * (p3.x - p4.x);
    const float a = p1.x * p2.y - p1.y * p2.x;
    const float b = p3.x * p4.y - p3.y * p4.x;
    return {(a * (p3.x - p4.x) - (p1.x - p2.x) * b) / d, (a * (p3.y - p4.y) - (p1.y - p2.y) * b) / d};
}

double QZUtilsGeometry::mult(Vec2 a, Vec2 b, Vec2 c) {
    return double(a.x - c.x) * double(b.y - c.y) - double(b.x - c.x) * double(a.y - c.y);
}

bool QZUtilsGeometry::IsLineSegmentIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    if (std::max(a.x, b.x) < std::min(c.x, d.x) || std::max(a.y, b.y) < std::min(c.y, d.y) ||
        std::max(c.x, d.x) < std::min(a.x, b.x) || std::max(c.y, d.y) < std::min(a.y, b.y))
        return false;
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
    triangles.reserve(3 * (points.size() - 2));
    Triangulate(std::move(ring), points, triangles);
    return true;
}

bool QZUtilsGeometry::Polygon2Triangles2D(const std::vector<Vec3>& points, std::vector<int>& triangles) {
    return Polygon2Triangles2D(V3sToV2s(points), triangles);
}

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
    const int p = precision < 2 ? 1 : precision;
    std::vector<Vec2> curve;
    curve.reserve(size_t(p) + 1);
    std::vector<Vec2> work;
    for (int i = 0; i <= p; ++i) {
        const float t = float(i) / float(p);
        work = controlPoints;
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
    const float fraction = std::clamp(range, 0.0f, 1.0f) / 2.0f;
    const size_t n = points.size();
    std::vector<Vec3> out;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 b(points[i].x, points[i].y);
        const Vec2 a(points[(i + n - 1) % n].x, points[(i + n - 1) % n].y);
        const Vec2 e(points[(i + 1) % n].x, points[(i + 1) % n].y);
        Vec2 c = b + (a - b) * fraction;
        Vec2 d = b + (e - b) * fraction;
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
