#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/display/DisplayBridge.h"

/// The callback the display-ad controller hands to the bridge: it only stores
/// each event, from whatever thread sends it, for the main thread to take at the
/// start of its next frame. Enqueueing never waits on the main thread's work.
class DisplayEventQueue final : public DisplayBridgeCallback {
public:
    struct Event {
        int64_t token;
        std::string kind;
        int code;
        std::string message;
    };

    void OnEvent(int64_t token, const std::string& kind, int code, const std::string& message) override;
    /// Everything queued so far, in arrival order.
    std::vector<Event> TakeAll();
    size_t pending() const;

private:
    mutable std::mutex mMutex;
    std::vector<Event> mEvents;
};
