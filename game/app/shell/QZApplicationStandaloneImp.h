/*
 * Gives the game local answers to shell requests, so that it can run without a native bridge.
 * Operations log a line or do nothing, queries return fixed values, a random draw or a stored
 * setting, and requests that carry a callback complete it before returning, apart from the ad
 * configuration one. The class declares no data members, so no call is remembered for a later one.
 * The Android trial variant derives from it and inherits whatever it does not replace.
 */
#pragma once
#include "game/app/shell/QZApplication.h"

/// The stand-alone variant: simulated ads that are available half the time, and
/// log lines in place of the platform's services.
class QZApplicationStandaloneImp : public QZApplication {
public:
    using QZApplication::Share;
    using QZApplication::ShowNativeAd;

    void ManuallyInitializeAds(AdsType adsType) override;
    void ShowAdDebugger() override;
    void ShowBanner(bool isTop, const std::string& tag) override;
    void ShowBanner(bool isTop) override;
    void HideBanner() override;
    // Stays true even after HideBanner, because no banner state is kept.
    bool IsBannerVisible() override { return true; }
    // A fixed nonzero height, so layout code that makes room for a banner has something to work
    // with; the trial variant answers 0.
    int GetBannerHeight() override { return 100; }
    void ShowInterstitialAd(Callback completed) override;
    void ShowInterstitialAd() override;
    void ShowInterstitialAdForTag(const std::string& tag, Callback completed) override;
    void ShowInterstitialAdForTag(const std::string& tag) override;
    bool IsInterstitialAdAvailable() override;
    bool IsInterstitialAdAvailableForTag(const std::string& tag) override;
    void ShowIncentivizedAd(BoolCallback completed, float timeout) override;
    void ShowIncentivizedAd(BoolCallback completed) override;
    void ShowIncentivizedAdForTag(const std::string& tag, BoolCallback completed, float timeout) override;
    void ShowIncentivizedAdForTag(const std::string& tag, BoolCallback completed) override;
    bool IsIncentivizedAdAvailable() override;
    bool IsIncentivizedAdAvailableForTag(const std::string& tag) override;
    bool IsNativeAdReady() override;
    // Nothing is drawn, even when IsNativeAdReady has just answered true, so the given position
    // stays uncovered.
    void ShowNativeAd(int) override {}
    void ShowNativeAd(const std::string&, int) override {}
    void HideNativeAd() override {}
    void SendEmail(const std::string& subject, const std::string& recipients,
                   const std::string& emailBody) override;
    void SetKeyValue2NativeCode(const std::string& key, const std::string& value) override;
    void QuitApp() override;
    void RateByUrl() override;
    void RateInGame() override;
    // A caller that asks first is told no; RateInGame called without asking still writes its log
    // line.
    bool CanRateInGame() override { return false; }
    void TapticImpact(TapticImpactType) override {}
    void Share(const std::string& text, const std::string& imagePath) override;
    // This and the next four overloads discard their arguments without even a log line. The trial
    // variant replaces all five with versions that send events.
    void AnalyticsCustomWithEventToken(const std::string&, const std::string&) override {}
    void AnalyticsCustomSingleParam(const std::string&, const Value&) override {}
    void AnalyticsCustom(const std::string&, const std::optional<EventParameters>&) override {}
    void AnalyticsCustom(const std::string&, const std::string&, const Value&) override {}
    void AnalyticsCustom(const std::string&) override {}
    void GA_ProgressEvent(GAProgressionStatus, const std::string&, const std::string&,
                          const std::string&) override {}
    void InitAvidlyAdConfigWithGameAccountId(const std::string& gameAccountId, bool completeTask, int isPaid,
                                             Callback callback) override;
    // An empty map stands for a placement without settings, so callers have to cope with absent
    // keys.
    std::map<std::string, std::string> GetAvidlyAdConfigWithPlacementID(const std::string&) override {
        return {};
    }
    void DealRealNameVerified(std::function<void(RealNameVerifiedResult)> callback) override;
    // Delivers no result; in this class the verification answer comes only through the callback of
    // DealRealNameVerified.
    void GetRealNameVerifiedInfo() override {}
    void RegisterAntiAddictionService() override {}
    void RegisterLocalNotification() override {}
    void AddLocalNotification(const std::string&, float) override {}
    void ClearAllLocalNotifications() override {}
    std::string udid() override;
    // An empty JSON object rather than an empty string, so a caller that parses the text still
    // gets valid JSON.
    std::string deviceInfo() override { return "{}"; }
    // Agrees with FacebookLogin, which reports failure on each call, so no user is ever authorised
    // here.
    bool FacebookHasAuthorized() override { return false; }
    // The text "none", not an empty string: a test for emptiness does not detect the missing user.
    std::string FacebookUserId() override { return "none"; }
    void FacebookLogin(std::function<void(bool, const std::string&)> callback) override;
    void FacebookLogout() override {}
    bool appTrackingTransparencyEnable() override;
    void WriteText2Pasteboard(const std::string& text) override;
};
