/*
 * Serves as the game's shell on this platform: remote settings, reminders, messages from the
 * native side, sharing and ads. Native messages enter through ReceiveNativeMessage, which picks a
 * callback by name; the callback reads the text where it needs to, updates shared state and raises
 * an event for the game. Ad requests go the other way, straight to the display, reward and
 * analytics classes. The object survives scene loads and carries the sound and online-time
 * components, so their state lasts as long as the shell.
 */
#include "game/app/shell/QZApplication.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Strings.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsService.h"
#include "engine/render/Texture.h"
#include "game/app/kit/Sound2D.h"
#include "game/app/kit/Tips.h"
#include "game/app/shell/ABTestManager.h"
#include "game/app/shell/OnlineTime.h"
#include "game/app/shell/ZelvadAnalytics.h"
#include "game/app/shell/ZelvadDisplayAds.h"
#include "game/app/shell/ZelvadRewardAds.h"
#include "platform/common/Platform.h"

namespace {
constexpr const char* sTapticKey = "IsTapticImpactOpened";
// Separates the fields inside one native message; both callbacks that read several values split on
// it.
constexpr const char* sPartSeparator = "#%#";

// Maps stored channel text to its enumerator. Matching is exact, case included, and the array's
// size is written out, so a new channel needs both a row and a higher count. ChannelNames hands
// out a view of this table, which stays valid because the array is static.
constexpr std::array<std::pair<std::string_view, QZApplication::Channel>, 19> sChannelNames{{
    {"none", QZApplication::Channel::none},
    {"AppStoreOverseas", QZApplication::Channel::AppStoreOverseas},
    {"AppStoreChina", QZApplication::Channel::AppStoreChina},
    {"GooglePlay", QZApplication::Channel::GooglePlay},
    {"HuaweiStore", QZApplication::Channel::HuaweiStore},
    {"XiaomiStore", QZApplication::Channel::XiaomiStore},
    {"OppoStore", QZApplication::Channel::OppoStore},
    {"PublisherAndroid", QZApplication::Channel::PublisherAndroid},
    {"AndroidPlain", QZApplication::Channel::AndroidPlain},
    {"VivoStore", QZApplication::Channel::VivoStore},
    {"TapTap", QZApplication::Channel::TapTap},
    {"TencentStore", QZApplication::Channel::TencentStore},
    {"BaiduStore", QZApplication::Channel::BaiduStore},
    {"BilibiliStore", QZApplication::Channel::BilibiliStore},
    {"SamsungStore", QZApplication::Channel::SamsungStore},
    {"AmazonStore", QZApplication::Channel::AmazonStore},
    {"MeizuStore", QZApplication::Channel::MeizuStore},
    {"KuaishouStore", QZApplication::Channel::KuaishouStore},
    {"DouyinStore", QZApplication::Channel::DouyinStore},
}};

// Seconds from `now` to `target`, whole seconds as the reminder API takes them.
float WholeSecondsUntil(int64_t nowTicks, int64_t targetTicks) {
    // Integer division drops the fraction before the conversion: 1.9 s ahead becomes 1. A target
    // already past would give a negative or zero result, so callers pick times after `now`.
    return float((targetTicks - nowTicks) / WallClock::sTicksPerSecond);
}
}  // namespace

QZApplication::QZApplication() {
    // Registered at once, not on creation: the shell's object may still be inactive.
    GameShell::Register(this);
}

void QZApplication::OnCreate() {
    object().setName("__qzapplication__");
    // On by default; a stored value other than 1 reads as off.
    mIsTapticImpactOpened = Prefs::GetInt(sTapticKey, 1) == 1;
    object().AddComponent<Sound2D>();
    // On the same object as the shell, because OnlineTime looks the shell up there for its reports
    // and TotalOnlineTime below looks the counter up the same way.
    object().AddComponent<OnlineTime>();
    world().KeepAcrossLoads(&object());
}

const nlohmann::json* QZApplication::RemoteValue(const std::string& key) const {
    // Absent data, data that is no object and an empty object all count as "no such key", so each
    // getter falls back to its default. The pointer returned leads into mRemoteJsonData and must
    // not be kept past a change of that data.
    if (!mRemoteJsonData || !mRemoteJsonData->is_object() || mRemoteJsonData->empty()) return nullptr;
    const auto it = mRemoteJsonData->find(key);
    return it == mRemoteJsonData->end() ? nullptr : &*it;
}

