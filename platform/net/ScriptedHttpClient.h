#pragma once
#include <deque>
#include <vector>

#include "platform/common/AnswerDelivery.h"
#include "platform/net/HttpClient.h"

/// HTTP for tests: records requests and answers them as scripted.
class ScriptedHttpClient final : public HttpClient {
public:
    struct Answer {
        HttpResponse response;
        AnswerTiming timing = AnswerTiming::NextFrame();
    };

    void Script(HttpResponse response, AnswerTiming timing = AnswerTiming::NextFrame()) {
        mScript.push_back({std::move(response), timing});
    }
    /// Used once the script is empty; by default an error "no scripted answer".
    void SetDefault(HttpResponse response, AnswerTiming timing = AnswerTiming::NextFrame()) {
        mDefault = {std::move(response), timing};
    }

    const std::vector<HttpRequest>& requests() const { return mRequests; }
    size_t ReleaseHeld() { return mDelivery.ReleaseHeld(); }

    Task<HttpResponse> Send(HttpRequest request) override;

private:
    std::vector<HttpRequest> mRequests;
    std::deque<Answer> mScript;
    Answer mDefault{HttpResponse::Failure("no scripted answer"), AnswerTiming::NextFrame()};
    AnswerDelivery mDelivery;  // last: goes first
};
