#pragma once
#include <map>
#include <string>

#include "engine/time/Task.h"
#include "platform/net/HttpClient.h"

/// Headers and sending for the cross-promotion client's requests.
class WebRequestExtensions {
public:
    WebRequestExtensions() = delete;

    static void SetRequestHeader(HttpRequest& request, const std::map<std::string, std::string>& headers);
    /// Sets the headers, then sends; the task carries the answer or the failure.
    static Task<HttpResponse> SendWebRequest(HttpClient& client, HttpRequest request,
                                             const std::map<std::string, std::string>& headers);
};
