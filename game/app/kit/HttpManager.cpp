/*
 * Holds requests in a static queue and works it off from Update. POST makes the component on
 * demand, Post appends a waiting session, and Update hands the head to the Request routine, which
 * builds the body, sends it and reports to the responder first and the caller second. When the
 * routine ends, SessionEnd marks the session, and a later Update erases it and starts the next.
 * The converter, headers and base address are read when a session is sent, not when it is queued.
 */
#include "game/app/kit/HttpManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "platform/common/Platform.h"
#include "platform/net/HttpClient.h"

std::map<std::string, std::string> HttpManager::HTTPHeader;
std::string HttpManager::HTTP_HOST_IP = "127.0.0.1";
std::shared_ptr<IHttpDataConvertor> HttpManager::DataConvertor;
std::shared_ptr<IHttpResponser> HttpManager::HttpResponser;
Ref<HttpManager> HttpManager::HttpManagerInstance;
std::vector<std::shared_ptr<HttpSession>> HttpManager::HttpSessions;

const bool HttpManager::sResetRegistered = HostStatics::Add([] {
    HTTPHeader.clear();
    HTTP_HOST_IP = "127.0.0.1";
    DataConvertor.reset();
    HttpResponser.reset();
    HttpManagerInstance.Reset();
    HttpSessions.clear();
});

namespace {

constexpr const char* sNoConverter = "请在HttpManager中配置一个数据转化器";

// Whatever way the request routine ends, its session is done: a session left Processing would
// hold the head of the queue for ever.
struct SessionEnd {
    // A plain reference is enough: the routine's own shared_ptr parameter outlives this local,
    // even if the queue drops the session.
    HttpSession& session;
    ~SessionEnd() {
        session.IsKilled = true;
        session.State = SessionState::Completed;
    }
};

}  // namespace

void HttpManager::POST(std::shared_ptr<HttpSendPackage> package, Succeeded success, Failed failure) {
    if (!HttpManagerInstance) {
        SceneObject* object = World::Current().CreateObject("_qz_http_request");
        HttpManagerInstance = object->AddComponent<HttpManager>();
    }
    HttpManagerInstance->Post(std::move(package), std::move(success), std::move(failure));
}

void HttpManager::Post(std::shared_ptr<HttpSendPackage> package, Succeeded success, Failed failure) {
    // With null turned away here, later code reads SendPackage without testing it.
    if (!package) return;
    // BREAK drops the package without calling the failure callback, so the caller hears nothing.
    if (HttpResponser && HttpResponser->OnNotifyBeforePost(*package) == HttpResponseResult::BREAK) return;
    auto session = std::make_shared<HttpSession>();
    session->SendPackage = std::move(package);
    session->OnResponseSuccessed = std::move(success);
    session->OnResponseFailed = std::move(failure);
    HttpSessions.push_back(std::move(session));
}

void HttpManager::KillSession(const std::string& messageAPI) {
    // Sets flags and leaves the erasing to Update, so the queue keeps its size during a kill.
    for (const auto& session : HttpSessions)
        if (session->SendPackage->MessageAPI() == messageAPI) session->IsKilled = true;
}

void HttpManager::KillAllSession() {
    for (const auto& session : HttpSessions)
        session->IsKilled = true;
}

void HttpManager::OnCreate() {
    object().setName("_qz_http_request");
    world().KeepAcrossLoads(&object());
}

void HttpManager::Update(float) {
    // A killed session in flight stays at the head until its routine ends. With A processing and B
    // waiting, KillAllSession lets the next Update erase B, but A goes only after its routine has
    // finished.
    std::erase_if(HttpSessions, [](const std::shared_ptr<HttpSession>& s) {
        return s->IsKilled && s->State != SessionState::Processing;
    });
    // Strictly one request at a time: only the head of the queue is ever started.
    if (HttpSessions.empty() || HttpSessions.front()->State != SessionState::Wait) return;
    const std::shared_ptr<HttpSession> head = HttpSessions.front();
    // Marked before the routine starts, so the next Update finds a busy head and starts nothing.
    head->State = SessionState::Processing;
    StartRoutine(Request(head));
}

void HttpManager::Fail(HttpSession& session, const std::string& error) {
    // The responder is asked first; the caller's callback runs if there is no responder or it
    // answers CONTINUE.
    if (HttpResponser &&
        HttpResponser->OnNotifyResponseFailed(error, *session.SendPackage) != HttpResponseResult::CONTINUE)
        return;
    if (session.OnResponseFailed) session.OnResponseFailed(error);
}

Routine HttpManager::Request(std::shared_ptr<HttpSession> session) {
    SessionEnd end{*session};
    co_await NextFixedStep();
    if (!DataConvertor) Log::Error("[HttpManager] {}", sNoConverter);
    // A kill during the wait above ends the request before anything is sent.
    if (session->IsKilled) co_return;
    HttpSendPackage& package = *session->SendPackage;
    if (!DataConvertor) {
        // No body can be built: the request fails without being sent.
        Fail(*session, sNoConverter);
        co_return;
    }

    HttpRequest request;
    request.method = "POST";
    request.url = HTTP_HOST_IP + package.MessageAPI();
    request.headers = HTTPHeader;
    request.body = DataConvertor->ConvertSendNetDataToBytes(package, HTTPHeader);
    request.allowPlainHttp = IsLoopbackUrl(request.url);
    const Task<HttpResponse> sent = Platform::Of(world()).http().Send(std::move(request));
    co_await WaitFor(sent);
    // A kill does not cancel the send; the answer is waited for and then dropped without a
    // callback.
    if (session->IsKilled) co_return;

    HttpResponse response;
    // The result is read only on success. A cancelled or failed send becomes an error text, so one
    // check below covers every kind of failure.
    if (sent.IsSucceeded())
        response = sent.Result();
    else
        response.error = sent.IsCancelled() ? "cancelled" : sent.Error();
    // Status 200 to 299 passes; 404 becomes "HTTP 404", and an unfollowed 304 fails too. An error
    // already set is kept.
    if (response.error.empty() && (response.status < 200 || response.status > 299))
        response.error = "HTTP " + std::to_string(response.status);
    if (!response.error.empty()) {
        Fail(*session, response.error);
        co_return;
    }
    // Asked once: a request may make its reply afresh on every call.
    std::shared_ptr<HttpRevPackage> reply = package.RelevantRevPackage();
    // The returned pointer is not used, so the converter has to fill the object it is given. A
    // request with no reply package passes null here and on to the success callback.
    DataConvertor->FillRevNetData(reply, response.body, response.headers);
    if (HttpResponser && HttpResponser->OnNotifyResponseSucceed(*session) != HttpResponseResult::CONTINUE)
        co_return;
    if (session->OnResponseSuccessed) session->OnResponseSuccessed(std::move(reply));
}
