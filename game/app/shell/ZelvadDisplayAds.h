#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/app/shell/ZelvadDisplayConfig.h"
#include "game/app/shell/ZelvadDisplayPolicy.h"
#include "game/data/ZelvadOpportunity.h"
#include "game/data/eAdsTag.h"
#include "platform/display/DisplayBridge.h"

class DisplayEventQueue;
class Scene;
class SceneObject;
class Transform;
class ZelvadNativeSlot;

/// The display-ad controller: one banner at the bottom of the lobby, one native ad inside
/// the top popup, and interstitials, all shown by the display bridge at rectangles worked
/// out here. It keeps the rules of when each surface may show, hands out the full-screen
/// token through its policy and pauses the game while a full-screen ad is on screen.
/// The game reaches it through the static operations, which do nothing (false, 0, the
/// completion at once) without a controller; BeginRewarded then lets the video run.
/// Main thread only, apart from the bridge's event queue.
class ZelvadDisplayAds : public Component {
public:
    /// The requested interstitial.
    struct PendingInterstitial {
        int64_t token = 0;
        int64_t slot = 0;  // space id
        ZelvadOpportunity opportunity = ZelvadOpportunity::NormalEnd;
        std::function<void()> completed;  // may be empty
        bool shown = false;
        bool trackedShow = false;
        int lastSdkCode = 0;
        double requestedAt = 0;  // real seconds since start-up
        double shownAt = 0;      // real seconds since start-up
    };

    static constexpr double InterstitialLoadTimeoutSeconds = 2.0;           // real time
    static constexpr double InterstitialPresentationTimeoutSeconds = 90.0;  // real time
    static constexpr double WaitForFullscreenBusyTimeoutSeconds = 30.0;     // real time
    static constexpr float sDecisionIntervalSeconds = 0.25f;                // unscaled
    static constexpr float sNativeTimeoutSeconds = 45.0f;                   // unscaled
    static constexpr float sBannerTimeoutSeconds = 12.0f;                   // unscaled
    static constexpr float sSdkNudgeSeconds = 30.0f;                        // unscaled
    static constexpr int sInputBlockerSortingOrder = 30000;

    /// The live controller; null when there is none.
    static ZelvadDisplayAds* Instance() { return sInstance.Get(); }
    /// Creates the controller on its persistent object once, and allows display ads.
    static void EnableAfterStartup();
    /// Screen pixels the laid-out banner takes at the bottom, its margins included; 0 when none.
    static float BannerReservedPixels();
    /// A full-screen ad holds the game pause.
    static bool IsFullscreenBusy();
    /// A new ad round (a level set-up): every occasion may show its interstitial again.
    static void BeginRound();
    /// Whether the current scene, on behalf of `owner`, allows the banner.
    static void SetBannerAllowed(bool allowed, SceneObject* owner);
    static void RefreshBanner();
    /// Attaches the native slot to the popup `owner`.
    static void ShowNative(eAdsTag tag, Transform* owner);
    /// Releases the native slot from `owner`, or from wherever it is when null.
    static void HideNative(Transform* owner);
    static bool CanRequestInterstitial(ZelvadOpportunity opportunity);
    /// `completed` (may be empty) runs when the interstitial ends, or at once when none starts.
    static void ShowInterstitial(ZelvadOpportunity opportunity, std::function<void()> completed);
    /// Offers an interstitial once the popup `owner` has settled and no full-screen ad runs;
    /// `completed` does not run when the popup went away or lost the top meanwhile.
    static void OfferPopupInterstitial(ZelvadOpportunity opportunity, Transform* owner,
                                       std::function<void()> completed);
    /// Drops a requested interstitial that has not shown yet, without its completion.
    static void AbandonInterstitialIfLoading();
    /// Takes the full-screen token for a rewarded video; true without a controller.
    static bool BeginRewarded();
    static void RewardedShown();
    static void RewardedFinished(bool shown);

    /// Registers the popup now when it carries a lease already, else adds one, which
    /// registers it while it is enabled.
    static void ObservePopup(SceneObject* popup);
    static void RegisterPopup(SceneObject* popup);
    static void UnregisterPopup(SceneObject* popup);
    /// The native slot's popup was disabled or destroyed.
    static void NativeOwnerDisabled(Transform* owner);
    /// The last registered popup that still exists and is active; null when none is open.
    static SceneObject* TopPopup();
    static bool IsAnyPopupOpen() { return TopPopup() != nullptr; }

