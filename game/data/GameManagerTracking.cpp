/*
 * Counts ad views and assembles analytics events, then passes them to the running shell. The event
 * methods fill a parameter object and move it into the three-argument Track, which decides between
 * two routes: a non-empty token sends name and token alone, an empty one adds the common fields
 * first. The milestone recorders keep their counters in Prefs, so the numbering continues across
 * runs, and turn the new count into an event name. Level, failure count and equipped items are
 * read from the managers at the moment of the call, so those must be up to date before an event is
 * tracked.
 */
#include "game/data/GameManagerTracking.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/data/AttributionTokens.h"
#include "game/data/ChallengeManager.h"
#include "game/data/DifferenceManager.h"
#include "game/data/GameManager.h"
#include "game/data/GameShell.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/data/TableEnum.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/data/tables/QualityTemplate.h"

namespace {

// Durations round to whole seconds; progress is cut, so 99.9 % reads "99%".
int32_t WholeSeconds(float seconds) {
    // The cast cuts towards zero, so the added half makes it round: 12.4 gives 12 and 12.5 gives
    // 13. This holds for durations from zero up.
    return int32_t(seconds + 0.5f);
}

std::string Percentage(float progress) {
    // There is no clamp: 0.5 reads "50%", 1.0 reads "100%" and 1.25 would read "125%", so the
    // caller keeps progress within 0..1.
    return std::to_string(int32_t(progress * 100.0f)) + "%";
}

// A key that was never written reads as 0, so the first call returns 1. The new count is saved
// before it is returned, so it stands whatever the caller then decides to send.
int32_t NextCount(const char* key) {
    const int32_t n = Prefs::GetInt(key, 0) + 1;
    Prefs::SetInt(key, n);
    Prefs::Save();
    return n;
}

}  // namespace

// The other overloads and the milestone methods end here, so a change to the common fields or to
// the token rule reaches every event of this class.
void GameManagerTracking::Track(const std::string& eventName, EventParameters fields,
                                const std::string& eventToken) {
    GameShell* shell = GameShell::Current();
    // A token event returns here with or without a shell, so it never falls through to the route
    // below; its `fields` are dropped.
    if (!eventToken.empty()) {
        if (shell) shell->AnalyticsCustomWithEventToken(eventName, eventToken);
        return;
    }
    // Checked before ThemeManager is touched, so a run without a shell does not reach for the
    // level progression.
    if (!shell) return;
    // The writes by name below need an object. TrackWithEventToken passes a default-constructed
    // value, which arrives here when the chosen token is empty; a value of another kind is
    // replaced, not merged.
    if (!fields.is_object()) fields = EventParameters::object();
    // Counted from 1: with playTimes() at 0, both level fields carry 1.
    const int32_t level = ThemeManager::Instance().playTimes() + 1;
    fields["play_lev"] = level;
    fields["ectype_name"] = level;
    fields["ABT"] = shell->abtValue();
    fields["AppTag"] = shell->appTag();
    shell->AnalyticsCustom(eventName, std::move(fields));
}

void GameManagerTracking::Track(const std::string& eventName, EventParameters fields) {
    // The empty token selects the route that adds the common fields.
    Track(eventName, std::move(fields), std::string());
}

void GameManagerTracking::Track(const std::string& eventName) {
    Track(eventName, EventParameters::object(), std::string());
}

// The eight tokens are plain strings of one type, so swapped arguments still compile; keep each
// call in the declared order.
void GameManagerTracking::TrackWithEventToken(
    const std::string& eventName, const std::string& appStoreOverseas, const std::string& appStoreChina,
    const std::string& publisher1001, const std::string& publisher1002, const std::string& publisher1003,
    const std::string& publisher1004, const std::string& regionalAndroid, const std::string& defaultToken) {
    GameShell* shell = GameShell::Current();
    // Without a shell the default token is picked, but Track then sends nothing.
    const GameShell::Channel channel = shell ? shell->channel() : GameShell::Channel::none;
    // Points at one of the caller's strings, which outlive this call, so choosing a token copies
    // nothing.
    const std::string* token = &defaultToken;
    switch (channel) {
    case GameShell::Channel::AppStoreOverseas:
        token = &appStoreOverseas;
        break;
    case GameShell::Channel::AppStoreChina:
        token = &appStoreChina;
        break;
    case GameShell::Channel::PublisherAndroid: {
        // At most one comparison can match; any other key leaves the default token in place.
        const std::string key = DifferenceManager::mainTemplateKey();
        if (key == "1001") token = &publisher1001;
        if (key == "1002") token = &publisher1002;
        if (key == "1003") token = &publisher1003;
        if (key == "1004") token = &publisher1004;
        break;
    }
    case GameShell::Channel::GooglePlay:
        token = &regionalAndroid;
        break;
    default:
        break;
    }
    // An empty token does not stop the event: Track then sends it as an ordinary one with the
    // common fields.
    Track(eventName, EventParameters(), *token);
}

