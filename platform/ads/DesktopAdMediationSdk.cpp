/*
 * Simulates rewarded videos with a placeholder on the desktop screen and reports to the listener
 * as an ad SDK would. Initialize and LoadAndShowRewarded only queue their answers on mDelivery, so
 * no callback runs inside the call. A filled request reaches Present, which puts up the
 * placeholder; its presses come back through OnPress, while a simulated playback failure ends in
 * Fail. The listener travels weakly through every queued step and is locked only when it is about
 * to be used.
 */
#include "platform/ads/DesktopAdMediationSdk.h"

#include "engine/core/Log.h"
#include "platform/sim/DesktopScreen.h"

DesktopAdMediationSdk::DesktopAdMediationSdk(const SimulationOptions& options, DesktopScreen& screen)
    : mOptions(options), mScreen(screen) {}

// Its press handler points at us.
DesktopAdMediationSdk::~DesktopAdMediationSdk() {
    // mShowingId is not reset when a placeholder goes down, so this may pass an id that is no
    // longer up, or 0 if no video was ever shown.
    mScreen.HideFullscreen(mShowingId);
}

// Headless runs must not wait on real time, so they answer on the next frame.
AnswerTiming DesktopAdMediationSdk::Timing() const {
    return mOptions.headless ? AnswerTiming::NextFrame()
                             : AnswerTiming::AfterRealSeconds(mOptions.AnswerDelaySeconds());
}

void DesktopAdMediationSdk::Initialize(const AdMediationConfig& config, SuccessCallback onSuccess,
                                       FailureCallback onFailure) {
    // Name and id only: the key is a credential.
    Log::Info("[DesktopAds] initialise media {} \"{}\", key {}, debug {}", config.mediaId, config.mediaName,
              config.mediaKey.empty() ? "missing" : "present", config.debug ? "on" : "off");
    // Worked out now because config is only a reference and may be gone when the answer runs. A
    // mediaId of 0, for example, ends in onFailure with code 40001.
    const bool valid = config.mediaId > 0 && !config.mediaKey.empty() && !config.mediaName.empty();
    mDelivery.Deliver(Timing(),
                      [this, valid, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)] {
                          if (!valid) {
                              if (onFailure)
                                  onFailure(AdError{"40001", "media id, name or key not configured"});
                              return;
                          }
                          // Set before the callback, so a caller that asks IsInitialized from
                          // onSuccess already sees true. The failure path leaves the flag as it
                          // was.
                          mInitialized = true;
                          if (onSuccess) onSuccess(AdInitResult{true});
                      });
}

void DesktopAdMediationSdk::LoadAndShowRewarded(const RewardedRequest& request,
                                                std::weak_ptr<RewardedVideoListener> listener) {
    Log::Info("[DesktopAds] rewarded request space {} reward {} x{} ({})", request.spaceId,
              request.rewardName, request.rewardAmount, request.extra1);
    switch (mOptions.ads) {
    case AdsChoice::Hang:
        return;  // the caller's own time-out ends it
    case AdsChoice::NoFill:
    case AdsChoice::Error: {
        const AdError error = mOptions.ads == AdsChoice::NoFill ? AdError{"20001", "no fill"}
                                                                : AdError{"50000", "simulated SDK error"};
        // The lambda needs nothing from the SDK itself, so it captures only the weak listener and
        // the error.
        mDelivery.Deliver(Timing(), [listener, error] {
            if (auto l = listener.lock()) l->OnError(error);
        });
        return;
    }
    case AdsChoice::Fill:
        mDelivery.Deliver(Timing(), [this, listener] { Present(listener); });
        return;
    }
}

void DesktopAdMediationSdk::Present(std::weak_ptr<RewardedVideoListener> listener) {
    // The lock keeps the listener alive through OnShown. If it is already gone, no placeholder
    // goes up at all.
    auto l = listener.lock();
    if (!l) return;
    // Read once per video: a presenter attached later does not change how this one ends.
    const bool autoPress = !mScreen.HasPresenter();
    // The handler needs the placeholder's id, which exists only once it is up.
    auto id = std::make_shared<int>(0);
    // With nobody to press there is nothing to count down for.
    *id = mScreen.ShowFullscreen(PlaceholderKind::Rewarded, autoPress ? 0.0 : sCountdownSeconds,
                                 [this, id, listener](PlaceholderButton b) { OnPress(*id, listener, b); });
    mShowingId = *id;
    l->OnShown();
    if (autoPress) {
        // One frame later, so OnShown and the outcome never fall in the same frame.
        mDelivery.Deliver(AnswerTiming::NextFrame(), [this, id, listener] {
            // Press takes no id, so make sure that our placeholder is still the one up before
            // pressing.
            if (!mScreen.IsShowing(*id)) return;
            switch (mOptions.rewarded) {
            case RewardedChoice::Finish:
                mScreen.Press(PlaceholderButton::Finish);
                break;
            case RewardedChoice::Close:
                mScreen.Press(PlaceholderButton::CloseEarly);
                break;
            case RewardedChoice::Fail:
                // No button stands for a broken video, so this outcome goes round the screen's
                // buttons.
                Fail(*id, listener);
                break;
            }
        });
    } else if (mOptions.rewarded == RewardedChoice::Fail) {
        // A person watching sees the video break when its countdown would have ended.
        mDelivery.Deliver(AnswerTiming::AfterRealSeconds(sCountdownSeconds), [this, id, listener] {
            // The person may have closed the video within the five seconds. OnClosed has then been
            // reported, and an error must not follow it.
            if (mScreen.IsShowing(*id)) Fail(*id, listener);
        });
    }
}

// A press on the body is only a click and leaves the video up. Finish reports the reward and then
// the close; closing early reports the close alone.
void DesktopAdMediationSdk::OnPress(int id, std::weak_ptr<RewardedVideoListener> listener,
                                    PlaceholderButton button) {
    auto l = listener.lock();
    if (button == PlaceholderButton::Body) {
        if (l) l->OnClicked();
        return;
    }
    // Comes before the listener check, so the placeholder also goes away when nobody is left to
    // tell.
    mScreen.HideFullscreen(id);
    if (!l) return;
    if (button == PlaceholderButton::Finish) l->OnRewardVerified(RewardVerifyData{true});
    l->OnClosed();
}

// A failed video ends with OnError alone; OnClosed does not follow.
void DesktopAdMediationSdk::Fail(int id, std::weak_ptr<RewardedVideoListener> listener) {
    mScreen.HideFullscreen(id);
    if (auto l = listener.lock()) l->OnError(AdError{"50001", "video playback failed"});
}