float QZApplication::GetRemoteFloat(const std::string& key, float defaultValue) {
    const nlohmann::json* value = RemoteValue(key);
    // The type has to match: 2.5 is taken, while 2 is stored as an integer and gives the default.
    return value && value->is_number_float() ? float(value->get<double>()) : defaultValue;
}

bool QZApplication::GetRemoteBool(const std::string& key, bool defaultValue) {
    const nlohmann::json* value = RemoteValue(key);
    return value && value->is_boolean() ? value->get<bool>() : defaultValue;
}

int32_t QZApplication::GetRemoteInt(const std::string& key, int32_t defaultValue) {
    const nlohmann::json* value = RemoteValue(key);
    if (!value || !value->is_number_integer()) return defaultValue;
    // The JSON library keeps parsed non-negative integers as unsigned, so they are compared in
    // that type first. Read as int64_t, a number above its range could turn negative and pass for
    // a valid one. For example 3000000000 exceeds 2147483647 and gives the default.
    if (value->is_number_unsigned()) {
        const uint64_t n = value->get<uint64_t>();
        return n <= uint64_t(INT32_MAX) ? int32_t(n) : defaultValue;
    }
    const int64_t n = value->get<int64_t>();
    // Reached by signed values: -5 is returned as it is, -3000000000 gives the default instead of
    // being cut to 32 bits.
    return n >= INT32_MIN && n <= INT32_MAX ? int32_t(n) : defaultValue;
}

std::string QZApplication::GetRemoteString(const std::string& key, const std::string& defaultValue) {
    const nlohmann::json* value = RemoteValue(key);
    return value && value->is_string() ? value->get<std::string>() : defaultValue;
}

void QZApplication::SetABTestWithWeights(const std::vector<int>& weights) {
    ABTestManager::SetWithWeights(weights);
}

void QZApplication::setIsTapticImpactOpened(bool on) {
    // Saved at once, so the choice outlives a crash later in the session.
    Prefs::SetInt(sTapticKey, on ? 1 : 0);
    Prefs::Save();
    mIsTapticImpactOpened = on;
}

float QZApplication::TotalOnlineTime() const {
    const OnlineTime* counter = GetComponent<OnlineTime>();
    // Without the counter, which is added in OnCreate, the answer is 0.
    return counter ? counter->TotalOnlineTime() : 0.0f;
}

bool QZApplication::leaderboardSupported() {
    return false;
}

void QZApplication::ReportScoreToLeaderboard(int64_t score, const std::string& boardId) {
    // There is no social service on this platform layer, so there is never an
    // authenticated player to report for.
    (void)score;
    (void)boardId;
}

bool QZApplication::ShowLeaderboard() {
    return false;  // no social service, hence no leaderboard view
}

std::span<const std::pair<std::string_view, QZApplication::Channel>> QZApplication::ChannelNames() {
    return sChannelNames;
}

QZApplication::Channel QZApplication::channel() {
    const std::string name = Prefs::GetString("channel", "AppStoreOverseas");
    // Text that matches no row ends in the same channel as no stored text at all.
    for (const auto& [text, value] : sChannelNames)
        if (name == text) return value;
    return Channel::AppStoreOverseas;
}

std::string QZApplication::appTag() {
    return Prefs::GetString("app_tag", "");
}

std::string QZApplication::appVersion() {
    return Platform::Of(world()).device().appVersion();
}

bool QZApplication::OpenUrl(const std::string& url) {
    return Platform::Of(world()).device().OpenUrl(url);
}

void QZApplication::CallJavaStatic(const std::string& javaClass, const std::string& method) {
    Platform::Of(world()).java().CallStatic(javaClass, method);
}

void QZApplication::Login() {
    // The social service would authenticate here; the desktop platform layer has none.
}

void QZApplication::EngineAnalyticsCustom(const std::string& eventName,
                                          const std::optional<EventParameters>& parameters) {
    (void)eventName;
    (void)parameters;
}

void QZApplication::EngineAnalyticsCustom(const std::string& eventName, const std::string& key,
                                          const Value& value) {
    (void)eventName;
    (void)key;
    (void)value;
}

void QZApplication::EngineAnalyticsCustom(const std::string& eventName) {
    (void)eventName;
}

