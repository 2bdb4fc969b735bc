#include "game/data/GameManagerTracking.h"

#include "game/data/GameManager.h"

void GameManagerTracking::TrackAd(eTrackAdBehavior behaviour, eAdsTag tag, const std::string& result,
                                  int32_t sdkCode) {
    // TODO(ads): the ad analytics adds the ad type, the placement id and the position type.
    EventParameters fields = EventParameters::object();
    fields["ad_position"] = std::string(AdsTagName(tag));
    if (!result.empty()) fields["result"] = result;
    if (sdkCode != 0) fields["sdk_code"] = sdkCode;
    GameManager::Track(std::string(TrackEnumName(behaviour)), std::move(fields));
}
