/*
 * Does the box arithmetic on a stored centre and half-size. Growing to include something works on
 * the minimum and maximum corners and converts back through SetMinMax, while Expand changes the
 * half-size alone and so keeps the centre.
 */
#include "engine/math/Bounds.h"

void Bounds::SetMinMax(Vec3 min, Vec3 max) {
    // From 2 to 6 on one axis gives extents 2 and centre 4.
    extents = (max - min) * 0.5f;
    center = min + extents;
}

void Bounds::Encapsulate(Vec3 point) {
    SetMinMax(Vec3::Min(Min(), point), Vec3::Max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vec3::Min(Min(), other.Min()), Vec3::Max(Max(), other.Max()));
}

void Bounds::Expand(float amount) {
    extents += Vec3(amount * 0.5f);
}

void Bounds::Expand(Vec3 amount) {
    extents += amount * 0.5f;
}

bool Bounds::Contains(Vec3 point) const {
    const Vec3 lo = Min();
    const Vec3 hi = Max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vec3 lo = Min(), hi = Max();
    const Vec3 olo = other.Min(), ohi = other.Max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

Vec3 Bounds::ClosestPoint(Vec3 point) const {
    // Clamps each axis separately, so a point inside comes back unchanged.
    return Vec3::Min(Vec3::Max(point, Min()), Max());
}

std::array<Vec3, 8> Bounds::GetCorners() const {
    const Vec3 lo = Min();
    const Vec3 hi = Max();
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // Index 5 is binary 101: max x, min y, max z.
        corners[i] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    }
    return corners;
}