// Schedules seven reminders: one for the coming day, three at noon and three at 18:00, the last
// six on alternating days. Each call draws its own variant of the message, so two noon reminders
// may differ or repeat. Every delay is counted from the single `now` read at the start, so the
// times agree with each other even if the clock moves on meanwhile.
void QZApplication::AddCommonLocalNotifications(const std::string& morrowMsg, const std::string& day357Msg,
                                                const std::string& day468Msg) {
    constexpr int64_t hourTicks = WallClock::sTicksPerSecond * 3600;
    const int64_t now = world().wallClock().NowTicks();
    // Dividing and multiplying back cuts the time of day off and leaves midnight of the current
    // day.
    const int64_t today = now / WallClock::sTicksPerDay * WallClock::sTicksPerDay;
    // From 0 to 23; at 05:59 it is 5, so the early case covers everything up to 06:00.
    const int hour = int((now - today) / hourTicks);
    // Before 06:00 the player is treated as still in the previous day.
    const bool early = hour <= 5;

    // Plain 24 hours between 06:00 and 22:59, which keeps the player's own time of day. The other
    // hours are moved to 22:00: at 03:00 the delay is 19 hours, 68400 s, and at 23:30 it is 22.5
    // hours, 81000 s, into the next evening.
    float morrowDelay = 86400.0f;
    if (early)
        morrowDelay = WholeSecondsUntil(now, today + 22 * hourTicks);
    else if (hour == 23)
        morrowDelay = WholeSecondsUntil(now, today + WallClock::sTicksPerDay + 22 * hourTicks);
    AddLocalNotification(getRandomString(morrowMsg), morrowDelay);

    // Days counted from today's midnight: 2, 4 and 6, or 1, 3 and 5 when early. At 10:00 the first
    // noon is 50 hours away, 180000 s; at 03:00 it is 33 hours, 118800 s.
    const int firstNoonDay = early ? 1 : 2;
    for (int i = 0; i < 3; ++i) {
        const int64_t at = today + (firstNoonDay + 2 * i) * WallClock::sTicksPerDay + 12 * hourTicks;
        AddLocalNotification(getRandomString(day357Msg), WholeSecondsUntil(now, at));
    }
    // One day after each noon reminder: days 3, 5 and 7, or 2, 4 and 6 when early. At 10:00 the
    // first is 80 hours away, 288000 s.
    const int firstEveningDay = early ? 2 : 3;
    for (int i = 0; i < 3; ++i) {
        const int64_t at = today + (firstEveningDay + 2 * i) * WallClock::sTicksPerDay + 18 * hourTicks;
        AddLocalNotification(getRandomString(day468Msg), WholeSecondsUntil(now, at));
    }
}

std::string QZApplication::getRandomString(const std::string& str) {
    const std::vector<std::string> parts = Strings::Split(str, std::string_view("|||"));
    // "a|||b|||c" holds three variants, one of which is returned. Text without the separator comes
    // back unchanged and draws no random number.
    if (parts.size() <= 1) return str;
    // mRandomPick, when set, replaces the shared generator: it gets the number of parts and
    // returns an index.
    const size_t index = mRandomPick ? mRandomPick(parts.size()) : Random::Global().Index(parts.size());
    // An index outside the parts, which a replaced picker could return, falls back to the first
    // one.
    return parts[index < parts.size() ? index : 0];
}

// Turns a message name into a call through a table of member pointers. The names have to equal
// what the native side sends, so a renamed callback needs its string left alone, and a new one
// needs a row here to be reached.
void QZApplication::ReceiveNativeMessage(const std::string& name, const std::string& text) {
    using Receiver = void (QZApplication::*)(const std::string&);
    static constexpr std::pair<std::string_view, Receiver> receivers[] = {
        {"callback_bannerWasShowed", &QZApplication::callback_bannerWasShowed},
        {"callback_bannerWasClicked", &QZApplication::callback_bannerWasClicked},
        {"callback_didCompleteAdWithTag", &QZApplication::callback_didCompleteAdWithTag},
        {"callback_didFailToCompleteAdWithTag", &QZApplication::callback_didFailToCompleteAdWithTag},
        {"callback_didShowAdWithTag", &QZApplication::callback_didShowAdWithTag},
        {"callback_didHideAdWithTag", &QZApplication::callback_didHideAdWithTag},
        {"callback_didClickAdWithTag", &QZApplication::callback_didClickAdWithTag},
        {"callback_completeFacebookLogin", &QZApplication::callback_completeFacebookLogin},
        {"callback_failedFacebookLogin", &QZApplication::callback_failedFacebookLogin},
        {"callback_realNameVerified", &QZApplication::callback_realNameVerified},
        {"callback_realNameVerifiedInfoGetted", &QZApplication::callback_realNameVerifiedInfoGetted},
        {"callback_antiAddictionNotified", &QZApplication::callback_antiAddictionNotified},
        {"callback_request_att", &QZApplication::callback_request_att},
    };
    for (const auto& [receiverName, receiver] : receivers)
        if (receiverName == name) {
            (this->*receiver)(text);
            // Stops at the match, so the warning below is logged just for names without a row.
            return;
        }
    Log::Warning("[QZApplication] no receiver for the native message \"{}\"; ignored", name);
}

