/*
 * Carries the shell's operations to Android as static calls on Java classes, naming class and
 * method by string. Answers that take time come back through one receiver registered at creation:
 * the base class dispatches each message by name and raises an event, and the one-shot handlers
 * here finish the pending request. Interstitials, rewarded ads and real-name checks share that
 * pattern: store the callback, subscribe, call Java, then unsubscribe and hand over the result.
 * Each kind keeps a single callback, so a new request replaces the one before. Banner showing and
 * the availability questions also depend on the remote ads switch.
 */
#include "game/app/shell/QZApplicationAndroidImp.h"

#include <nlohmann/json.hpp>

#include "engine/core/InvalidOperation.h"
#include "engine/core/Log.h"
#include "engine/core/NotImplemented.h"
#include "engine/core/Parse.h"
#include "engine/core/Ref.h"
#include "platform/common/Platform.h"

namespace {
constexpr const char* sReceiverName = "__qzapplication__";
// Also serves as state: while a task is scheduled under this name, the rewarded ad has closed and
// its result is still awaited.
constexpr const char* sRewardCompletionName = "onShowIncentivizedAdCompleted";
constexpr const char* sAdConfigCallbackName = "OnAvidlyAdConfigDelayCallback";
// The header gives the same separator for the texts that arrive from the phone host, so both
// directions share one flat format.
constexpr std::string_view sFlatSeparator = "#%#";

// A parameter as the bridge's flat text takes it: strings bare, everything else as JSON.
std::string TextOf(const EventParameters& value) {
    // dump() on a string would add quotes and escapes, so the text easy would travel as "easy"
    // with its quotes; the number 3 and the value true dump as 3 and true.
    return value.is_string() ? value.get<std::string>() : value.dump();
}
}  // namespace

// The base creation runs first, then the receiver goes in. Without the receiver no ad or real-name
// message would reach this object, and callbacks waiting on those events would never run.
void QZApplicationAndroidImp::OnCreate() {
    QZApplication::OnCreate();
    mReceiverToken = Platform::Of(world()).java().AddReceiver(
        sReceiverName,
        [self = Ref<QZApplicationAndroidImp>(this)](const std::string& method, const std::string& text) {
            // The reference is resolved again for each message, so one that arrives when Get()
            // gives null is dropped instead of reaching a dead object.
            if (QZApplicationAndroidImp* shell = self.Get()) shell->ReceiveNativeMessage(method, text);
        });
}

// A token of 0 means nothing is registered, so the removal is skipped then. The receiver goes
// before the base teardown, so that no message is routed to a half-destroyed shell.
void QZApplicationAndroidImp::OnDestroy() {
    if (mReceiverToken) Platform::Of(world()).java().RemoveReceiver(mReceiverToken);
    mReceiverToken = 0;
    QZApplication::OnDestroy();
}

// The callers here ignore the returned value; CallBool and CallString serve those that need a
// typed answer. The method name is plain text that must match the Java side exactly, and the C++
// compiler can't check it.
JavaValue QZApplicationAndroidImp::Call(const char* javaClass, const std::string& method,
                                        std::vector<JavaValue> args) {
    return Platform::Of(world()).java().CallStatic(javaClass, method, std::move(args));
}

bool QZApplicationAndroidImp::CallBool(const char* javaClass, const std::string& method,
                                       std::vector<JavaValue> args) {
    return Platform::Of(world()).java().CallStaticBool(javaClass, method, std::move(args));
}

std::string QZApplicationAndroidImp::CallString(const char* javaClass, const std::string& method,
                                                std::vector<JavaValue> args) {
    return Platform::Of(world()).java().CallStaticString(javaClass, method, std::move(args));
}

void QZApplicationAndroidImp::ShowAdDebugger() {
    Call(UBridgeClass, "ShowAdDebugger");
}

void QZApplicationAndroidImp::ShowBanner(bool isTop, const std::string& tag) {
    // The switch starts false, so no banner is requested until setCanAdsByRemote(true). HideBanner
    // doesn't test it, so a banner already on screen can still be taken down after the switch goes
    // off.
    if (CanAdsByRemote()) Call(UBridgeClass, "ShowBanner", {isTop, tag});
}

