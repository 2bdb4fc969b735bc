/*
 * Runs a small socket server on its own thread, so a test can drive a real HTTP client against
 * scripted replies. The constructor binds, listens and starts Serve, which accepts a connection
 * and passes it to Handle to read, record and answer before the next one. Replies and recorded
 * requests are shared with the test's thread under one mutex; the stop and silent flags are
 * atomic.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// An HTTP/1.1 server on 127.0.0.1 at a free port for tests: one connection at a time, each
/// answered from the reply scripted for its path (404 for any other), or never answered in
/// silent mode. Every request is recorded. Nothing leaves this machine.
class LocalHttpServer {
public:
    struct Reply {
        // Handle adds Content-Length and Connection itself, so a script leaves both out of its
        // headers.
        int status = 200;
        std::map<std::string, std::string> headers;
        std::string body;
    };
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;  // names as sent
        std::string body;
    };

    LocalHttpServer() {
        mSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(mSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr);  // port 0: a free one
        ::listen(mSocket, 16);
        // The system picks the port during bind, so it has to be read back from the socket.
        socklen_t len = sizeof addr;
        ::getsockname(mSocket, reinterpret_cast<sockaddr*>(&addr), &len);
        mPort = ntohs(addr.sin_port);
        mThread = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        // Set before the join, since this flag ends both the accept loop and the wait of a silent
        // connection.
        mStop = true;
        ::shutdown(mSocket, SHUT_RDWR);
        ::close(mSocket);
        mThread.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// "http://127.0.0.1:<port>", no trailing slash.
    std::string base() const { return "http://127.0.0.1:" + std::to_string(mPort); }
    int port() const { return mPort; }

    // Replaces any earlier reply for the path. The key must equal the request target exactly,
    // query string included.
    void Answer(const std::string& path, Reply reply) {
        std::lock_guard lock(mMutex);
        mReplies[path] = std::move(reply);
    }
    /// Accepts and reads requests but never answers them, for time-outs.
    void SetSilent(bool silent) { mSilent = silent; }

    // Returns a copy taken under the lock, so a test can walk it while the server thread records
    // more.
    std::vector<Request> requests() const {
        std::lock_guard lock(mMutex);
        return mRequests;
    }

private:
    void Serve() {
        while (!mStop) {
            pollfd waiting{mSocket, POLLIN, 0};
            // The 20 ms limit lets the loop look at mStop again when no client comes.
            if (::poll(&waiting, 1, 20) <= 0) continue;
            const int client = ::accept(mSocket, nullptr, nullptr);
            if (client < 0) continue;
            Handle(client);
            ::close(client);
        }
    }

    void Handle(int client) {
        std::string raw;
        char buffer[4096];
        // Headers, then the body their Content-Length announces.
        while (raw.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            // A client that leaves before its headers are complete is neither recorded nor
            // answered.
            if (n <= 0) return;
            raw.append(buffer, size_t(n));
        }
        const size_t headerEnd = raw.find("\r\n\r\n");
        Request request;
        size_t at = raw.find("\r\n");
        const std::string first = raw.substr(0, at);
        const size_t space = first.find(' ');
        request.method = first.substr(0, space);
        // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so 10 - 3 - 1 = 6 characters from
        // index 4 give "/a?x=1".
        request.path = first.substr(space + 1, first.find(' ', space + 1) - space - 1);
        size_t length = 0;
        // `at` is the line break before the next header; the last header ends at headerEnd, which
        // stops the loop.
        while (at < headerEnd) {
            const size_t next = raw.find("\r\n", at + 2);
            const std::string line = raw.substr(at + 2, next - at - 2);
            const size_t colon = line.find(':');
            if (colon != std::string::npos) {
                const std::string name = line.substr(0, colon);
                const std::string value = line.substr(line.find_first_not_of(' ', colon + 1));
                request.headers[name] = value;
                if (name == "Content-Length" || name == "content-length") length = std::stoul(value);
            }
            at = next;
        }
        // The first reads may already hold part of the body. With headerEnd 60 and length 10,
        // reading goes on until raw has 74 bytes.
        while (raw.size() < headerEnd + 4 + length) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            raw.append(buffer, size_t(n));
        }
        request.body = raw.substr(headerEnd + 4, length);
        Reply reply{404, {}, "not found"};
        {
            // Recorded before the reply is sent, so a client that has its answer finds its request
            // in requests(). The lock ends with this block and is not held while sending or
            // keeping silent.
            std::lock_guard lock(mMutex);
            mRequests.push_back(request);
            const auto it = mReplies.find(request.path);
            if (it != mReplies.end()) reply = it->second;
        }
        // The connection stays open until the server is destroyed; turning silence off later does
        // not release it, and no other client is served meanwhile.
        if (mSilent) {
            while (!mStop)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return;
        }
        std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " Scripted\r\n";
        for (const auto& [name, value] : reply.headers)
            text += name + ": " + value + "\r\n";
        text += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" +
                reply.body;
        ::send(client, text.data(), text.size(), MSG_NOSIGNAL);
    }

    int mSocket = -1;
    int mPort = 0;
    std::atomic<bool> mStop{false};
    std::atomic<bool> mSilent{false};
    mutable std::mutex mMutex;
    std::map<std::string, Reply> mReplies;
    std::vector<Request> mRequests;
    std::thread mThread;
};
