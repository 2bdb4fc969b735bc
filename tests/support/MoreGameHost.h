#pragma once
#include <memory>
#include <string>

#include "engine/time/WallClock.h"
#include "game/startup/MoreGameManager.h"
#include "platform/net/ScriptedHttpClient.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

/// A game test host whose HTTP is scripted, with the local clock fixed at noon on 31 December
/// 2026 and the cross-promotion server set to https://promo.test.
struct MoreGameHost {
    static constexpr const char* sServer = "https://promo.test";
    static std::string Api(const std::string& endpoint) {
        return std::string(sServer) + "/api/sdk/v4/" + endpoint;
    }

    /// A campaign reply for adList; `data` replaces the whole "data" value when given.
    static std::string Ad(const std::string& format = "Splash", int limit = 3, int duration = 86400) {
        return R"({"code": 0, "data": {"siteId": 11, "adsetId": 21, "adFormat": ")" + format +
               R"(", "closableDelay": 5, "frequencyDuration": )" + std::to_string(duration) +
               R"(, "frequencyLimit": )" + std::to_string(limit) +
               R"(, "material": {"adId": 31, "videoUrl": "https://cdn.promo.test/v.mp4", "url": "https://store.promo.test/app", "appId": "app.promo", "title": "Moto Rush", "description": "Ride and race"}}})";
    }
    static std::string Sites(const std::string& list) {
        return R"({"code": 0, "msg": "", "data": [)" + list + "]}";
    }

    MoreGameHost() {
        auto client = std::make_unique<ScriptedHttpClient>();
        http = client.get();
        PlatformServices services;
        services.http = std::move(client);
        Platform::Of(t.world).Install(std::move(services));
        t.world.wallClock().SetFixed(LocalDateTime{2026, 12, 31, 12, 0, 0, 0});
        MoreGameManager::SetServerAddress(sServer);
    }

    /// Launches with one site whose fetch is answered by `adList` and later ones by `later`.
    MoreGameManager& LaunchOneSite(const std::string& adList, const std::string& later = R"({"code": 1})") {
        http->Script(HttpResponse::Answer(200, Sites(R"({"site": "home"})")));
        http->Script(HttpResponse::Answer(200, adList));
        http->SetDefault(HttpResponse::Answer(200, later));
        MoreGameManager& manager = *MoreGameManager::Instance();
        manager.OnLaunch();
        t.Frames(4);
        return manager;
    }
    size_t RequestsTo(const std::string& endpoint) const {
        size_t n = 0;
        for (const HttpRequest& r : http->requests())
            n += r.url == Api(endpoint);
        return n;
    }

    LogCapture log;
    GameTestWorld t;
    ScriptedHttpClient* http = nullptr;
};
