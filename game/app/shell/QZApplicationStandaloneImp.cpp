/*
 * Simulates the shell's services with log lines and with ad requests that complete inside the
 * call. Availability is drawn afresh from the global random generator at each question, so two
 * questions in a row can differ and each one advances that generator. The interstitial overloads
 * without a callback ask for availability first, while those with a callback complete regardless.
 * Calls between overloads are virtual, so a derived class that replaces one also changes where the
 * others lead.
 */
#include "game/app/shell/QZApplicationStandaloneImp.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/prefs/Prefs.h"
#include "platform/common/Platform.h"

namespace {
// A simulated ad is there when a draw of 0 or 1 comes up 0.
bool CoinFlip() {
    return Random::Global().Range(0, 2) == 0;
}

// A new enumerator needs its own case here; until then the log shows "?" for it, as it does for a
// number cast to the enum that matches no case.
const char* AdsTypeName(QZApplication::AdsType type) {
    switch (type) {
    case QZApplication::AdsType::QZ_HEYZAP_ADS:
        return "QZ_HEYZAP_ADS";
    case QZApplication::AdsType::QZ_UPLTV_ADS:
        return "QZ_UPLTV_ADS";
    case QZApplication::AdsType::QZ_IRONSOURCE_ADS:
        return "QZ_IRONSOURCE_ADS";
    case QZApplication::AdsType::QZ_BYTEDANCEUNION_ADS:
        return "QZ_BYTEDANCEUNION_ADS";
    case QZApplication::AdsType::QZ_KXGAMING_ADS:
        return "QZ_KXGAMING_ADS";
    case QZApplication::AdsType::QZ_GDTMOB_ADS:
        return "QZ_GDTMOB_ADS";
    case QZApplication::AdsType::QZ_LIGHTGAME_ADS:
        return "QZ_LIGHTGAME_ADS";
    case QZApplication::AdsType::QZ_APPLOVING_ADS:
        return "QZ_APPLOVING_ADS";
    }
    return "?";
}
}  // namespace

void QZApplicationStandaloneImp::ManuallyInitializeAds(AdsType adsType) {
    Log::Info("手动初始化广告: {0}", AdsTypeName(adsType));
}

void QZApplicationStandaloneImp::ShowAdDebugger() {
    Log::Info("显示广告调试框!");
}

void QZApplicationStandaloneImp::ShowBanner(bool, const std::string&) {
    Log::Info("ShowBanner");
}

void QZApplicationStandaloneImp::ShowBanner(bool isTop) {
    ShowBanner(isTop, "banner");
}

void QZApplicationStandaloneImp::HideBanner() {
    Log::Info("HideBanner");
}

void QZApplicationStandaloneImp::ShowInterstitialAd(Callback completed) {
    // The callback runs before the log line, so anything it logs comes first. An empty callback is
    // allowed and skipped; the overload without arguments passes one.
    if (completed) completed();
    Log::Info("ShowInterstitialAd");
}

void QZApplicationStandaloneImp::ShowInterstitialAd() {
    // On a draw of 0 the empty callback goes to the overload above and a log line is the whole
    // result; on a draw of 1 nothing happens.
    if (IsInterstitialAdAvailable()) ShowInterstitialAd(Callback());
}

void QZApplicationStandaloneImp::ShowInterstitialAdForTag(const std::string& tag, Callback completed) {
    if (completed) completed();
    Log::Info("ShowInterstitialAd:{0}", tag);
}

void QZApplicationStandaloneImp::ShowInterstitialAdForTag(const std::string& tag) {
    if (IsInterstitialAdAvailableForTag(tag)) ShowInterstitialAdForTag(tag, Callback());
}

bool QZApplicationStandaloneImp::IsInterstitialAdAvailable() {
    return CoinFlip();
}

bool QZApplicationStandaloneImp::IsInterstitialAdAvailableForTag(const std::string&) {
    // The tag has no effect. The answer comes from the untagged method, so a derived class that
    // overrides that one changes this answer too.
    return IsInterstitialAdAvailable();
}

