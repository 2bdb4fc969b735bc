/*
 * Runs the static HttpManager queue against a scripted client, and once against a real local
 * server. A posted request passes the responder, waits as a session, is turned into a body by the
 * converter and is sent; the converter then fills the reply package that the success callback
 * receives. Host, converter, headers and responder are static settings, so a test puts in place
 * what it needs before it posts. World frames must run after posting for outcomes to appear, which
 * is why the tests poll frame by frame.
 */
#include "game/app/kit/HttpManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "game/app/kit/HttpPublicPackage.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/ScriptedHttpClient.h"
#include "support/GameTestWorld.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"

namespace {

class Reply final : public HttpRevPackage {
public:
    std::string text;
    std::map<std::string, std::string> headers;
};

class Request final : public HttpSendPackage {
public:
    explicit Request(std::string api) : mApi(std::move(api)) {}
    std::string MessageAPI() const override { return mApi; }
    // Hands out the same object each time, so a test that keeps the request can read the filled
    // reply from it afterwards.
    std::shared_ptr<HttpRevPackage> RelevantRevPackage() const override { return reply; }
    std::shared_ptr<Reply> reply = std::make_shared<Reply>();

private:
    std::string mApi;
};

// Bodies are "<api>:<header count>"; replies keep the response text and headers.
class Convertor final : public IHttpDataConvertor {
public:
    // The header count in the body shows that the converter was given the configured headers:
    // "login" with one header becomes "login:1".
    std::string ConvertSendNetDataToBytes(const HttpSendPackage& package,
                                          const std::map<std::string, std::string>& header) override {
        return package.MessageAPI() + ":" + std::to_string(header.size());
    }
    std::shared_ptr<HttpRevPackage>
    FillRevNetData(std::shared_ptr<HttpRevPackage> package, const std::string& text,
                   const std::map<std::string, std::string>& header) override {
        // Fills the given package in place and returns that same pointer, so the request's own
        // reply and the one passed to the callback are one object.
        if (auto* reply = dynamic_cast<Reply*>(package.get())) {
            reply->text = text;
            reply->headers = header;
        }
        return package;
    }
};

// Answers each notification with a preset result, CONTINUE unless a test changes it, so one stage
// can be stopped while the others go on.
class Responder final : public IHttpResponser {
public:
    HttpResponseResult beforePost = HttpResponseResult::CONTINUE;
    HttpResponseResult onSucceed = HttpResponseResult::CONTINUE;
    HttpResponseResult onFailed = HttpResponseResult::CONTINUE;
    std::vector<std::string> failures;
    HttpResponseResult OnNotifyBeforePost(HttpSendPackage&) override { return beforePost; }
    HttpResponseResult OnNotifyResponseSucceed(HttpSession&) override { return onSucceed; }
    HttpResponseResult OnNotifyResponseFailed(const std::string& error, HttpSendPackage&) override {
        // Recorded before the result is returned, so an error is seen here even when BREAK keeps
        // it from the request's callback.
        failures.push_back(error);
        return onFailed;
    }
};

class HttpManagerTest : public ::testing::Test {
protected:
    HttpManagerTest() {
        auto client = std::make_unique<ScriptedHttpClient>();
        // The raw pointer is taken before ownership moves into the services, so that tests can
        // still script answers and inspect sent requests.
        http = client.get();
        PlatformServices services;
        services.http = std::move(client);
        Platform::Of(host.world).Install(std::move(services));
        HttpManager::HTTP_HOST_IP = "https://api.example.com/";
        HttpManager::DataConvertor = std::make_shared<Convertor>();
    }

    // Posts one request whose callbacks append "<api> ok <text>" or "<api> failed <error>".
    std::shared_ptr<Request> Post(const std::string& api) {
        auto request = std::make_shared<Request>(api);
        HttpManager::POST(
            request,
            [this, api](std::shared_ptr<HttpRevPackage> reply) {
                // The cast relies on the converter returning the Reply it was given, which holds
                // for requests made by this helper.
                outcomes.push_back(api + " ok " + static_cast<Reply&>(*reply).text);
            },
            [this, api](const std::string& error) { outcomes.push_back(api + " failed " + error); });
        return request;
    }
    // The condition is tested before each frame, so nothing runs if it already holds. Running out
    // of frames is not reported, so callers must check the result themselves.
    void RunUntil(const std::function<bool()>& done, int frames = 60) {
        for (int i = 0; i < frames && !done(); ++i)
            host.Frames(1);
    }

