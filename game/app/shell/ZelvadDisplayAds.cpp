/*
 * Runs the display-ad controller's life: creation, the per-frame step, reactions to scene unloads
 * and app pauses, and tear-down. Each frame drains the bridge's events, then passes the gates in
 * order (allowed and configured, SDK ready, bridge started) before it checks the interstitial
 * time-outs and, at intervals, decides the surfaces. Code that changes what may show resets the
 * next decision time instead of deciding on the spot. HoldPause and RestorePause are a pair
 * guarded by one flag, and carry the saved time scale and audio state between them.
 */
#include "game/app/shell/ZelvadDisplayAds.h"

#include <exception>
#include <typeinfo>

#include "engine/audio/Audio.h"
#include "engine/core/ComponentType.h"
#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/app/shell/ZelvadConfigReader.h"
#include "game/app/shell/ZelvadNativeSlot.h"
#include "game/app/shell/ZelvadPopupLease.h"
#include "game/app/shell/ZelvadRewardAds.h"
#include "game/data/GameManager.h"
#include "platform/common/Platform.h"
#include "platform/display/DisplayEventQueue.h"

// Life cycle, the frame step and the full-screen pause. Surface decisions, interstitials and
// bridge events live in the ZelvadDisplayAds*.cpp files beside this one.

const bool ZelvadDisplayAds::sResetRegistered = HostStatics::Add([] { sInstance.Reset(); });

void ZelvadDisplayAds::OnCreate() {
    (void)sResetRegistered;
    mEvents = std::make_shared<DisplayEventQueue>();
    mForeground = true;
    // The first live controller becomes the shared instance. A further one leaves sInstance alone,
    // and its OnDestroy returns at once because mIsInstance stays false.
    if (!sInstance) {
        sInstance = this;
        mIsInstance = true;
    }
}

void ZelvadDisplayAds::EnableAfterStartup() {
    if (!Instance()) {
        World& world = World::Current();
        SceneObject* object = world.CreateObject("ZelvadDisplayAds");
        world.KeepAcrossLoads(object);
        ZelvadDisplayAds* self = object->AddComponent<ZelvadDisplayAds>();
        if (const std::optional<std::string> text = ZelvadConfigReader::LoadText(world)) {
            auto read = ZelvadConfigReader::Display(*text);
            // Without a readable record mConfig stays none, and Update then goes no further than
            // draining events.
            if (read.record)
                self->mConfig = *read.record;
            else
                Log::Warning("[ZelvadDisplay] Invalid configuration: {}", read.error);
        }
        // The callback holds a Ref, not a bare pointer, so it does nothing once the component is
        // gone; the token lets OnDestroy remove it.
        self->mSceneUnloadedToken =
            world.onSceneUnloaded.Add([self = Ref<ZelvadDisplayAds>(self)](const Scene& s) {
                if (ZelvadDisplayAds* ads = self.Get()) ads->OnSceneUnloaded(s);
            });
    }
    // Goes through Instance() so that the first call and later ones share this step; a later call
    // skips the creation and only sets mAllowed again.
    if (ZelvadDisplayAds* self = Instance()) self->mAllowed = true;
}

DisplayBridge& ZelvadDisplayAds::bridge() {
    return Platform::Of(world()).display();
}

bool ZelvadDisplayAds::SdkInitialized() {
    return Platform::Of(world()).ads().IsInitialized();
}

float ZelvadDisplayAds::DisplayScale(float dpi) {
    if (dpi <= 0) return 1.0f;
    // 480 dpi gives 3.0; 100 dpi gives 0.625, raised to 0.75; 800 dpi gives 5.0, cut to 4.0.
    const float k = dpi / 160.0f;
    return k < 0.75f ? 0.75f : (k > 4.0f ? 4.0f : k);
}

void ZelvadDisplayAds::Update(float) {
    // Late events still finish a pending interstitial, so the drain comes before every gate.
    DrainEvents();
    if (!mAllowed || !mConfig) return;
    const float now = world().clock().unscaledTime();
    if (!SdkInitialized()) {
        // Display ads never start before the ad SDK reports itself ready.
        if (now >= mNextInitAttempt) {
            // Starts at 0, so the first frame that gets here asks at once; with the SDK still not
            // ready, asking at 10 s puts the next attempt at 40 s.
            mNextInitAttempt = now + sSdkNudgeSeconds;
            ZelvadRewardAds::EnsureInitialized();
        }
        return;
    }
    // A failed start clears mAllowed, so the following frames stop at the first gate instead of
    // trying the bridge again every frame.
    if (!mBridgeReady && !StartBridge()) return;
    CheckInterstitialTimeouts();
    if (now >= mNextReconcile) {
        // Set before the decision, so a ForceDecision made while deciding is not overwritten. A
        // decision at 10.0 s puts the next at 10.25 s, unless ForceDecision sets the time to 0 and
        // the next frame decides.
        mNextReconcile = now + sDecisionIntervalSeconds;
        if (mForeground) DecideSurfaces();
    }
}

void ZelvadDisplayAds::DrainEvents() {
    // An event can run an interstitial's completion, which is the game's own code and may destroy
    // this controller; the Ref is tested before each event so the loop stops then.
    Ref<ZelvadDisplayAds> self(this);
    for (const DisplayEventQueue::Event& e : mEvents->TakeAll()) {
        if (!self) return;
        try {
            HandleEvent(e.token, e.kind, e.code, e.message);
        } catch (const std::exception& ex) {
            // One bad event must not stop the ones behind it.
            Log::Error("[ZelvadDisplay] Event handling failed: {}: {}", DemangledTypeName(typeid(ex)),
                       ex.what());
        }
    }
}

