/*
 * Moves a transform along a polyline by tweening one number, the covered share of the path's
 * length. Play rebuilds the points and running lengths from the current position, then PointAt
 * turns progress into a position, so speed follows the ease and not the spacing of waypoints.
 */
#include "engine/tween/PathTween.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void PathTween::Play() {
    // Killing comes before the empty check, so playing without waypoints still ends a running
    // motion.
    mTween.Kill();
    mTween = {};
    if (waypoints.empty()) return;
    mPath.clear();
    mPath.push_back(transform().localPosition());
    mPath.insert(mPath.end(), waypoints.begin(), waypoints.end());
    mLengths.assign(1, 0.0f);
    for (size_t i = 1; i < mPath.size(); ++i)
        mLengths.push_back(mLengths.back() + Vec3::Distance(mPath[i - 1], mPath[i]));

    // Reset before the tween is built, because its getter returns this field.
    mProgress = 0.0f;
    // A loop kind that adds up makes no sense for a fixed path: each loop starts over.
    const LoopType type = loopType == LoopType::Incremental ? LoopType::Restart : loopType;
    mTween = Tweens::To<float>([this] { return mProgress; },
                               [this](float p) {
                                   mProgress = p;
                                   transform().setLocalPosition(PointAt(p));
                               },
                               1.0f, duration)
                 .SetTarget(this)  // dies with us, so capturing `this` is safe
                 .SetEase(ease)
                 .SetLoops(loops, type)
                 .SetUnscaledTime(unscaledTime);
    if (!id.empty()) mTween.SetId(id);
}

void PathTween::Stop() {
    mTween.Kill();
    mTween = {};
}

Vec3 PathTween::PointAt(float progress) const {
    if (mPath.empty()) return transform().localPosition();
    const float total = mLengths.back();
    if (mPath.size() == 1 || total <= 0.0f) return mPath.back();
    const float distance = std::clamp(progress, 0.0f, 1.0f) * total;
    // Finds the first point beyond the distance; the leading 0 in mLengths keeps the index at 1 or
    // more. With lengths 0, 2, 6 and progress 0.5, the distance is 3 and t is 1 / 4 on the second
    // segment.
    const size_t after =
        size_t(std::upper_bound(mLengths.begin(), mLengths.end(), distance) - mLengths.begin());
    if (after >= mPath.size()) return mPath.back();
    const size_t before = after - 1;
    const float span = mLengths[after] - mLengths[before];
    const float t = span > 0.0f ? (distance - mLengths[before]) / span : 1.0f;
    return Vec3::LerpUnclamped(mPath[before], mPath[after], t);
}

void PathTween::OnStart() {
    if (autoPlay && !mTween.IsActive()) Play();
}

void PathTween::OnDestroy() {
    Stop();
}
