/*
 * Checks which analytics events GameManager sends, with which fields and tokens, and in what
 * order. The shell double keeps the events and tokens it receives in lists, and the tests read the
 * newest entry or the whole list after a call. Init is not run here, so the fixture sets the
 * first-launch time and the A/B label itself. Shop, challenge and main-row data are loaded only by
 * the tests that need them, which also shows what is sent when they are absent.
 */
#include "game/data/GameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopTables.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/WallClock.h"
#include "game/data/ChallengeManager.h"
#include "game/data/DifferenceManager.h"
#include "game/data/GameShell.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "support/ChallengeTables.h"
#include "support/GameTestWorld.h"

namespace {

// Names come in iteration order, so a comparison with a list also catches fields that changed
// places.
std::vector<std::string> Keys(const EventParameters& fields) {
    std::vector<std::string> keys;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

/// The hub with the repository's token asset and a shell double.
class TrackingTest : public ::testing::Test {
protected:
    TrackingTest() {
        // The reward milestones are sent only within a day of the first launch. Without Init
        // nothing else would set this, and the window would not start at the current time.
        GameManager::firstLaunchTicks = t.world.wallClock().NowTicks();
        t.shell->abt = "v1.0.0.2";
    }

    // At least one event must have been sent, since back() on an empty list is undefined. Call it
    // again after the next event, because the newest entry is then another one.
    const std::pair<std::string, std::optional<EventParameters>>& Last() { return t.shell->events.back(); }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& e : t.shell->events)
            names.push_back(e.first);
        return names;
    }

    GameTestWorld t{GameTestWorld::Hub()};
};

TEST_F(TrackingTest, EveryEventWithoutATokenGetsTheCommonFieldsOverTheCallers) {
    // Four finished levels make the current one number 5, which is what both level fields must
    // show.
    Prefs::SetInt("gamePlayTimes", 4);
    EventParameters fields = EventParameters::object();
    fields["play_lev"] = 99;
    fields["mine"] = "kept";
    GameManager::Track("gt_test", fields);
    ASSERT_EQ(t.shell->events.size(), 1u);
    const EventParameters& sent = *Last().second;
    EXPECT_EQ(sent.at("play_lev"), 5) << "the completed-level count + 1 wins over the caller's";
    EXPECT_EQ(sent.at("ectype_name"), 5);
    EXPECT_EQ(sent.at("ABT"), "v1.0.0.2");
    EXPECT_EQ(sent.at("AppTag"), "android_share");
    // Overwriting play_lev keeps it in the caller's first place, while common fields that the
    // caller did not supply are added at the end.
    EXPECT_EQ(Keys(sent), (std::vector<std::string>{"play_lev", "mine", "ectype_name", "ABT", "AppTag"}));

    // The short form takes a single name and value, and the form without fields below sends the
    // common ones alone.
    GameManager::Track("gt_one", "redeemcode", "ABC");
    EXPECT_EQ(Last().second->at("redeemcode"), "ABC");
    GameManager::Track("gt_none");
    EXPECT_EQ(Keys(*Last().second), (std::vector<std::string>{"play_lev", "ectype_name", "ABT", "AppTag"}));
}

TEST(Tracking, WithoutAShellNothingIsSent) {
    GameTestWorld t{GameTestWorld::Hub(false)};
    GameManager::Track("gt_test");
    // Adding coins also tracks an event, so this covers the missing shell from inside the wallet
    // as well.
    GameManager::AddCoin(5, "test");
    EXPECT_EQ(GameManager::coin(), 5) << "the wallet works without analytics";
    EXPECT_EQ(t.events->events().size(), 0u);
}

