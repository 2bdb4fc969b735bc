#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/GameShell.h"
#include "platform/events/EventLog.h"

#include <nlohmann/json.hpp>

/// The maker's application shell: the platform services the game asks for (ads,
/// quitting, rating, haptics, sharing, analytics, real-name and anti-addiction,
/// local reminders, leaderboards, identity, tracking permission, clipboard), as
/// virtual operations that one subclass per kind of build fills in, plus the
/// notifications platform callbacks raise. It is also the game data's GameShell:
/// remote parameters, app tag, A/B bucket and analytics. Main thread only.
class Texture;
class QZApplication : public Component, public GameShell {
public:
    /// The shell of this run, once created; null before and once it is gone. Every code
    /// below the application object (the start-up gate and dialogs, the scene transition,
    /// the world and screens) reaches the shell's services through this, null-checked;
    /// GameApplication::Instance() is for the application object and the registration.
    /// Derived from the one handle GameShell keeps, so the two always agree.
    static QZApplication* Current() { return dynamic_cast<QZApplication*>(GameShell::Current()); }

    QZApplication();
    enum class TapticImpactType { Light = 0, Medium = 1, Heavy = 2 };
    enum class AdsType {
        QZ_HEYZAP_ADS = 0,
        QZ_UPLTV_ADS = 1,
        QZ_IRONSOURCE_ADS = 2,
        QZ_BYTEDANCEUNION_ADS = 3,
        QZ_KXGAMING_ADS = 4,
        QZ_GDTMOB_ADS = 5,
        QZ_LIGHTGAME_ADS = 6,
        QZ_APPLOVING_ADS = 7,
    };
    enum class GAProgressionStatus { Start = 1, Complete = 2, Fail = 3 };
    /// The store or publisher edition of the build (declared with the shell interface).
    using Channel = GameShell::Channel;
    enum class RealNameVerifiedResult {
        SuccForAdult = 1,
        SuccForMinorAdult = 2,
        AlreadyVerified = -1,
        FailCommon = -2,
        FailNet = -3,
        FailInvalidCardID = -4,
        FailInvalidLoginToken = -5,
        FailNotMatch = -6,
        FailUserCancle = -7,
        FailForNotLogin = -8,
    };
    enum class AntiAddictionPolicy { Adult = 1, NotAdult = 2, UserGuest = 3, DeviceGuest = 4 };
    enum class AntiAddictionLimitType {
        None = 0,
        TimeUsed = 1,
        InLimitDuration = 2,
        GuestRecreate = 3,
        GuestExperenceTimeUsed = 4,
        PreReminder = 5,
    };
    struct RealNameVerifiedModel {
        bool isRealNameVerified = false;
        bool isAdult = false;
    };
    struct AntiAddictionResultModel {
        int32_t remainingTime = 0;
        AntiAddictionLimitType limitType = AntiAddictionLimitType::None;
        AntiAddictionPolicy antiAddictionPolicy = AntiAddictionPolicy::Adult;
    };

    using Callback = std::function<void()>;
    using BoolCallback = std::function<void(bool)>;
    /// An analytics parameter value (number, text or bool).
    using Value = EventParameters;

    // Notifications, raised by the native callback receivers below.
    Event<> onBannerWasShowed;
    Event<> onBannerWasClicked;
    Event<> onADWasClicked;
    Event<> onDidShowAd;
    Event<> onDidHideAd;
    Event<> onDidCompleteAdRewards;
    Event<> onDidCompleteAdRewardsFailed;
    Event<bool, const std::string&> onFacebookLogin;  // (success, user id)
    Event<> onGetRemoteParamsFailed;
    Event<> onGetRemoteParamsCompleted;
    Event<> onGetRemoteParamsError;
    Event<RealNameVerifiedResult> onRealNameVerified;
    Event<const RealNameVerifiedModel&> onRealNameVerifiedInfoGetted;
    Event<const AntiAddictionResultModel&> onAntiAddictionNotified;
    Event<> onRequestAppTrackingTransparencyAuthorization;

    // Remote parameters: the value under `key` when the document holds one of exactly
    // the getter's JSON type (a double, a boolean, an integer within 32 bits, a string),
    // else the default. Nothing fetches a document in this build, so every getter
    // gives its default.
    float GetRemoteFloat(const std::string& key, float defaultValue) override;
    bool GetRemoteBool(const std::string& key, bool defaultValue) override;
    int32_t GetRemoteInt(const std::string& key, int32_t defaultValue) override;
    std::string GetRemoteString(const std::string& key, const std::string& defaultValue) override;
    /// The remote document itself; none in this build.
    const std::optional<nlohmann::json>& GetRemoteOriginalJsonData() const { return mRemoteJsonData; }
    /// Tests stand in for the remote service with a document of their own.
    void SetRemoteJsonDataForTests(std::optional<nlohmann::json> document) {
        mRemoteJsonData = std::move(document);
    }

    void SetABTestWithWeights(const std::vector<int>& weights) override;
    Event<>& remoteParamsCompleted() override { return onGetRemoteParamsCompleted; }
    Event<>& adWasClicked() override { return onADWasClicked; }

