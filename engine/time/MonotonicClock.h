#pragma once
#include <chrono>
#include <optional>

/// Real time read at the moment of the call, in seconds from an arbitrary start; it never
/// goes back. The frame clocks move once per frame, so work that spends a few milliseconds
/// inside one frame measures itself with this. Tests script it: pin it with SetFixed, move
/// it with Advance, and let each reading cost time with SetStepPerRead.
class MonotonicClock {
public:
    MonotonicClock() : mStart(std::chrono::steady_clock::now()) {}

    /// Seconds; the system's steady clock unless scripted.
    double NowSeconds();

    /// From now on the clock reads `seconds` until moved; earlier values than the last
    /// reading are raised to it, so the clock stays monotonic.
    void SetFixed(double seconds);
    /// Moves a scripted clock on (pins it first when it follows the system). Negative and
    /// non-finite amounts are ignored.
    void Advance(double seconds);
    /// A scripted clock moves on by this much after each reading (0 stops that).
    void SetStepPerRead(double seconds);
    /// Back to the system clock, continuing from the last reading.
    void UseSystem();
    bool IsScripted() const { return mFixed.has_value(); }

private:
    double SystemSeconds() const;

    std::chrono::steady_clock::time_point mStart;
    std::optional<double> mFixed;
    double mStepPerRead = 0;
    double mLast = 0;    // the last reading handed out
    double mOffset = 0;  // added to the system reading after a return from scripted time
};