void QZApplicationAndroidImp::HideBanner() {
    Call(UBridgeClass, "HideBanner");
}

void QZApplicationAndroidImp::ShowInterstitialAd(Callback completed) {
    ShowInterstitialAdForTag("Interstitial", std::move(completed));
}

void QZApplicationAndroidImp::ShowInterstitialAd() {
    ShowInterstitialAdForTag("Interstitial");
}

// The callback runs in either case: at once, inside this call, when no ad is available or ads are
// switched off, otherwise when the ad is hidden. Callers must be ready for it before this returns.
void QZApplicationAndroidImp::ShowInterstitialAdForTag(const std::string& tag, Callback completed) {
    if (!IsInterstitialAdAvailableForTag(tag)) {
        if (completed) completed();
        return;
    }
    // Removing first keeps the handler subscribed once when a second request comes before the
    // first ad has closed. Subscription and callback are in place before Java is called, so an
    // early hide event isn't missed.
    onDidHideAd.Remove(this, &QZApplicationAndroidImp::OnInterstitialHidden);
    onDidHideAd.Add(this, &QZApplicationAndroidImp::OnInterstitialHidden);
    mLastCompleteInterstitialAdCallback = std::move(completed);
    Call(UBridgeClass, "ShowInterstitialAdForTag", {tag});
}

void QZApplicationAndroidImp::ShowInterstitialAdForTag(const std::string& tag) {
    ShowInterstitialAdForTag(tag, nullptr);
}

bool QZApplicationAndroidImp::IsInterstitialAdAvailableForTag(const std::string& tag) {
    // With the switch off, the bridge isn't asked at all.
    return CanAdsByRemote() && CallBool(UBridgeClass, "IsInterstitialAdAvailableForTag", {tag});
}

void QZApplicationAndroidImp::OnInterstitialHidden() {
    onDidHideAd.Remove(this, &QZApplicationAndroidImp::OnInterstitialHidden);
    // The callback is taken out of the member before it runs, so it may request another
    // interstitial without its new callback being wiped afterwards. A moved-from std::function has
    // no guaranteed content, hence the explicit null.
    Callback completed = std::move(mLastCompleteInterstitialAdCallback);
    mLastCompleteInterstitialAdCallback = nullptr;
    if (completed) completed();
}

void QZApplicationAndroidImp::ShowIncentivizedAd(BoolCallback completed, float timeout) {
    ShowIncentivizedAdForTag("Incentivized", std::move(completed), timeout);
}

void QZApplicationAndroidImp::ShowIncentivizedAd(BoolCallback completed) {
    ShowIncentivizedAdForTag("Incentivized", std::move(completed));
}

// Completion needs the close and the result, which may come in either order, and the wait bounds
// only the time after the close. With 3 seconds and a close at 10: a result at 9 completes at 10,
// a result at 11 completes at 11, and no result completes at 13. Availability isn't checked here,
// so callers ask IsIncentivizedAdAvailableForTag first.
void QZApplicationAndroidImp::ShowIncentivizedAdForTag(const std::string& tag, BoolCallback completed,
                                                       float maxWaitingtimeForRewards) {
    mDelayCompleted = maxWaitingtimeForRewards;
    mLastCompleteIncentivizedADCallback = std::move(completed);
    // Removed first, so that a second request leaves each handler there once.
    onDidHideAd.Remove(this, &QZApplicationAndroidImp::OnIncentivizedHidden);
    onDidHideAd.Add(this, &QZApplicationAndroidImp::OnIncentivizedHidden);
    onDidCompleteAdRewards.Remove(this, &QZApplicationAndroidImp::OnIncentivizedResult);
    onDidCompleteAdRewards.Add(this, &QZApplicationAndroidImp::OnIncentivizedResult);
    onDidCompleteAdRewardsFailed.Remove(this, &QZApplicationAndroidImp::OnIncentivizedResult);
    onDidCompleteAdRewardsFailed.Add(this, &QZApplicationAndroidImp::OnIncentivizedResult);
    // Drops a completion still waiting from an earlier ad; it would otherwise fire during this one
    // and use up the new callback.
    Cancel(sRewardCompletionName);
    Call(UBridgeClass, "ShowIncentivizedAdForTag", {tag});
}