    GameTestWorld host;
    ScriptedHttpClient* http = nullptr;
    std::vector<std::string> outcomes;
};

TEST_F(HttpManagerTest, RequestsGoOneAtATimeInOrder) {
    HttpManager::HTTPHeader["X-Token"] = "t";
    // Scripted answers are used up in the order of sending, so "first" belongs to login and
    // "second" to shop.
    http->Script(HttpResponse::Answer(200, "first"));
    http->Script(HttpResponse::Answer(200, "second"));
    Post("login");
    Post("shop");
    ASSERT_TRUE(HttpManager::HttpManagerInstance);
    EXPECT_EQ(HttpManager::HttpManagerInstance->object().name(), "_qz_http_request");

    // Stops at the first outcome, the moment at which a second request already sent would show up
    // in the client's count.
    RunUntil([&] { return !outcomes.empty(); });
    ASSERT_EQ(outcomes, std::vector<std::string>{"login ok first"});
    EXPECT_EQ(http->requests().size(), 1u) << "the second waits until the first completes";
    RunUntil([&] { return outcomes.size() == 2; });
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[1], "shop ok second");
    ASSERT_EQ(http->requests().size(), 2u);
    const HttpRequest& first = http->requests()[0];
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.url, "https://api.example.com/login");
    // X-Token is the one header set, hence the 1; an entry left over in the static map would
    // change this body.
    EXPECT_EQ(first.body, "login:1");
    EXPECT_EQ(first.headers.at("X-Token"), "t");
    EXPECT_FALSE(first.allowPlainHttp);
    // A callback can be seen before its session has left the queue, so a few more frames pass
    // before the queue is expected to be empty.
    host.Frames(2);
    EXPECT_TRUE(HttpManager::HttpSessions.empty());
}

TEST_F(HttpManagerTest, KilledSessionsGetNoCallbackAndTheQueueGoesOn) {
    // A default answer serves any number of requests, so the test needn't know beforehand how many
    // will be sent.
    http->SetDefault(HttpResponse::Answer(200, "done"));
    Post("a");
    Post("b");
    Post("c");
    HttpManager::KillSession("b");
    // Waits until "a" has been sent, so that killing it covers a session in flight, while "b"
    // above was killed still waiting.
    RunUntil([&] { return http->requests().size() == 1; });
    HttpManager::KillSession("a");  // while its request is on the way
    RunUntil([&] { return outcomes.size() == 1; });
    EXPECT_EQ(outcomes, std::vector<std::string>{"c ok done"});
    ASSERT_EQ(http->requests().size(), 2u) << "b, killed while queued, was never sent";
    EXPECT_EQ(http->requests()[1].url, "https://api.example.com/c");
}

TEST_F(HttpManagerTest, TheResponderCanKeepARequestOutOrSilenceItsAnswer) {
    auto responder = std::make_shared<Responder>();
    HttpManager::HttpResponser = responder;
    responder->beforePost = HttpResponseResult::BREAK;
    Post("kept-out");
    // BREAK before posting means that no session is made at all, so there is nothing to send and
    // nothing to wait for.
    EXPECT_TRUE(HttpManager::HttpSessions.empty());

    responder->beforePost = HttpResponseResult::CONTINUE;
    responder->onSucceed = HttpResponseResult::BREAK;
    http->Script(HttpResponse::Answer(200, "quiet"));
    http->Script(HttpResponse::Answer(404, "missing"));
    Post("silenced");
    Post("missing");
    // Only the second request will produce an outcome, so the wait spans two sessions and gets
    // twice the usual 60 frames.
    RunUntil([&] { return !outcomes.empty(); }, 120);
    EXPECT_EQ(outcomes, std::vector<std::string>{"missing failed HTTP 404"})
        << "the silenced session still completed and let the next one go";
    // The silenced success isn't counted as a failure; the 404 is the one error the responder
    // hears of.
    EXPECT_EQ(responder->failures, std::vector<std::string>{"HTTP 404"});
}

