#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

/// One cross-promotion creative: the video and the store page of the advertised game.
class MoreGameMaterial {
public:
    int64_t adId = 0;
    std::string videoUrl;
    std::string url;  // the store page
    std::string appid;
    std::string title;
    std::string description;

    /// Reads a reply's "material" object; throws on a missing key or a value of the wrong kind.
    static std::shared_ptr<MoreGameMaterial> Serialize(const nlohmann::ordered_json& json);
};
