/*
 * Turns one frame's delta into clock time, capping before scaling: a 1 s stall at scale 2 adds 2/3
 * s of scaled time.
 */
#include "engine/time/Clock.h"

#include <algorithm>

float Clock::BeginFrame(double unscaledDelta) {
    unscaledDelta = std::max(0.0, unscaledDelta);
    ++mFrameCount;
    mRealTime += unscaledDelta;
    mUnscaledTime += unscaledDelta;
    mUnscaledDeltaTime = float(unscaledDelta);
    const double capped = std::min(unscaledDelta, double(sMaxDeltaTime));
    mDeltaTime = float(capped * mTimeScale);
    mTime += double(mDeltaTime);
    return mDeltaTime;
}
