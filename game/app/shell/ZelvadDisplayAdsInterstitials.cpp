/*
 * Starts and ends interstitials and rewarded videos, which share the policy's single full-screen
 * token. A request fills mPending, hides the smaller surfaces and calls the bridge; a close, an
 * error, a time-out or an exception then leads to FinishInterstitial, which frees the token, lifts
 * the pause and runs the completion. Popups reach the same request through a routine that first
 * waits for them to settle. The rewarded side runs as BeginRewarded, RewardedShown,
 * RewardedFinished, tied together by mRewardedToken.
 */
#include "game/app/shell/ZelvadDisplayAds.h"

#include <exception>
#include <typeinfo>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/app/shell/ZelvadAnalytics.h"

// Interstitials under the full-screen token, and the token's rewarded side.

bool ZelvadDisplayAds::MayRequestInterstitial(ZelvadOpportunity opportunity) {
    // mConfig and the opportunity are tested first because the next line reads the slot through
    // both.
    if (!mAllowed || !mConfig || mInterstitialSupplyPaused || !IsZelvadOpportunity(opportunity)) return false;
    const int64_t spaceId = mConfig->Slot(opportunity);
    // A space id of 0 or less turns the interstitial off for that occasion alone.
    return spaceId > 0 && mBridgeReady && mForeground && !mPending && SdkInitialized() &&
           mPolicy.Agrees(opportunity, spaceId);
}

bool ZelvadDisplayAds::CanRequestInterstitial(ZelvadOpportunity opportunity) {
    ZelvadDisplayAds* self = Instance();
    return self && self->MayRequestInterstitial(opportunity);
}

void ZelvadDisplayAds::ShowInterstitial(ZelvadOpportunity opportunity, std::function<void()> completed) {
    ZelvadDisplayAds* self = Instance();
    if (!self || !self->MayRequestInterstitial(opportunity)) {
        if (completed) completed();
        return;
    }
    self->RequestInterstitial(opportunity, std::move(completed));
}

void ZelvadDisplayAds::RequestInterstitial(ZelvadOpportunity opportunity, std::function<void()> completed) {
    PendingInterstitial pending;
    pending.token = mPolicy.BeginInterstitial(opportunity);
    pending.slot = mConfig->Slot(opportunity);
    pending.opportunity = opportunity;
    pending.completed = std::move(completed);
    pending.trackedShow = true;
    pending.requestedAt = world().clock().realtimeSinceStartup();
    // Must be in place before the bridge call: if that throws, EndInterstitial needs the record to
    // free the token and run the completion.
    mPending = std::move(pending);
    ZelvadAnalytics::RememberLastInterstitial(opportunity);
    // Tracked at the request, not when the ad appears; trackedShow makes sure a matching show-end
    // follows, with the outcome.
    ZelvadAnalytics::Track(eTrackAdBehavior::gt_ad_show, opportunity, std::string(), 0);
    HideBannerSurface();
    HideNativeSurface();
    try {
        bridge().ShowInterstitial(mPending->slot, mPending->token);
    } catch (const std::exception& e) {
        Log::Warning("[ZelvadDisplay] Interstitial request: {}", DemangledTypeName(typeid(e)));
        // The completion runs inside this call, so it can be over before ShowInterstitial returns
        // to its caller.
        EndInterstitial(true);
    }
}

void ZelvadDisplayAds::EndInterstitial(bool countFailure) {
    // An ad that did show had supply, so a late error on it does not count towards the supply
    // pause.
    if (countFailure && mPending && !mPending->shown)
        CountNoFill(mInterstitialConsecutiveNoFillFailures, mInterstitialSupplyPaused, "Interstitial");
    FinishInterstitial();
}

void ZelvadDisplayAds::FinishInterstitial() {
    if (!mPending) return;
    PendingInterstitial done = std::move(*mPending);
    // Moving out of the optional leaves it engaged, so it is reset explicitly. It has to be empty
    // before the completion runs, or MayRequestInterstitial would refuse the next ad.
    mPending.reset();
    // A record whose token was given up already ends without its completion.
    if (!mPolicy.Complete(done.token)) return;
    RestorePause();
    ForceDecision();
    if (done.trackedShow)
        ZelvadAnalytics::Track(eTrackAdBehavior::gt_ad_show_end, done.opportunity,
                               done.shown ? "success" : "failed", done.lastSdkCode);
    if (done.shown) ZelvadAnalytics::RecordInterstitialSuccess();
    // Last: the completion may start the next ad.
    if (done.completed) done.completed();
}

