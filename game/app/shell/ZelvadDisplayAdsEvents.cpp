/*
 * Routes bridge events by the prefix of their kind to the interstitial, native or banner handler,
 * which turns them into state changes, tracking and retries. An event passes only when its token
 * matches the pending interstitial or the current surface; bridge_error is the exception and acts
 * whatever its token. Errors feed the no-fill counters, and a successful interstitial or banner
 * clears its own. All this runs inside DrainEvents, ahead of the gates in Update, so a flag
 * changed here already counts in the same frame.
 */
#include "game/app/shell/ZelvadDisplayAds.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/app/shell/ZelvadAnalytics.h"
#include "game/app/shell/ZelvadNativeSlot.h"
#include "game/data/GameManager.h"

// The display bridge's events, taken off the queue at the start of a frame, in arrival order.
// Events whose token is no longer current belong to a surface or interstitial that is gone.

void ZelvadDisplayAds::HandleEvent(int64_t token, const std::string& kind, int code,
                                   const std::string& message) {
    const bool interstitial = kind.starts_with("inter_");
    if (interstitial || kind.ends_with("error"))
        Log::Info("[ZelvadDisplay] token={} event={} code={} message={}", token, kind, code, message);
    if (kind == "bridge_error") {
        // Comes before FinishInterstitial, whose completion may ask for the next ad at once; with
        // mAllowed false that request is turned down and its own completion runs directly.
        mAllowed = false;
        HideBannerSurface();
        HideNativeSurface();
        FinishInterstitial();
        Log::Warning(
            "[ZelvadDisplay] Native display operation failed; display ads disabled for this session.");
        return;
    }
    if (interstitial) {
        // HandleInterstitialEvent uses mPending without testing it, so this check is its
        // precondition.
        if (mPending && mPending->token == token) HandleInterstitialEvent(kind, code);
    } else if (kind.starts_with("native_")) {
        // A token of 0 stands for no surface. Without the first test, an event carrying 0 would
        // match mNativeToken while no native ad is live.
        if (token != 0 && token == mNativeToken) HandleNativeEvent(token, kind, code);
    } else if (kind.starts_with("banner_")) {
        if (token != 0 && token == mBannerToken) HandleBannerEvent(token, kind, code);
    }
}

void ZelvadDisplayAds::HandleInterstitialEvent(const std::string& kind, int code) {
    const double now = world().clock().realtimeSinceStartup();
    if (kind == "inter_restoring") {
        // Off screen but not over: lift the pause and give it the load time-out again.
        RestorePause();
        // With shown cleared, CheckInterstitialTimeouts measures from requestedAt again: restoring
        // at 50.0 s with no inter_shown after it ends the interstitial at 52.0 s.
        mPending->shown = false;
        mPending->requestedAt = now;
    } else if (kind == "inter_shown") {
        mPending->shown = true;
        mPending->shownAt = now;
        // An ad that reached the screen proves there is supply, so earlier failures no longer
        // count and requests are open again.
        mInterstitialConsecutiveNoFillFailures = 0;
        mInterstitialSupplyPaused = false;
        HoldPause();
    } else if (kind == "inter_click") {
        ZelvadAnalytics::Track(eTrackAdBehavior::gt_ad_click, mPending->opportunity, std::string(), 0);
    } else if (kind == "inter_closed" || kind == "inter_skipped") {
        FinishInterstitial();
    } else if (kind == "inter_error") {
        // Stored before the end, because FinishInterstitial sends this code with the show-end
        // record. The failure counts as no fill only if the ad had not shown.
        mPending->lastSdkCode = code;
        EndInterstitial(true);
    }
}

void ZelvadDisplayAds::HandleNativeEvent(int64_t token, const std::string& kind, int code) {
    Log::Info("[ZelvadDisplay] Native event token={} event={} elapsed={:F2}s", token, kind,
              world().clock().realtimeSinceStartup() - mNativeRequestStartedAt);
    if (kind == "native_loaded") {
        // sNever is infinity, so no clock value reaches the deadline and the loaded ad can no
        // longer time out.
        mNativeDeadline = sNever;
        if (ZelvadNativeSlot* slot = mNativeSlot.Get()) slot->SetReserved(true);
    } else if (kind == "native_shown") {
        // Keeps a repeated native_shown from being tracked twice; the same flag tells native_error
        // whether there is a show to report as ended.
        if (mNativeShowTracked) return;
        mNativeShowTracked = true;
        GameManager::RememberLastAdsTag(mNativeTag);
        ZelvadAnalytics::Track(eTrackAdBehavior::gt_ad_show, mNativeTag, std::string(), 0);
    } else if (kind == "native_click") {
        ZelvadAnalytics::Track(eTrackAdBehavior::gt_ad_click, mNativeTag, std::string(), 0);
    } else if (kind == "native_closed") {
        // A close is not a failure, so unlike native_error it leaves the no-fill counter alone.
        HideNativeSurface();
        DismissSlot();
    } else if (kind == "native_error") {
        if (mNativeShowTracked)
            ZelvadAnalytics::Track(eTrackAdBehavior::gt_ad_show_end, mNativeTag, "failed", code);
        HideNativeSurface();
        CountNoFill(mNativeConsecutiveNoFillFailures, mNativeSupplyPaused, "Native");
        DismissSlot();
    }
}

void ZelvadDisplayAds::HandleBannerEvent(int64_t token, const std::string& kind, int code) {
    Log::Info("[ZelvadDisplay] Banner event token={} event={} elapsed={:F2}s", token, kind,
              world().clock().realtimeSinceStartup() - mBannerRequestStartedAt);
    if (kind == "banner_height") {
        // For this event code carries the banner's height; zero or less is ignored and the former
        // height stays.
        if (code <= 0) return;
        mBannerRect.height = float(code);
        // Before the layout is active the height is only stored, and the decision forced by
        // banner_loaded or banner_shown picks it up.
        if (mBannerLayoutActive) ForceDecision();
    } else if (kind == "banner_loaded" || kind == "banner_shown") {
        mBannerDeadline = sNever;
        mBannerLoadFailures = 0;
        mBannerConsecutiveNoFillFailures = 0;
        mBannerSupplyPaused = false;
        // Either event may come first. That one activates the layout and forces the decision; the
        // other finds it active and changes nothing in the layout.
        if (!mBannerLayoutActive) {
            mBannerLayoutActive = true;
            ForceDecision();
        }
        if (kind == "banner_shown" && !mBannerShowTracked) {
            mBannerShowTracked = true;
            GameManager::RememberLastAdsTag(eAdsTag::banner_game);
            ZelvadAnalytics::Track(eTrackAdBehavior::gt_ad_show, eAdsTag::banner_game, std::string(), 0);
        }
    } else if (kind == "banner_click") {
        ZelvadAnalytics::Track(eTrackAdBehavior::gt_ad_click, eAdsTag::banner_game, std::string(), 0);
    } else if (kind == "banner_closed") {
        HideBannerSurface();
        // The banner is tried again after a close as well as after an error, but only the error
        // goes through CountNoFill.
        ScheduleBannerRetry();
    } else if (kind == "banner_error") {
        if (mBannerShowTracked)
            ZelvadAnalytics::Track(eTrackAdBehavior::gt_ad_show_end, eAdsTag::banner_game, "failed", code);
        HideBannerSurface();
        CountNoFill(mBannerConsecutiveNoFillFailures, mBannerSupplyPaused, "Banner");
        ScheduleBannerRetry();
    }
}
