#include "platform/net/CurlHttpClient.h"

#include <atomic>
#include <map>
#include <string>
#include <string_view>

#include <curl/curl.h>

namespace {
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// One header line at a time; a new status line (after a redirect) starts the set afresh.
size_t CollectHeader(char* data, size_t size, size_t count, void* user) {
    auto& headers = *static_cast<std::map<std::string, std::string>*>(user);
    std::string_view line(data, size * count);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        headers.clear();
        return size * count;
    }
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return size * count;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    std::string& slot = headers[std::string(line.substr(0, colon))];
    if (!slot.empty()) slot += ", ";
    slot += value;
    return size * count;
}

int AbortWhenStopping(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

std::atomic<bool> sCurlReady{false};
}  // namespace

CurlHttpClient::CurlHttpClient() {
    // Global set-up is not thread-safe in older libcurl: done once, before any worker exists.
    if (!sCurlReady.exchange(true)) curl_global_init(CURL_GLOBAL_DEFAULT);
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mWake.notify_all();
    if (mWorker.joinable()) mWorker.join();
    for (auto& job : mJobs)
        job.source.TrySetCancelled();
}

Task<HttpResponse> CurlHttpClient::Send(HttpRequest request) {
    TaskSource<HttpResponse> source;
    {
        std::lock_guard lock(mMutex);
        mJobs.push_back({std::move(request), source});
        // Started with the first request: a client nothing uses costs no thread.
        if (!mWorker.joinable()) mWorker = std::thread([this] { Run(); });
    }
    mWake.notify_one();
    return source.task();
}

void CurlHttpClient::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mMutex);
            mWake.wait(lock, [this] { return mStopping || !mJobs.empty(); });
            if (mStopping) return;
            job = std::move(mJobs.front());
            mJobs.pop_front();
        }
        job.source.TrySetResult(Perform(job.request));
    }
}

HttpResponse CurlHttpClient::Perform(const HttpRequest& request) {
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "libcurl could not start a request";
        return response;
    }
    const char* protocols = request.allowPlainHttp ? "http,https" : "https";
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs without SIGALRM, safe on a worker thread
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(request.timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method != "GET" && request.method != "HEAD") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    }
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, CollectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.headers);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenStopping);
    // libcurl polls this at least once a second, so destroying the client ends a slow request quickly.
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &mStopping);
    const CURLcode code = curl_easy_perform(curl);

    if (code == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        response.error = curl_easy_strerror(code);
        response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        response.body.clear();
        response.headers.clear();
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}
