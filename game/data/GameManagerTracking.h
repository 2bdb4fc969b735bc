#pragma once
#include <cstdint>
#include <string>

#include "game/data/ShopData.h"
#include "game/data/TrackEnums.h"
#include "game/data/eAdsTag.h"
#include "platform/events/EventLog.h"

class QualityTemplate;

/// The hub's analytics events. Every event without an attribution token gets the common
/// fields (`play_lev`, `ectype_name`, `ABT`, `AppTag`) and goes to the shell; without a shell
/// nothing is sent. Events with a token go by name and token alone. Static only; reached as
/// GameManager::Track. Main thread only; nothing may be tracked before GameManager::Init has
/// chosen the main row, since the common fields read the level progression.
class GameManagerTracking {
public:
    GameManagerTracking() = delete;

    /// The single entry: an empty token means none. `fields` keep their order; common names
    /// the caller set are overwritten.
    static void Track(const std::string& eventName, EventParameters fields, const std::string& eventToken);
    static void Track(const std::string& eventName, EventParameters fields);
    /// One field.
    template <class V>
    static void Track(const std::string& eventName, const char* fieldName, const V& value) {
        EventParameters fields = EventParameters::object();
        fields[fieldName] = value;
        Track(eventName, std::move(fields));
    }
    static void Track(const std::string& eventName);
    /// Sends the event with the running channel's token: the two iOS stores, the publisher
    /// edition by main row "1001" to "1004" (any other row: the default), the overseas store
    /// edition, and the default for every other channel.
    static void TrackWithEventToken(const std::string& eventName, const std::string& appStoreOverseas,
                                    const std::string& appStoreChina, const std::string& publisher1001,
                                    const std::string& publisher1002, const std::string& publisher1003,
                                    const std::string& publisher1004, const std::string& regionalAndroid,
                                    const std::string& defaultToken);
    /// TrackWithEventToken with the milestone's tokens from the attribution token asset.
    static void TrackMilestoneWithEventToken(const std::string& milestone);

    /// A rewarded video was completed / an interstitial shown: counts it (saved first) and,
    /// within 24 hours of the first start, sends its install milestone.
    static void RecordRewardVideoMilestone();
    static void RecordInterstitialAdMilestone();

    /// "gt_guide" with the step's number and name.
    static void TrackGuide(eTrackGuideType step);
    /// "gt_all_button_click" with the button's number and name.
    static void TrackClickButton(eTrackClickButtonType button);
    /// "gt_activity"; `ext` is any value (the ad multiplier, a task key).
    static void TrackActivity(eTrackActivityType activity, const std::string& rewardName, int32_t rewardNum,
                              EventParameters ext);
    /// "gt_end_play". `rank` is 0-based, `duration` seconds, `progress` 0..1.
    static void TrackEndPlay(EndPlayType result, int32_t kills, int32_t rank, const std::string& deathType,
                             int32_t reviveCount, const std::string& behaviour, int32_t levelGems,
                             int32_t coinMultiplier, float duration, float progress, int32_t levelEndCoins);
    /// "gt_end_play" of a race left from the pause view.
    static void TrackEndPlay_Incomplete(float duration, int32_t kills, float progress, int32_t rank,
                                        int32_t reviveCount);
    /// "gt_challenge_end".
    static void TrackChallengeEndPlay(bool success, float duration, int32_t kills, float progress,
                                      int32_t rank, const std::string& deathType, int32_t reviveCount,
                                      const std::string& behaviour);
    /// "gt_get_equ" when an item is obtained; `quality` may be null (level 0).
    static void TrackGetEqu(ShopData::ItemType itemType, const std::string& itemKey,
                            const QualityTemplate* quality, const std::string& method);
    /// The wallet's events: `coinType` "coin", "diamond" or "flag"; `left` the balance after.
    static void TrackGetCoins(const std::string& coinType, const std::string& method, int32_t count,
                              int32_t left);
    static void TrackCostCoins(const std::string& coinType, const std::string& method, int32_t count,
                               int32_t left);

    static constexpr const char* sRewardVideoTimesKey = "playRewardsVideoTimes";
    static constexpr const char* sInterstitialTimesKey = "playInterstitialAdTimes";
};
