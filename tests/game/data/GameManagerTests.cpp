/*
 * Starts the game hub in a simulated world and checks what it stores, loads, reports and
 * announces. A test fills the world's table texts, store, remote values and clock first and calls
 * GameManager::Init afterwards, because Init works from what it finds at that moment. GameManager
 * is reached through static members, so building a new GameTestWorld is what separates one test
 * from the next. Tests about persistence give two worlds the same data folder, one after the
 * other. Time comes from the world's wall clock, which is pinned and moved by hand to land exactly
 * on the edge of a day or a minute.
 */
#include "game/data/GameManager.h"
#include "game/data/GameSaveEpoch.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/time/WallClock.h"
#include "game/data/tables/ConstantTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/data/tables/StringTemplate.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

// Columns are separated by %^% and a row ends with %-%. Row 1005 stands before 1001 on purpose:
// the fallback to the first row then gives another key than the channel default, and the two cases
// can be told apart. The second column picks the constants row, so 1001 leads to constants row 1
// and its 500 coins, while 1005 leads to row 2 with 800.
constexpr const char* sMain = "1005%^%2%^%%^%%^%%^%%^%%-%\n1001%^%1%^%%^%%^%%^%%^%%-%";
// initialGem 50, initialCoin 500; Sensitivity_min 0.5, Sensitivity_max 2.0.
constexpr const char* sConstants = "1%^%50%^%500%^%100%^%2%^%1%^%2%^%3%^%4%^%1%^%99%^%5%^%0.3%^%0.85%^%20%^%"
                                   "10%^%1.5%^%0.25%^%0.5%^%2.0%^%1000%^%1000%-%\n"
                                   "2%^%80%^%800%^%0%^%2%^%1%^%2%^%3%^%4%^%1%^%99%^%5%^%0.3%^%0.85%^%25%^%12%"
                                   "^%1.5%^%0.25%^%0.5%^%2.0%^%1000%^%1000%-%";
// Three rows make a calendar of three sign-ins, which is the upper limit that a stored count is
// clamped to.
constexpr const char* sSignin = "1%^%a%^%%^%%^%200%^%0%-%\n2%^%b%^%%^%%^%0%^%20%-%\n3%^%c%^%%^%%^%0%^%0%-%";

// The date is fixed, so two results differ by the time of day only: At(21, 0) lies twelve hours
// after At(9, 0).
LocalDateTime At(int hour, int minute, int second = 0) {
    LocalDateTime when;
    when.year = 2024;
    when.month = 3;
    when.day = 10;
    when.hour = hour;
    when.minute = minute;
    when.second = second;
    return when;
}

// Call this before GameManager::Init, which picks the main row from these texts.
void FillTables(GameTestWorld& t) {
    t.texts["MainTemplate"] = sMain;
    t.texts["ConstantTemplate"] = sConstants;
    t.texts["SigninTemplate"] = sSignin;
}

TEST(GameManagerInit, FreshInstallWipesEarlierKeysAndWritesTheStartState) {
    LogCapture log;
    GameTestWorld t{GameTestWorld::Hub()};
    FillTables(t);
    // The clock is pinned before Init so that the first-launch time it records can be compared
    // tick for tick.
    t.world.wallClock().SetFixed(At(10, 0));
    const int64_t ticks = t.world.wallClock().NowTicks();
    Prefs::SetInt("coin", 7);  // written earlier in this start, before the hub
    GameManager::Init();

    // No current epoch was stored, so Init clears the store, including the coin key above, and
    // then writes the epoch. With the epoch in place, the next start keeps its data.
    EXPECT_EQ(Prefs::GetInt(GameSaveEpoch::EpochKey), 4);
    EXPECT_FALSE(Prefs::HasKey("coin"));
    // Ticks are a 64-bit count, so they are stored as decimal text and not through SetInt.
    EXPECT_EQ(Prefs::GetString("firstLaunchTicks"), std::to_string(ticks));
    EXPECT_EQ(GameManager::firstLaunchTicks, ticks);
    ASSERT_EQ(t.shell->abDraws.size(), 1u);
    EXPECT_EQ(t.shell->abDraws[0], (std::vector<int>{2, 1, 1, 1}));
    ASSERT_TRUE(GameManager::config());
    EXPECT_EQ(GameManager::config()->key, "1001");  // the channel's key, not the first row
    EXPECT_EQ(GameManager::config()->constant->initialCoin, 500);
    ASSERT_EQ(t.shell->events.size(), 1u);
    EXPECT_EQ(t.shell->events[0].first, "gt_init_info");
    // Only the common fields: the first level, the A/B label and the app tag.
    EventParameters common = EventParameters::object();
    // Both level fields are the stored gamePlayTimes plus one, and the wiped store gives 0 + 1.
    // The whole object is compared below, so an extra field fails the test just as a missing one
    // does.
    common["play_lev"] = 1;
    common["ectype_name"] = 1;
    common["ABT"] = t.shell->abt;
    common["AppTag"] = "android_share";
    EXPECT_EQ(t.shell->events[0].second, common);
    EXPECT_EQ(GameManager::signinTimes(), 0);
    EXPECT_TRUE(GameManager::canSignin());

    EXPECT_TRUE(GameManager::isPlayIn24hours());
    // The two steps add up to exactly one day. One tick short of it still counts as within 24
    // hours, and the full day no longer does.
    t.world.wallClock().Advance(WallClock::sTicksPerDay - 1);
    EXPECT_TRUE(GameManager::isPlayIn24hours());
    t.world.wallClock().Advance(1);
    EXPECT_FALSE(GameManager::isPlayIn24hours());
    EXPECT_FALSE(log.Contains("[GameManager]"));
}