void QZApplicationAndroidImp::ShowIncentivizedAdForTag(const std::string& tag, BoolCallback completed) {
    ShowIncentivizedAdForTag(tag, std::move(completed), sDefaultRewardWaitSeconds);
}

bool QZApplicationAndroidImp::IsIncentivizedAdAvailableForTag(const std::string& tag) {
    return CanAdsByRemote() && CallBool(UBridgeClass, "IsIncentivizedAdAvailableForTag", {tag});
}

// Serves both the rewarded and the failed event. It only settles the timing; which of the two
// happened is read later from HasGettedADRewards().
void QZApplicationAndroidImp::OnIncentivizedResult() {
    if (IsScheduled(sRewardCompletionName)) {
        // The close came first and is waiting for this result.
        Cancel(sRewardCompletionName);
        CompleteIncentivized();
    } else {
        mDelayCompleted = 0.0f;  // the close, when it comes, completes at once
    }
}

void QZApplicationAndroidImp::OnIncentivizedHidden() {
    // Zero means the result is already in, or that the caller asked for no wait. Otherwise the
    // task gives a late result its chance and completes without one when the time is up.
    if (mDelayCompleted > 0.0f)
        Schedule(sRewardCompletionName, mDelayCompleted, [this] { CompleteIncentivized(); });
    else
        CompleteIncentivized();
}

// The single end of a rewarded request, reached from the close, the late result or the timer. All
// three handlers come off first, so further events for this ad can't complete it again.
void QZApplicationAndroidImp::CompleteIncentivized() {
    onDidHideAd.Remove(this, &QZApplicationAndroidImp::OnIncentivizedHidden);
    onDidCompleteAdRewards.Remove(this, &QZApplicationAndroidImp::OnIncentivizedResult);
    onDidCompleteAdRewardsFailed.Remove(this, &QZApplicationAndroidImp::OnIncentivizedResult);
    BoolCallback completed = std::move(mLastCompleteIncentivizedADCallback);
    mLastCompleteIncentivizedADCallback = nullptr;
    // The flag is read at this moment, so whoever raises the result events must have set it before
    // raising them.
    if (completed) completed(HasGettedADRewards());
}

bool QZApplicationAndroidImp::IsNativeAdReady() {
    return CanAdsByRemote() && CallBool(UBridgeClass, "IsNativeAdReady");
}

void QZApplicationAndroidImp::ShowNativeAd(const std::string& tag, int pixelY) {
    Call(UBridgeClass, "ShowNativeAd", {tag, int32_t(pixelY)});
}

void QZApplicationAndroidImp::HideNativeAd() {
    Call(UBridgeClass, "HideNativeAd");
}

void QZApplicationAndroidImp::SendEmail(const std::string& subject, const std::string& recipients,
                                        const std::string& emailBody) {
    Call(UBridgeClass, "SendEmail", {subject, recipients, emailBody});
}

void QZApplicationAndroidImp::SetKeyValue2NativeCode(const std::string& key, const std::string& value) {
    Call(UBridgeClass, "SetKeyValue2NativeCode", {key, value});
}

void QZApplicationAndroidImp::QuitApp() {
    Call(UBridgeClass, "QuitApp");
}

void QZApplicationAndroidImp::RateByUrl() {
    Call(UBridgeClass, "RateByUrl");
}

void QZApplicationAndroidImp::RateInGame() {
    Log::Info("未提供内评价");
}

void QZApplicationAndroidImp::TapticImpact(TapticImpactType tapticImpactType) {
    // The player's haptics switch is applied here, so callers needn't test it themselves.
    if (!IsTapticImpactOpened()) return;
    switch (tapticImpactType) {
    case TapticImpactType::Light:
        Call(UBridgeClass, "TapticImpactLight");
        break;
    case TapticImpactType::Medium:
        Call(UBridgeClass, "TapticImpactMedium");
        break;
    case TapticImpactType::Heavy:
        Call(UBridgeClass, "TapticImpactHeavy");
        break;
    }
}

void QZApplicationAndroidImp::Share(const std::string& text, const std::string& imagePath) {
    Call(UBridgeClass, "Share", {text, imagePath});
}

