#pragma once
#include <string>

class HttpSendPackage;
class HttpSession;

enum class HttpResponseResult { BREAK = 0, CONTINUE = 1 };

/// Optional hooks around each request: BREAK stops the step there (nothing queued, no callback).
class IHttpResponser {
public:
    virtual ~IHttpResponser() = default;
    virtual HttpResponseResult OnNotifyBeforePost(HttpSendPackage& package) = 0;
    virtual HttpResponseResult OnNotifyResponseSucceed(HttpSession& session) = 0;
    virtual HttpResponseResult OnNotifyResponseFailed(const std::string& error, HttpSendPackage& package) = 0;
};
