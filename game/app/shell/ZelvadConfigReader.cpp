/*
 * Turns the JSON text of the ad configuration into typed records, and fetches that text from the
 * resources. Both readers parse the text into an object first, then fill a default-constructed
 * record key by key in one && chain that stops at the first value of the wrong kind. The caller
 * gets either a record with an empty error or no record with an error name, never a half-filled
 * record. Loading and parsing are separate steps: LoadText supplies the text that is then handed
 * to a reader.
 */
#include "game/app/shell/ZelvadConfigReader.h"

#include "engine/core/JsonRecord.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace {
constexpr const char* sSyntaxError = "syntax error";
constexpr const char* sWrongKind = "wrong kind";

/// Fills `field` from `key` when present; false on a value of the wrong kind.
template <class T, class Read>
bool ReadField(const nlohmann::json& obj, const char* key, T& field, Read read) {
    // Three outcomes: an error returns false and leaves the field as it was, a value overwrites
    // the field, and neither of them returns true with the default kept, so an absent key does not
    // break the && chains below.
    const auto r = read(obj, key);
    if (!r.error.empty()) return false;
    if (r.value) field = *r.value;
    return true;
}

bool Int64(const nlohmann::json& obj, const char* key, int64_t& field) {
    return ReadField(obj, key, field,
                     [](const nlohmann::json& o, const char* k) { return JsonRecord::Int64(o, k); });
}

bool Object(std::string_view text, nlohmann::json& obj) {
    std::string error;
    obj = JsonRecord::ParseOrNull(text, &error);
    // Valid JSON with another root, such as [1], is refused here too and reported as a syntax
    // error, so the readers can look up keys without testing the root again.
    return error.empty() && obj.is_object();
}
}  // namespace

ZelvadConfigReader::Result<ZelvadDisplayConfig> ZelvadConfigReader::Display(std::string_view text) {
    nlohmann::json obj;
    if (!Object(text, obj)) return {std::nullopt, sSyntaxError};
    ZelvadDisplayConfig c;
    // Fields ahead of a bad value are already filled when the chain stops; c is then dropped as a
    // whole, so none of them reach the caller.
    const bool ok = Int64(obj, "interstitialNormalEndSpaceId", c.interstitialNormalEndSpaceId) &&
                    Int64(obj, "interstitialNormalReviveSpaceId", c.interstitialNormalReviveSpaceId) &&
                    Int64(obj, "interstitialResultSpaceId", c.interstitialResultSpaceId) &&
                    Int64(obj, "interstitialChallengeEndSpaceId", c.interstitialChallengeEndSpaceId) &&
                    Int64(obj, "interstitialChallengeReviveSpaceId", c.interstitialChallengeReviveSpaceId) &&
                    Int64(obj, "nativeResultSpaceId", c.nativeResultSpaceId) &&
                    Int64(obj, "nativeReviveSpaceId", c.nativeReviveSpaceId) &&
                    Int64(obj, "bannerSpaceId", c.bannerSpaceId);
    if (!ok) return {std::nullopt, sWrongKind};
    return {c, {}};
}

ZelvadConfigReader::Result<ZelvadRewardAds::Config> ZelvadConfigReader::Reward(std::string_view text) {
    nlohmann::json obj;
    if (!Object(text, obj)) return {std::nullopt, sSyntaxError};
    ZelvadRewardAds::Config c;
    // The key is read into a plain string because ReadField assigns the type that the read
    // function yields; it is wrapped as a Secret only once the whole chain has passed.
    std::string key;
    const bool ok =
        Int64(obj, "mediaId", c.mediaId) &&
        ReadField(obj, "mediaName", c.mediaName,
                  [](const nlohmann::json& o, const char* k) { return JsonRecord::String(o, k); }) &&
        ReadField(obj, "mediaKey", key,
                  [](const nlohmann::json& o, const char* k) { return JsonRecord::String(o, k); }) &&
        Int64(obj, "rewardNormalReviveSpaceId", c.rewardNormalReviveSpaceId) &&
        Int64(obj, "rewardChallengeReviveSpaceId", c.rewardChallengeReviveSpaceId) &&
        Int64(obj, "rewardAirdropSpaceId", c.rewardAirdropSpaceId) &&
        Int64(obj, "rewardResultMultiplierSpaceId", c.rewardResultMultiplierSpaceId) &&
        Int64(obj, "rewardHomeUpgradeSpaceId", c.rewardHomeUpgradeSpaceId) &&
        Int64(obj, "rewardSigninSpaceId", c.rewardSigninSpaceId) &&
        Int64(obj, "rewardTaskSpaceId", c.rewardTaskSpaceId) &&
        Int64(obj, "rewardFreeGemSpaceId", c.rewardFreeGemSpaceId) &&
        Int64(obj, "rewardShopUnlockSpaceId", c.rewardShopUnlockSpaceId) &&
        Int64(obj, "rewardShopUpgradeSpaceId", c.rewardShopUpgradeSpaceId) &&
        Int64(obj, "rewardEquipmentPopupSpaceId", c.rewardEquipmentPopupSpaceId) &&
        ReadField(obj, "debug", c.debug,
                  [](const nlohmann::json& o, const char* k) { return JsonRecord::Bool(o, k); });
    if (!ok) return {std::nullopt, sWrongKind};
    c.mediaKey = Secret(std::move(key));
    return {std::move(c), {}};
}

std::optional<std::string> ZelvadConfigReader::LoadText(World& world) {
    const auto asset = world.Service<Resources>().Load<TextAsset>(sResourcePath);
    if (!asset) return std::nullopt;
    // The result holds its own string, so it stays valid after the asset handle goes out of scope
    // here.
    return asset->text();
}