void QZApplicationAndroidImp::AnalyticsCustomWithEventToken(const std::string& eventName,
                                                            const std::string& eventToken) {
    // The plain event goes out as well, ahead of the one with the token, so a caller that also
    // sent AnalyticsCustom for it would count it twice.
    AnalyticsCustom(eventName);
    Call(UBridgeClass, "AnalyticsCustomWithEventToken", {eventName, eventToken});
}

void QZApplicationAndroidImp::AnalyticsCustomSingleParam(const std::string& eventName,
                                                         const Value& parameter) {
    Call(UBridgeClass, "AnalyticsCustomSingleParam", {eventName, TextOf(parameter)});
}

// Flattens the map into one text of alternating keys and values: level 3 and mode easy become
// "level#%#3#%#mode#%#easy". Java must be able to tell null, for no map, from the empty text of an
// empty map.
void QZApplicationAndroidImp::AnalyticsCustom(const std::string& eventName,
                                              const std::optional<EventParameters>& parameters) {
    JavaValue flat;  // no map: no text at all, which is not the empty text of an empty map
    if (parameters) {
        std::string text;
        if (parameters->is_object())
            for (const auto& [key, value] : parameters->items()) {
                text += key;
                text += sFlatSeparator;
                text += TextOf(value);
                text += sFlatSeparator;
            }
        // Each pair ends with a separator, so the last three characters are cut. An empty map
        // leaves an empty text, for which the unsigned subtraction would wrap round to a huge
        // size; the test prevents that.
        if (text.size() >= sFlatSeparator.size()) text.resize(text.size() - sFlatSeparator.size());
        flat = std::move(text);
    }
    Call(UBridgeClass, "AnalyticsCustom", {eventName, std::move(flat)});
}

void QZApplicationAndroidImp::AnalyticsCustom(const std::string& eventName, const std::string& key,
                                              const Value& value) {
    EventParameters parameters = EventParameters::object();
    parameters[key] = value;
    AnalyticsCustom(eventName, std::optional<EventParameters>(std::move(parameters)));
}

void QZApplicationAndroidImp::AnalyticsCustom(const std::string& eventName) {
    AnalyticsCustom(eventName, std::optional<EventParameters>());
}

// The callback runs one second after the call, not on an answer from Java. On any other channel
// nothing happens and the callback is never called.
void QZApplicationAndroidImp::InitAvidlyAdConfigWithGameAccountId(const std::string& gameAccountId,
                                                                  bool completeTask, int isPaid,
                                                                  Callback callback) {
    if (channel() != Channel::PublisherAndroid) return;
    Call(AppActivityClass, "InitAvidlyAdConfigWithGameAccountId",
         {gameAccountId, completeTask, int32_t(isPaid), std::string(), std::string(), int32_t(-1)});
    mOnAvidlyAdConfigDelayCallback = std::move(callback);
    // A second call within that second restarts the wait, and only the newer callback runs.
    Cancel(sAdConfigCallbackName);
    Schedule(sAdConfigCallbackName, 1.0f, [this] {
        if (mOnAvidlyAdConfigDelayCallback) mOnAvidlyAdConfigDelayCallback();
    });
}

