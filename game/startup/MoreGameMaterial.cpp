/*
 * Copies a reply's "material" object into a new shared MoreGameMaterial; since a failed read
 * throws before the return, callers get either a fully filled creative or none.
 */
#include "game/startup/MoreGameMaterial.h"

#include "game/startup/MoreGameReply.h"

std::shared_ptr<MoreGameMaterial> MoreGameMaterial::Serialize(const nlohmann::ordered_json& json) {
    auto material = std::make_shared<MoreGameMaterial>();
    material->adId = MoreGameReply::Int64(json, "adId");
    material->videoUrl = MoreGameReply::Text(json, "videoUrl");
    material->url = MoreGameReply::Text(json, "url");
    material->appid = MoreGameReply::Text(json, "appId");
    material->title = MoreGameReply::Text(json, "title");
    material->description = MoreGameReply::Text(json, "description");
    return material;
}
