/*
 * Decides whether the banner and the native ad may be on screen and drives the platform bridge to
 * match. DecideSurfaces() compares what may show with the running tokens, then requests, moves,
 * times out or hides a surface; a token of 0 means none is running. The static calls mostly change
 * flags, the popup list or the native slot and then force a new decision. An open popup blocks the
 * banner, while the native ad needs its own popup to be the top one. Repeated failures pause a
 * surface's supply until a call such as RefreshBanner() or ShowNative() lifts it.
 */
#include "game/app/shell/ZelvadDisplayAds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"
#include "game/app/shell/ZelvadAnalytics.h"
#include "game/app/shell/ZelvadNativeSlot.h"
#include "game/data/GameManager.h"

// The banner and native surfaces: when each may show, where, and the popups that decide it.

BridgeRect ZelvadDisplayAds::ToBridge(float x, float y, float width, float height) {
    const Screen& screen = world().Service<Screen>();
    return BridgeRect{x, y, width, height, float(screen.width()), float(screen.height())};
}

// Compares object addresses; with no slot attached, or one that is gone, the answer is false for
// any owner.
bool ZelvadDisplayAds::SlotSitsOn(const SceneObject& owner) {
    ZelvadNativeSlot* slot = mNativeSlot.Get();
    return slot && &slot->object() == &owner;
}

void ZelvadDisplayAds::DecideSurfaces() {
    DecideNative();
    DecideBanner();
}

void ZelvadDisplayAds::DecideNative() {
    const float now = world().clock().unscaledTime();
    ZelvadNativeSlot* slot = mNativeSlot.Get();
    // The tests run left to right: the slot is checked before it is used, and TopPopup(), which
    // drops dead entries from the popup list, runs only for an active slot. When one test fails, a
    // running ad is withdrawn and its room given back.
    const bool may = !mNativeSupplyPaused && slot && !slot->Dismissed && slot->object().activeInHierarchy() &&
                     &slot->object() == TopPopup() && !mPolicy.IsBusy() && now >= mNativeNotBefore;
    if (!may) {
        HideNativeSurface();
        return;
    }
    // Must come before Ready(), which judges the ScreenRect worked out here.
    slot->UpdateLayout();
    // Not laid out yet: leave whatever runs alone, its time-out included.
    if (!slot->Ready()) return;
    const int64_t spaceId =
        mNativeTag == eAdsTag::native_continue ? mConfig->nativeReviveSpaceId : mConfig->nativeResultSpaceId;
    const Rect& r = slot->ScreenRect;
    const BridgeRect rect = ToBridge(r.x, r.y, r.width, r.height);
    if (mNativeToken == 0) {
        // Banner and native requests draw from the same serial, so the two never run under the
        // same number.
        mNativeToken = ++mSurfaceSerial;
        mNativeRect = rect;
        mNativeDeadline = now + sNativeTimeoutSeconds;
        mNativeRequestStartedAt = world().clock().realtimeSinceStartup();
        Log::Info("[ZelvadDisplay] Native request start token={} slot={}", mNativeToken, spaceId);
        bridge().ShowNative(spaceId, mNativeToken, rect);
    } else if (!(rect == mNativeRect)) {
        // A running ad is moved under its token instead of being requested again. Storing the
        // rectangle keeps the next pass from sending the same move twice.
        mNativeRect = rect;
        bridge().SetRect(true, mNativeToken, rect);
    }
    if (mNativeToken != 0 && now >= mNativeDeadline) {
        // The hide needs the token, so it comes first. The dismissal then fails the test at the
        // top for this popup; without it the next pass would start a new request at once.
        HideNativeSurface();
        DismissSlot();
    }
}

