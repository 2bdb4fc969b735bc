#pragma once
#include <memory>

#include "platform/common/AnswerDelivery.h"
#include "platform/display/DisplayBridge.h"
#include "platform/sim/SimulationOptions.h"
#include "platform/sim/SimulationPresenter.h"

class DesktopScreen;

/// Banners and native ads as placeholder rectangles at the bridge's rects, and
/// interstitials as a full-screen placeholder with a close button. The --ads
/// choice decides the answer to every request: fill, no fill (code 20001), a
/// "bridge_error" that switches display ads off, or no answer at all.
class DesktopDisplayBridge final : public DisplayBridge {
public:
    static constexpr int sNoFillCode = 20001;

    /// The screen must outlive the bridge.
    DesktopDisplayBridge(const SimulationOptions& options, DesktopScreen& screen);
    ~DesktopDisplayBridge() override;

    void Initialize(std::shared_ptr<DisplayBridgeCallback> callback) override;
    void PreloadNative(int64_t spaceId) override;
    void ShowNative(int64_t spaceId, int64_t token, const BridgeRect& rect) override;
    void ShowBanner(int64_t spaceId, int64_t token, const BridgeRect& rect) override;
    void SetRect(bool isNative, int64_t token, const BridgeRect& rect) override;
    void HideNative(int64_t token) override;
    void HideBanner(int64_t token) override;
    void ShowInterstitial(int64_t spaceId, int64_t token) override;
    void AbandonInterstitial(int64_t token) override;
    void DestroyAll() override;

private:
    void ShowSurface(bool isNative, int64_t token, const BridgeRect& rect);
    /// Sends on the next frame (or after the simulation's delay), never inside the call.
    void Send(int64_t token, std::string kind, int code = 0, std::string message = {});
    /// The answer to a request when the choice is not fill; false when it is fill.
    bool AnswerUnfilled(int64_t token, const char* prefix);
    void PressInterstitial(int64_t token, PlaceholderButton button);

    SimulationOptions mOptions;
    DesktopScreen& mScreen;
    std::shared_ptr<DisplayBridgeCallback> mCallback;
    int64_t mInterstitialToken = 0;
    int mInterstitialId = 0;   // the screen's id of the interstitial placeholder
    AnswerDelivery mDelivery;  // last: goes first
};
