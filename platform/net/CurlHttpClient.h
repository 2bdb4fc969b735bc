#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/net/HttpClient.h"

/// HTTP over libcurl on one worker thread: requests run one after another, in
/// the order sent. Destroying the client aborts the running request and drops
/// the queued ones (their tasks end Cancelled).
class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    Task<HttpResponse> Send(HttpRequest request) override;

private:
    struct Job {
        HttpRequest request;
        TaskSource<HttpResponse> source;
    };
    void Run();
    HttpResponse Perform(const HttpRequest& request);

    std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<Job> mJobs;
    std::atomic<bool> mStopping{false};
    std::thread mWorker;  // started by the first Send
};
