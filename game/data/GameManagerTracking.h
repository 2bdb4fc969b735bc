#pragma once
#include <cstdint>
#include <string>

#include "game/data/TrackEnums.h"
#include "game/data/eAdsTag.h"

/// The hub's analytics events. Static only; reached as GameManager::TrackAd.
class GameManagerTracking {
public:
    GameManagerTracking() = delete;

    /// An ad event for a placement: its behaviour's name with `ad_position` = the tag's name.
    /// `result` is sent only when not empty and `sdkCode` only when not 0.
    static void TrackAd(eTrackAdBehavior behaviour, eAdsTag tag, const std::string& result, int32_t sdkCode);
};