TEST_F(HttpManagerTest, AFailureTheResponderStopsReachesNoCallback) {
    auto responder = std::make_shared<Responder>();
    responder->onFailed = HttpResponseResult::BREAK;
    HttpManager::HttpResponser = responder;
    http->Script(HttpResponse::Failure("connection refused"));
    Post("down");
    // No callback is expected, so there is no outcome to wait for; the emptied queue marks the end
    // instead.
    RunUntil([&] { return HttpManager::HttpSessions.empty(); });
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(responder->failures, std::vector<std::string>{"connection refused"});
}

TEST_F(HttpManagerTest, WithoutAConverterARequestFailsUnsent) {
    // The fixture installs a converter, so it has to be taken away before posting.
    HttpManager::DataConvertor.reset();
    LogCapture log;
    Post("login");
    RunUntil([&] { return !outcomes.empty(); });
    EXPECT_TRUE(log.Contains("请在HttpManager中配置一个数据转化器"));
    // The same text goes to the log and to the failure callback, so the caller learns why nothing
    // was sent.
    EXPECT_EQ(outcomes, std::vector<std::string>{"login failed 请在HttpManager中配置一个数据转化器"});
    EXPECT_TRUE(http->requests().empty());
    host.Frames(2);
    EXPECT_TRUE(HttpManager::HttpSessions.empty()) << "the failed session does not hold the queue";
}

TEST(HttpManagerLocal, PathBodyAndHeadersCrossARealConnection) {
    GameTestWorld host;
    PlatformServices services;
    // A real client replaces the scripted one, which is why this test does without the fixture and
    // sets up the world itself.
    services.http = std::make_unique<CurlHttpClient>();
    Platform::Of(host.world).Install(std::move(services));
    LocalHttpServer server;
    server.Answer("/api/login", {200, {{"X-Session", "42"}}, "welcome"});
    HttpManager::HTTP_HOST_IP = server.base() + "/api/";
    HttpManager::HTTPHeader["X-Game"] = "motobrawl";
    HttpManager::DataConvertor = std::make_shared<Convertor>();
    auto request = std::make_shared<Request>("login");
    bool answered = false;
    // Only a success callback is passed, so a failed request leaves the flag false and ends at the
    // assertion after the loop.
    HttpManager::POST(request, [&](std::shared_ptr<HttpRevPackage>) { answered = true; });
    for (int i = 0; i < 500 && !answered; ++i) {
        // The transfer takes real time, which game frames alone don't wait for. 500 rounds of 10
        // ms allow about five seconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        host.Frames(1);
    }
    ASSERT_TRUE(answered);
    // Read through the request, not the callback's argument, which shows that the reply was filled
    // in place.
    EXPECT_EQ(request->reply->text, "welcome");
    EXPECT_EQ(request->reply->headers.at("X-Session"), "42");
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/api/login");
    EXPECT_EQ(seen[0].body, "login:1");
    EXPECT_EQ(seen[0].headers.at("X-Game"), "motobrawl");
}

// The text readers of packages, exposed for the test.
class Fields final : public HttpPublicPackage {
public:
    using StringConvertPackege::To_bool;
    using StringConvertPackege::To_byte;
    using StringConvertPackege::To_double;
    using StringConvertPackege::To_int;
    using StringConvertPackege::To_long;
};

TEST(StringConvertPackege, ReadsStrictlyAndThrowsOnMalformedText) {
    EXPECT_EQ(Fields::To_int(" 42 "), 42);
    // This is 2^53 + 1, which a double can't hold, so a reader that went through floating point
    // would return a neighbouring value.
    EXPECT_EQ(Fields::To_long("9007199254740993"), 9007199254740993LL);
    // 255 is the largest byte; 256 below must throw and not wrap round to 0.
    EXPECT_EQ(Fields::To_byte("255"), 255);
    EXPECT_TRUE(Fields::To_bool("True"));
    EXPECT_DOUBLE_EQ(Fields::To_double("1,234.5"), 1234.5);
    // A fraction is refused, not cut down to 4.
    EXPECT_THROW(Fields::To_int("4.2"), std::invalid_argument);
    EXPECT_THROW(Fields::To_byte("256"), std::invalid_argument);
    EXPECT_THROW(Fields::To_bool("yes"), std::invalid_argument);
    EXPECT_THROW(Fields::To_long(""), std::invalid_argument);
}

}  // namespace