bool ZelvadDisplayAds::StartBridge() {
    try {
        bridge().Initialize(mEvents);
    } catch (const std::exception& e) {
        mAllowed = false;
        Log::Warning("[ZelvadDisplay] Bridge unavailable: {}", DemangledTypeName(typeid(e)));
        return false;
    }
    // Set only after Initialize has returned without throwing: interstitial requests and the
    // DestroyAll in OnDestroy both depend on it.
    mBridgeReady = true;
    Log::Info("[ZelvadDisplay] Bridge initialized; sdkReady={}", SdkInitialized());
    PreloadNatives();
    return true;
}

void ZelvadDisplayAds::CheckInterstitialTimeouts() {
    if (!mPending) return;
    const double now = world().clock().realtimeSinceStartup();
    const int64_t token = mPending->token;
    // Two separate limits, chosen by whether the ad has shown: requested at 100.0 s and not shown,
    // it ends at 102.0 s; shown at 101.0 s, it may stay until 191.0 s.
    if (mPending->shown && now - mPending->shownAt >= InterstitialPresentationTimeoutSeconds) {
        Log::Warning("[ZelvadDisplay] Interstitial presentation timeout; token={}", token);
        bridge().AbandonInterstitial(token);
        // Ends without counting a failure, and as shown is still set, the end is tracked as a
        // success.
        FinishInterstitial();
    } else if (!mPending->shown && now - mPending->requestedAt >= InterstitialLoadTimeoutSeconds) {
        Log::Warning("[ZelvadDisplay] Interstitial load timeout; token={}", token);
        bridge().AbandonInterstitial(token);
        // Never shown, so this adds to the no-fill count that can pause further interstitial
        // requests.
        EndInterstitial(true);
    }
}

void ZelvadDisplayAds::OnSceneUnloaded(const Scene& scene) {
    if (ZelvadNativeSlot* slot = mNativeSlot.Get(); slot && slot->object().scene().handle() == scene.handle())
        ReleaseNativeOwner();
    SceneObject* owner = mBannerOwner.Get();
    // An owner that no longer exists counts as part of the unloaded scene, since nothing is left
    // to withdraw its permission. A live owner in another scene keeps the banner.
    if (!owner || owner->scene().handle() == scene.handle()) {
        mBannerAllowed = false;
        HideBannerSurface();
    }
    ForceDecision();
}

void ZelvadDisplayAds::OnPause(bool paused) {
    if (paused) {
        mForeground = false;
        // Hidden here because Update skips DecideSurfaces while mForeground is false, so no later
        // decision would take the surfaces down.
        HideBannerSurface();
        HideNativeSurface();
    } else {
        mForeground = true;
        ForceDecision();
    }
}

void ZelvadDisplayAds::OnDestroy() {
    if (!mIsInstance) return;
    // Cleared first: FinishInterstitial below may run a completion that asks for another ad while
    // sInstance is still set, and this makes that request fail.
    mAllowed = false;
    if (mSceneUnloadedToken) world().onSceneUnloaded.Remove(mSceneUnloadedToken);
    mSceneUnloadedToken = 0;
    ReleaseNativeOwner();
    HideBannerSurface();
    if (mBridgeReady) bridge().DestroyAll();
    // Needed besides FinishInterstitial, which lifts the pause only for a pending interstitial; a
    // rewarded video can hold it as well.
    RestorePause();
    FinishInterstitial();
    sInstance.Reset();
    mIsInstance = false;
}

void ZelvadDisplayAds::HoldPause() {
    // A second hold would save the time scale 0 and the muted audio as the values to go back to,
    // and RestorePause would leave the game frozen.
    if (mPauseHeld) return;
    mPauseHeld = true;
    World& w = world();
    mSavedTimeScale = w.clock().timeScale();
    mSavedAudioPause = w.Service<Audio>().paused();
    // Only the hub's time-scale tween: it runs on unscaled time and would ramp the scale back
    // up under the ad. Other interface tweens keep running.
    Tweens::Pause(GameManager::sTimeScaleTweenId);
    w.clock().setTimeScale(0.0f);
    w.Service<Audio>().setPaused(true);

    Canvas* canvas = Canvas::CreateOverlay(w, "AdInputBlocker", sInputBlockerSortingOrder,
                                           Vec2(1080.0f, 1920.0f), ScreenMatchMode::MatchWidthOrHeight, 1.0f);
    // The blocker must last as long as the ad, even when a scene is unloaded under it;
    // RestorePause destroys it.
    w.KeepAcrossLoads(&canvas->object());
    SceneObject* block = w.CreateObject("Block", &canvas->transform());
    block->UseTransform<RectTransform>().Stretch();
    Image* image = block->AddComponent<Image>();
    image->setColor(Color(0, 0, 0, 0));
    image->setRaycastTarget(true);  // transparent, and still takes every touch
    mInputBlocker = &canvas->object();
}

void ZelvadDisplayAds::RestorePause() {
    if (!mPauseHeld) return;
    mPauseHeld = false;
    World& w = world();
    // Puts back the value saved by HoldPause, whatever was set in between: a game slowed to 0.5
    // goes to 0 under the ad and returns to 0.5, not to 1.
    w.clock().setTimeScale(mSavedTimeScale);
    w.Service<Audio>().setPaused(mSavedAudioPause);
    Tweens::Play(GameManager::sTimeScaleTweenId);
    if (SceneObject* blocker = mInputBlocker.Get()) w.Destroy(blocker);
    mInputBlocker.Reset();
}

void ZelvadDisplayAds::ObservePopup(SceneObject* popup) {
    if (!Instance() || !popup) return;
    if (popup->GetComponent<ZelvadPopupLease>())
        RegisterPopup(popup);
    else
        popup->AddComponent<ZelvadPopupLease>();
}
