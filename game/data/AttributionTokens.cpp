/*
 * Looks up a milestone's event tokens in a JSON data asset that holds either an object with a
 * token per channel or a single string. Both public reads find the milestone through Entry and
 * then check the shape they expect. A missing entry or a wrong shape logs a warning and yields
 * empty strings, so callers need no error path for it.
 */
#include "game/data/AttributionTokens.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"

namespace {

// Returns a pointer into the asset's own JSON, not a copy. Null means the warning is already
// logged, so callers just return empty.
const nlohmann::ordered_json* Entry(std::string_view milestone) {
    const auto asset = World::Current().Service<Resources>().Load<DataAsset>(AttributionTokens::sAssetPath);
    if (!asset || !asset->data().is_object()) {
        Log::Warning("[Tracking] \"{}\" is missing or no JSON object; \"{}\" is sent without a token",
                     AttributionTokens::sAssetPath, milestone);
        return nullptr;
    }
    const auto it = asset->data().find(std::string(milestone));
    if (it == asset->data().end()) {
        Log::Warning("[Tracking] \"{}\" has no tokens for \"{}\"; it is sent without a token",
                     AttributionTokens::sAssetPath, milestone);
        return nullptr;
    }
    // The asset stays cached by the store, so the entry outlives this call.
    return &*it;
}

// A value that is present but not a string, such as a number, is treated like a missing one,
// because get<std::string> would throw on it.
std::string Token(const nlohmann::ordered_json& tokens, const char* channel, std::string_view milestone) {
    const auto it = tokens.find(channel);
    if (it != tokens.end() && it->is_string()) return it->get<std::string>();
    Log::Warning("[Tracking] \"{}\" has no \"{}\" token for \"{}\"", AttributionTokens::sAssetPath, channel,
                 milestone);
    return {};
}

}  // namespace

AttributionTokens::ChannelTokens AttributionTokens::ForChannels(std::string_view milestone) {
    ChannelTokens out;
    const nlohmann::ordered_json* tokens = Entry(milestone);
    if (!tokens) return out;
    // Checked before the channel lookups, so a milestone written as a plain string gives one
    // warning here instead of eight, one per channel.
    if (!tokens->is_object()) {
        Log::Warning("[Tracking] \"{}\": the tokens of \"{}\" are no object by channel", sAssetPath,
                     milestone);
        return out;
    }
    out.appStoreOverseas = Token(*tokens, "AppStoreOverseas", milestone);
    out.appStoreChina = Token(*tokens, "AppStoreChina", milestone);
    out.publisher1001 = Token(*tokens, "PublisherAndroid1001", milestone);
    out.publisher1002 = Token(*tokens, "PublisherAndroid1002", milestone);
    out.publisher1003 = Token(*tokens, "PublisherAndroid1003", milestone);
    out.publisher1004 = Token(*tokens, "PublisherAndroid1004", milestone);
    out.regionalAndroid = Token(*tokens, "GooglePlay", milestone);
    out.defaultToken = Token(*tokens, "default", milestone);
    return out;
}

std::string AttributionTokens::ForAll(std::string_view milestone) {
    const nlohmann::ordered_json* token = Entry(milestone);
    if (!token) return {};
    if (!token->is_string()) {
        Log::Warning("[Tracking] \"{}\": the token of \"{}\" is no string", sAssetPath, milestone);
        return {};
    }
    return token->get<std::string>();
}
