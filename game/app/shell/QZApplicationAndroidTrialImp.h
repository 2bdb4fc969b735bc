#pragma once
#include "game/app/shell/QZApplicationStandaloneImp.h"

/// The active Android variant, without any native bridge: ads answer "not
/// available" at once (the game shows its own through its ad controllers),
/// analytics go to the platform's event log, and quitting quits.
class QZApplicationAndroidTrialImp : public QZApplicationStandaloneImp {
public:
    using QZApplicationStandaloneImp::Share;
    using QZApplicationStandaloneImp::ShowNativeAd;

    void ManuallyInitializeAds(AdsType) override {}
    void ShowAdDebugger() override {}
    void ShowBanner(bool, const std::string&) override {}
    void ShowBanner(bool) override {}
    void HideBanner() override {}
    bool IsBannerVisible() override { return false; }
    int GetBannerHeight() override { return 0; }
    void ShowInterstitialAd(Callback completed) override;
    void ShowInterstitialAd() override {}
    void ShowInterstitialAdForTag(const std::string& tag, Callback completed) override;
    void ShowInterstitialAdForTag(const std::string&) override {}
    bool IsInterstitialAdAvailable() override { return false; }
    bool IsInterstitialAdAvailableForTag(const std::string&) override { return false; }
    void ShowIncentivizedAd(BoolCallback completed, float timeout) override;
    void ShowIncentivizedAd(BoolCallback completed) override;
    void ShowIncentivizedAdForTag(const std::string& tag, BoolCallback completed, float timeout) override;
    void ShowIncentivizedAdForTag(const std::string& tag, BoolCallback completed) override;
    bool IsIncentivizedAdAvailable() override { return false; }
    bool IsIncentivizedAdAvailableForTag(const std::string&) override { return false; }
    bool IsNativeAdReady() override { return false; }
    void ShowNativeAd(int) override {}
    void ShowNativeAd(const std::string&, int) override {}
    void HideNativeAd() override {}
    void SetKeyValue2NativeCode(const std::string&, const std::string&) override {}
    /// Saves the store and ends the run through the platform.
    void QuitApp() override;
    /// Drops the attribution token: only the name is sent.
    void AnalyticsCustomWithEventToken(const std::string& eventName, const std::string& eventToken) override;
    /// Sends {"value": parameter}.
    void AnalyticsCustomSingleParam(const std::string& eventName, const Value& parameter) override;
    /// The platform's event log; a failure is one "[ZelvoEvent]" warning and the event is lost.
    void AnalyticsCustom(const std::string& eventName,
                         const std::optional<EventParameters>& parameters) override;
    void AnalyticsCustom(const std::string& eventName, const std::string& key, const Value& value) override;
    void AnalyticsCustom(const std::string& eventName) override;
    void InitAvidlyAdConfigWithGameAccountId(const std::string& gameAccountId, bool completeTask, int isPaid,
                                             Callback callback) override;
    bool leaderboardSupported() override { return false; }
    void ReportScoreToLeaderboard(int64_t, const std::string&) override {}
    bool ShowLeaderboard() override { return false; }
    Channel channel() override { return Channel::AndroidPlain; }
    std::string appTag() override { return "android_share"; }
    void Login() override {}
    bool appTrackingTransparencyEnable() override { return false; }
};
