/*
 * Measures foreground time in intervals of real time. mLastRecordTime marks where the open
 * interval began, and TrackOnlineTime closes it, adds it to the stored total and reports it. The
 * repeating tick, a focus loss and quitting all end in that method.
 */
#include "game/app/shell/OnlineTime.h"

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/app/shell/ABTestManager.h"
#include "game/app/shell/QZApplication.h"

namespace {
constexpr const char* sTotalKey = "_qz_total_online_time_";
}

float OnlineTime::RealNow() const {
    return float(world().clock().realtimeSinceStartup());
}

float OnlineTime::TotalOnlineTime() const {
    // With 100 s stored, an interval begun at 40 and a clock at 55, this gives 115.
    return mTotalOnlineTime + RealNow() - mLastRecordTime;
}

void OnlineTime::setTotalOnlineTime(float seconds) {
    Prefs::SetFloat(sTotalKey, seconds);
    Prefs::Save();
    // Without this, lost-gained-lost focus would keep only the last interval.
    mTotalOnlineTime = seconds;
}

void OnlineTime::OnCreate() {
    mTotalOnlineTime = Prefs::GetFloat(sTotalKey, 0.0f);
    mLastRecordTime = RealNow();
    // Scaled time on purpose: a paused game holds the report.
    ScheduleRepeating("OnTick", float(minRequestInterval), float(minRequestInterval), [this] { OnTick(); });
}

void OnlineTime::OnTick() {
    TrackOnlineTime();
}

void OnlineTime::TrackOnlineTime() {
    const float now = RealNow();
    const float elapsed = now - mLastRecordTime;
    // The new interval starts before the total is raised; otherwise the next call would count the
    // same seconds again.
    mLastRecordTime = now;
    setTotalOnlineTime(mTotalOnlineTime + elapsed);
    QZApplication* shell = GetComponent<QZApplication>();
    // Without the shell only the report is skipped; the total is already saved by then.
    if (!shell) return;
    EventParameters parameters = EventParameters::object();
    parameters["time"] = elapsed;
    parameters["AppTag"] = shell->appTag();
    parameters["ABT"] = ABTestManager::abtValue();
    shell->AnalyticsCustom("Event_GameRunTime", std::optional<EventParameters>(std::move(parameters)));
}

void OnlineTime::OnFocus(bool focused) {
    if (focused)
        mLastRecordTime = RealNow();  // background time does not count
    else
        TrackOnlineTime();
}

void OnlineTime::OnQuit() {
    TrackOnlineTime();
}