void GameManagerTracking::TrackMilestoneWithEventToken(const std::string& milestone) {
    const AttributionTokens::ChannelTokens t = AttributionTokens::ForChannels(milestone);
    // The members are listed in the parameter order of TrackWithEventToken and have to stay so.
    TrackWithEventToken(milestone, t.appStoreOverseas, t.appStoreChina, t.publisher1001, t.publisher1002,
                        t.publisher1003, t.publisher1004, t.regionalAndroid, t.defaultToken);
}

// The first five videos send plain events, while the 6th, 9th, 11th and 13th send channel tokens.
// The 7th video sends nothing, and the 9th sends "reward_9times".
void GameManagerTracking::RecordRewardVideoMilestone() {
    // Counting comes before the 24-hour check, so a video watched later still moves the number on.
    const int32_t n = NextCount(sRewardVideoTimesKey);
    if (!GameManager::isPlayIn24hours()) return;
    const std::string name = "reward_" + std::to_string(n) + "times";
    if (n >= 1 && n <= 5)
        Track(name);
    else if (n == 6 || n == 9 || n == 11 || n == 13)
        TrackMilestoneWithEventToken(name);
}

void GameManagerTracking::RecordInterstitialAdMilestone() {
    const int32_t n = NextCount(sInterstitialTimesKey);
    // As with videos, the count has already been saved when this check drops the event, so the
    // 11th interstitial is counted but not sent.
    if (!GameManager::isPlayIn24hours() || n < 1 || n > 10) return;
    const std::string name = "inter_" + std::to_string(n) + "times";
    // This token is looked up by milestone name without a choice by channel; the third
    // interstitial uses "inter_3times" for both lookup and event.
    Track(name, EventParameters::object(), AttributionTokens::ForAll(name));
}

void GameManagerTracking::TrackGuide(eTrackGuideType step) {
    EventParameters fields = EventParameters::object();
    // The enumerator's number goes out as it is, so renumbering the enum changes the meaning of
    // the reported ids.
    fields["guide_id"] = int32_t(step);
    fields["guide_name"] = std::string(TrackEnumName(step));
    Track("gt_guide", std::move(fields));
}

void GameManagerTracking::TrackClickButton(eTrackClickButtonType button) {
    EventParameters fields = EventParameters::object();
    fields["button_id"] = int32_t(button);
    fields["button_name"] = std::string(TrackEnumName(button));
    Track("gt_all_button_click", std::move(fields));
}

void GameManagerTracking::TrackActivity(eTrackActivityType activity, const std::string& rewardName,
                                        int32_t rewardNum, EventParameters ext) {
    EventParameters fields = EventParameters::object();
    fields["activity_id"] = int32_t(activity);
    fields["activity_name"] = std::string(TrackEnumName(activity));
    fields["reward_name"] = rewardName;
    fields["reward_num"] = rewardNum;
    // Nested under a key of its own, so names inside `ext` cannot collide with the fields beside
    // it or with the common ones.
    fields["ext"] = std::move(ext);
    Track("gt_activity", std::move(fields));
}

