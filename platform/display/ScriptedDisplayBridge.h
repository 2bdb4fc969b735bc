#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/common/AnswerDelivery.h"
#include "platform/display/DisplayBridge.h"

/// The display bridge for tests: records every call; answers requests with
/// scripted event sequences, and sends any event on demand, from any thread.
class ScriptedDisplayBridge final : public DisplayBridge {
public:
    struct Call {
        std::string
            method;  // "initialize", "preloadNative", "showNative", "showBanner", "setRect",
                     // "hideNative", "hideBanner", "showInterstitial", "abandonInterstitial", "destroyAll"
        int64_t spaceId = 0;
        int64_t token = 0;
        BridgeRect rect;
        bool isNative = false;  // setRect
    };
    /// One event sent in answer to a call; the call's own token is used.
    struct Reply {
        Reply(std::string k, int c = 0, std::string m = {})
            : kind(std::move(k)), code(c), message(std::move(m)) {}
        std::string kind;
        int code = 0;
        std::string message;
    };

    /// The next call of `method` is answered with these events, in order, at `timing`.
    void ScriptReplies(const std::string& method, std::vector<Reply> replies,
                       AnswerTiming timing = AnswerTiming::NextFrame());
    /// Every call of `method` with no script left is answered so.
    void DefaultReplies(const std::string& method, std::vector<Reply> replies,
                        AnswerTiming timing = AnswerTiming::NextFrame());
    /// Initialize throws this message (a missing bridge class, say).
    void ThrowOnInitialize(std::string message) { mInitializeThrows = std::move(message); }

    /// Sends one event to the callback at `timing` (Thread: from a worker thread).
    void Emit(int64_t token, std::string kind, int code = 0, std::string message = {},
              AnswerTiming timing = AnswerTiming::Inline());

    const std::vector<Call>& calls() const { return mCalls; }
    std::vector<Call> CallsOf(std::string_view method) const;
    /// The token of the latest call of that method; 0 when none.
    int64_t LastToken(std::string_view method) const;
    bool initialized() const { return mCallback != nullptr; }
    size_t ReleaseHeld() { return mDelivery.ReleaseHeld(); }
    void JoinThreads() { mDelivery.JoinThreads(); }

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
    struct Script {
        std::vector<Reply> replies;
        AnswerTiming timing;
    };
    static Call Make(std::string method, int64_t spaceId = 0, int64_t token = 0, const BridgeRect& rect = {},
                     bool isNative = false);
    void Record(Call call);

    std::vector<Call> mCalls;
    std::map<std::string, std::deque<Script>, std::less<>> mScripts;
    std::map<std::string, Script, std::less<>> mDefaults;
    std::string mInitializeThrows;
    std::shared_ptr<DisplayBridgeCallback> mCallback;
    AnswerDelivery mDelivery;  // last: goes first
};
