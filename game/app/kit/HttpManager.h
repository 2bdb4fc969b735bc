#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/app/kit/HttpSession.h"
#include "game/app/kit/IHttpDataConvertor.h"
#include "game/app/kit/IHttpResponser.h"

/// Sends queued request packages as HTTP POSTs to the base address plus each package's API, one
/// at a time and in order, through a pluggable body converter and optional responder hooks. Lives
/// on a persistent object made by the first POST; all its state is static and starts clean with
/// every host. Main thread only.
class HttpManager final : public Component {
public:
    using Succeeded = std::function<void(std::shared_ptr<HttpRevPackage>)>;
    using Failed = std::function<void(const std::string&)>;

    /// Request headers, also given to the converter.
    static std::map<std::string, std::string> HTTPHeader;
    /// The base address; a request goes to it followed directly by the package's API name. The
    /// default has no scheme, so requests fail until a caller sets a real base.
    static std::string HTTP_HOST_IP;
    static std::shared_ptr<IHttpDataConvertor> DataConvertor;
    static std::shared_ptr<IHttpResponser> HttpResponser;
    static Ref<HttpManager> HttpManagerInstance;
    /// The queue, oldest first.
    static std::vector<std::shared_ptr<HttpSession>> HttpSessions;

    /// Makes the manager on first use, then queues the package.
    static void POST(std::shared_ptr<HttpSendPackage> package, Succeeded success = nullptr,
                     Failed failure = nullptr);
    /// Queues the package unless the responder breaks before posting.
    void Post(std::shared_ptr<HttpSendPackage> package, Succeeded success, Failed failure);
    /// Marks every queued session of that API killed: they get no callback.
    static void KillSession(const std::string& messageAPI);
    static void KillAllSession();

    void OnCreate() override;
    void Update(float deltaTime) override;

private:
    Routine Request(std::shared_ptr<HttpSession> session);
    static void Fail(HttpSession& session, const std::string& error);

    static const bool sResetRegistered;
};
