/*
 * Drives CurlHttpClient against a local server over real sockets, then the scripted double, then
 * the loopback test on URLs. Send returns a task that completes while the world runs frames, so
 * the tests must keep running frames before they read a result. Refusals and timeouts are answers
 * too: the task succeeds and the response carries the error.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/World.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/ScriptedHttpClient.h"
#include "support/LocalHttpServer.h"

namespace {
// The sleep gives the transfer real time and the frame lets its answer be delivered. The limit of
// 500 rounds, at least 5 seconds, turns a request that hangs into a failed check in the caller
// instead of a test that never ends.
template <class T> void RunUntilDone(World& world, const Task<T>& task) {
    for (int i = 0; i < 500 && !task.IsDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        world.RunFrame(1.0 / 60);
    }
}
}  // namespace

TEST(CurlHttpClient, PostsAndHandsTheAnswerToTheMainThread) {
    World world;
    LocalHttpServer server;
    server.Answer("/adList", {200, {{"X-Campaign", "spring"}}, "ok"});
    CurlHttpClient http;
    HttpRequest request;
    request.url = server.base() + "/adList";
    request.body = R"({"site":"home"})";
    request.headers["Content-Type"] = "application/json";
    request.allowPlainHttp = true;
    auto task = http.Send(request);
    bool onMain = false;
    const auto main = std::this_thread::get_id();
    // onMain starts false, so the later check fails both when the continuation runs on another
    // thread and when it does not run at all.
    task.Then([&](const Task<HttpResponse>&) { onMain = std::this_thread::get_id() == main; });
    RunUntilDone(world, task);
    // One more frame leaves room for the continuation to run before onMain is read.
    world.RunFrame(1.0 / 60);
    ASSERT_TRUE(task.IsSucceeded());
    EXPECT_TRUE(task.Result().ok()) << task.Result().error;
    EXPECT_EQ(task.Result().body, "ok");
    EXPECT_TRUE(onMain);
    EXPECT_EQ(task.Result().headers.at("X-Campaign"), "spring") << "reply headers reach the caller";
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/adList");
    EXPECT_EQ(seen[0].headers.at("Content-Type"), "application/json");
    EXPECT_EQ(seen[0].body, R"({"site":"home"})");
}

TEST(CurlHttpClient, RefusesPlainHttpUnlessAskedAndTimesOut) {
    World world;
    CurlHttpClient http;
    HttpRequest plain;
    // allowPlainHttp stays at its default, so the request is refused. The refusal has status 0 and
    // an error text, which tells it apart from a server's reply.
    plain.url = "http://127.0.0.1:9/x";
    auto refused = http.Send(plain);
    RunUntilDone(world, refused);
    ASSERT_TRUE(refused.IsSucceeded());
    EXPECT_FALSE(refused.Result().error.empty());
    EXPECT_EQ(refused.Result().status, 0);

    LocalHttpServer silent;
    silent.SetSilent(true);
    HttpRequest slow;
    slow.url = silent.base() + "/adList";
    slow.allowPlainHttp = true;
    // Far below the 5 seconds that RunUntilDone waits, so the client's own timeout ends the
    // request and not the loop.
    slow.timeoutSeconds = 0.2;
    auto timedOut = http.Send(slow);
    RunUntilDone(world, timedOut);
    ASSERT_TRUE(timedOut.IsSucceeded());
    EXPECT_TRUE(timedOut.Result().timedOut) << timedOut.Result().error;
}

TEST(ScriptedHttpClient, AnswersInScriptOrderThenWithAnError) {
    World world;
    ScriptedHttpClient http;
    // One answer for two sends: the second finds the script used up and gets an error response.
    // Both requests are still recorded.
    http.Script(HttpResponse::Answer(200, R"({"code":0})"));
    auto first = http.Send({});
    auto second = http.Send({});
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(first.Result().body, R"({"code":0})");
    EXPECT_FALSE(second.Result().ok());
    EXPECT_EQ(http.requests().size(), 2u);
}

TEST(HttpClient, OnlyThisMachineCountsAsLoopback) {
    struct Case {
        const char* url;
        bool loopback;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/api", true},
        {"http://127.255.3.4/", true},
        {"http://LOCALHOST/x", true},
        {"http://[::1]:9/x", true},
        {"http://user@127.0.0.1/x", true},
        {"https://127.0.0.1", true},
        {"http://128.0.0.1/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://localhost.example.com/", false},
        {"http://example.com/?h=127.0.0.1", false},
        {"http://127.0.0.1@example.com/", false},
        {"http://[::2]/", false},
        {"127.0.0.1Unknown", false},
        {"http://127.0.0/", false},
        {"http://127.0.0.256/", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(IsLoopbackUrl(c.url), c.loopback);
    }
}
