#pragma once
#include "engine/math/Vec3.h"

#include <array>

/// Axis-aligned box given by its centre and half-size (extents), in whatever space its user works in.
struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size on each axis

    constexpr Bounds() = default;
    /// size is the full edge lengths.
    constexpr Bounds(Vec3 center, Vec3 size) : center(center), extents(size * 0.5f) {}

    constexpr Vec3 Min() const { return center - extents; }
    constexpr Vec3 Max() const { return center + extents; }
    constexpr Vec3 Size() const { return extents * 2.0f; }
    void SetMinMax(Vec3 min, Vec3 max);

    /// Grows to include point.
    void Encapsulate(Vec3 point);
    /// Grows to include other.
    void Encapsulate(const Bounds& other);
    /// Adds amount to the size on every axis (half of it on each side).
    void Expand(float amount);
    void Expand(Vec3 amount);

    /// Faces count as inside.
    bool Contains(Vec3 point) const;
    /// Touching faces count as intersecting.
    bool Intersects(const Bounds& other) const;
    /// point itself when inside, else the nearest point on the box.
    Vec3 ClosestPoint(Vec3 point) const;
    /// Corners in binary order of (x, y, z) max-ness: index bit 0 picks max x, bit 1 max y, bit 2 max z.
    std::array<Vec3, 8> GetCorners() const;

    /// Approximate, like Vec3.
    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
    friend constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};
