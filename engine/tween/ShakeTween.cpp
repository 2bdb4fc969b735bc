/*
 * Builds a list of random offsets once at startup, then on each update blends between neighbouring
 * ones and passes start plus offset to the setter. The list has a zero at both ends, so the motion
 * leaves from and returns to the value read at startup. Until Startup has filled it, OffsetAt
 * gives zero.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/Maths.h"
#include "engine/math/Quat.h"
#include "engine/math/Random.h"

ShakeTween::ShakeTween(std::function<Vec3()> getter, std::function<void(Vec3)> setter, float durationSeconds,
                       const Settings& settings)
    : mGetter(std::move(getter)), mSetter(std::move(setter)), mSettings(settings) {
    mDuration = durationSeconds;
}

void ShakeTween::Startup() {
    mStart = mGetter();
    Random& random = Random::Global();
    // With vibrato 10 and 0.5 seconds this gives 5 jolts, so 7 points with the zeros at both ends;
    // very short shakes still get one jolt.
    const int jolts = std::max(1, int(std::lround(float(mSettings.vibrato) * mDuration)));
    mPoints.assign(size_t(jolts) + 2, Vec3::Zero());
    Vec3 direction = random.OnUnitSphere();
    for (int i = 1; i <= jolts; ++i) {
        // Each jolt heads roughly back the way the last one came, turned by up to `randomness`.
        if (i > 1) {
            const Vec3 axis = Vec3::Cross(direction, random.OnUnitSphere());
            const float turn = random.Range(-mSettings.randomness, mSettings.randomness);
            direction = (Quat::AngleAxis(turn, axis) * -direction).Normalized();
            // A unit vector has squared length 1, so a value under 0.5 means the turn left no
            // usable direction.
            if (direction.SqrMagnitude() < 0.5f) direction = random.OnUnitSphere();
        }
        // Five fading jolts scale by 1, 0.8, 0.6, 0.4 and 0.2.
        const float fade = mSettings.fadeOut ? 1.0f - float(i - 1) / float(jolts) : 1.0f;
        Vec3 offset = Vec3::Scale(direction, mSettings.strength) * fade;
        if (mSettings.snapping) offset = {std::round(offset.x), std::round(offset.y), std::round(offset.z)};
        mPoints[size_t(i)] = offset;
    }
}

Vec3 ShakeTween::OffsetAt(float u) const {
    if (mPoints.size() < 2 || u <= 0.0f || u >= 1.0f) return Vec3::Zero();
    const float scaled = u * float(mPoints.size() - 1);
    // With 7 points, u = 0.25 gives 1.5: halfway from point 1 to point 2. The cap keeps index + 1
    // inside the list if rounding lifts scaled to the last point.
    const size_t index = std::min(size_t(scaled), mPoints.size() - 2);
    const float frac = scaled - float(index);
    Vec3 offset = Vec3::LerpUnclamped(mPoints[index], mPoints[index + 1], frac);
    if (mSettings.snapping) offset = {std::round(offset.x), std::round(offset.y), std::round(offset.z)};
    return offset;
}
