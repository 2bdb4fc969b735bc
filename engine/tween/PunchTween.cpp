#include "engine/tween/PunchTween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/Maths.h"

PunchTween::PunchTween(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch,
                       float durationSeconds, int vibrato, float elasticity)
    : mGetter(std::move(getter)), mSetter(std::move(setter)), mPunch(punch),
      mSwings(std::max(1.0f, float(vibrato) * durationSeconds)), mElasticity(Maths::Clamp01(elasticity)) {
    mDuration = durationSeconds;
}

Vec3 PunchTween::OffsetAt(float u) const {
    if (u <= 0.0f || u >= 1.0f) return Vec3::Zero();
    float wave = std::sin(2.0f * Maths::Pi * mSwings * u);
    if (wave < 0.0f) wave *= mElasticity;
    // A linear decay reaches zero exactly at the end, so the value settles on its start.
    return mPunch * (wave * (1.0f - u));
}