    bool HasGettedADRewards() const { return mHasGettedADRewards; }
    void setHasGettedADRewards(bool v) { mHasGettedADRewards = v; }
    bool CanAdsByRemote() const { return mCanAdsByRemote; }
    void setCanAdsByRemote(bool v) { mCanAdsByRemote = v; }

    /// The haptics switch, read once at creation.
    bool IsTapticImpactOpened() const { return mIsTapticImpactOpened; }
    /// Stores 1 or 0 under "IsTapticImpactOpened" and saves at once, so a change
    /// survives the process dying.
    void setIsTapticImpactOpened(bool on);

    /// Seconds of play time so far, from the OnlineTime counter on this object; 0 without one.
    float TotalOnlineTime() const;

    /// The base creation: names the object, reads the haptics switch, adds the
    /// play-time counter and keeps the object across scene loads.
    void OnCreate() override;

    // Platform operations.
    virtual void ManuallyInitializeAds(AdsType adsType) = 0;
    virtual void ShowAdDebugger() = 0;
    virtual void ShowBanner(bool isTop, const std::string& tag) = 0;
    virtual void ShowBanner(bool isTop) = 0;
    virtual void HideBanner() = 0;
    virtual bool IsBannerVisible() = 0;
    virtual int GetBannerHeight() = 0;
    virtual void ShowInterstitialAd(Callback completed) = 0;
    virtual void ShowInterstitialAd() = 0;
    virtual void ShowInterstitialAdForTag(const std::string& tag, Callback completed) = 0;
    virtual void ShowInterstitialAdForTag(const std::string& tag) = 0;
    virtual bool IsInterstitialAdAvailable() = 0;
    virtual bool IsInterstitialAdAvailableForTag(const std::string& tag) = 0;
    /// `timeout` in seconds.
    virtual void ShowIncentivizedAd(BoolCallback completed, float timeout) = 0;
    virtual void ShowIncentivizedAd(BoolCallback completed) = 0;
    virtual void ShowIncentivizedAdForTag(const std::string& tag, BoolCallback completed, float timeout) = 0;
    virtual void ShowIncentivizedAdForTag(const std::string& tag, BoolCallback completed) = 0;
    virtual bool IsIncentivizedAdAvailable() = 0;
    virtual bool IsIncentivizedAdAvailableForTag(const std::string& tag) = 0;
    virtual bool IsNativeAdReady() = 0;
    /// `pixelY`: screen pixels from the top.
    virtual void ShowNativeAd(int pixelY) = 0;
    virtual void ShowNativeAd(const std::string& tag, int pixelY) = 0;
    void ShowNativeAd() { ShowNativeAd(0); }
    void ShowNativeAd(const std::string& tag) { ShowNativeAd(tag, 0); }
    virtual void HideNativeAd() = 0;
    virtual void SendEmail(const std::string& subject, const std::string& recipients,
                           const std::string& emailBody) = 0;
    void SetKeyValue2NativeCode(const std::string& key, const std::string& value) override = 0;
    virtual void QuitApp() = 0;
    void RateByUrl() override = 0;
    void RateInGame() override = 0;
    bool CanRateInGame() override = 0;
    virtual void TapticImpact(TapticImpactType tapticImpactType) = 0;
    virtual void Share(const std::string& text, const std::string& imagePath) = 0;
    void Share(const std::string& imagePath) { Share(std::string(), imagePath); }
    /// Writes the picture as PNG to the data folder's "temp_share_image.png" (replacing it), then
    /// shares that path. Throws std::runtime_error when the file cannot be written.
    void Share(const std::string& text, const Texture& texture);
    void Share(const Texture& texture) { Share(std::string(), texture); }
    void AnalyticsCustomWithEventToken(const std::string& eventName,
                                       const std::string& eventToken) override = 0;
    virtual void AnalyticsCustomSingleParam(const std::string& eventName, const Value& parameter) = 0;
    /// No parameters (nullopt) is not the same as an empty map.
    void AnalyticsCustom(const std::string& eventName,
                         const std::optional<EventParameters>& parameters) override = 0;
    virtual void AnalyticsCustom(const std::string& eventName, const std::string& key,
                                 const Value& value) = 0;
    virtual void AnalyticsCustom(const std::string& eventName) = 0;
    virtual void GA_ProgressEvent(GAProgressionStatus progressionStatus, const std::string& progression01,
                                  const std::string& progression02, const std::string& progression03) = 0;
    virtual void InitAvidlyAdConfigWithGameAccountId(const std::string& gameAccountId, bool completeTask,
                                                     int isPaid, Callback callback) = 0;
    virtual std::map<std::string, std::string>
    GetAvidlyAdConfigWithPlacementID(const std::string& placementID) = 0;
    virtual void DealRealNameVerified(std::function<void(RealNameVerifiedResult)> callback) = 0;
    virtual void GetRealNameVerifiedInfo() = 0;
    virtual void RegisterAntiAddictionService() = 0;
    virtual void RegisterLocalNotification() = 0;
    /// `waitSecond`: seconds from now.
    virtual void AddLocalNotification(const std::string& notifiText, float waitSecond) = 0;
    virtual void ClearAllLocalNotifications() = 0;
    virtual bool leaderboardSupported();
    virtual void LoginLeaderboard() {}
    virtual void ReportScoreToLeaderboard(int64_t score, const std::string& boardId);
    virtual bool ShowLeaderboard();
    Channel channel() override;
    /// Every edition's name, as a phone bridge may spell it.
    static std::span<const std::pair<std::string_view, Channel>> ChannelNames();
    std::string appTag() override;
    std::string appVersion() override;
    /// ABTestManager's label of this version's bucket.
    std::string abtValue() override;

