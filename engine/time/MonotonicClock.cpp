/*
 * Reads seconds from the steady clock plus mOffset, or from mFixed when scripted, with mLast as
 * the floor that keeps readings from going back.
 */
#include "engine/time/MonotonicClock.h"

#include <algorithm>
#include <cmath>

double MonotonicClock::SystemSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count() + mOffset;
}

double MonotonicClock::NowSeconds() {
    if (mFixed) {
        // Taken before the step is added: fixed at 5 with step 1, it reads 5, then 6.
        const double now = *mFixed;
        *mFixed += mStepPerRead;
        mLast = std::max(mLast, now);
        return mLast;
    }
    mLast = std::max(mLast, SystemSeconds());
    return mLast;
}

void MonotonicClock::SetFixed(double seconds) {
    if (!std::isfinite(seconds)) return;
    mFixed = std::max(seconds, mLast);
}

void MonotonicClock::Advance(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return;
    if (!mFixed) mFixed = std::max(mLast, SystemSeconds());
    *mFixed += seconds;
}

void MonotonicClock::SetStepPerRead(double seconds) {
    mStepPerRead = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

void MonotonicClock::UseSystem() {
    if (!mFixed) return;
    // Continue from the scripted reading rather than jump back to the system's.
    const double scripted = std::max(mLast, *mFixed);
    mFixed.reset();
    // Cleared first because SystemSeconds adds it; an old offset of 3 would leave the new one 3
    // too small.
    mOffset = 0;
    mOffset = scripted - SystemSeconds();
}
