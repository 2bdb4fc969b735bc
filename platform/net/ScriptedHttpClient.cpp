#include "platform/net/ScriptedHttpClient.h"

Task<HttpResponse> ScriptedHttpClient::Send(HttpRequest request) {
    mRequests.push_back(std::move(request));
    Answer answer = mDefault;
    if (!mScript.empty()) {
        answer = std::move(mScript.front());
        mScript.pop_front();
    }
    TaskSource<HttpResponse> source;
    mDelivery.Deliver(answer.timing,
                      [source, response = answer.response]() mutable { source.TrySetResult(response); });
    return source.task();
}
