#include "game/world/Theme30Route.h"

#include <cmath>

#include "engine/math/Maths.h"

namespace {

// Computed in single precision on purpose: the branches' narrow widths are 3.6 and 2.35 exactly as
// the float sums 5.8 + (3.6 - 5.8) and 5.8 + (2.35 - 5.8) give them.
constexpr float sFullHalfWidth = 5.8f;
constexpr float sOuterNarrowing = 3.6f - 5.8f;   // -2.2000003
constexpr float sInnerNarrowing = 2.35f - 5.8f;  // -3.4500003
constexpr float sForkOpening = 25.0f;            // the branches reach their narrow width this far in
constexpr float sSlopeStep = 0.25f;

float SinSquared(float u) {
    const float s = std::sin(u);
    return s * s;
}

/// sin^2 of the piece's bend: 0 at both ends, 1 in the middle.
float PieceBend(float z) {
    return SinSquared(Maths::Pi * Maths::Clamp(z / Theme30Route::sPieceLength, 0.0f, 1.0f));
}

float ForkAngle(float f) {
    return Maths::Pi * Maths::Clamp(f / Theme30Route::sForkLength, 0.0f, 1.0f);
}

}  // namespace

float Theme30Route::Sample::ClampX(float x, float margin) const {
    const float h = ShrunkHalfWidth(halfWidth, slope, margin);
    return Maths::Clamp(x, center - h, center + h);
}

Quat Theme30Route::Sample::rotation() const {
    return Quat::LookRotation(Vec3(slope, 0.0f, 1.0f), Vec3::Up());
}

float Theme30Route::ForkCenter(float f, bool inner) {
    const float u = ForkAngle(f);
    const float bend = SinSquared(u);
    return inner ? bend * (3.0f * std::sin(6.0f * u) - 8.0f) : 21.0f * bend;
}

float Theme30Route::Center(int32_t id, float z, bool inner) {
    if (IsFork(id)) return ForkCenter(ForkZ(id, z), inner);
    switch (id) {
    case 2:
        return -2.4f * PieceBend(z);
    case 3:
        return 2.4f * PieceBend(z);
    case 7:
        return -1.6f * PieceBend(z);
    default:
        return 0.0f;  // piece 5 narrows but stays centred, like every plain piece
    }
}

float Theme30Route::Width(int32_t id, float z, bool inner) {
    if (IsFork(id)) {
        const float f = ForkZ(id, z);
        const float t = Maths::Clamp(Maths::Min(f, sForkLength - f) / sForkOpening, 0.0f, 1.0f);
        const float s = 3.0f * t * t - 2.0f * t * t * t;
        return sFullHalfWidth + (inner ? sInnerNarrowing : sOuterNarrowing) * s;
    }
    switch (id) {
    case 2:
    case 3:
        return sFullHalfWidth - 1.25f * PieceBend(z);
    case 5:
        return sFullHalfWidth - 2.1f * PieceBend(z);
    case 7:
        return sFullHalfWidth - 1.6f * PieceBend(z);
    default:
        return sFullHalfWidth;
    }
}

float Theme30Route::Slope(int32_t id, float z, bool inner) {
    return (Center(id, z + sSlopeStep, inner) - Center(id, z - sSlopeStep, inner)) * 2.0f;
}

Theme30Route::Sample Theme30Route::SampleOnPiece(int32_t id, float z, float originX, float positionZ,
                                                 bool inner) {
    Sample sample;
    sample.id = id;
    sample.inner = inner && IsFork(id);
    sample.center = originX + Center(id, z, inner);
    sample.halfWidth = Width(id, z, inner);
    sample.slope = Slope(id, z, inner);
    sample.forkStart = positionZ - (ForkOffset(id) + z);
    return sample;
}

float Theme30Route::ShrunkHalfWidth(float halfWidth, float slope, float margin) {
    // A margin at right angles to a slanted branch is wider along x.
    return Maths::Max(0.0f, halfWidth - margin * Maths::Sqrt(1.0f + slope * slope));
}
