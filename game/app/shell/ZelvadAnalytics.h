#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/app/shell/ZelvadDisplayConfig.h"
#include "game/app/shell/ZelvadRewardAds.h"
#include "game/data/TrackEnums.h"
#include "game/data/ZelvadOpportunity.h"
#include "game/data/eAdsTag.h"

/// Describes and sends every ad event: which placement, which ad type, which position type
/// and how it ended. Keeps its own copy of the ad configuration, read on first use; a missing
/// or unreadable asset gives empty records (all ids 0) and is not asked again. Main thread.
class ZelvadAnalytics {
public:
    ZelvadAnalytics() = delete;

    static const ZelvadDisplayConfig& DisplayConfig();
    static const ZelvadRewardAds::Config& RewardConfig();

    static int64_t SpaceId(eAdsTag tag);
    static int64_t SpaceId(ZelvadOpportunity opportunity);
    /// "banner", "native", "inter" or "rv".
    static std::string AdType(eAdsTag tag);
    static std::string AdType(ZelvadOpportunity opportunity) {
        (void)opportunity;
        return "inter";
    }

    /// `result` is sent only when not empty and `sdkCode` only when not 0.
    static void Track(eTrackAdBehavior behaviour, eAdsTag tag, const std::string& result, int32_t sdkCode);
    static void Track(eTrackAdBehavior behaviour, ZelvadOpportunity opportunity, const std::string& result,
                      int32_t sdkCode);

    /// Records the occasion's tag as the hub's last ad tag.
    static void RememberLastInterstitial(ZelvadOpportunity opportunity);
    static eAdsTag AdsTagForOpportunity(ZelvadOpportunity opportunity);
    static void RecordRewardSuccess();
    static void RecordInterstitialSuccess();

private:
    static void Emit(eTrackAdBehavior behaviour, const std::string& adType, int64_t spaceId,
                     const std::string& position, const std::string& positionType, const std::string& result,
                     int32_t sdkCode);
    static void Load();

    static inline std::optional<ZelvadDisplayConfig> sDisplayConfig;
    static inline std::optional<ZelvadRewardAds::Config> sRewardConfig;
    static const bool sResetRegistered;
};
