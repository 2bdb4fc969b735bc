#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/app/shell/ZelvadDisplayConfig.h"
#include "game/app/shell/ZelvadRewardAds.h"

class World;

/// Reads the ad configuration text into the display and rewarded records. A missing key
/// keeps its default and an unknown key is ignored. Errors come back by a short stable
/// name ("syntax error", "wrong kind"), never by the parser's message, which can quote the
/// text and with it the media key.
class ZelvadConfigReader {
public:
    static constexpr const char* sResourcePath = "Ads/ZelvadConfig";

    template <class R> struct Result {
        std::optional<R> record;  // none when unreadable
        std::string error;        // the short name of what was wrong; empty when read
    };

    static Result<ZelvadDisplayConfig> Display(std::string_view text);
    static Result<ZelvadRewardAds::Config> Reward(std::string_view text);
    /// The asset's text; none when it is missing.
    static std::optional<std::string> LoadText(World& world);
};
