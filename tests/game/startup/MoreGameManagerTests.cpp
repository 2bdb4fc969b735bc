#include "game/startup/MoreGameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/app/shell/QZApplicationImp.h"
#include "game/startup/MoreGameGroup.h"
#include "support/MoreGameHost.h"

namespace {

class DeviceShell final : public QZApplicationImp {
public:
    std::string deviceInfo() override { return R"({"os": "linux", "build": 7})"; }
};

std::vector<std::string> SiteNames(const MoreGameManager& manager) {
    std::vector<std::string> names;
    for (const auto& [name, group] : manager.adGroups())
        names.push_back(name);
    return names;
}

TEST(MoreGameManager, LaunchAsksForSitesKeepsOneGroupPerSiteAndEachFetchesItsCreative) {
    MoreGameHost host;
    host.t.world.CreateObject("Shell")->AddComponent<DeviceShell>();
    host.http->Script(HttpResponse::Answer(
        200, MoreGameHost::Sites(R"({"site": "home"}, {"site": "home"}, {"site": "end"})")));
    host.http->SetDefault(HttpResponse::Answer(200, MoreGameHost::Ad()));
    MoreGameManager& manager = *MoreGameManager::Instance();
    EXPECT_EQ(manager.object().name(), "__moregamemanager__");
    manager.OnLaunch();
    host.t.Frames(4);

    const std::vector<HttpRequest>& sent = host.http->requests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].url, "https://promo.test/api/sdk/v4/appLaunch");
    EXPECT_EQ(sent[0].body, R"({"deviceInfo":{"os":"linux","build":7}})") << "keys in the shell's order";
    EXPECT_EQ(sent[0].headers,
              (std::map<std::string, std::string>{{"Content-Type", "application/json; charset=utf-8"}}));
    EXPECT_FALSE(sent[0].allowPlainHttp);
    EXPECT_EQ(SiteNames(manager), (std::vector<std::string>{"home", "end"}))
        << "a site listed twice is one group";
    EXPECT_TRUE(host.log.Contains("success to get moregame data."));
    std::vector<std::string> bodies = {sent[1].body, sent[2].body};
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies, (std::vector<std::string>{R"({"site":"end","deviceInfo":{"os":"linux","build":7}})",
                                                R"({"site":"home","deviceInfo":{"os":"linux","build":7}})"}));
    EXPECT_EQ(sent[1].url, MoreGameHost::Api("adList"));

    MoreGameGroup* home = manager.adGroups()[0].second.Get();
    MoreGameGroup* end = manager.adGroups()[1].second.Get();
    ASSERT_TRUE(home && end);
    EXPECT_EQ(home->state, MoreGameState::Completed);
    EXPECT_EQ(manager.GetValidMoreGame("", MoreGameFormat::Splash), home)
        << "the first ready one, in site order";
    EXPECT_EQ(manager.GetValidMoreGame("end", MoreGameFormat::Splash), end);
    EXPECT_EQ(manager.GetValidMoreGame("", MoreGameFormat::Native), nullptr);
    EXPECT_EQ(manager.GetValidMoreGame("other", MoreGameFormat::Splash), nullptr);
    home->state = MoreGameState::Displaying;
    EXPECT_EQ(manager.GetValidMoreGame("", MoreGameFormat::Splash), end);
}

