#pragma once
#include "engine/math/Vec2.h"

/// Axis-aligned 2D rectangle from its minimum corner (x, y) and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vec2 position, Vec2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect FromMinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    static constexpr Rect FromMinMax(Vec2 min, Vec2 max) { return FromMinMax(min.x, min.y, max.x, max.y); }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 Min() const { return {xMin(), yMin()}; }
    constexpr Vec2 Max() const { return {xMax(), yMax()}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vec2 Size() const { return {width, height}; }

    /// Min edges are inside, max edges are not, so tiled rects never both claim a point.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    /// Only a shared area counts; rects that merely touch do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    /// Point at normalised coordinates (0..1 on each axis, clamped) inside rect.
    static Vec2 NormalizedToPoint(const Rect& rect, Vec2 normalized);
    /// Normalised coordinates (clamped to 0..1) of point within rect; 0 on an axis of zero size.
    static Vec2 PointToNormalized(const Rect& rect, Vec2 point);

    /// Exact.
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};