TEST_F(TrackingTest, RewardVideoMilestonesWithinTheFirstDay) {
    // Seven videos give six events: the seventh is counted but has no milestone.
    for (int n = 1; n <= 7; ++n)
        GameManager::RecordRewardVideoMilestone();
    EXPECT_EQ(Names(), (std::vector<std::string>{"reward_1times", "reward_2times", "reward_3times",
                                                 "reward_4times", "reward_5times", "reward_6times"}));
    // The events are optional objects. Up to the fifth they carry fields, whereas the sixth has
    // none, which is different from an empty object.
    EXPECT_TRUE(t.shell->events[4].second->contains("ABT")) << "the fifth carries the common fields";
    EXPECT_FALSE(t.shell->events[5].second) << "the sixth goes by name and token only";
    ASSERT_EQ(t.shell->tokens.size(), 1u);
    EXPECT_EQ(t.shell->tokens[0], "placeholder-reward_6times-default");

    // A full day after the first launch lies just outside the window. The two calls below raise
    // the stored count from 7 to 9 without sending an event.
    t.world.wallClock().Advance(WallClock::sTicksPerDay);
    GameManager::RecordRewardVideoMilestone();
    GameManager::RecordRewardVideoMilestone();
    EXPECT_EQ(t.shell->events.size(), 6u) << "nothing after the first day";
    EXPECT_EQ(Prefs::GetInt("playRewardsVideoTimes"), 9) << "the count still grows";
}

TEST_F(TrackingTest, InterstitialMilestonesStopAfterTheTenth) {
    // Unlike the reward videos, each of the first ten steps here sends a token. The eleventh call
    // changes only the stored count.
    for (int n = 1; n <= 11; ++n)
        GameManager::RecordInterstitialAdMilestone();
    EXPECT_EQ(t.shell->tokens.size(), 10u);
    EXPECT_EQ(t.shell->tokens.back(), "placeholder-inter_10times");
    EXPECT_EQ(t.shell->events.back().first, "inter_10times");
    EXPECT_EQ(Prefs::GetInt("playInterstitialAdTimes"), 11);
}

