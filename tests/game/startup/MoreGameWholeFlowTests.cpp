/*
 * Runs the promotion flow end to end, once over real sockets and once in the game as it ships. The
 * first test goes from launch to site list, campaign, display and click against a local server,
 * and checks the order and content of what arrived. The second starts the game as far as its game
 * scene and expects the HTTP client to stay unused.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ui/Button.h"
#include "game/startup/MoreGameManager.h"
#include "game/startup/MoreGameView.h"
#include "game/startup/MoreGameViewSplash.h"
#include "platform/device/ScriptedVideoSource.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/ScriptedHttpClient.h"
#include "support/GameHost.h"
#include "support/GameTestWorld.h"
#include "support/LocalHttpServer.h"
#include "support/MoreGameHost.h"
#include "support/TempFolder.h"

namespace {

// Frames with a little real time between them, for answers that come back over a socket.
bool RunUntil(GameTestWorld& t, const std::function<bool()>& done) {
    // Up to 500 rounds with 10 ms of sleep each, so it gives up after roughly five seconds or
    // more. The check after the loop covers an answer that arrives in the last frame.
    for (int i = 0; i < 500; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        t.Frames(1);
    }
    return done();
}

TEST(MoreGameWholeFlow, LaunchFetchDisplayAndClickReachALocalServerInOrder) {
    GameTestWorld t;
    PlatformServices services;
    // Only the HTTP service is replaced; the world's scripted device is still the one that records
    // the opened address checked at the end.
    services.http = std::make_unique<CurlHttpClient>();
    Platform::Of(t.world).Install(std::move(services));
    ScriptedVideoSource::Install(t.world, 720, 1280);
    LocalHttpServer server;
    server.Answer("/api/sdk/v4/appLaunch", {200, {}, MoreGameHost::Sites(R"({"site": "home"})")});
    server.Answer("/api/sdk/v4/adList", {200, {}, MoreGameHost::Ad()});
    server.Answer("/api/sdk/v4/display", {200, {}, "{}"});
    server.Answer("/api/sdk/v4/click", {200, {}, "{}"});
    // The answers and the address must be in place before OnLaunch, which sends the first request.
    MoreGameManager::SetServerAddress(server.base());

    MoreGameManager::Instance()->OnLaunch();
    ASSERT_TRUE(RunUntil(t, [] { return MoreGameManager::IsSplashReady(); }));
    MoreGameViewSplash* view = MoreGameManager::ShowSplash(nullptr);
    ASSERT_TRUE(view);
    // Waits for launch, campaign list and display to arrive before tapping. Without this the click
    // could overtake the display report and the order below would not be fixed.
    ASSERT_TRUE(RunUntil(t, [&] { return server.requests().size() >= 3; }));
    MoreGameView::FindAll(&view->object(), "VideoPlayer")->GetComponent<Button>()->onClick.Raise();
    ASSERT_TRUE(RunUntil(t, [&] { return server.requests().size() >= 4; }));

    const auto seen = server.requests();
    std::vector<std::string> paths;
    for (const auto& r : seen)
        paths.push_back(r.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/api/sdk/v4/appLaunch", "/api/sdk/v4/adList",
                                               "/api/sdk/v4/display", "/api/sdk/v4/click"}));
    for (const auto& r : seen) {
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.headers.at("Content-Type"), "application/json; charset=utf-8");
    }
    // The site name comes from the launch answer, and the ids in the click body come from the
    // campaign answer, so each step is seen to use the reply before it.
    EXPECT_EQ(seen[1].body, R"({"site":"home","deviceInfo":{}})");
    EXPECT_EQ(seen[3].body, R"({"siteId":11,"adId":31,"deviceInfo":{}})");
    EXPECT_EQ(t.device->openedUrls(), std::vector<std::string>{"https://store.promo.test/app"});
}

TEST(MoreGameWholeFlow, TheGameAsShippedSendsNoRequestOnTheWayToTheLobby) {
    // Declared before the host, so the folder outlives the game that uses it.
    TempFolder data;
    GameHost host(data.path());
    auto client = std::make_unique<ScriptedHttpClient>();
    // Ownership moves to the platform below; this pointer is for reading the requests while the
    // host is alive.
    ScriptedHttpClient* http = client.get();
    PlatformServices services;
    services.http = std::move(client);
    // Installed before the game starts, so that requests made during startup are recorded too.
    Platform::Of(host.world).Install(std::move(services));
    ASSERT_TRUE(host.StartToGameScene());
    // A further sixty frames give a delayed request time to show itself.
    host.Frames(60);
    EXPECT_TRUE(http->requests().empty());
    EXPECT_TRUE(MoreGameManager::c_UrlHost.empty());
}

}  // namespace