void QZApplicationStandaloneImp::ShowIncentivizedAd(BoolCallback completed, float) {
    // Reports true, so the caller takes the path of a watched ad and can grant its reward. The
    // timeout is unused because nothing is waited for.
    if (completed) completed(true);
    Log::Info("ShowIncentivizedAd");
}

void QZApplicationStandaloneImp::ShowIncentivizedAd(BoolCallback completed) {
    // The callback is moved because it is not needed here again; the 0 only fills the timeout
    // parameter, which the target in this class ignores.
    ShowIncentivizedAd(std::move(completed), 0.0f);
}

void QZApplicationStandaloneImp::ShowIncentivizedAdForTag(const std::string&, BoolCallback completed,
                                                          float timeout) {
    // The tag is dropped, so the log line does not tell which placement was asked for, unlike the
    // tagged interstitial, which writes its tag.
    ShowIncentivizedAd(std::move(completed), timeout);
}

void QZApplicationStandaloneImp::ShowIncentivizedAdForTag(const std::string&, BoolCallback completed) {
    ShowIncentivizedAd(std::move(completed), 0.0f);
}

bool QZApplicationStandaloneImp::IsIncentivizedAdAvailable() {
    return CoinFlip();
}

bool QZApplicationStandaloneImp::IsIncentivizedAdAvailableForTag(const std::string&) {
    // Draws for itself instead of asking the untagged method, so overriding that one leaves this
    // answer as it is.
    return CoinFlip();
}

bool QZApplicationStandaloneImp::IsNativeAdReady() {
    return CoinFlip();
}

void QZApplicationStandaloneImp::SendEmail(const std::string& subject, const std::string& recipients,
                                           const std::string& emailBody) {
    Log::Info("SendEmail: subject:{0}  recipients:{1} emailBody:{2}", subject, recipients, emailBody);
}

void QZApplicationStandaloneImp::SetKeyValue2NativeCode(const std::string& key, const std::string& value) {
    Log::Info("向原生代码写入 Key:{0} Value:{1}", key, value);
}

void QZApplicationStandaloneImp::QuitApp() {
    Log::Info("QuitApp");
}

void QZApplicationStandaloneImp::RateByUrl() {
    Log::Info("RateByUrl");
}

void QZApplicationStandaloneImp::RateInGame() {
    Log::Info("RateInGame");
}

void QZApplicationStandaloneImp::Share(const std::string& text, const std::string& imagePath) {
    Log::Info("{0} -  {1}", text, imagePath);
}

// The callback is left unnamed and is never called in this variant, so a caller must not make its
// progress depend on it.
void QZApplicationStandaloneImp::InitAvidlyAdConfigWithGameAccountId(const std::string& gameAccountId,
                                                                     bool completeTask, int isPaid,
                                                                     Callback) {
    Log::Info("InitAvidlyAdConfigWithGameAccountId:  gameAccountId:{0}  completeTask:{1}  isPaid:{2} ",
              gameAccountId, completeTask ? "True" : "False", isPaid);
}

void QZApplicationStandaloneImp::DealRealNameVerified(std::function<void(RealNameVerifiedResult)> callback) {
    // Answers at once with the adult result, so code that waits for the verification continues
    // without a dialog.
    if (callback) callback(RealNameVerifiedResult::SuccForAdult);
}

std::string QZApplicationStandaloneImp::udid() {
    // A real value, not a simulated one: it is looked up through the world's platform on each call
    // and is not cached here.
    return Platform::Of(world()).device().deviceId();
}

void QZApplicationStandaloneImp::FacebookLogin(std::function<void(bool, const std::string&)> callback) {
    // Reports a failed login, with the same "none" that FacebookUserId returns.
    if (callback) callback(false, "none");
}

bool QZApplicationStandaloneImp::appTrackingTransparencyEnable() {
    // Only a stored 1 counts as enabled. A missing key reads as the default 0 and gives false, and
    // so does a stored 2.
    return Prefs::GetInt("appTrackingTransparencyEnable", 0) == 1;
}

void QZApplicationStandaloneImp::WriteText2Pasteboard(const std::string& text) {
    Log::Info("WriteText2Pasteboard =>text:{0}", text);
}
