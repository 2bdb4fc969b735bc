#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/World.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/ScriptedHttpClient.h"

namespace {
/// A one-connection HTTP server on 127.0.0.1 that answers "ok", or stays silent.
class LocalServer {
public:
    explicit LocalServer(bool answer) {
        mSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(mSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(mSocket, 1);
        socklen_t len = sizeof addr;
        ::getsockname(mSocket, reinterpret_cast<sockaddr*>(&addr), &len);
        mPort = ntohs(addr.sin_port);
        mThread = std::thread([this, answer] {
            const int client = ::accept(mSocket, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[4096];
            // Headers, then the body its Content-Length announces.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, size_t(n));
            }
            const size_t cl = request.find("Content-Length: ");
            const size_t length = cl == std::string::npos ? 0 : std::stoul(request.substr(cl + 16));
            while (request.size() < request.find("\r\n\r\n") + 4 + length) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, size_t(n));
            }
            received = request;
            if (answer) {
                const std::string reply =
                    "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
                ::send(client, reply.data(), reply.size(), 0);
            } else {
                while (!mStop)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            ::close(client);
        });
    }
    ~LocalServer() {
        mStop = true;
        ::shutdown(mSocket, SHUT_RDWR);
        ::close(mSocket);
        mThread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(mPort) + "/adList"; }
    std::string received;

private:
    int mSocket = -1;
    int mPort = 0;
    std::atomic<bool> mStop{false};
    std::thread mThread;
};

template <class T> void RunUntilDone(World& world, const Task<T>& task) {
    for (int i = 0; i < 500 && !task.IsDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        world.RunFrame(1.0 / 60);
    }
}
}  // namespace

TEST(CurlHttpClient, PostsAndHandsTheAnswerToTheMainThread) {
    World world;
    LocalServer server(true);
    CurlHttpClient http;
    HttpRequest request;
    request.url = server.url();
    request.body = R"({"site":"home"})";
    request.headers["Content-Type"] = "application/json";
    request.allowPlainHttp = true;
    auto task = http.Send(request);
    bool onMain = false;
    const auto main = std::this_thread::get_id();
    task.Then([&](const Task<HttpResponse>&) { onMain = std::this_thread::get_id() == main; });
    RunUntilDone(world, task);
    world.RunFrame(1.0 / 60);
    ASSERT_TRUE(task.IsSucceeded());
    EXPECT_TRUE(task.Result().ok()) << task.Result().error;
    EXPECT_EQ(task.Result().body, "ok");
    EXPECT_TRUE(onMain);
    EXPECT_NE(server.received.find("POST /adList"), std::string::npos);
    EXPECT_NE(server.received.find(R"({"site":"home"})"), std::string::npos);
}

TEST(CurlHttpClient, RefusesPlainHttpUnlessAskedAndTimesOut) {
    World world;
    CurlHttpClient http;
    HttpRequest plain;
    plain.url = "http://127.0.0.1:9/x";
    auto refused = http.Send(plain);
    RunUntilDone(world, refused);
    ASSERT_TRUE(refused.IsSucceeded());
    EXPECT_FALSE(refused.Result().error.empty());
    EXPECT_EQ(refused.Result().status, 0);

    LocalServer silent(false);
    HttpRequest slow;
    slow.url = silent.url();
    slow.allowPlainHttp = true;
    slow.timeoutSeconds = 0.2;
    auto timedOut = http.Send(slow);
    RunUntilDone(world, timedOut);
    ASSERT_TRUE(timedOut.IsSucceeded());
    EXPECT_TRUE(timedOut.Result().timedOut) << timedOut.Result().error;
}

TEST(ScriptedHttpClient, AnswersInScriptOrderThenWithAnError) {
    World world;
    ScriptedHttpClient http;
    http.Script({200, R"({"code":0})", "", false});
    auto first = http.Send({});
    auto second = http.Send({});
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(first.Result().body, R"({"code":0})");
    EXPECT_FALSE(second.Result().ok());
    EXPECT_EQ(http.requests().size(), 2u);
}
