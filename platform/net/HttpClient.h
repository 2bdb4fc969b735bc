#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>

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
    /// As the server sent them, names as spelt; a repeated header's values joined by ", ".
    std::map<std::string, std::string> headers;
    /// A completed exchange with this status and body.
    static HttpResponse Answer(long status, std::string body = {}) {
        HttpResponse r;
        r.status = status;
        r.body = std::move(body);
        return r;
    }
    /// No answer came, for this reason.
    static HttpResponse Failure(std::string error) {
        HttpResponse r;
        r.error = std::move(error);
        return r;
    }
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

/// Whether the URL names this machine (127.0.0.0/8, "localhost", [::1]): the one place where a
/// caller may ask for plain http, since nothing on the way can read or change the exchange.
bool IsLoopbackUrl(std::string_view url);

/// Asynchronous HTTP. The task always succeeds with a response (failures are in
/// HttpResponse::error); its continuations run on the main thread.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual Task<HttpResponse> Send(HttpRequest request) = 0;
};