void ZelvadDisplayAds::AbandonInterstitialIfLoading() {
    ZelvadDisplayAds* self = Instance();
    // An ad already on screen is left to finish by its own events or time-out.
    if (!self || !self->mPending || self->mPending->shown) return;
    PendingInterstitial dropped = std::move(*self->mPending);
    self->mPending.reset();
    if (self->mBridgeReady) self->bridge().AbandonInterstitial(dropped.token);
    // Frees the token so another full-screen ad can begin. FinishInterstitial is bypassed on
    // purpose here, as it would run the completion.
    self->mPolicy.Complete(dropped.token);
    self->RestorePause();
    self->ForceDecision();
    if (dropped.trackedShow)
        ZelvadAnalytics::Track(eTrackAdBehavior::gt_ad_show_end, dropped.opportunity, "interrupt",
                               dropped.lastSdkCode);
}

void ZelvadDisplayAds::OfferPopupInterstitial(ZelvadOpportunity opportunity, Transform* owner,
                                              std::function<void()> completed) {
    ZelvadDisplayAds* self = Instance();
    if (!self || !owner) {
        if (completed) completed();
        return;
    }
    // The popup is passed on as a Ref because it may be destroyed during the waits; the routine
    // then sees null instead of a dangling pointer.
    self->StartRoutine(
        self->OfferRoutine(opportunity, Ref<SceneObject>(&owner->object()), std::move(completed)));
}

Routine ZelvadDisplayAds::OfferRoutine(ZelvadOpportunity opportunity, Ref<SceneObject> owner,
                                       std::function<void()> completed) {
    // Real time throughout: the popups that offer it often run with the game at time scale 0.
    co_await WaitRealSeconds(0.45f);
    auto ownerOnTop = [owner] {
        SceneObject* o = owner.Get();
        return o && o->activeInHierarchy() && o == TopPopup();
    };
    // The limit starts after the settling wait: offered at 10.0 s, the routine waits for the token
    // from about 10.45 s until 40.45 s at most.
    const double giveUpAt = world().clock().realtimeSinceStartup() + WaitForFullscreenBusyTimeoutSeconds;
    while (ownerOnTop() && mPolicy.IsBusy() && world().clock().realtimeSinceStartup() < giveUpAt)
        co_await NextFrame();
    // The popups use the completion only to show their native ad, which a gone popup has no use for.
    if (!ownerOnTop()) co_return;
    // Asked only now, since pause, supply and token may all have changed while waiting. A refusal
    // still runs the completion, so the popup can go on.
    if (MayRequestInterstitial(opportunity))
        RequestInterstitial(opportunity, std::move(completed));
    else if (completed)
        completed();
}

bool ZelvadDisplayAds::IsFullscreenBusy() {
    ZelvadDisplayAds* self = Instance();
    // Follows the held pause, not the token: an interstitial that is still loading owns the token
    // but is not reported as busy here.
    return self && self->mPauseHeld;
}

bool ZelvadDisplayAds::BeginRewarded() {
    ZelvadDisplayAds* self = Instance();
    if (!self) return true;
    // Refused while another full-screen ad owns the token, even one that is only loading.
    if (self->mPolicy.IsBusy()) return false;
    self->mRewardedToken = self->mPolicy.Begin();
    self->HideBannerSurface();
    self->HideNativeSurface();
    return true;
}

void ZelvadDisplayAds::RewardedShown() {
    ZelvadDisplayAds* self = Instance();
    // Without a successful BeginRewarded the token is 0 and the call is ignored, so no pause is
    // held that RewardedFinished would not lift.
    if (self && self->mRewardedToken != 0) self->HoldPause();
}

void ZelvadDisplayAds::RewardedFinished(bool shown) {
    (void)shown;
    ZelvadDisplayAds* self = Instance();
    // Only the video that still owns the active token may end it. A second call finds
    // mRewardedToken at 0 and returns, so it cannot lift a pause held by a later interstitial.
    if (!self || self->mRewardedToken == 0 || self->mRewardedToken != self->mPolicy.ActiveToken()) return;
    self->mPolicy.Complete(self->mRewardedToken);
    self->mRewardedToken = 0;
    self->RestorePause();
    self->ForceDecision();
}