void GameManagerTracking::TrackEndPlay(EndPlayType result, int32_t kills, int32_t rank,
                                       const std::string& deathType, int32_t reviveCount,
                                       const std::string& behaviour, int32_t levelGems,
                                       int32_t coinMultiplier, float duration, float progress,
                                       int32_t levelEndCoins) {
    ThemeManager& themes = ThemeManager::Instance();
    const auto& level = themes.currentLevel();
    EventParameters fields = EventParameters::object();
    // Without a current level the name of LevelType::None is sent, so the field is still present.
    fields["play_type"] = TableEnum<LevelType>::Name(level ? level->type : LevelType::None);
    fields["result"] = std::string(TrackEnumName(result));
    fields["duration"] = WholeSeconds(duration);
    fields["kill_num"] = kills;
    fields["passed"] = "no";
    fields["percentage"] = Percentage(progress);
    // Reported from 1: the winner's rank 0 is sent as 1.
    fields["rank"] = rank + 1;
    // The equipped items, not a try-out's loan. Without the main row there is no shop to ask (and
    // building one then would bind an empty shop for the run).
    const ShopManager* shop = GameManager::config() ? &ShopManager::Instance() : nullptr;
    // With no shop or nothing selected these stay null, and the four item fields below fall back
    // to empty ids and level 0 rather than being left out.
    const auto weapon = shop ? shop->selectedWeapon() : nullptr;
    const auto motor = shop ? shop->selectedMotorcycle() : nullptr;
    fields["equ1_id"] = weapon ? weapon->key() : std::string();
    fields["equ2_id"] = motor ? motor->key() : std::string();
    fields["playermotorlevel"] = motor ? motor->level() : 0;
    fields["playerweaponlevel"] = weapon ? weapon->level() : 0;
    fields["deathType"] = deathType;
    fields["continueTimes"] = reviveCount;
    fields["behavior"] = behaviour;
    fields["leveldiamond"] = levelGems;
    fields["multipleCoin"] = coinMultiplier;
    fields["levelEndCoin"] = levelEndCoins;
    // Read now, so whether this race's own failure is included depends on whether the caller has
    // already recorded it.
    fields["failTimes"] = themes.currentLevelfailedTimes();
    Track("gt_end_play", std::move(fields));
}

void GameManagerTracking::TrackEndPlay_Incomplete(float duration, int32_t kills, float progress, int32_t rank,
                                                  int32_t reviveCount) {
    // The two parameter lists differ in order, so the values are rearranged here. The zeros stand
    // for level gems, coin multiplier and end coins, in that order.
    TrackEndPlay(EndPlayType::incomplete, kills, rank, "none", reviveCount, "none", 0, 0, duration, progress,
                 0);
}

void GameManagerTracking::TrackChallengeEndPlay(bool success, float duration, int32_t kills, float progress,
                                                int32_t rank, const std::string& deathType,
                                                int32_t reviveCount, const std::string& behaviour) {
    // Level and failure count come from the challenge's own progress, while the common fields
    // added by Track still describe the ThemeManager progression.
    ChallengeManager& challenge = ChallengeManager::instance();
    EventParameters fields = EventParameters::object();
    fields["challenge_lev"] = challenge.levelIndex() + 1;
    fields["result"] = success ? "success" : "fail";
    fields["duration"] = WholeSeconds(duration);
    fields["kill_num"] = kills;
    fields["percentage"] = Percentage(progress);
    fields["rank"] = rank + 1;
    fields["deathType"] = deathType;
    fields["continueTimes"] = reviveCount;
    fields["behavior"] = behaviour;
    fields["failTimes"] = challenge.currentLevelfailedTimes();
    Track("gt_challenge_end", std::move(fields));
}

void GameManagerTracking::TrackGetEqu(ShopData::ItemType itemType, const std::string& itemKey,
                                      const QualityTemplate* quality, const std::string& method) {
    EventParameters fields = EventParameters::object();
    fields["equ_id"] = itemKey;
    fields["equ_position"] = std::string(ShopData::ItemTypeName(itemType));
    fields["equ_qua"] = quality ? quality->level : 0;
    // The method takes no item level, so each obtained item is reported at level 1.
    fields["equ_lev"] = 1;
    fields["method"] = method;
    Track("gt_get_equ", std::move(fields));
}

void GameManagerTracking::TrackGetCoins(const std::string& coinType, const std::string& method, int32_t count,
                                        int32_t left) {
    EventParameters fields = EventParameters::object();
    fields["coin_type"] = coinType;
    fields["method"] = method;
    fields["coin_num"] = count;
    // Sent as given: the balance is not worked out here, so the caller has to change it first and
    // pass the result.
    fields["coin_left"] = left;
    Track("gt_get_coins", std::move(fields));
}

void GameManagerTracking::TrackCostCoins(const std::string& coinType, const std::string& method,
                                         int32_t count, int32_t left) {
    EventParameters fields = EventParameters::object();
    fields["coin_type"] = coinType;
    fields["method"] = method;
    // The amount spent keeps its sign as passed: a cost of 50 is sent as 50, and the event name
    // tells it from a gain.
    fields["coin_num"] = count;
    fields["coin_left"] = left;
    Track("gt_cost_coins", std::move(fields));
}