void QZApplication::callback_bannerWasShowed(const std::string&) {
    Log::Info("NAV-callback_bannerWasShowed");
    onBannerWasShowed.Raise();
}

void QZApplication::callback_bannerWasClicked(const std::string&) {
    Log::Info("NAV-callback_bannerWasClicked");
    onBannerWasClicked.Raise();
}

void QZApplication::callback_didCompleteAdWithTag(const std::string&) {
    Log::Info("NAV-callback_didCompleteAdWithTag");
    // The flag changes before the event is raised, so a listener that reads it sees the new
    // result. The failure callback keeps the same order.
    mHasGettedADRewards = true;
    onDidCompleteAdRewards.Raise();
}

void QZApplication::callback_didFailToCompleteAdWithTag(const std::string&) {
    Log::Info("NAV-callback_didFailToCompleteAdWithTag");
    mHasGettedADRewards = false;
    onDidCompleteAdRewardsFailed.Raise();
}

void QZApplication::callback_didShowAdWithTag(const std::string&) {
    Log::Info("NAV-callback_didShowAdWithTag");
    // Cleared as an ad appears, so a reward left from the previous ad is not taken for this one.
    mHasGettedADRewards = false;
    // Muted while the ad is up. The hide callback is what brings the sound back, so the two
    // messages have to come as a pair.
    world().Service<Audio>().setVolume(0.0f);
    onDidShowAd.Raise();
}

void QZApplication::callback_didHideAdWithTag(const std::string&) {
    Log::Info("NAV-callback_didHideAdWithTag");
    // Goes to full volume, not to a remembered level, and before the event, so listeners already
    // run with sound on.
    world().Service<Audio>().setVolume(1.0f);
    onDidHideAd.Raise();
}

void QZApplication::callback_didClickAdWithTag(const std::string&) {
    Log::Info("NAV-callback_didClickAdWithTag");
    onADWasClicked.Raise();
}

void QZApplication::callback_completeFacebookLogin(const std::string& text) {
    Log::Info("NAV-callback_completeFacebookLogin");
    // Success and failure share one event: true comes with the message text, false with an empty
    // string.
    onFacebookLogin.Raise(true, text);
}

void QZApplication::callback_failedFacebookLogin(const std::string&) {
    Log::Info("NAV-callback_failedFacebookLogin");
    onFacebookLogin.Raise(false, std::string());
}

void QZApplication::callback_realNameVerified(const std::string& text) {
    // Text that does not parse raises nothing, so listeners hear only of real results.
    const std::optional<int32_t> value = Parse::Int(text);
    if (!value) {
        Log::Warning("[QZApplication] callback_realNameVerified: \"{}\" is not a number; ignored", text);
        return;
    }
    onRealNameVerified.Raise(RealNameVerifiedResult(*value));
}

void QZApplication::callback_realNameVerifiedInfoGetted(const std::string& text) {
    // With nobody listening the text is not even split, so a malformed message passes without a
    // warning.
    if (!onRealNameVerifiedInfoGetted.HasListeners()) return;
    const std::vector<std::string> parts = Strings::Split(text, std::string_view(sPartSeparator));
    if (parts.size() < 2) {
        Log::Warning(
            "[QZApplication] callback_realNameVerifiedInfoGetted: \"{}\" has fewer than two parts; ignored",
            text);
        return;
    }
    // "1#%#0" gives true and false. Any text other than "1" counts as false, and parts after the
    // second are ignored.
    onRealNameVerifiedInfoGetted.Raise(RealNameVerifiedModel{parts[0] == "1", parts[1] == "1"});
}

