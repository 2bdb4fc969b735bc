#pragma once
#include <cstdint>

#include "game/data/ZelvadOpportunity.h"

/// The display ads' space ids (the ad network's placement ids); 0 or less turns a placement off.
struct ZelvadDisplayConfig {
    int64_t interstitialNormalEndSpaceId = 0;
    int64_t interstitialNormalReviveSpaceId = 0;
    int64_t interstitialResultSpaceId = 0;
    int64_t interstitialChallengeEndSpaceId = 0;
    int64_t interstitialChallengeReviveSpaceId = 0;
    int64_t nativeResultSpaceId = 0;
    int64_t nativeReviveSpaceId = 0;
    int64_t bannerSpaceId = 0;

    /// The occasion's interstitial space id; 0 for a value outside the enumeration.
    int64_t Slot(ZelvadOpportunity opportunity) const;
};
