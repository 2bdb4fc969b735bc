#pragma once
#include <cstdint>

#include "engine/math/Maths.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/RaycastHit.h"

/// Analytic model of the forked road: the centre line and half width of every theme30 road piece,
/// so that riders, traffic, pedestrians and placed elements can steer along the road and stay on it
/// without asking the physics scene. Pieces 4, 9 and 10 form one fork of 180 units in which the road
/// splits into an inner branch (towards -x) and an outer branch (towards +x); every other piece is
/// one road. Everything is single-precision arithmetic and allocates nothing.
///
/// The queries that take a map ask it which piece lies under a world position. The map answers
/// through two calls, which the race world's map provides:
///   bool TryGetTheme30Road(const Vec3& position, int32_t& id, float& z, float& originX) const;
///   bool TryGetTheme30Surface(const Vec3& position, RaycastHit& hit) const;
/// A position off the forked road is no error: the queries answer false with zeroed outputs.
class Theme30Route {
public:
    Theme30Route() = delete;

    /// One branch of the road at one z.
    struct Sample {
        int32_t id = 0;       // piece id under the position
        bool inner = false;   // the inner branch was sampled (only ever on a fork piece)
        float center = 0.0f;  // world x of the branch's centre line
        float halfWidth = 0.0f;
        float slope = 0.0f;      // dx/dz of the centre line
        float forkStart = 0.0f;  // world z where the fork (or, off a fork, the piece) begins

        /// x clamped into the branch shrunk by margin, measured at right angles to the branch.
        float ClampX(float x, float margin) const;
        /// Heading along the branch, with world up.
        Quat rotation() const;
    };

    static constexpr float sPieceLength = 60.0f;
    static constexpr float sForkLength = 180.0f;

    /// The branch under position; false with a zeroed sample when no piece is there.
    template <class Map> static bool TrySample(Map* map, const Vec3& position, bool inner, Sample& sample);
    /// Whether position's x lies inside the branch shrunk by margin.
    template <class Map> static bool Contains(Map* map, const Vec3& position, bool inner, float margin);
    /// The drivable x range at position; where the two shrunk branches of a fork overlap or touch,
    /// connected is true and the range covers both.
    template <class Map>
    static bool TryBounds(Map* map, const Vec3& position, bool inner, float margin, float& minX, float& maxX,
                          bool& connected);
    /// True when position is nearer the inner branch's centre than the outer's; false off a fork.
    template <class Map> static bool NearestBranch(Map* map, const Vec3& position);
    /// The road surface below position, found by the map among its forked-road colliders.
    template <class Map> static bool HasSurface(Map* map, const Vec3& position, RaycastHit& hit);

    static bool IsFork(int32_t id) { return id == 4 || id == 9 || id == 10; }
    /// Fork coordinate: z counted from the start of the fork (0 to 180 over pieces 4, 9 and 10).
    static float ForkZ(int32_t id, float z) { return ForkOffset(id) + z; }
    /// Centre offset of a branch at fork coordinate f.
    static float ForkCenter(float f, bool inner);
    /// Centre offset from the piece's origin x, at local z.
    static float Center(int32_t id, float z, bool inner);
    static float Width(int32_t id, float z, bool inner);
    static float Slope(int32_t id, float z, bool inner);

private:
    static float ForkOffset(int32_t id) { return id == 9 ? 60.0f : id == 10 ? 120.0f : 0.0f; }
    /// The sample of a piece found under a position: local z and the piece's origin x.
    static Sample SampleOnPiece(int32_t id, float z, float originX, float positionZ, bool inner);
    /// Half width left once a perpendicular margin is taken off a branch of the given slope.
    static float ShrunkHalfWidth(float halfWidth, float slope, float margin);
};

template <class Map>
bool Theme30Route::TrySample(Map* map, const Vec3& position, bool inner, Sample& sample) {
    sample = Sample{};
    int32_t id = 0;
    float z = 0.0f;
    float originX = 0.0f;
    if (map == nullptr || !map->TryGetTheme30Road(position, id, z, originX)) return false;
    sample = SampleOnPiece(id, z, originX, position.z, inner);
    return true;
}

template <class Map> bool Theme30Route::Contains(Map* map, const Vec3& position, bool inner, float margin) {
    Sample sample;
    if (!TrySample(map, position, inner, sample)) return false;
    return Maths::Abs(sample.ClampX(position.x, margin) - position.x) < 0.001f;
}

template <class Map>
bool Theme30Route::TryBounds(Map* map, const Vec3& position, bool inner, float margin, float& minX,
                             float& maxX, bool& connected) {
    minX = maxX = 0.0f;
    connected = false;
    Sample sample;
    if (!TrySample(map, position, inner, sample)) return false;
    const float h = ShrunkHalfWidth(sample.halfWidth, sample.slope, margin);
    minX = sample.center - h;
    maxX = sample.center + h;
    Sample other;
    if (!IsFork(sample.id) || !TrySample(map, position, !inner, other)) return true;
    const float h2 = ShrunkHalfWidth(other.halfWidth, other.slope, margin);
    const float otherMin = other.center - h2;
    const float otherMax = other.center + h2;
    if (minX <= otherMax) {
        connected = maxX >= otherMin;
        if (connected) {
            minX = Maths::Min(minX, otherMin);
            maxX = Maths::Max(maxX, otherMax);
        }
    }
    return true;
}

template <class Map> bool Theme30Route::NearestBranch(Map* map, const Vec3& position) {
    Sample innerSample;
    if (!TrySample(map, position, true, innerSample) || !IsFork(innerSample.id)) return false;
    Sample outerSample;
    if (!TrySample(map, position, false, outerSample)) return false;
    // A tie goes to the outer branch.
    return Maths::Abs(position.x - innerSample.center) < Maths::Abs(position.x - outerSample.center);
}

template <class Map> bool Theme30Route::HasSurface(Map* map, const Vec3& position, RaycastHit& hit) {
    hit = RaycastHit{};
    // Every caller passes the race map; without one there is simply no road to stand on.
    return map != nullptr && map->TryGetTheme30Surface(position, hit);
}