void QZApplication::callback_antiAddictionNotified(const std::string& text) {
    if (!onAntiAddictionNotified.HasListeners()) return;
    const std::vector<std::string> parts = Strings::Split(text, std::string_view(sPartSeparator));
    // The count is checked before each index, so a short message leaves all three empty and takes
    // the warning path. "30#%#1#%#2" gives 30 as the remaining time, 1 as the policy and 2 as the
    // limit type.
    const auto remaining = parts.size() >= 3 ? Parse::Int(parts[0]) : std::nullopt;
    const auto policy = parts.size() >= 3 ? Parse::Int(parts[1]) : std::nullopt;
    const auto limit = parts.size() >= 3 ? Parse::Int(parts[2]) : std::nullopt;
    if (!remaining || !policy || !limit) {
        Log::Warning("[QZApplication] callback_antiAddictionNotified: \"{}\" is not three numbers; ignored",
                     text);
        return;
    }
    // Filled only after all three numbers are known, so listeners never get a half-read model.
    AntiAddictionResultModel model;
    model.remainingTime = *remaining;
    model.antiAddictionPolicy = AntiAddictionPolicy(*policy);
    model.limitType = AntiAddictionLimitType(*limit);
    onAntiAddictionNotified.Raise(model);
}

void QZApplication::callback_request_att(const std::string&) {
    onRequestAppTrackingTransparencyAuthorization.Raise();
}

void QZApplication::ShowTips(const std::string& text, float height, int fontSize, float seconds) {
    Tips::Show(text, height, fontSize, seconds);
}

// Writes the texture as a PNG into the data folder, then passes its path to the overload that
// takes a file. The name is fixed, so each share overwrites the image of the one before.
void QZApplication::Share(const std::string& text, const Texture& texture) {
    const std::filesystem::path folder = World::Current().Service<PrefsService>().dataFolder();
    const std::filesystem::path path = folder / "temp_share_image.png";
    const std::vector<uint8_t> png = texture.EncodePng();
    std::error_code ec;
    // The error code keeps this call from throwing; a folder that could not be made shows up as a
    // failed write below.
    std::filesystem::create_directories(folder, ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // Closed before the check, because buffered bytes may reach the disk only here and a failure
    // then marks the stream. It also completes the file before its path is handed on.
    out.close();
    // An empty encoding is refused too, since writing zero bytes succeeds and would share an empty
    // file.
    if (png.empty() || !out) throw std::runtime_error("can't write the share image " + path.string());
    Share(text, path.string());
}

std::string QZApplication::abtValue() {
    return ABTestManager::abtValue();
}

bool QZApplication::CanRequestInterstitial(ZelvadOpportunity opportunity) {
    return ZelvadDisplayAds::CanRequestInterstitial(opportunity);
}

void QZApplication::ShowInterstitial(ZelvadOpportunity opportunity, std::function<void()> completed) {
    // The completion is moved on, so from here the ad class decides when it runs.
    ZelvadDisplayAds::ShowInterstitial(opportunity, std::move(completed));
}

bool QZApplication::IsRewardedAvailable() {
    return ZelvadRewardAds::IsAvailable();
}

void QZApplication::ShowRewarded(eAdsTag tag, std::function<void(bool)> completed) {
    ZelvadRewardAds::Show(tag, std::move(completed));
}

std::optional<std::string> QZApplication::RewardedLastMessage() {
    return ZelvadRewardAds::LastMessage();
}

void QZApplication::ShowNative(eAdsTag tag, Transform* owner) {
    ZelvadDisplayAds::ShowNative(tag, owner);
}

void QZApplication::HideNative(Transform* owner) {
    ZelvadDisplayAds::HideNative(owner);
}

void QZApplication::RefreshBanner() {
    ZelvadDisplayAds::RefreshBanner();
}

void QZApplication::RememberLastInterstitial(ZelvadOpportunity opportunity) {
    ZelvadAnalytics::RememberLastInterstitial(opportunity);
}

void QZApplication::TrackAd(eTrackAdBehavior behaviour, eAdsTag tag, const std::string& result,
                            int32_t sdkCode) {
    ZelvadAnalytics::Track(behaviour, tag, result, sdkCode);
}
