/*
 * Measures real time between calls and sleeps to a frame schedule, keeping separate time points so
 * that Elapsed and Wait don't disturb each other.
 */
#include "engine/host/FramePacer.h"

#include <thread>

FramePacer::FramePacer() : mLast(Clock::now()), mNext(mLast) {}

double FramePacer::Elapsed() {
    const auto now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - mLast).count();
    mLast = now;
    return seconds;
}

void FramePacer::Wait(double frameSeconds) {
    if (frameSeconds <= 0.0) return;
    // Steps from the previous due time, not from now, so small oversleeps don't add up.
    mNext += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameSeconds));
    const auto now = Clock::now();
    if (mNext > now)
        std::this_thread::sleep_until(mNext);
    else
        mNext = now;  // running late: don't sprint to catch up
}
