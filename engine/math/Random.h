#pragma once
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// Seedable pseudo-random source (xoshiro128**). Every mapping to ranges is our own integer
/// arithmetic, so one seed gives the same sequence on every platform and standard library.
/// Not thread-safe: each thread that draws needs its own instance.
class Random {
public:
    explicit Random(uint64_t seed) { Seed(seed); }

    /// The one process-wide source; the engine reseeds it at every host start.
    static Random& Global();

    /// Restarts the sequence; the same seed always gives the same draws.
    void Seed(uint64_t seed);

    /// Uniform 32 random bits.
    uint32_t NextUInt();
    /// Integer in [min, max); min when max <= min.
    int Range(int min, int max);
    /// Float in [min, max], both ends reachable.
    float Range(float min, float max);
    /// Float in [0, 1).
    float Value();
    /// Uniform point inside the unit disc.
    Vec2 InsideUnitCircle();
    /// Uniform point inside the unit ball.
    Vec3 InsideUnitSphere();
    /// Uniform unit vector.
    Vec3 OnUnitSphere();

    /// Index in [0, count); 0 when count is 0.
    size_t Index(size_t count);
    /// A uniformly chosen element; items must not be empty.
    template <class T> const T& Choose(const std::vector<T>& items) {
        assert(!items.empty() && "Choose needs at least one item");
        return items[Index(items.size())];
    }
    /// Fisher-Yates: every permutation equally likely.
    template <class T> void Shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) {
            using std::swap;
            swap(items[i - 1], items[Index(i)]);
        }
    }

    /// Random version-4 GUID, 32 lowercase hex digits, grouped 8-4-4-4-12 with hyphens when asked.
    std::string NewGuid(bool hyphens = true);

private:
    /// Uniform in [0, bound) without modulo bias; 0 when bound is 0.
    uint32_t Below(uint32_t bound);
    uint64_t Below64(uint64_t bound);

    uint32_t mState[4];
};
