/*
 * Acts as the ad side of the game on a desktop screen, answering requests as the simulation
 * options say. A show request first passes AnswerUnfilled; only a fill puts up a placeholder,
 * whose handlers then send click and close events. Send delays its events, to the next frame when
 * headless and otherwise by the configured number of seconds. One interstitial is tracked at a
 * time by its token, where 0 means none.
 */
#include "platform/display/DesktopDisplayBridge.h"

#include "engine/core/Log.h"
#include "platform/sim/DesktopScreen.h"

DesktopDisplayBridge::DesktopDisplayBridge(const SimulationOptions& options, DesktopScreen& screen)
    : mOptions(options), mScreen(screen) {}

// The placeholders' tap and press handlers point at us.
DesktopDisplayBridge::~DesktopDisplayBridge() {
    DestroyAll();
}

void DesktopDisplayBridge::Initialize(std::shared_ptr<DisplayBridgeCallback> callback) {
    mCallback = std::move(callback);
    Log::Info("[DesktopDisplay] bridge initialised; every request will {}",
              mOptions.ads == AdsChoice::Fill     ? "fill"
              : mOptions.ads == AdsChoice::NoFill ? "have no fill"
              : mOptions.ads == AdsChoice::Error  ? "fail the bridge"
                                                  : "never answer");
}

void DesktopDisplayBridge::Send(int64_t token, std::string kind, int code, std::string message) {
    const AnswerTiming timing = mOptions.headless
                                    ? AnswerTiming::NextFrame()
                                    : AnswerTiming::AfterRealSeconds(mOptions.AnswerDelaySeconds());
    // Held weakly, so a waiting event does not keep the callback alive; if it is gone by then, the
    // event is dropped.
    std::weak_ptr<DisplayBridgeCallback> callback = mCallback;
    mDelivery.Deliver(timing, [callback, token, kind = std::move(kind), code, message = std::move(message)] {
        if (auto c = callback.lock()) c->OnEvent(token, kind, code, message);
    });
}

// True means the request needs nothing more, also for Hang, which sends no event at all. With
// NoFill and the prefix "banner_", the event is "banner_error" with code 20001.
bool DesktopDisplayBridge::AnswerUnfilled(int64_t token, const char* prefix) {
    switch (mOptions.ads) {
    case AdsChoice::Fill:
        return false;
    case AdsChoice::Hang:
        return true;
    case AdsChoice::NoFill:
        Send(token, std::string(prefix) + "error", sNoFillCode, "no fill");
        return true;
    case AdsChoice::Error:
        Send(token, "bridge_error", -1, "simulated display failure");
        return true;
    }
    return true;
}

void DesktopDisplayBridge::PreloadNative(int64_t spaceId) {
    Log::Debug("[DesktopDisplay] preload native space {}", spaceId);
}

void DesktopDisplayBridge::ShowSurface(bool isNative, int64_t token, const BridgeRect& rect) {
    const char* prefix = isNative ? "native_" : "banner_";
    if (AnswerUnfilled(token, prefix)) return;
    // The handler outlives this call; the prefix pointer it copies stays valid because it points
    // to a string literal.
    mScreen.ShowSurface(token, isNative, rect,
                        [this, token, prefix] { Send(token, std::string(prefix) + "click"); });
    Send(token, std::string(prefix) + "loaded");
    Send(token, std::string(prefix) + "shown");
}

void DesktopDisplayBridge::ShowNative(int64_t spaceId, int64_t token, const BridgeRect& rect) {
    Log::Debug("[DesktopDisplay] native space {} token {}", spaceId, token);
    ShowSurface(true, token, rect);
}

void DesktopDisplayBridge::ShowBanner(int64_t spaceId, int64_t token, const BridgeRect& rect) {
    Log::Debug("[DesktopDisplay] banner space {} token {}", spaceId, token);
    ShowSurface(false, token, rect);
}

void DesktopDisplayBridge::SetRect(bool isNative, int64_t token, const BridgeRect& rect) {
    mScreen.MoveSurface(token, isNative, rect);
}

void DesktopDisplayBridge::HideNative(int64_t token) {
    mScreen.HideSurface(token, true);
}

void DesktopDisplayBridge::HideBanner(int64_t token) {
    mScreen.HideSurface(token, false);
}

void DesktopDisplayBridge::ShowInterstitial(int64_t spaceId, int64_t token) {
    Log::Debug("[DesktopDisplay] interstitial space {} token {}", spaceId, token);
    if (AnswerUnfilled(token, "inter_")) return;
    // Set now although nothing is visible yet, so that AbandonInterstitial can cancel the request
    // while it waits.
    mInterstitialToken = token;
    // Up only once "inter_shown" goes out, so the placeholder and the game's pause agree.
    const AnswerTiming timing = mOptions.headless
                                    ? AnswerTiming::NextFrame()
                                    : AnswerTiming::AfterRealSeconds(mOptions.AnswerDelaySeconds());
    mDelivery.Deliver(timing, [this, token] {
        if (mInterstitialToken != token) return;  // abandoned meanwhile
        mInterstitialId =
            mScreen.ShowFullscreen(PlaceholderKind::Interstitial, 0.0,
                                   [this, token](PlaceholderButton b) { PressInterstitial(token, b); });
        // Sent directly, because the delay has already passed and Send would report the
        // placeholder later than it appeared.
        if (auto c = mCallback) c->OnEvent(token, "inter_shown", 0, "");
        // With no presenter nobody can press Close, so the placeholder is closed a frame later.
        // The id is copied so that the check concerns this placeholder and not a newer one.
        if (!mScreen.HasPresenter()) {
            const int id = mInterstitialId;
            mDelivery.Deliver(AnswerTiming::NextFrame(), [this, id] {
                if (mScreen.IsShowing(id)) mScreen.Press(PlaceholderButton::Close);
            });
        }
    });
}

// A press on the body reports a click and leaves the placeholder up; any other button closes it.
void DesktopDisplayBridge::PressInterstitial(int64_t token, PlaceholderButton button) {
    if (button == PlaceholderButton::Body) {
        Send(token, "inter_click");
        return;
    }
    mScreen.HideFullscreen(mInterstitialId);
    mInterstitialToken = 0;
    Send(token, "inter_closed");
}

void DesktopDisplayBridge::AbandonInterstitial(int64_t token) {
    // A late call for an older token must not take down the current interstitial.
    if (token != mInterstitialToken) return;
    mScreen.HideFullscreen(mInterstitialId);
    mInterstitialToken = 0;
}

void DesktopDisplayBridge::DestroyAll() {
    // Loops over a copy, because hiding a surface may change the screen's own list.
    for (const auto& s : std::vector(mScreen.state().surfaces))
        mScreen.HideSurface(s.token, s.isNative);
    mScreen.HideFullscreen(mInterstitialId);
    mInterstitialToken = 0;
}
