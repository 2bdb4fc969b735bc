#include "engine/render/ViewCulling.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float sSliceLength = 10.0f;  // metres of a box's depth per bent sample
constexpr int sMaxSlices = 8;

}  // namespace

ViewCulling::ViewCulling(const Mat4& m, Vec3 cameraPosition, Vec3 bend)
    : mCamera(cameraPosition), mBend(bend), mBent(bend.x != 0 || bend.y != 0 || bend.z != 0) {
    // Clip space keeps -w <= x, y, z <= w; each bound is a plane in world space.
    const auto row = [&](int r) { return Vec4(m(r, 0), m(r, 1), m(r, 2), m(r, 3)); };
    const Vec4 x = row(0), y = row(1), z = row(2), w = row(3);
    const auto add = [](Vec4 a, Vec4 b, float s) {
        return Vec4(a.x + b.x * s, a.y + b.y * s, a.z + b.z * s, a.w + b.w * s);
    };
    mPlanes = {add(w, x, 1), add(w, x, -1), add(w, y, 1), add(w, y, -1), add(w, z, 1), add(w, z, -1)};
}

bool ViewCulling::Sees(const Bounds& b) const {
    for (const Vec4& p : mPlanes) {
        // The corner farthest along the plane's normal decides.
        const float reach =
            std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
        if (p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w + reach < 0) return false;
    }
    return true;
}

bool ViewCulling::SeesBent(const Bounds& b) const {
    return Sees(mBent ? BentBounds(b, mCamera, mBend) : b);
}

Bounds ViewCulling::BentBounds(const Bounds& flat, Vec3 camera, Vec3 bend) {
    // The bend moves each depth slice of the box rigidly (a roll plus an offset), so the four
    // corners of a few slices, with a margin for the curve between slices, hold it all.
    const Vec3 lo = flat.Min(), hi = flat.Max();
    const int slices = std::clamp(int(std::ceil((hi.z - lo.z) / sSliceLength)), 1, sMaxSlices);
    float zs[sMaxSlices + 2];
    int n = 0;
    for (int i = 0; i <= slices; ++i)
        zs[n++] = lo.z + (hi.z - lo.z) * float(i) / float(slices);
    // The roll starts at the camera's depth: a kink the slices must not straddle.
    if (camera.z > lo.z && camera.z < hi.z) zs[n++] = camera.z;
    std::sort(zs, zs + n);

    Vec3 outLo(INFINITY, INFINITY, lo.z), outHi(-INFINITY, -INFINITY, hi.z);
    float radius = 0, step = 0;  // largest corner distance from the roll axis; widest slice gap (bend units)
    for (int i = 0; i < n; ++i) {
        const float d = (zs[i] - camera.z) * 0.01f;
        const float angle = std::max(d, 0.0f) * 2.0f * bend.z;  // radians
        const float c = std::cos(angle), s = std::sin(angle);
        const float dx = d * d * bend.x * 32.0f, dy = d * d * bend.y;
        for (const float x : {lo.x, hi.x})
            for (const float y : {lo.y, hi.y}) {
                const float bx = x * c - y * s + dx, by = y * c + x * s + dy;
                outLo.x = std::min(outLo.x, bx), outHi.x = std::max(outHi.x, bx);
                outLo.y = std::min(outLo.y, by), outHi.y = std::max(outHi.y, by);
                radius = std::max(radius, std::sqrt(x * x + y * y));
            }
        if (i > 0) step = std::max(step, (zs[i] - zs[i - 1]) * 0.01f);
    }
    // Between samples a point strays from the chord by at most f'' × step² / 8.
    const float roll = 4.0f * bend.z * bend.z * radius;
    const float mx = (64.0f * std::fabs(bend.x) + roll) * step * step / 8.0f;
    const float my = (2.0f * std::fabs(bend.y) + roll) * step * step / 8.0f;
    Bounds out;
    out.SetMinMax(outLo - Vec3(mx, my, 0), outHi + Vec3(mx, my, 0));
    return out;
}
