#include "platform/display/ScriptedDisplayBridge.h"

#include <stdexcept>

void ScriptedDisplayBridge::ScriptReplies(const std::string& method, std::vector<Reply> replies,
                                          AnswerTiming timing) {
    mScripts[method].push_back({std::move(replies), timing});
}

void ScriptedDisplayBridge::DefaultReplies(const std::string& method, std::vector<Reply> replies,
                                           AnswerTiming timing) {
    mDefaults[method] = {std::move(replies), timing};
}

void ScriptedDisplayBridge::Emit(int64_t token, std::string kind, int code, std::string message,
                                 AnswerTiming timing) {
    std::weak_ptr<DisplayBridgeCallback> callback = mCallback;
    mDelivery.Deliver(timing, [callback, token, kind = std::move(kind), code, message = std::move(message)] {
        if (auto c = callback.lock()) c->OnEvent(token, kind, code, message);
    });
}

ScriptedDisplayBridge::Call ScriptedDisplayBridge::Make(std::string method, int64_t spaceId, int64_t token,
                                                        const BridgeRect& rect, bool isNative) {
    Call call;
    call.method = std::move(method);
    call.spaceId = spaceId;
    call.token = token;
    call.rect = rect;
    call.isNative = isNative;
    return call;
}

void ScriptedDisplayBridge::Record(Call call) {
    const std::string method = call.method;
    const int64_t token = call.token;
    mCalls.push_back(std::move(call));
    Script script;
    if (auto it = mScripts.find(method); it != mScripts.end() && !it->second.empty()) {
        script = std::move(it->second.front());
        it->second.pop_front();
    } else if (auto d = mDefaults.find(method); d != mDefaults.end()) {
        script = d->second;
    } else {
        return;
    }
    for (const Reply& r : script.replies)
        Emit(token, r.kind, r.code, r.message, script.timing);
}

std::vector<ScriptedDisplayBridge::Call> ScriptedDisplayBridge::CallsOf(std::string_view method) const {
    std::vector<Call> out;
    for (const auto& c : mCalls)
        if (c.method == method) out.push_back(c);
    return out;
}

int64_t ScriptedDisplayBridge::LastToken(std::string_view method) const {
    for (auto it = mCalls.rbegin(); it != mCalls.rend(); ++it)
        if (it->method == method) return it->token;
    return 0;
}

void ScriptedDisplayBridge::Initialize(std::shared_ptr<DisplayBridgeCallback> callback) {
    mCalls.push_back(Make("initialize"));
    if (!mInitializeThrows.empty()) throw std::runtime_error(mInitializeThrows);
    mCallback = std::move(callback);
}

void ScriptedDisplayBridge::PreloadNative(int64_t spaceId) {
    Record(Make("preloadNative", spaceId));
}

void ScriptedDisplayBridge::ShowNative(int64_t spaceId, int64_t token, const BridgeRect& rect) {
    Record(Make("showNative", spaceId, token, rect));
}

void ScriptedDisplayBridge::ShowBanner(int64_t spaceId, int64_t token, const BridgeRect& rect) {
    Record(Make("showBanner", spaceId, token, rect));
}

void ScriptedDisplayBridge::SetRect(bool isNative, int64_t token, const BridgeRect& rect) {
    Record(Make("setRect", 0, token, rect, isNative));
}

void ScriptedDisplayBridge::HideNative(int64_t token) {
    Record(Make("hideNative", 0, token));
}

void ScriptedDisplayBridge::HideBanner(int64_t token) {
    Record(Make("hideBanner", 0, token));
}

void ScriptedDisplayBridge::ShowInterstitial(int64_t spaceId, int64_t token) {
    Record(Make("showInterstitial", spaceId, token));
}

void ScriptedDisplayBridge::AbandonInterstitial(int64_t token) {
    Record(Make("abandonInterstitial", 0, token));
}

void ScriptedDisplayBridge::DestroyAll() {
    Record(Make("destroyAll"));
}
