/*
 * Turns keyframes into a piecewise cubic Hermite curve. The constructor sorts the keys, merges
 * equal times and stores one slope per key; Evaluate then finds the segment around a time and
 * blends its two ends.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    // The sort must be stable: equal times keep their input order, so the merge below keeps the
    // last one. Merging also leaves distinct times, so no division by a time difference meets
    // zero.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    for (const Keyframe& k : keys) {
        if (!mKeys.empty() && mKeys.back().time == k.time)
            mKeys.back() = k;
        else
            mKeys.push_back(k);
    }
    // Catmull-Rom slopes inside; the end keys ease in and out.
    mSlopes.assign(mKeys.size(), Vec4::Zero());
    for (size_t i = 1; i + 1 < mKeys.size(); ++i)
        mSlopes[i] = (mKeys[i + 1].value - mKeys[i - 1].value) / (mKeys[i + 1].time - mKeys[i - 1].time);
}

Vec4 AnimationCurve::Evaluate(float seconds) const {
    if (mKeys.empty()) return Vec4::Zero();
    if (seconds <= mKeys.front().time) return mKeys.front().value;
    if (seconds >= mKeys.back().time) return mKeys.back().value;
    const auto after = std::upper_bound(mKeys.begin(), mKeys.end(), seconds,
                                        [](float t, const Keyframe& k) { return t < k.time; });
    // The early returns leave seconds strictly between the first and last key, so i1 is at least 1
    // and in range.
    const size_t i1 = size_t(after - mKeys.begin());
    const size_t i0 = i1 - 1;
    const Keyframe& k0 = mKeys[i0];
    const Keyframe& k1 = mKeys[i1];
    const float span = k1.time - k0.time;
    const Vec4 chord = (k1.value - k0.value) / span;
    const Vec4 m0 = k0.tangent == TangentMode::Linear ? chord : mSlopes[i0];
    const Vec4 m1 = k1.tangent == TangentMode::Linear ? chord : mSlopes[i1];
    const float s = (seconds - k0.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Slopes are per second, hence the factor span.
    return k0.value * h00 + m0 * (h10 * span) + k1.value * h01 + m1 * (h11 * span);
}