TEST(GameManagerInit, OldEpochIsWipedOnceThenKept) {
    // The folder is declared outside the inner block so that it outlives the first world and hands
    // its saved data to the second.
    TempFolder data;
    int64_t firstTicks = 0;
    {
        GameTestWorld t(GameTestWorld::Hub(true, data.path()));
        FillTables(t);
        // Epoch 3 is one behind the current 4, so this store must be wiped even though it already
        // carries an epoch.
        Prefs::SetInt(GameSaveEpoch::EpochKey, 3);
        Prefs::SetInt("coin", 77);
        Prefs::Save();
        t.world.wallClock().SetFixed(At(9, 0));
        GameManager::Init();
        EXPECT_FALSE(Prefs::HasKey("coin"));
        firstTicks = GameManager::firstLaunchTicks;
        // Written after the wipe, under epoch 4, so the second start has to leave it alone.
        Prefs::SetInt("coin", 12);
        Prefs::Save();
    }
    GameTestWorld t(GameTestWorld::Hub(true, data.path()));
    FillTables(t);
    // A different hour from the first start makes the later check meaningful: a first-launch time
    // taken from the clock again would be twelve hours larger than firstTicks.
    t.world.wallClock().SetFixed(At(21, 0));
    EXPECT_EQ(GameManager::firstLaunchTicks, 0);  // a fresh host starts clean
    GameManager::Init();
    EXPECT_EQ(Prefs::GetInt("coin"), 12);
    EXPECT_EQ(GameManager::firstLaunchTicks, firstTicks);
}

