#pragma once
#include <map>
#include <string>

#include "engine/time/Task.h"

struct HttpRequest {
    std::string method = "POST";
    std::string url;
    std::map<std::string, std::string> headers;
    std::string body;
    double timeoutSeconds = 30;  // whole request, connection included
    /// Plain http is refused unless asked for; the default is HTTPS only, redirects included.
    bool allowPlainHttp = false;
};

struct HttpResponse {
    long status = 0;  // 0 when no answer came
    std::string body;
    std::string error;  // empty on a completed exchange, whatever its status
    bool timedOut = false;
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

/// Asynchronous HTTP. The task always succeeds with a response (failures are in
/// HttpResponse::error); its continuations run on the main thread.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual Task<HttpResponse> Send(HttpRequest request) = 0;
};
