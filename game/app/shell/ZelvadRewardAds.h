#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/data/eAdsTag.h"
#include "platform/ads/AdMediationSdk.h"
#include "platform/common/Secret.h"

/// The rewarded-ad controller: initialises the ad-mediation SDK with the configuration's
/// credentials and plays one rewarded video at a time under the display ads' full-screen
/// token. A video that cannot start or fails leaves a player-facing text in LastMessage.
/// Lives on the persistent object "ZelvadRewardAds"; the static operations answer as
/// "not available" without it. Main thread only, the SDK's callbacks included.
class ZelvadRewardAds final : public Component {
public:
    /// The media credentials and rewarded space ids; 0 or less turns a placement off.
    struct Config {
        int64_t mediaId = 0;
        std::string mediaName;
        Secret mediaKey;  // leaves only through the SDK's configuration
        int64_t rewardNormalReviveSpaceId = 0;
        int64_t rewardChallengeReviveSpaceId = 0;
        int64_t rewardAirdropSpaceId = 0;
        int64_t rewardResultMultiplierSpaceId = 0;
        int64_t rewardHomeUpgradeSpaceId = 0;
        int64_t rewardSigninSpaceId = 0;
        int64_t rewardTaskSpaceId = 0;
        int64_t rewardFreeGemSpaceId = 0;
        int64_t rewardShopUnlockSpaceId = 0;
        int64_t rewardShopUpgradeSpaceId = 0;
        int64_t rewardEquipmentPopupSpaceId = 0;
        bool debug = false;

        /// The tag's rewarded space id; 0 for a tag without a rewarded placement.
        int64_t RewardSlot(eAdsTag tag) const;
        /// Credentials complete: a media id above 0, a media name and key that are not blank.
        bool Valid() const;
    };

    /// One video request; also the SDK's listener for that video. Held only by `current`,
    /// so it lives exactly as long as the request; its callbacks count only while current.
    class Session final : public RewardedVideoListener {
    public:
        Ref<ZelvadRewardAds> owner;
        std::function<void(bool)> completed;  // may be empty
        eAdsTag tag = eAdsTag::none;
        int64_t slot = 0;  // space id
        bool shown = false;
        bool earned = false;
        bool trackedShow = false;
        int lastSdkCode = 0;

        void OnError(const std::optional<AdError>& error) override;
        void OnShown() override;
        void OnClosed() override;
        void OnRewardVerified(const std::optional<RewardVerifyData>& data) override;
        void OnClicked() override;

    private:
        bool IsCurrent() const;
    };

    static constexpr const char* sInstallIdKey = "Zelvad.InstallId";
    static constexpr double sInitWaitSeconds = 30.0;   // real time
    static constexpr double sShowWaitSeconds = 180.0;  // real time

    static ZelvadRewardAds* Instance() { return sInstance.Get(); }

    /// Creates the controller on its persistent object once, then allows rewarded ads and
    /// starts an SDK initialisation.
    static void EnableAfterStartup();
    /// The controller exists, may run, is configured, runs no video and no full-screen ad holds
    /// the pause. The SDK need not be ready yet: a request waits for it.
    static bool IsAvailable();
    /// Starts a rewarded video for the tag; `completed` (may be empty) runs exactly once, with
    /// true only when the reward was verified.
    static void Show(eAdsTag tag, std::function<void(bool)> completed);
    /// The failure text of the last Show; none after a success.
    static const std::optional<std::string>& LastMessage() { return sLastMessage; }
    /// Gives up an attempt running for more than 30 s, then makes sure one runs.
    static void EnsureInitialized();
    /// The install's user id: 32 lower-case hex digits, made on first use and kept.
    static std::string InstallId();

    bool Valid() const { return mConfig && mConfig->Valid(); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void Initialize();
    void OnInitSuccess(int attempt, const AdInitResult& result);
    void OnInitFailure(int attempt, const std::optional<AdError>& error);
    void GiveUpInitialization();
    Routine RequestRoutine(std::weak_ptr<Session> session);
    bool IsCurrent(const std::weak_ptr<Session>& session) const;
    /// Ends the current request with `failure` as its text unless the reward was earned.
    void Finish(const std::string& failure);
    AdMediationSdk& sdk();
    double realNow() const;

    std::optional<Config> mConfig;  // none when missing or unreadable
    bool mAllowed = false;
    bool mInitializing = false;
    int mInitAttempt = 0;
    double mInitializationStartedAt = 0;  // real seconds
    std::shared_ptr<Session> mCurrent;
    bool mIsInstance = false;

    static inline Ref<ZelvadRewardAds> sInstance;
    static inline std::optional<std::string> sLastMessage;
    static const bool sResetRegistered;
};