    // The data layer's ad gates, answered by the ad controllers.
    bool CanRequestInterstitial(ZelvadOpportunity opportunity) override;
    void ShowInterstitial(ZelvadOpportunity opportunity, std::function<void()> completed) override;
    void RememberLastInterstitial(ZelvadOpportunity opportunity) override;
    bool IsRewardedAvailable() override;
    void ShowRewarded(eAdsTag tag, std::function<void(bool)> completed) override;
    std::optional<std::string> RewardedLastMessage() override;
    void ShowNative(eAdsTag tag, Transform* owner) override;
    void HideNative(Transform* owner) override;
    void RefreshBanner() override;
    void TrackAd(eTrackAdBehavior behaviour, eAdsTag tag, const std::string& result,
                 int32_t sdkCode) override;
    virtual std::string udid() = 0;
    virtual std::string deviceInfo() = 0;
    virtual void PresentStoreProductView(const std::string& appid) { (void)appid; }
    /// The system browser, through the platform (which opens http and https addresses only).
    bool OpenUrl(const std::string& url);
    /// A static method of a Java class, through the platform's Java bridge, without arguments.
    void CallJavaStatic(const std::string& javaClass, const std::string& method);
    virtual void Login();
    virtual bool FacebookHasAuthorized() = 0;
    virtual std::string FacebookUserId() = 0;
    virtual void FacebookLogin(std::function<void(bool, const std::string&)> callback) = 0;
    virtual void FacebookLogout() = 0;
    virtual bool appTrackingTransparencyEnable() { return true; }
    virtual bool NeedRequestAppTrackingTransparencyAuthorization(bool review) {
        (void)review;
        return false;
    }
    virtual void RequestAppTrackingTransparencyAuthorization(Callback callback) {
        if (callback) callback();
    }
    virtual void GotoAppSettings() {}
    virtual void WriteText2Pasteboard(const std::string& text) = 0;
    /// The hub's toasts show as the kit's toast.
    void ShowTips(const std::string& text, float height, int fontSize, float seconds) override;

    /// Sends a custom event through the engine's own analytics service. We have no
    /// such service, and nothing in the game calls these, so they do nothing.
    void EngineAnalyticsCustom(const std::string& eventName,
                               const std::optional<EventParameters>& parameters);
    void EngineAnalyticsCustom(const std::string& eventName, const std::string& key, const Value& value);
    void EngineAnalyticsCustom(const std::string& eventName);

    /// Schedules the seven return reminders from the local time now; each text may
    /// hold alternatives separated by "|||".
    void AddCommonLocalNotifications(const std::string& morrowMsg, const std::string& day357Msg,
                                     const std::string& day468Msg);
    /// One of the "|||"-separated alternatives, uniformly at random (empty ones count).
    std::string getRandomString(const std::string& str);
    /// Picks an index in [0, count); the global random source unless a test sets one.
    void setRandomPick(std::function<size_t(size_t count)> pick) { mRandomPick = std::move(pick); }

    /// A callback message of a phone host, dispatched to the receiver of that name below;
    /// an unknown name is one warning.
    void ReceiveNativeMessage(const std::string& name, const std::string& text);
    // Native callback receivers: a phone host calls them by message name.
    void callback_bannerWasShowed(const std::string& text);
    void callback_bannerWasClicked(const std::string& text);
    void callback_didCompleteAdWithTag(const std::string& text);
    void callback_didFailToCompleteAdWithTag(const std::string& text);
    void callback_didShowAdWithTag(const std::string& text);
    void callback_didHideAdWithTag(const std::string& text);
    void callback_didClickAdWithTag(const std::string& text);
    void callback_completeFacebookLogin(const std::string& text);
    void callback_failedFacebookLogin(const std::string& text);
    /// The result as decimal text; anything else is warned about and dropped.
    void callback_realNameVerified(const std::string& text);
    /// "verified#%#adult", each "1" for true.
    void callback_realNameVerifiedInfoGetted(const std::string& text);
    /// "remainingTime#%#policy#%#limitType", all decimal.
    void callback_antiAddictionNotified(const std::string& text);
    void callback_request_att(const std::string& text);

private:
    /// The value under `key` of a document with at least one key; null otherwise.
    const nlohmann::json* RemoteValue(const std::string& key) const;

    std::optional<nlohmann::json> mRemoteJsonData;  // none until remote parameters arrive
    bool mHasGettedADRewards = false;
    bool mCanAdsByRemote = false;
    bool mIsTapticImpactOpened = true;
    std::function<size_t(size_t)> mRandomPick;
};