TEST(MoreGameManager, LaunchRepliesThatFailAreLoggedAndNotRetried) {
    struct Case {
        const char* why;
        const char* reply;
        const char* logged;
    };
    const Case cases[] = {
        {"a refusal", R"({"code": 3, "msg": "closed", "data": []})", "failed to get moregame data : closed"},
        {"not JSON", "<html>", "failed to get moregame data : "},
        {"code as a text", R"({"code": "0", "msg": "", "data": []})", "\"code\" is not an integer"},
        {"a site without a name", R"({"code": 0, "msg": "", "data": [{"id": 1}]})", "no \"site\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MoreGameHost host;
        host.http->Script(HttpResponse::Answer(200, c.reply));
        MoreGameManager& manager = *MoreGameManager::Instance();
        manager.OnLaunch();
        host.t.Seconds(20);
        EXPECT_EQ(host.http->requests().size(), 1u);
        EXPECT_TRUE(manager.adGroups().empty());
        EXPECT_TRUE(host.log.Contains(c.logged));
        EXPECT_FALSE(host.log.Contains("success to get moregame data."));
    }
}

TEST(MoreGameManager, TransportErrorsRetryTheLaunchAfterTwoFourAndEightSecondsOfGameTime) {
    MoreGameHost host;
    host.http->Script(HttpResponse::Failure("no route"));
    host.http->Script(HttpResponse::Answer(503, "busy"));
    host.http->Script(HttpResponse::Failure("no route"));
    host.http->Script(HttpResponse::Answer(200, MoreGameHost::Sites(R"({"site": "home"})")));
    host.http->SetDefault(HttpResponse::Answer(200, R"({"code": 1})"));
    MoreGameManager::Instance()->OnLaunch();
    std::vector<double> launches = {host.t.world.clock().time()};
    for (int i = 0; i < 60 * 20; ++i) {
        const size_t before = host.RequestsTo("appLaunch");
        host.t.Frames(1);
        if (host.RequestsTo("appLaunch") > before) launches.push_back(host.t.world.clock().time());
    }
    ASSERT_EQ(launches.size(), 4u);
    const double expected[] = {2, 4, 8};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(launches[i + 1] - launches[i], expected[i], 0.1) << "retry " << i + 1;
    EXPECT_TRUE(host.log.Contains("failed to get moregame data : HTTP 503"));
    EXPECT_EQ(MoreGameManager::Instance()->adGroups().size(), 1u);
    EXPECT_EQ(MoreGameManager::Instance()->nextFetchDelay(), 16) << "never reset";
}

TEST(MoreGameManager, FetchRepliesDecideReadinessOrARetry) {
    const std::string ad = MoreGameHost::Ad();
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = ad;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* why;
        std::string reply;
        MoreGameState state;
        bool retried;
    };
    const Case cases[] = {
        {"ready", ad, MoreGameState::Completed, false},
        {"ids as digit texts beyond 2^53",
         with(R"("siteId": 11, "adsetId": 21)",
              R"("siteId": "9007199254740993", "adsetId": 9007199254740993)"),
         MoreGameState::Completed, false},
        {"format in any case", with("\"Splash\"", "\"nATIVE\""), MoreGameState::Completed, false},
        {"duration 0", with("86400", "0"), MoreGameState::Completed, false},
        {"at the limit", with("\"frequencyLimit\": 3", "\"frequencyLimit\": 0"), MoreGameState::Processing,
         true},
        {"code not 0", R"({"code": 1, "data": null})", MoreGameState::Processing, true},
        {"data null", R"({"code": 0, "data": null})", MoreGameState::Processing, true},
        {"no data", R"({"code": 0})", MoreGameState::Processing, false},
        {"a fraction for an integer", with("\"closableDelay\": 5", "\"closableDelay\": 1.5"),
         MoreGameState::Processing, false},
        {"an unknown format", with("\"Splash\"", "\"Banner\""), MoreGameState::Processing, false},
        {"no material", with(R"("material": {)", R"("other": {)"), MoreGameState::Processing, false},
        {"not JSON", "{", MoreGameState::Processing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MoreGameHost host;
        MoreGameManager& manager = host.LaunchOneSite(c.reply);
        ASSERT_EQ(manager.adGroups().size(), 1u);
        MoreGameGroup& group = *manager.adGroups()[0].second;
        EXPECT_EQ(group.state, c.state);
        host.t.Seconds(2.5);
        EXPECT_EQ(host.RequestsTo("adList"), c.retried ? 2u : 1u);
        if (c.state != MoreGameState::Completed) continue;
        EXPECT_EQ(group.material->title, "Moto Rush");
        EXPECT_EQ(group.material->appid, "app.promo");
        EXPECT_EQ(group.closableDelay, 5);
        EXPECT_EQ(group.frequencyLimit, 3);
    }

    // One world at a time: each reading in a host of its own.
    {
        MoreGameHost host;
        MoreGameGroup& exact = *host.LaunchOneSite(cases[1].reply).adGroups()[0].second;
        EXPECT_EQ(exact.siteId, 9007199254740993);
        EXPECT_EQ(exact.adsetId, 9007199254740993);
    }
    {
        MoreGameHost host;
        EXPECT_EQ(host.LaunchOneSite(cases[2].reply).adGroups()[0].second->adFormat, MoreGameFormat::Native);
    }
    MoreGameHost host;
    MoreGameGroup& zero = *host.LaunchOneSite(cases[3].reply).adGroups()[0].second;
    EXPECT_EQ(zero.frequencyDuration, 1);
    const int64_t seconds = host.t.world.wallClock().NowTicks() / WallClock::sTicksPerSecond;
    EXPECT_EQ(zero.playTimesKey(), "mg_21_" + std::to_string(seconds));
}

TEST(MoreGameManager, FetchTransportErrorsRetryWithTheGroupsOwnDoublingDelay) {
    MoreGameHost host;
    host.http->Script(HttpResponse::Answer(200, MoreGameHost::Sites(R"({"site": "home"})")));
    host.http->Script(HttpResponse::Failure("reset"));
    host.http->Script(HttpResponse::Answer(404));
    host.http->SetDefault(HttpResponse::Answer(200, MoreGameHost::Ad()));
    MoreGameManager::Instance()->OnLaunch();
    host.t.Seconds(1.9);
    EXPECT_EQ(host.RequestsTo("adList"), 1u);
    host.t.Seconds(0.3);
    EXPECT_EQ(host.RequestsTo("adList"), 2u);
    host.t.Seconds(3.6);
    EXPECT_EQ(host.RequestsTo("adList"), 2u) << "the second wait is 4 s";
    host.t.Seconds(0.4);
    EXPECT_EQ(host.RequestsTo("adList"), 3u);
    EXPECT_TRUE(MoreGameManager::IsSplashReady("home"));
}

TEST(MoreGameManager, TheServerIsOnlyWhatTheSettingNamesAndOnlyHttpsOrThisMachine) {
    struct Case {
        const char* address;
        const char* launchUrl;  // empty: nothing is sent
    };
    const Case cases[] = {
        {"", ""},  // the shipped asset names none
        {"http://promo.test", ""},
        {"ftp://promo.test", ""},
        {"promo.test", ""},
        {"https://", ""},
        {"https://user:secret@promo.test", ""},
        {"https://promo.test/other", ""},
        {"https://promo.test?x=1", ""},
        {"https://promo.test:8443/", "https://promo.test:8443/api/sdk/v4/appLaunch"},
        {"HTTPS://Promo.Test", "HTTPS://Promo.Test/api/sdk/v4/appLaunch"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/api/sdk/v4/appLaunch"},
        {"http://localhost:9", "http://localhost:9/api/sdk/v4/appLaunch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        MoreGameHost host;
        MoreGameManager::SetServerAddress(c.address);
        MoreGameManager::Instance()->OnLaunch();
        host.t.Frames(2);
        if (*c.launchUrl == 0) {
            EXPECT_TRUE(host.http->requests().empty());
            EXPECT_TRUE(host.log.Contains(*c.address ? "is not https://host[:port]"
                                                     : "no server address; not started"));
            EXPECT_TRUE(MoreGameManager::c_UrlHost.empty());
            continue;
        }
        ASSERT_EQ(host.http->requests().size(), 1u);
        EXPECT_EQ(host.http->requests()[0].url, c.launchUrl);
        EXPECT_EQ(host.http->requests()[0].allowPlainHttp, std::string(c.address).starts_with("http://"));
    }
}

}  // namespace