TEST_F(TrackingTest, TheTokenFollowsTheChannel) {
    struct Case {
        GameShell::Channel channel;
        const char* mainKey;
        const char* token;
    };
    // On the publisher channel the main key chooses the token. 1002 has its own, while 1005
    // matches none of the four publisher tokens and falls back to the default. The plain Android
    // channel goes straight to the default.
    const Case cases[] = {
        {GameShell::Channel::AndroidPlain, "1001", "d"},
        {GameShell::Channel::AppStoreOverseas, "1001", "ios-overseas"},
        {GameShell::Channel::AppStoreChina, "1001", "ios-china"},
        {GameShell::Channel::PublisherAndroid, "1002", "p1002"},
        {GameShell::Channel::PublisherAndroid, "1005", "d"},
        {GameShell::Channel::GooglePlay, "1001", "regional"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        t.shell->shellChannel = c.channel;
        // There is no Init between the cases, so the main key must be looked up again at each call
        // for these expectations to hold.
        t.shell->remote["difference_maintemplatekey"] = c.mainKey;
        // Each argument is a different string, so a token taken from the wrong position shows up
        // by name.
        GameManager::TrackWithEventToken("level_10th", "ios-overseas", "ios-china", "p1001", "p1002", "p1003",
                                         "p1004", "regional", "d");
        EXPECT_EQ(t.shell->tokens.back(), c.token);
    }
}

TEST_F(TrackingTest, TheEndOfARaceNamesTheEquippedItemsAndTheirLevels) {
    // This call comes before the tables are loaded on purpose: the ids must then be empty and the
    // levels 0, and the event is still sent.
    GameManager::TrackEndPlay(EndPlayType::fail, 0, 0, "hit", 0, "quit", 0, 0, 3.0f, 0.2f, 0);
    EXPECT_EQ(Last().second->at("equ1_id"), "") << "no main row, no shop";
    EXPECT_EQ(Last().second->at("playerweaponlevel"), 0);

    LoadShopTables(t);
    UseMainRow();
    ShopManager& shop = ShopManager::Instance();
    const auto weapon = shop.weaponDic().at("1003");
    const auto motor = shop.motorcycleDic().at("1004");
    // A weapon starts at level 1, so two upgrades lead to the 3 expected below. The motorcycle is
    // not upgraded, so a mix-up of the two levels would be noticed.
    weapon->Upgrade("test");
    weapon->Upgrade("test");
    // The event reports the selected items, so both must be selected before the race ends.
    shop.setSelectedWeapon(weapon);
    shop.setSelectedMotorcycle(motor);
    GameManager::TrackEndPlay(EndPlayType::fail, 0, 0, "hit", 0, "quit", 0, 0, 3.0f, 0.2f, 0);
    const EventParameters& sent = *Last().second;
    EXPECT_EQ(sent.at("equ1_id"), "1003");
    EXPECT_EQ(sent.at("equ2_id"), "1004");
    EXPECT_EQ(sent.at("playerweaponlevel"), 3);
    EXPECT_EQ(sent.at("playermotorlevel"), motor->level());
}

TEST_F(TrackingTest, EndOfRaceFieldsInTheirOrder) {
    GameManager::TrackEndPlay(EndPlayType::success, 3, 0, "none", 1, "none", 12, 2, 12.5f, 0.999f, 340);
    const EventParameters& sent = *Last().second;
    EXPECT_EQ(Last().first, "gt_end_play");
    // The order is part of the check. Fields of the race come first and the four common ones are
    // appended after them.
    EXPECT_EQ(Keys(sent), (std::vector<std::string>{"play_type",
                                                    "result",
                                                    "duration",
                                                    "kill_num",
                                                    "passed",
                                                    "percentage",
                                                    "rank",
                                                    "equ1_id",
                                                    "equ2_id",
                                                    "playermotorlevel",
                                                    "playerweaponlevel",
                                                    "deathType",
                                                    "continueTimes",
                                                    "behavior",
                                                    "leveldiamond",
                                                    "multipleCoin",
                                                    "levelEndCoin",
                                                    "failTimes",
                                                    "play_lev",
                                                    "ectype_name",
                                                    "ABT",
                                                    "AppTag"}));
    EXPECT_EQ(sent.at("result"), "success");
    EXPECT_EQ(sent.at("duration"), 13) << "12.5 s rounds up";
    // 0.999 is 99.9 percent and is cut to 99, so an unfinished race is not reported as 100%.
    EXPECT_EQ(sent.at("percentage"), "99%") << "progress is cut";
    EXPECT_EQ(sent.at("rank"), 1);
    EXPECT_EQ(sent.at("passed"), "no");

    GameManager::TrackEndPlay_Incomplete(12.4f, 2, 0.5f, 3, 0);
    // 12.4 goes down to 12, where 12.5 above went up to 13, so the duration is rounded and not
    // cut.
    EXPECT_EQ(Last().second->at("duration"), 12);
    EXPECT_EQ(Last().second->at("result"), "incomplete");
    EXPECT_EQ(Last().second->at("deathType"), "none");
    EXPECT_EQ(Last().second->at("levelEndCoin"), 0);
    // The rank is passed counting from zero and sent counting from one, so 3 becomes 4.
    EXPECT_EQ(Last().second->at("rank"), 4);

    FillChallengeTables(t);
    // The number of failures is not an argument of the call below; it is read from
    // ChallengeManager, so it has to be set beforehand.
    ChallengeManager::instance().setCurrentLevelfailedTimes(2);
    GameManager::TrackChallengeEndPlay(false, 30.0f, 1, 0.25f, 2, "hit", 1, "quit");
    EXPECT_EQ(Last().first, "gt_challenge_end");
    EXPECT_EQ(Last().second->at("challenge_lev"), 1);
    EXPECT_EQ(Last().second->at("result"), "fail");
    EXPECT_EQ(Last().second->at("percentage"), "25%");
    EXPECT_EQ(Last().second->at("failTimes"), 2);

    // With a null item there is no level to read, and the event reports level 1.
    GameManager::TrackGetEqu(ShopData::ItemType::motor, "2003", nullptr, "shop");
    EXPECT_EQ(Last().second->at("equ_position"), "motor");
    EXPECT_EQ(Last().second->at("equ_lev"), 1);

    GameManager::TrackActivity(eTrackActivityType::signin, "coin", 200, 2);
    // The activity type goes out as text, in second place; the last argument arrives as ext.
    EXPECT_EQ(Keys(*Last().second)[1], "activity_name");
    EXPECT_EQ(Last().second->at("activity_name"), "signin");
    EXPECT_EQ(Last().second->at("ext"), 2);
}

}  // namespace
