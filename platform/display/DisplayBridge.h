#pragma once
#include <cstdint>
#include <memory>
#include <string>

/// A screen rectangle in pixels, origin at the bottom left and y growing
/// upwards (the engine's screen coordinates), with the screen's size so the far
/// side can convert to its own top-left origin.
struct BridgeRect {
    float x = 0, y = 0, width = 0, height = 0;
    float screenWidth = 0, screenHeight = 0;
    bool operator==(const BridgeRect&) const = default;
};

/// Receives the display bridge's events: token, kind ("banner_loaded",
/// "inter_shown", "bridge_error"...), code (an SDK error code, or a measured
/// height for "banner_height") and a free-text message. Called on any thread.
class DisplayBridgeCallback {
public:
    virtual ~DisplayBridgeCallback() = default;
    virtual void OnEvent(int64_t token, const std::string& kind, int code, const std::string& message) = 0;
};

/// The game's own display bridge for banner, native and interstitial ads.
/// All calls on the main thread, none with a result. Tokens are never 0; space
/// ids are always above 0. Events come back through the callback from any thread.
class DisplayBridge {
public:
    virtual ~DisplayBridge() = default;

    /// Once; the bridge keeps the callback for the rest of the run. May throw, which
    /// switches display ads off for the run.
    virtual void Initialize(std::shared_ptr<DisplayBridgeCallback> callback) = 0;
    virtual void PreloadNative(int64_t spaceId) = 0;
    virtual void ShowNative(int64_t spaceId, int64_t token, const BridgeRect& rect) = 0;
    virtual void ShowBanner(int64_t spaceId, int64_t token, const BridgeRect& rect) = 0;
    virtual void SetRect(bool isNative, int64_t token, const BridgeRect& rect) = 0;
    virtual void HideNative(int64_t token) = 0;
    virtual void HideBanner(int64_t token) = 0;
    virtual void ShowInterstitial(int64_t spaceId, int64_t token) = 0;
    /// The interstitial timed out or its popup went away before it showed.
    virtual void AbandonInterstitial(int64_t token) = 0;
    virtual void DestroyAll() = 0;
};
