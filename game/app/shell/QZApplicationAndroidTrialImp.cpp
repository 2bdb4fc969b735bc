/*
 * Answers ad requests by calling the caller's callback before the method returns, and sends
 * analytics to the platform's event log. An interstitial completes as if it had been shown and
 * closed, while a rewarded ad completes with false. All the analytics overloads end in the one
 * that takes an optional parameter object, which alone touches the event log and catches its
 * exceptions.
 */
#include "game/app/shell/QZApplicationAndroidTrialImp.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "platform/common/Platform.h"

void QZApplicationAndroidTrialImp::ShowInterstitialAd(Callback completed) {
    if (completed) completed();
}

void QZApplicationAndroidTrialImp::ShowInterstitialAdForTag(const std::string&, Callback completed) {
    if (completed) completed();
}

// The stand-alone parent answers true here; this variant answers false. The callback runs inside
// the call, so the caller must have its own state ready before it asks.
void QZApplicationAndroidTrialImp::ShowIncentivizedAd(BoolCallback completed, float) {
    if (completed) completed(false);
}

void QZApplicationAndroidTrialImp::ShowIncentivizedAd(BoolCallback completed) {
    if (completed) completed(false);
}

void QZApplicationAndroidTrialImp::ShowIncentivizedAdForTag(const std::string&, BoolCallback completed,
                                                            float) {
    if (completed) completed(false);
}

void QZApplicationAndroidTrialImp::ShowIncentivizedAdForTag(const std::string&, BoolCallback completed) {
    if (completed) completed(false);
}

void QZApplicationAndroidTrialImp::QuitApp() {
    // Replaces the parent's log line, which would leave the application running.
    Platform::Of(world()).device().Quit();
}

void QZApplicationAndroidTrialImp::AnalyticsCustomWithEventToken(const std::string& eventName,
                                                                 const std::string&) {
    AnalyticsCustom(eventName, std::optional<EventParameters>());
}

void QZApplicationAndroidTrialImp::AnalyticsCustomSingleParam(const std::string& eventName,
                                                              const Value& parameter) {
    AnalyticsCustom(eventName, std::string("value"), parameter);
}

void QZApplicationAndroidTrialImp::AnalyticsCustom(const std::string& eventName,
                                                   const std::optional<EventParameters>& parameters) {
    // Catches what derives from std::exception; anything else thrown still reaches the caller.
    try {
        Platform::Of(world()).events().LogEvent(eventName, parameters);
    } catch (const std::exception& ex) {
        // Analytics never get in the game's way: the event is lost, not retried.
        Log::Warning("[ZelvoEvent] {}", ex.what());
    }
}

void QZApplicationAndroidTrialImp::AnalyticsCustom(const std::string& eventName, const std::string& key,
                                                   const Value& value) {
    // Starts from an explicit object so that the payload has named entries: key "level" with value
    // 3 is sent as {"level": 3}.
    EventParameters parameters = EventParameters::object();
    parameters[key] = value;
    AnalyticsCustom(eventName, std::optional<EventParameters>(std::move(parameters)));
}

void QZApplicationAndroidTrialImp::AnalyticsCustom(const std::string& eventName) {
    AnalyticsCustom(eventName, std::optional<EventParameters>());
}

void QZApplicationAndroidTrialImp::InitAvidlyAdConfigWithGameAccountId(const std::string&, bool, int,
                                                                       Callback callback) {
    // Runs the callback at once, where the parent only logs and drops it, so a start-up step that
    // waits for it can go on.
    if (callback) callback();
}
