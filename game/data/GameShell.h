#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/TrackEnums.h"
#include "game/data/ZelvadOpportunity.h"
#include "game/data/eAdsTag.h"
#include "platform/events/EventLog.h"

class Component;
class SceneObject;
class Transform;

/// What the game's data layer asks of the application shell, which sits above it:
/// remote parameters, the build's app tag and channel, the A/B bucket, analytics,
/// rating, native key values, the two shell notifications the hub listens to, and
/// the few screens above the data layer that the hub opens (toast, rating popup).
/// The shell component registers itself
/// when made; with none registered (or once it is destroyed) callers fall back to
/// their defaults.
class GameShell {
public:
    /// The store or publisher edition of the build.
    enum class Channel {
        none = 0,
        AppStoreOverseas = 1,  // the overseas iOS store edition
        AppStoreChina = 2,
        GooglePlay = 3,
        HuaweiStore = 4,
        XiaomiStore = 5,
        OppoStore = 6,
        PublisherAndroid = 7,  // the publisher edition whose Java ad-configuration calls work
        AndroidPlain = 8,      // the plain Android edition
        VivoStore = 9,
        TapTap = 10,
        TencentStore = 11,
        BaiduStore = 12,
        BilibiliStore = 13,
        SamsungStore = 14,
        AmazonStore = 15,
        MeizuStore = 16,
        KuaishouStore = 17,
        DouyinStore = 18,
    };

    virtual ~GameShell() = default;

    /// The registered shell; null when there is none. This is the one handle on the shell
    /// object: QZApplication::Current() and GameApplication::Instance() derive from it.
    static GameShell* Current();
    /// The first shell of a host stays registered; `shell` must also derive from
    /// GameShell. Null forgets the registered one.
    static void Register(const Component* shell);
    /// The registered shell's own scene object (the application object in the game), which also
    /// carries the run-long components of the data layer; null when there is no shell.
    static SceneObject* CurrentObject();

    /// Each gives the remote value only when it holds exactly that JSON type, else the default.
    virtual float GetRemoteFloat(const std::string& key, float defaultValue) = 0;
    virtual bool GetRemoteBool(const std::string& key, bool defaultValue) = 0;
    virtual int32_t GetRemoteInt(const std::string& key, int32_t defaultValue) = 0;
    virtual std::string GetRemoteString(const std::string& key, const std::string& defaultValue) = 0;

    /// The language the game forces on its texts and code-built screens ("chinese" or
    /// "english"); the application object answers it from its own setting.
    virtual std::string forcedLanguage() { return "chinese"; }

    /// The build's app tag ("android_share" in the active variant).
    virtual std::string appTag() = 0;
    /// The build's version text, as the platform reports it.
    virtual std::string appVersion();
    /// The registered shell's answer, or the platform's own when there is no shell.
    static std::string CurrentAppVersion();
    /// The A/B label analytics carry ("v" + version + "." + bucket); empty without one.
    virtual std::string abtValue() { return {}; }
    /// No parameters (nullopt) is not the same as an empty map.
    virtual void AnalyticsCustom(const std::string& eventName,
                                 const std::optional<EventParameters>& parameters) = 0;
    /// Draws or restores this version's A/B bucket with the given weights.
    virtual void SetABTestWithWeights(const std::vector<int>& weights) = 0;

    /// The operations below have bodies so that a shell double only writes what its test asks.
    virtual Channel channel() { return Channel::AndroidPlain; }
    virtual bool CanRateInGame() { return false; }
    /// The platform's in-game review.
    virtual void RateInGame() {}
    /// The store page of the game.
    virtual void RateByUrl() {}
    virtual void SetKeyValue2NativeCode(const std::string& key, const std::string& value) {
        (void)key;
        (void)value;
    }
    /// Sends the event by name alone; the attribution token matters only to builds that report one.
    virtual void AnalyticsCustomWithEventToken(const std::string& eventName, const std::string& eventToken) {
        (void)eventToken;
        AnalyticsCustom(eventName, std::nullopt);
    }
    /// A short toast; `height` and `fontSize` in reference pixels, `seconds` on screen.
    /// The application shell shows it as the toast; this base only logs it.
    virtual void ShowTips(const std::string& text, float height, int fontSize, float seconds);
    /// The toast's stand-in, also used when there is no shell.
    static void LogTips(const std::string& text, float seconds);
    /// The rating popup; `choice` runs exactly once, with true when the player likes the
    /// game. Answers false at once until the popup exists.
    virtual void OpenRatePanel(std::function<void(bool liked)> choice) {
        if (choice) choice(false);
    }

    // The ad layer, which the shell answers with its ad controllers. These bodies are the
    // answers without one: nothing may show, completions run at once, and ad events carry
    // no placement ids.
    virtual bool CanRequestInterstitial(ZelvadOpportunity opportunity) {
        (void)opportunity;
        return false;
    }
    /// `completed` (may be empty) runs once, when the interstitial ends or at once when none starts.
    virtual void ShowInterstitial(ZelvadOpportunity opportunity, std::function<void()> completed) {
        (void)opportunity;
        if (completed) completed();
    }
    /// Records the occasion's tag as the hub's last ad tag.
    virtual void RememberLastInterstitial(ZelvadOpportunity opportunity);
    virtual bool IsRewardedAvailable() { return false; }
    /// `completed` (may be empty) runs exactly once, with true only when the reward was verified.
    virtual void ShowRewarded(eAdsTag tag, std::function<void(bool)> completed) {
        (void)tag;
        if (completed) completed(false);
    }
    /// The player-facing text of the last rewarded failure; none after a success or without one.
    virtual std::optional<std::string> RewardedLastMessage() { return std::nullopt; }
    /// Attaches the native ad to the popup `owner`.
    virtual void ShowNative(eAdsTag tag, Transform* owner) {
        (void)tag;
        (void)owner;
    }
    /// Releases the native ad from `owner`, or from wherever it is when null.
    virtual void HideNative(Transform* owner) { (void)owner; }
    /// Lets the banner try again after its supply paused.
    virtual void RefreshBanner() {}
    /// One ad event for a placement.
    virtual void TrackAd(eTrackAdBehavior behaviour, eAdsTag tag, const std::string& result, int32_t sdkCode);

    /// Raised when remote parameters have arrived.
    virtual Event<>& remoteParamsCompleted() = 0;
    /// Raised when the player clicks an ad.
    virtual Event<>& adWasClicked() = 0;

private:
    static inline Ref<Component> sShell;
    static const bool sResetRegistered;  // back to the start with every host
};
