#pragma once
#include "platform/ads/AdMediationSdk.h"
#include "platform/common/AnswerDelivery.h"
#include "platform/sim/SimulationOptions.h"
#include "platform/sim/SimulationPresenter.h"

class DesktopScreen;

/// Rewarded videos on the desktop: a full-screen placeholder with a countdown,
/// a "finish" button (pays out, once the countdown is over) and "close early".
/// The --ads choice decides whether a video comes at all, --rewarded what the
/// simulation presses when no presenter is attached to the screen.
class DesktopAdMediationSdk final : public AdMediationSdk {
public:
    static constexpr double sCountdownSeconds = 5.0;  // real seconds before "finish" can be pressed

    /// The screen must outlive the SDK.
    DesktopAdMediationSdk(const SimulationOptions& options, DesktopScreen& screen);
    ~DesktopAdMediationSdk() override;

    void Initialize(const AdMediationConfig& config, SuccessCallback onSuccess,
                    FailureCallback onFailure) override;
    bool IsInitialized() const override { return mInitialized; }
    void LoadAndShowRewarded(const RewardedRequest& request,
                             std::weak_ptr<RewardedVideoListener> listener) override;

private:
    AnswerTiming Timing() const;
    void Present(std::weak_ptr<RewardedVideoListener> listener);
    void OnPress(int id, std::weak_ptr<RewardedVideoListener> listener, PlaceholderButton button);
    void Fail(int id, std::weak_ptr<RewardedVideoListener> listener);

    SimulationOptions mOptions;
    DesktopScreen& mScreen;
    bool mInitialized = false;
    int mShowingId = 0;        // the placeholder this SDK put up last
    AnswerDelivery mDelivery;  // last: goes first
};