void ZelvadDisplayAds::DecideBanner() {
    SceneObject* owner = mBannerOwner.Get();
    const bool may = mBannerAllowed && owner && owner->activeInHierarchy() && !IsAnyPopupOpen() &&
                     !mPolicy.IsBusy() && mConfig->bannerSpaceId > 0 && !mBannerSupplyPaused;
    if (!may) {
        HideBannerSurface();
        return;
    }
    const float now = world().clock().unscaledTime();
    if (now < mBannerRetryAt) return;
    const Screen& screen = world().Service<Screen>();
    const Rect safe = screen.safeArea();
    const float k = DisplayScale(screen.dpi());
    // The bridge may have raised the height with the banner's measured one.
    const float height = mBannerToken == 0 ? 83.0f * k : std::max(83.0f * k, mBannerRect.height);
    // On a safe area 1000 pixels wide with a scale of 2, the banner sits 40 pixels in, is 920 wide
    // and at least 166 high, and starts 12 above safe.y. The 4% margins on both sides and the 92%
    // width add up to the full width.
    const BridgeRect rect =
        ToBridge(safe.x + safe.width * 0.04f, safe.y + 6.0f * k, safe.width * 0.92f, height);
    if (mBannerToken == 0) {
        mBannerToken = ++mSurfaceSerial;
        mBannerRect = rect;
        mBannerDeadline = now + sBannerTimeoutSeconds;
        mBannerRequestStartedAt = world().clock().realtimeSinceStartup();
        Log::Info("[ZelvadDisplay] Banner request start token={} slot={} attempt={}", mBannerToken,
                  mConfig->bannerSpaceId, mBannerLoadFailures + 1);
        bridge().ShowBanner(mConfig->bannerSpaceId, mBannerToken, rect);
    } else if (!(rect == mBannerRect)) {
        mBannerRect = rect;
        bridge().SetRect(false, mBannerToken, rect);
    }
    if (now >= mBannerDeadline) {
        // Logged before the hide, which sets the token to 0.
        Log::Warning("[ZelvadDisplay] Banner request timeout token={} elapsed={:F2}s", mBannerToken,
                     world().clock().realtimeSinceStartup() - mBannerRequestStartedAt);
        HideBannerSurface();
        // Counting comes before scheduling: on the third failure in a row the pause is already
        // set, and ScheduleBannerRetry() leaves without planning another attempt.
        CountNoFill(mBannerConsecutiveNoFillFailures, mBannerSupplyPaused, "Banner");
        ScheduleBannerRetry();
    }
}

// Can be called in any state: with a token of 0 the bridge is not called and only the fields are
// reset. If the banner may still show, the next decision finds token 0 and starts a new request,
// once any back-off has run out.
void ZelvadDisplayAds::HideBannerSurface() {
    if (mBridgeReady && mBannerToken != 0) bridge().HideBanner(mBannerToken);
    mBannerToken = 0;
    mBannerLayoutActive = false;
    mBannerShowTracked = false;
    mBannerRect = BridgeRect();
}

// Also gives back the room the popup made for the ad. The slot stays attached, so a later decision
// can request again; ReleaseNativeOwner() is what lets go of it.
void ZelvadDisplayAds::HideNativeSurface() {
    if (mBridgeReady && mNativeToken != 0) bridge().HideNative(mNativeToken);
    mNativeToken = 0;
    mNativeShowTracked = false;
    if (ZelvadNativeSlot* slot = mNativeSlot.Get()) slot->SetReserved(false);
}

void ZelvadDisplayAds::ReleaseNativeOwner() {
    // The surface goes first, because giving the room back needs mNativeSlot, which is cleared
    // last.
    HideNativeSurface();
    if (ZelvadNativeSlot* slot = mNativeSlot.Get()) slot->SetReserved(false);
    mNativeSlot.Reset();
}

void ZelvadDisplayAds::DismissSlot() {
    if (ZelvadNativeSlot* slot = mNativeSlot.Get()) slot->Dismiss();
}

void ZelvadDisplayAds::PreloadNatives() {
    if (!mBridgeReady || !mConfig) return;
    if (mConfig->nativeResultSpaceId > 0) bridge().PreloadNative(mConfig->nativeResultSpaceId);
    if (mConfig->nativeReviveSpaceId > 0) bridge().PreloadNative(mConfig->nativeReviveSpaceId);
}

