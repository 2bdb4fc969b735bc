/*
 * Seeded pseudo-random generator with helpers for ranges, points and identifiers. Every helper
 * draws through NextUInt, which advances the four-word state, so results depend on the seed and on
 * the exact order of earlier calls. The rejection loops use a varying number of draws, so adding
 * or removing one call shifts all that follows.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace {

uint64_t SplitMix64(uint64_t& x) {
    // x is advanced by reference, so successive calls give different words.
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint32_t RotateLeft(uint32_t x, int k) {
    // k must be 1 to 31; 0 would shift by 32, which is undefined for a 32-bit value.
    return (x << k) | (x >> (32 - k));
}

}  // namespace

Random& Random::Global() {
    static Random sGlobal(0);
    return sGlobal;
}

void Random::Seed(uint64_t seed) {
    // SplitMix64 spreads even tiny seeds (0, 1, 2...) over the whole state.
    uint64_t x = seed;
    const uint64_t a = SplitMix64(x);
    const uint64_t b = SplitMix64(x);
    mState[0] = static_cast<uint32_t>(a);
    mState[1] = static_cast<uint32_t>(a >> 32);
    mState[2] = static_cast<uint32_t>(b);
    mState[3] = static_cast<uint32_t>(b >> 32);
    if ((mState[0] | mState[1] | mState[2] | mState[3]) == 0) mState[0] = 1;  // all-zero never leaves zero
}

uint32_t Random::NextUInt() {
    uint32_t* s = mState;
    // The xoshiro128** step. The result and t are both taken from s[1] before it changes, and each
    // xor below uses words already updated above it, so the order of lines defines the sequence.
    const uint32_t result = RotateLeft(s[1] * 5u, 7) * 9u;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

uint32_t Random::Below(uint32_t bound) {
    if (bound == 0) return 0;
    // Lemire's multiply-and-reject: unbiased, and rarely needs a second draw.
    uint64_t m = static_cast<uint64_t>(NextUInt()) * bound;
    // The high half of the product is the answer, the low half decides on rejection. With bound 6,
    // a draw of 0xC0000000 gives 4.5 * 2^32: high half 4, low half 0x80000000, accepted.
    uint32_t low = static_cast<uint32_t>(m);
    if (low < bound) {
        // Unsigned wrap makes this 2^32 mod bound, which is 4 for bound 6. It is always below
        // bound, so the costly division can be skipped when low >= bound.
        const uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = static_cast<uint64_t>(NextUInt()) * bound;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

uint64_t Random::Below64(uint64_t bound) {
    if (bound <= 0xFFFFFFFFull) return Below(static_cast<uint32_t>(bound));
    // Huge counts are rare; plain rejection on the next power of two keeps it unbiased.
    uint64_t mask = bound - 1;
    // Copies the top set bit into all lower ones. The mask stays below 2 * bound, so more than
    // half of the draws are accepted.
    for (int shift = 1; shift < 64; shift <<= 1)
        mask |= mask >> shift;
    for (;;) {
        const uint64_t v = ((static_cast<uint64_t>(NextUInt()) << 32) | NextUInt()) & mask;
        if (v < bound) return v;
    }
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // max is exclusive. Subtracting in 64 bits avoids int overflow, and even the widest span, 2^32
    // - 1, fits in uint32_t.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(static_cast<int64_t>(min) + Below(span));
}

float Random::Range(float min, float max) {
    // 24 bits over 2^24 - 1 steps makes exactly 0 and exactly 1 both possible.
    const float t = static_cast<float>(NextUInt() >> 8) / 16777215.0f;
    // Blending both ends avoids computing max - min, which could overflow. The clamp below removes
    // rounding beyond the ends and also accepts min > max.
    const float v = min * (1.0f - t) + max * t;
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    return v < lo ? lo : (v > hi ? hi : v);
}

float Random::Value() {
    // Dividing by 2^24 keeps the largest result just below 1, unlike the float Range, which can
    // reach its upper end.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f);
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        // Points in the square's corners are redrawn, which keeps the density even; about 79% of
        // tries succeed.
        const Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        const Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vec3 Random::OnUnitSphere() {
    for (;;) {
        // Starting from the ball keeps directions even; normalising points of a cube would favour
        // its corners.
        const Vec3 p = InsideUnitSphere();
        const float sqr = p.SqrMagnitude();
        if (sqr > 1e-6f) return p / std::sqrt(sqr);  // near the centre the direction is all rounding
    }
}

size_t Random::Index(size_t count) {
    // A count of 0 also gives 0, so check for an empty container before using the result as an
    // index.
    return static_cast<size_t>(Below64(count));
}

std::string Random::NewGuid(bool hyphens) {
    uint8_t bytes[16];
    for (int i = 0; i < 16; i += 4) {
        const uint32_t v = NextUInt();
        for (int k = 0; k < 4; ++k)
            bytes[i + k] = static_cast<uint8_t>(v >> (8 * k));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char sHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Hyphens split the 32 digits into groups of 8, 4, 4, 4 and 12, for 36 characters in all.
        if (hyphens && (i == 4 || i == 6 || i == 8 || i == 10)) out += '-';
        out += sHex[bytes[i] >> 4];
        out += sHex[bytes[i] & 0x0F];
    }
    return out;
}
