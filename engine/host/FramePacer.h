#pragma once
#include <chrono>

/// Keeps a host's frames to a rate on the real clock. Any host reuses it: the desktop window,
/// a phone's surface, the paced headless run.
class FramePacer {
public:
    FramePacer();

    /// Real seconds since the previous call (or since construction, for the first).
    double Elapsed();
    /// Sleeps until one frame of frameSeconds after the previous due time. A frame that ran
    /// late is not made up for: the next one is due a full frame from now. Zero or less
    /// does not wait.
    void Wait(double frameSeconds);

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point mLast;
    Clock::time_point mNext;
};