void ZelvadDisplayAds::CountNoFill(int& counter, bool& paused, const char* kind) {
    // The count runs 1, 2, 3, and the third failure sets the pause; the cap of 10 only stops it
    // from growing on. Nothing here lifts the pause: the callers that do so reset count and flag
    // together.
    counter = std::min(counter + 1, 10);
    if (counter < 3) return;
    paused = true;
    Log::Warning("[ZelvadDisplay] {} supply paused after repeated failures without fill.", kind);
}

void ZelvadDisplayAds::ScheduleBannerRetry() {
    if (mBannerSupplyPaused) return;
    mBannerLoadFailures = std::min(mBannerLoadFailures + 1, 5);
    // The delay doubles with each failure: 2, 4, 8, 16 and then 30 seconds, as the fifth step of
    // 32 is cut to the limit. Capping the failures at 5 keeps it there.
    const float delay = std::min(2.0f * std::pow(2.0f, float(mBannerLoadFailures - 1)), 30.0f);
    mBannerRetryAt = world().clock().unscaledTime() + delay;
    Log::Info("[ZelvadDisplay] Banner retry scheduled in {:F0}s; failures={}", delay, mBannerLoadFailures);
}

float ZelvadDisplayAds::BannerReservedPixels() {
    ZelvadDisplayAds* self = Instance();
    if (!self || !self->mBannerLayoutActive || !self->mBannerAllowed || !self->mForeground ||
        self->mPolicy.IsBusy())
        return 0.0f;
    const Rect safe = self->world().Service<Screen>().safeArea();
    // The gap between the safe area's edge and the banner is counted twice, once below and once
    // above. With a scale of 2, a 166 pixel banner placed 12 pixels in reserves 166 + 2 * 12 =
    // 190.
    return self->mBannerRect.height + 2.0f * (self->mBannerRect.y - safe.y);
}

// Gives interstitials and the native ad a fresh supply and takes both surfaces down. The banner
// then stays away until it is allowed again.
void ZelvadDisplayAds::BeginRound() {
    ZelvadDisplayAds* self = Instance();
    if (!self) return;
    self->mPolicy.BeginRound();
    self->mInterstitialConsecutiveNoFillFailures = 0;
    self->mInterstitialSupplyPaused = false;
    self->mNativeConsecutiveNoFillFailures = 0;
    self->mNativeSupplyPaused = false;
    // The banner's own no-fill count, pause and back-off outlast the round.
    self->mBannerAllowed = false;
    self->ReleaseNativeOwner();
    self->HideBannerSurface();
    self->PreloadNatives();
}

void ZelvadDisplayAds::SetBannerAllowed(bool allowed, SceneObject* owner) {
    ZelvadDisplayAds* self = Instance();
    if (!self) return;
    self->mBannerOwner = owner;
    self->mBannerAllowed = allowed;
    if (allowed) {
        // Lifts the pause but leaves mBannerRetryAt alone, so a back-off already running still has
        // to pass before the next request.
        self->mBannerConsecutiveNoFillFailures = 0;
        self->mBannerSupplyPaused = false;
    } else {
        self->HideBannerSurface();
    }
    self->ForceDecision();
}

void ZelvadDisplayAds::RefreshBanner() {
    ZelvadDisplayAds* self = Instance();
    if (!self) return;
    self->mBannerConsecutiveNoFillFailures = 0;
    self->mBannerSupplyPaused = false;
    self->ForceDecision();
}

void ZelvadDisplayAds::ShowNative(eAdsTag tag, Transform* owner) {
    ZelvadDisplayAds* self = Instance();
    if (!self || !owner || !self->mAllowed || !self->mConfig) return;
    // Asking for a native ad lifts the pause even when the call leaves early below, for a
    // placement that is off or an owner that already has the slot.
    self->mNativeConsecutiveNoFillFailures = 0;
    self->mNativeSupplyPaused = false;
    const int64_t spaceId = tag == eAdsTag::native_continue ? self->mConfig->nativeReviveSpaceId
                                                            : self->mConfig->nativeResultSpaceId;
    if (spaceId < 1) return;
    ObservePopup(&owner->object());
    // A repeated call for the same popup keeps the running request, its tag and its deadline.
    if (self->SlotSitsOn(owner->object())) return;
    // The previous popup gets its room back before mNativeSlot points to the new one.
    self->ReleaseNativeOwner();
    self->mNativeSlot = ZelvadNativeSlot::Attach(owner);
    self->mNativeTag = tag;
    // Set to the present, so the start time test in DecideNative() passes straight away.
    self->mNativeNotBefore = self->world().clock().unscaledTime();
    self->ForceDecision();
    self->PreloadNatives();
}

