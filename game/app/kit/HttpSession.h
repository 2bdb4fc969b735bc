#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/app/kit/HttpRevPackage.h"
#include "game/app/kit/HttpSendPackage.h"

enum class SessionState { Wait = 0, Processing = 1, Completed = 2 };

/// One queued request of the HTTP manager with the caller's callbacks. A killed session gets no
/// callback.
class HttpSession {
public:
    std::function<void(std::shared_ptr<HttpRevPackage>)> OnResponseSuccessed;
    std::function<void(const std::string&)> OnResponseFailed;
    std::shared_ptr<HttpSendPackage> SendPackage;
    bool IsKilled = false;
    SessionState State = SessionState::Wait;
};