// Gives an empty map for another channel, an empty answer, malformed JSON or JSON that isn't an
// object, so callers can't tell these cases apart.
std::map<std::string, std::string>
QZApplicationAndroidImp::GetAvidlyAdConfigWithPlacementID(const std::string& placementID) {
    std::map<std::string, std::string> config;
    if (channel() != Channel::PublisherAndroid) return config;
    const std::string text = CallString(AppActivityClass, "GetAvidlyAdConfigWithPlacementID", {placementID});
    if (text.empty()) return config;
    // With exceptions turned off, a bad text yields a discarded value instead of throwing, and the
    // next line tests for it.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return config;
    for (const auto& [key, value] : parsed.items())
        config[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return config;
}

void QZApplicationAndroidImp::DealRealNameVerified(std::function<void(RealNameVerifiedResult)> callback) {
    mLastRealNameVerifiedCallback = std::move(callback);
    // Same remove-then-add as for the ads: a repeated request still leaves one handler, so one
    // result gives one callback.
    onRealNameVerified.Remove(this, &QZApplicationAndroidImp::OnRealNameVerified);
    onRealNameVerified.Add(this, &QZApplicationAndroidImp::OnRealNameVerified);
    Call(UBridgeClass, "DealRealNameVerified");
}

void QZApplicationAndroidImp::OnRealNameVerified(RealNameVerifiedResult result) {
    onRealNameVerified.Remove(this, &QZApplicationAndroidImp::OnRealNameVerified);
    // Emptied before the call, so the callback may start a new verification straight away.
    auto callback = std::move(mLastRealNameVerifiedCallback);
    mLastRealNameVerifiedCallback = nullptr;
    if (callback) callback(result);
}

void QZApplicationAndroidImp::GetRealNameVerifiedInfo() {
    Call(UBridgeClass, "GetRealNameVerifiedInfo");
}

void QZApplicationAndroidImp::RegisterAntiAddictionService() {
    Call(UBridgeClass, "RegisterAntiAddictionService");
}

void QZApplicationAndroidImp::RegisterLocalNotification() {
    Log::Info("RegisterLocalNotification");
}

void QZApplicationAndroidImp::AddLocalNotification(const std::string& notifiText, float waitSecond) {
    // The reminder is only logged, like the registering and clearing around it; nothing is passed
    // to the bridge.
    Log::Info("AddLocalNotification:{}  wait:{}s", notifiText, waitSecond);
}

void QZApplicationAndroidImp::ClearAllLocalNotifications() {
    Log::Info("ClearAllLocalNotifications");
}

bool QZApplicationAndroidImp::leaderboardSupported() {
    return CallBool(UBridgeClass, "IsLeaderboardSupported");
}

void QZApplicationAndroidImp::ReportScoreToLeaderboard(int64_t score, const std::string& boardId) {
    Call(UBridgeClass, "ReportScoreToLeaderboard", {score, boardId});
}

bool QZApplicationAndroidImp::ShowLeaderboard() {
    Call(UBridgeClass, "ShowLeaderboard");
    // The result says whether the device supports a leaderboard, not whether one appeared; the
    // request to show it is sent either way.
    return leaderboardSupported();
}

// Asks Java once and keeps the answer, with none meaning not known yet. An unrecognised name
// throws and stores nothing, so the next call asks again; the ad configuration methods can throw
// for the same reason.
QZApplication::Channel QZApplicationAndroidImp::channel() {
    if (mChannel != Channel::none) return mChannel;
    const std::string name = CallString(UBridgeClass, "GetChannel");
    const std::optional<Channel> parsed = Parse::EnumName<Channel>(name, ChannelNames(), true);
    if (!parsed) throw InvalidOperation("the Java bridge names an unknown channel \"" + name + "\"");
    mChannel = *parsed;
    return mChannel;
}

std::string QZApplicationAndroidImp::appTag() {
    return CallString(UBridgeClass, "GetTag");
}

std::string QZApplicationAndroidImp::udid() {
    return CallString(UBridgeClass, "GetUDID");
}

std::string QZApplicationAndroidImp::deviceInfo() {
    return CallString(UBridgeClass, "GetDeviceInformation");
}

void QZApplicationAndroidImp::Login() {
    Call(UBridgeClass, "Login");
}

bool QZApplicationAndroidImp::FacebookHasAuthorized() {
    // Throws instead of answering false, as do the three methods after it, so callers must not use
    // them as a harmless query on this platform. FacebookLogin never runs its callback.
    throw NotImplemented("FacebookHasAuthorized: the Java bridge has no social-network service");
}

std::string QZApplicationAndroidImp::FacebookUserId() {
    throw NotImplemented("FacebookUserId: the Java bridge has no social-network service");
}

void QZApplicationAndroidImp::FacebookLogin(std::function<void(bool, const std::string&)>) {
    throw NotImplemented("FacebookLogin: the Java bridge has no social-network service");
}

void QZApplicationAndroidImp::FacebookLogout() {
    throw NotImplemented("FacebookLogout: the Java bridge has no social-network service");
}

void QZApplicationAndroidImp::WriteText2Pasteboard(const std::string& text) {
    // The Java method's name differs from this one's, so the two can't be matched by searching for
    // a single name.
    Call(UBridgeClass, "WritePasteboard", {text});
}