void ZelvadDisplayAds::HideNative(Transform* owner) {
    ZelvadDisplayAds* self = Instance();
    if (!self) return;
    // A null owner releases whichever popup holds the slot; any other owner must be the one
    // holding it, so a popup closing late cannot take down another's ad.
    if (!owner || self->SlotSitsOn(owner->object())) self->ReleaseNativeOwner();
    self->ForceDecision();
}

void ZelvadDisplayAds::RegisterPopup(SceneObject* popup) {
    ZelvadDisplayAds* self = Instance();
    if (!self || !popup) return;
    // A popup already listed keeps its place: registering again neither moves it to the top nor
    // hides anything.
    if (std::find(self->mPopups.begin(), self->mPopups.end(), Ref<SceneObject>(popup)) != self->mPopups.end())
        return;
    self->mPopups.emplace_back(popup);
    // At once, not at the next decision: the banner must not cover a popup for a frame.
    self->HideBannerSurface();
    self->HideNativeSurface();
    self->ForceDecision();
}

void ZelvadDisplayAds::UnregisterPopup(SceneObject* popup) {
    ZelvadDisplayAds* self = Instance();
    if (!self || !popup) return;
    std::erase(self->mPopups, Ref<SceneObject>(popup));
    if (self->SlotSitsOn(*popup)) self->ReleaseNativeOwner();
    self->ForceDecision();
}

// The slot calls this while it is being disabled or destroyed. Unlike HideNative(), it forces no
// decision.
void ZelvadDisplayAds::NativeOwnerDisabled(Transform* owner) {
    ZelvadDisplayAds* self = Instance();
    if (!self || !owner) return;
    if (self->SlotSitsOn(owner->object())) self->ReleaseNativeOwner();
}

// Changes the list while looking: with A, B and C registered, B destroyed and C hidden, both are
// dropped and A is returned. A dropped popup that is shown again has to register again, which
// ZelvadPopupLease does when enabled.
SceneObject* ZelvadDisplayAds::TopPopup() {
    ZelvadDisplayAds* self = Instance();
    if (!self) return nullptr;
    // Gone or hidden entries at the end are dropped; those further down wait until they get there.
    while (!self->mPopups.empty()) {
        SceneObject* last = self->mPopups.back().Get();
        if (last && !last->IsDestroying() && last->activeInHierarchy()) return last;
        self->mPopups.pop_back();
    }
    return nullptr;
}

void ZelvadDisplayAds::ClearInterstitialSupplyPause() {
    if (ZelvadDisplayAds* self = Instance()) {
        // Count and pause go together: with the count left at 3, a single further failure would
        // set the pause again.
        self->mInterstitialConsecutiveNoFillFailures = 0;
        self->mInterstitialSupplyPaused = false;
    }
}

void ZelvadDisplayAds::ClearNativeSupplyPause() {
    if (ZelvadDisplayAds* self = Instance()) {
        self->mNativeConsecutiveNoFillFailures = 0;
        self->mNativeSupplyPaused = false;
    }
}

void ZelvadDisplayAds::ClearBannerSupplyPause() {
    if (ZelvadDisplayAds* self = Instance()) {
        self->mBannerConsecutiveNoFillFailures = 0;
        self->mBannerSupplyPaused = false;
    }
}

// Permissions, owners and the popup list stay as they are, so a later decision can bring the
// surfaces back under new tokens.
void ZelvadDisplayAds::SuspendSurfaces() {
    if (ZelvadDisplayAds* self = Instance()) {
        self->HideBannerSurface();
        self->HideNativeSurface();
    }
}