    static void ClearInterstitialSupplyPause();
    static void ClearNativeSupplyPause();
    static void ClearBannerSupplyPause();
    /// Hides the banner and the native surface.
    static void SuspendSurfaces();

    /// 1 when the screen's dpi is unknown, else dpi / 160 within 0.75 to 4.
    static float DisplayScale(float dpi);

    void OnCreate() override;
    void Update(float dt) override;
    void OnPause(bool paused) override;
    void OnDestroy() override;

private:
    // Frame step and life cycle (ZelvadDisplayAds.cpp).
    void DrainEvents();
    bool StartBridge();
    void CheckInterstitialTimeouts();
    void OnSceneUnloaded(const Scene& scene);
    void HoldPause();
    void RestorePause();
    void ForceDecision() { mNextReconcile = 0; }
    DisplayBridge& bridge();
    bool SdkInitialized();

    // Surfaces (ZelvadDisplayAdsSurfaces.cpp).
    void DecideSurfaces();
    void DecideNative();
    void DecideBanner();
    void HideBannerSurface();
    void HideNativeSurface();
    void ReleaseNativeOwner();
    void DismissSlot();
    void PreloadNatives();
    void CountNoFill(int& counter, bool& paused, const char* kind);
    void ScheduleBannerRetry();
    BridgeRect ToBridge(float x, float y, float width, float height);
    bool SlotSitsOn(const SceneObject& owner);

    // Interstitials and rewarded tokens (ZelvadDisplayAdsInterstitials.cpp).
    bool MayRequestInterstitial(ZelvadOpportunity opportunity);
    void RequestInterstitial(ZelvadOpportunity opportunity, std::function<void()> completed);
    void EndInterstitial(bool countFailure);
    void FinishInterstitial();
    Routine OfferRoutine(ZelvadOpportunity opportunity, Ref<SceneObject> owner,
                         std::function<void()> completed);

    // Bridge events (ZelvadDisplayAdsEvents.cpp).
    void HandleEvent(int64_t token, const std::string& kind, int code, const std::string& message);
    void HandleInterstitialEvent(const std::string& kind, int code);
    void HandleNativeEvent(int64_t token, const std::string& kind, int code);
    void HandleBannerEvent(int64_t token, const std::string& kind, int code);

    static constexpr float sNever = std::numeric_limits<float>::infinity();

    ZelvadDisplayPolicy mPolicy;
    std::shared_ptr<DisplayEventQueue> mEvents;  // the bridge keeps it too, so late events land safely
    std::vector<Ref<SceneObject>> mPopups;       // in registration order
    std::optional<ZelvadDisplayConfig> mConfig;  // none: missing or unreadable
    bool mAllowed = false;
    bool mBridgeReady = false;
    bool mForeground = true;
    bool mBannerAllowed = false;
    bool mPauseHeld = false;
    float mNextReconcile = 0;    // unscaled seconds; 0 forces a decision
    float mNextInitAttempt = 0;  // unscaled seconds
    float mNativeDeadline = sNever;
    float mBannerDeadline = sNever;
    float mBannerRetryAt = 0;            // unscaled seconds
    double mNativeRequestStartedAt = 0;  // real seconds
    double mBannerRequestStartedAt = 0;  // real seconds
    int mBannerLoadFailures = 0;         // 0 to 5
    int mBannerConsecutiveNoFillFailures = 0;
    int mInterstitialConsecutiveNoFillFailures = 0;
    int mNativeConsecutiveNoFillFailures = 0;
    bool mBannerSupplyPaused = false;
    bool mInterstitialSupplyPaused = false;
    bool mNativeSupplyPaused = false;
    bool mBannerLayoutActive = false;
    float mSavedTimeScale = 1;
    bool mSavedAudioPause = false;
    int64_t mSurfaceSerial = 0;
    int64_t mNativeToken = 0;
    int64_t mBannerToken = 0;
    int64_t mRewardedToken = 0;
    Ref<SceneObject> mBannerOwner;
    Ref<SceneObject> mInputBlocker;
    Ref<ZelvadNativeSlot> mNativeSlot;
    eAdsTag mNativeTag = eAdsTag::native_end;
    float mNativeNotBefore = 0;  // unscaled seconds
    BridgeRect mNativeRect;
    BridgeRect mBannerRect;
    std::optional<PendingInterstitial> mPending;
    bool mBannerShowTracked = false;
    bool mNativeShowTracked = false;
    int mSceneUnloadedToken = 0;
    bool mIsInstance = false;

    static inline Ref<ZelvadDisplayAds> sInstance;
    static const bool sResetRegistered;
};
