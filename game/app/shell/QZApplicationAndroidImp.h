#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/app/shell/QZApplication.h"
#include "platform/java/JavaClassRegistry.h"

/// The shell for Android builds that carry the maker's Java bridge: nearly every operation is a
/// static call into one of two Java classes, and the bridge answers with callback messages sent to
/// "__qzapplication__". Nothing in this build derives from it or creates it; it fixes the bridge's
/// names and arguments so that such a build can be made.
class QZApplicationAndroidImp : public QZApplication {
public:
    static constexpr const char* UBridgeClass = "com.qzsoft.UBridge";
    static constexpr const char* AppActivityClass = "com.qzsoft.AppActivity";
    /// The wait for a reward result after a rewarded ad closes, when the caller names none.
    static constexpr float sDefaultRewardWaitSeconds = 2.0f;

    using QZApplication::Share;
    using QZApplication::ShowNativeAd;

    /// The base creation, then the bridge's callback messages reach ReceiveNativeMessage.
    void OnCreate() override;
    void OnDestroy() override;

    void ManuallyInitializeAds(AdsType) override {}
    void ShowAdDebugger() override;
    void ShowBanner(bool isTop, const std::string& tag) override;
    void ShowBanner(bool isTop) override { ShowBanner(isTop, "Banner"); }
    void HideBanner() override;
    bool IsBannerVisible() override { return false; }
    int GetBannerHeight() override { return 0; }
    void ShowInterstitialAd(Callback completed) override;
    void ShowInterstitialAd() override;
    void ShowInterstitialAdForTag(const std::string& tag, Callback completed) override;
    void ShowInterstitialAdForTag(const std::string& tag) override;
    bool IsInterstitialAdAvailable() override { return IsInterstitialAdAvailableForTag("Interstitial"); }
    bool IsInterstitialAdAvailableForTag(const std::string& tag) override;
    void ShowIncentivizedAd(BoolCallback completed, float timeout) override;
    void ShowIncentivizedAd(BoolCallback completed) override;
    /// Completes once both the close and the reward result came, or `maxWaitingtimeForRewards`
    /// scaled seconds after a close that no result followed (then with false).
    void ShowIncentivizedAdForTag(const std::string& tag, BoolCallback completed,
                                  float maxWaitingtimeForRewards) override;
    void ShowIncentivizedAdForTag(const std::string& tag, BoolCallback completed) override;
    bool IsIncentivizedAdAvailable() override { return IsIncentivizedAdAvailableForTag("Incentivized"); }
    bool IsIncentivizedAdAvailableForTag(const std::string& tag) override;
    bool IsNativeAdReady() override;
    void ShowNativeAd(int pixelY) override { ShowNativeAd("NativeAd", pixelY); }
    void ShowNativeAd(const std::string& tag, int pixelY) override;
    void HideNativeAd() override;
    void SendEmail(const std::string& subject, const std::string& recipients,
                   const std::string& emailBody) override;
    void SetKeyValue2NativeCode(const std::string& key, const std::string& value) override;
    void QuitApp() override;
    void RateByUrl() override;
    void RateInGame() override;
    bool CanRateInGame() override { return false; }
    /// Nothing while the haptics switch is off.
    void TapticImpact(TapticImpactType tapticImpactType) override;
    void Share(const std::string& text, const std::string& imagePath) override;
    /// The plain event by name first, then the token call.
    void AnalyticsCustomWithEventToken(const std::string& eventName, const std::string& eventToken) override;
    void AnalyticsCustomSingleParam(const std::string& eventName, const Value& parameter) override;
    /// The map goes flat as "key#%#value#%#..." in its order; no map sends no text at all.
    void AnalyticsCustom(const std::string& eventName,
                         const std::optional<EventParameters>& parameters) override;
    void AnalyticsCustom(const std::string& eventName, const std::string& key, const Value& value) override;
    void AnalyticsCustom(const std::string& eventName) override;
    void GA_ProgressEvent(GAProgressionStatus, const std::string&, const std::string&,
                          const std::string&) override {}
    /// Only on the publisher edition, whose callback then comes one scaled second later; on any
    /// other edition nothing, and the callback is never called.
    void InitAvidlyAdConfigWithGameAccountId(const std::string& gameAccountId, bool completeTask, int isPaid,
                                             Callback callback) override;
    /// The bridge's JSON object, each value as text; empty off the publisher edition or when the
    /// answer is not a JSON object.
    std::map<std::string, std::string>
    GetAvidlyAdConfigWithPlacementID(const std::string& placementID) override;
    void DealRealNameVerified(std::function<void(RealNameVerifiedResult)> callback) override;
    void GetRealNameVerifiedInfo() override;
    void RegisterAntiAddictionService() override;
    void RegisterLocalNotification() override;
    void AddLocalNotification(const std::string& notifiText, float waitSecond) override;
    void ClearAllLocalNotifications() override;
    bool leaderboardSupported() override;
    void ReportScoreToLeaderboard(int64_t score, const std::string& boardId) override;
    bool ShowLeaderboard() override;
    /// Asked of the bridge once and cached; a name the shell does not know throws
    /// InvalidOperation and caches nothing.
    Channel channel() override;
    std::string appTag() override;
    std::string udid() override;
    std::string deviceInfo() override;
    void Login() override;
    // The bridge has no social-network service: these throw NotImplemented.
    bool FacebookHasAuthorized() override;
    std::string FacebookUserId() override;
    void FacebookLogin(std::function<void(bool, const std::string&)> callback) override;
    void FacebookLogout() override;
    void WriteText2Pasteboard(const std::string& text) override;

private:
    JavaValue Call(const char* javaClass, const std::string& method, std::vector<JavaValue> args = {});
    bool CallBool(const char* javaClass, const std::string& method, std::vector<JavaValue> args = {});
    std::string CallString(const char* javaClass, const std::string& method,
                           std::vector<JavaValue> args = {});

    void OnInterstitialHidden();
    void OnIncentivizedHidden();
    void OnIncentivizedResult();
    void CompleteIncentivized();
    void OnRealNameVerified(RealNameVerifiedResult result);

    std::function<void(RealNameVerifiedResult)> mLastRealNameVerifiedCallback;
    Callback mLastCompleteInterstitialAdCallback;
    float mDelayCompleted = 0.0f;
    BoolCallback mLastCompleteIncentivizedADCallback;
    Callback mOnAvidlyAdConfigDelayCallback;
    Channel mChannel = Channel::none;
    int mReceiverToken = 0;
};
