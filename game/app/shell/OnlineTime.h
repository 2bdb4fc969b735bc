#pragma once
#include "engine/core/Component.h"

/// Counts play time in the foreground and reports it every 30 s of game time
/// (a paused game holds the report; the next one carries the whole real interval),
/// at every focus loss and at quit, as "Event_GameRunTime".
class OnlineTime : public Component {
public:
    static constexpr int minRequestInterval = 30;  // seconds

    /// Seconds of play, this interval included.
    float TotalOnlineTime() const;
    /// Stores under "_qz_total_online_time_", saves, and becomes the total before the current interval.
    void setTotalOnlineTime(float seconds);

    void OnTick();
    void TrackOnlineTime();

    void OnCreate() override;
    void OnFocus(bool focused) override;
    void OnQuit() override;

private:
    float RealNow() const;

    float mTotalOnlineTime = 0.0f;  // seconds before the current interval
    float mLastRecordTime = 0.0f;   // real seconds since start when the interval began
};