TEST(GameManagerInit, MainRowFollowsTheSwitchAndFallsBackToTheFirstRow) {
    struct Case {
        const char* why;
        nlohmann::json remote;
        const char* expected;
    };
    // In the last case 1005 proves two things at once. Had the key with the version prefix been
    // ignored, the channel default 1001 would have been chosen; it was read, 9999 was not found,
    // and the first row of the table took its place.
    const Case cases[] = {
        {"the channel default", nlohmann::json::object(), "1001"},
        {"a remote key the table has", {{"difference_maintemplatekey", "1005"}}, "1005"},
        {"a key the table lacks takes the first row",
         {{"v1.0.0_difference_maintemplatekey", "9999"}},
         "1005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GameTestWorld t{GameTestWorld::Hub()};
        FillTables(t);
        // The remote values must be in place before Init, because that is when the main row is
        // chosen.
        t.shell->remote = c.remote;
        GameManager::Init();
        ASSERT_TRUE(GameManager::config());
        EXPECT_EQ(GameManager::config()->key, c.expected);
    }
}

TEST(GameManagerInit, BadOrMissingDataWarnsAndCarriesOn) {
    LogCapture log;
    // This world has no application shell, and only the sign-in table gets text, so the main table
    // stays empty.
    GameTestWorld t(GameTestWorld::Hub(false));
    t.texts["SigninTemplate"] = sSignin;
    t.world.wallClock().SetFixed(At(10, 0));
    // Bringing the epoch up to date first keeps Init from wiping the bad values written below
    // before it has read them.
    GameSaveEpoch::ApplyOnGameStart();
    Prefs::SetString("firstLaunchTicks", "12ab");
    Prefs::SetString("__next_signin_time__", "soon");
    Prefs::SetInt("__signin__times__", 99);
    Prefs::Save();
    GameManager::Init();
    // Unreadable text counts as no first launch: the current time is taken and written back over
    // it.
    EXPECT_EQ(GameManager::firstLaunchTicks, t.world.wallClock().NowTicks());
    EXPECT_EQ(Prefs::GetString("firstLaunchTicks"), std::to_string(GameManager::firstLaunchTicks));
    EXPECT_TRUE(GameManager::canSignin());
    EXPECT_EQ(GameManager::signinTimes(), 3);  // clamped to the calendar
    EXPECT_FALSE(GameManager::config());
    // The sensitivity range comes from the config, so without one the value is 0.
    EXPECT_EQ(GameManager::sensitivityValue(), 0.0f);
    EXPECT_TRUE(log.Contains("[GameManager] \"firstLaunchTicks\" is not a decimal integer"));
    EXPECT_TRUE(log.Contains("[GameManager] \"__next_signin_time__\" is not a decimal integer"));
    EXPECT_TRUE(log.Contains("[GameManager] MainTemplate has no rows"));
    EXPECT_TRUE(log.Contains("[GameManager] no application shell"));

    // A second Init in the same world reads the count again, which shows the lower limit: -3
    // becomes 0.
    Prefs::SetInt("__signin__times__", -3);
    GameManager::Init();
    EXPECT_EQ(GameManager::signinTimes(), 0);
}

TEST(GameManagerInit, EditionsThatMayNotSayGameReplaceItInEveryText) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        GameTestWorld t{GameTestWorld::Hub()};
        FillTables(t);
        // Whichever language the host reports, the text table holds these rows.
        for (const char* name : {"StringTemplate", "StringTemplate_Chinese"})
            t.texts[name] = "@1%^%开始游戏%-%\n@2%^%游戏游戏结束%-%";
        // The switch is set only in the second pass, so the first one shows that a missing key
        // means no replacement.
        if (on) t.shell->remote["difference_removegamecharacters"] = true;
        GameManager::Init();
        ASSERT_TRUE(StringTemplate::Tem("@1") && StringTemplate::Tem("@2"));
        EXPECT_EQ(StringTemplate::Tem("@1")->text, on ? "开始比赛" : "开始游戏");
        // The word occurs twice in a row here, so replacing just the first occurrence would fail.
        EXPECT_EQ(StringTemplate::Tem("@2")->text, on ? "比赛比赛结束" : "游戏游戏结束");
    }
}

TEST(GameManagerInit, RemoteParamsAndAdClicksAreListenedTo) {
    GameTestWorld t{GameTestWorld::Hub()};
    FillTables(t);
    EXPECT_FALSE(t.shell->completed.HasListeners());
    GameManager::Init();
    EXPECT_TRUE(t.shell->completed.HasListeners());
    EXPECT_TRUE(t.shell->clicked.HasListeners());
    t.shell->completed.Raise();  // rebuilding the ad records must be harmless
    t.shell->clicked.Raise();
}

TEST(GameManagerClock, LocalTimeArithmeticAndTheMidnightClaim) {
    GameTestWorld t{GameTestWorld::Hub()};
    FillTables(t);
    GameManager::Init();
    t.world.wallClock().SetFixed(At(23, 59));
    const int64_t ticks = t.world.wallClock().NowTicks();
    // Days and seconds are whole-number divisions of the same tick count. At 23:59:00 the next
    // midnight is therefore 60 seconds away.
    EXPECT_EQ(GameManager::nowDay(), int32_t(ticks / WallClock::sTicksPerDay));
    EXPECT_EQ(GameManager::nowTime(), ticks / WallClock::sTicksPerSecond);
    EXPECT_EQ(GameManager::nextDay00Time() - GameManager::nowTime(), 60);

    // The notification comes before the store is written.
    int raised = 0;
    // Inside the listener the getters already give the new count while the store has no key yet,
    // so listeners must ask GameManager and not Prefs.
    GameManager::onSignin.Add([&] {
        ++raised;
        EXPECT_EQ(GameManager::signinTimes(), 1);
        EXPECT_EQ(GameManager::signinRemainingTimes(), 60);
        EXPECT_FALSE(Prefs::HasKey("__signin__times__"));
    });
    GameManager::setSigninTimes(1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Prefs::GetInt("__signin__times__"), 1);
    EXPECT_EQ(Prefs::GetString("__next_signin_time__"), std::to_string(GameManager::nextDay00Time()));
    EXPECT_FALSE(GameManager::canSignin());
    // After 59 of the 60 seconds one is left; the claim opens on midnight itself, when the
    // remainder reaches 0.
    t.world.wallClock().AdvanceSeconds(59);
    EXPECT_EQ(GameManager::signinRemainingTimes(), 1);
    t.world.wallClock().AdvanceSeconds(1);
    EXPECT_TRUE(GameManager::canSignin());
    EXPECT_EQ(GameManager::nowDay(), int32_t(ticks / WallClock::sTicksPerDay) + 1);

    // A fresh start reloads the clock from the store.
    GameManager::Init();
    EXPECT_EQ(GameManager::signinTimes(), 1);
}

TEST(GameManagerSettings, SensitivityClampsOnWriteAndReadAndNotifiesAfterTheSave) {
    GameTestWorld t{GameTestWorld::Hub()};
    FillTables(t);
    GameManager::Init();
    EXPECT_FLOAT_EQ(GameManager::sensitivityFactor(), 0.5f);
    // The factor runs linearly from the minimum 0.5 to the maximum 2.0, so the default factor
    // gives 0.5 + 0.5 * 1.5 = 1.25.
    EXPECT_FLOAT_EQ(GameManager::sensitivityValue(), 1.25f);
    // -1 lies outside the stored range, so it reveals both a listener that did not run and one
    // that ran before the key was saved.
    float seen = -1.0f;
    GameManager::onSensitivityChanged.Add([&] { seen = Prefs::GetFloat("SensitivityFactor", -1.0f); });
    struct Case {
        float written, stored, value;
    };
    for (const Case c : {Case{1.7f, 1.0f, 2.0f}, Case{-0.2f, 0.0f, 0.5f}, Case{0.4f, 0.4f, 1.1f}}) {
        SCOPED_TRACE(c.written);
        seen = -1.0f;
        GameManager::setSensitivityFactor(c.written);
        EXPECT_FLOAT_EQ(seen, c.stored);
        EXPECT_FLOAT_EQ(GameManager::sensitivityFactor(), c.stored);
        EXPECT_FLOAT_EQ(GameManager::sensitivityValue(), c.value);
    }
    Prefs::SetFloat("SensitivityFactor", 3.0f);  // a store edited behind the hub's back
    // Reading clamps as well: 3.0 counts as 1.0 and gives 2.0, where the unclamped formula would
    // give 5.0.
    EXPECT_FLOAT_EQ(GameManager::sensitivityValue(), 2.0f);
}

TEST(GameManagerSettings, FlagsStoreOrNotifyAsTheyShould) {
    GameTestWorld t{GameTestWorld::Hub()};
    int changes = 0;
    GameManager::onRealNameVerifiedStateChanged.Add([&] { ++changes; });
    // This flag lives in memory and announces its change, but leaves no key in the store;
    // needRevenge below is stored as an int.
    GameManager::setNeedRealNameVerified(true);
    EXPECT_TRUE(GameManager::needRealNameVerified());
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(Prefs::HasKey("needRealNameVerified"));

    EXPECT_FALSE(GameManager::needRevenge());
    GameManager::setNeedRevenge(true);
    EXPECT_EQ(Prefs::GetInt("needRevenge"), 1);
    EXPECT_TRUE(GameManager::needRevenge());
}

TEST(GameManagerSettings, AFreshHostStartsWithTheInitialState) {
    {
        GameTestWorld t{GameTestWorld::Hub()};
        GameManager::setNeedRealNameVerified(true);
        GameManager::onSignin.Add([] {});
    }
    // The first world has to be gone before this one is built. The flag and the listener set there
    // must not carry over, although both sit in static members.
    GameTestWorld t{GameTestWorld::Hub()};
    EXPECT_FALSE(GameManager::needRealNameVerified());
    EXPECT_FALSE(GameManager::onSignin.HasListeners());
    EXPECT_FALSE(GameManager::config());
}

}  // namespace
