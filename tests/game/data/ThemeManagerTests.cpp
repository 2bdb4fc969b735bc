/*
 * Checks how a running play count is mapped onto a ring of themes and their levels, and what is
 * reported and saved as that count moves. FillRing supplies the tables and the main row,
 * EditionShell stands in for the application shell and records what it is sent, and the ring is
 * created by the first ThemeManager::Instance call. A starting count, edition or missing main row
 * therefore has to be set before that call. A fresh world is made for each case so that no ring
 * carries over. The last test covers the fog colour of a single theme.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/data/ConfigManager.h"
#include "game/data/GameManager.h"
#include "game/data/GameShell.h"
#include "game/data/Theme.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/data/tables/ThemeTemplate.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

/// A shell of a chosen edition that records the native key values and the events it is handed,
/// each with the saved level count at that moment (to catch the order of CompleteGame).
class EditionShell final : public Component, public GameShell {
public:
    // Registers itself on construction, so the shell can be found as soon as AddComponent returns.
    EditionShell() { GameShell::Register(this); }

    struct Sent {
        std::string name;
        std::string value;  // native value, or "token" for events sent with a token
        // Read from the preferences during the call, not from the ring, so it shows whether the
        // save had already happened.
        int32_t savedPlayTimes;
    };

    // Tests change this after adding the component but before the ring is created, since the ring
    // picks its theme list then.
    Channel edition = Channel::AndroidPlain;
    std::vector<Sent> native;
    std::vector<Sent> events;
    // The interface returns these two by reference, so they have to live as long as the shell.
    Event<> completed;
    Event<> clicked;

    Channel channel() override { return edition; }
    void SetKeyValue2NativeCode(const std::string& key, const std::string& value) override {
        native.push_back({key, value, Prefs::GetInt("gamePlayTimes", 0)});
    }
    void AnalyticsCustom(const std::string& name, const std::optional<EventParameters>&) override {
        // The empty value marks an event sent without a token, which the milestone cases compare
        // against.
        events.push_back({name, "", Prefs::GetInt("gamePlayTimes", 0)});
    }
    void AnalyticsCustomWithEventToken(const std::string& name, const std::string&) override {
        events.push_back({name, "token", Prefs::GetInt("gamePlayTimes", 0)});
    }
    // The remote getters hand back the caller's default, so no remote value can change a result
    // here.
    float GetRemoteFloat(const std::string&, float d) override { return d; }
    bool GetRemoteBool(const std::string&, bool d) override { return d; }
    int32_t GetRemoteInt(const std::string&, int32_t d) override { return d; }
    std::string GetRemoteString(const std::string&, const std::string& d) override { return d; }
    std::string appTag() override { return "android_share"; }
    void SetABTestWithWeights(const std::vector<int>&) override {}
    Event<>& remoteParamsCompleted() override { return completed; }
    Event<>& adWasClicked() override { return clicked; }
};

// A level row: key and nine empty columns.
std::string LevelRecord(int n) {
    std::string record = "L" + std::to_string(n);
    for (int i = 0; i < 9; ++i)
        record += "%^%";
    return record;
}

// Themes of 5, 8 and 7 levels (L0..L19 in ring order) and one more for the other editions.
void FillRing(GameTestWorld& t, const std::string& androidInland = "T1,T2,T3") {
    std::string levels;
    // 21 rows, one more than the ring uses: L20 belongs to T4 alone.
    for (int n = 0; n < 21; ++n)
        levels += LevelRecord(n) + "%-%\n";
    t.texts["LevelTemplate"] = levels;
    // Builds one theme row whose last column lists its levels. From 5 with a count of 8 gives L5
    // to L12, with commas only between the names.
    auto theme = [](const std::string& key, int from, int count) {
        std::string list;
        for (int n = from; n < from + count; ++n)
            list += (n > from ? "," : "") + ("L" + std::to_string(n));
        return key + "%^%" + key + "%^%Skybox/" + key + "%^%true%^%%^%1%^%2%^%3%^%%^%" + list + "%-%\n";
    };
    // T1, T2 and T3 hold 5 + 8 + 7 = 20 levels, the length of one full turn in the tests below.
    t.texts["ThemeTemplate"] =
        theme("T1", 0, 5) + theme("T2", 5, 8) + theme("T3", 13, 7) + theme("T4", 20, 1);
    // One column for each group of editions: T2, T3, then the list passed in, then T4. An empty
    // argument leaves the Android inland edition without themes.
    t.texts["ThemeListTemplate"] = "1%^%T2%^%T3%^%" + androidInland + "%^%T4";
    t.texts["MainTemplate"] = "1001%^%%^%1%^%%^%%^%%^%";
    ConfigManager::Initialize();
    // The ring finds its theme list through this main row and stays empty without it.
    GameManager::setConfig(MainTemplate::Tem("1001"));
}

// A null theme becomes "none", so a failed lookup shows as a readable mismatch and not a crash.
std::string KeyOf(const std::shared_ptr<Theme>& theme) {
    return theme ? theme->themeTemplate()->key : "none";
}
std::string KeyOf(const std::shared_ptr<LevelTemplate>& level) {
    return level ? level->key : "none";
}

}  // namespace

// The position is the count modulo 20 and the cycle is the number of full turns. For 45 that is
// two turns and position 5, the first level of T2. For 19 it is 5 + 8 + 6, so index 6 in T3.
TEST(ThemeManager, RingOfFiveEightSevenWrapsAndCountsBackwards) {
    struct Case {
        int32_t playTimes;
        const char* theme;
        const char* level;
        int32_t indexInTheme;
        int32_t cycle;
    };
    const Case cases[] = {
        {0, "T1", "L0", 0, 0},   {4, "T1", "L4", 4, 0},  {5, "T2", "L5", 0, 0},
        {19, "T3", "L19", 6, 0}, {20, "T1", "L0", 0, 1}, {45, "T2", "L5", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playTimes);
        GameTestWorld t(GameTestWorld::Hub(false));
        FillRing(t);
        Prefs::SetInt("gamePlayTimes", c.playTimes);
        const ThemeManager& ring = ThemeManager::Instance();
        EXPECT_EQ(ring.playTimes(), c.playTimes);
        EXPECT_EQ(KeyOf(ring.currentTheme()), c.theme);
        EXPECT_EQ(KeyOf(ring.currentLevel()), c.level);
        EXPECT_EQ(ring.currentLevelIndexInTheme(), c.indexInTheme);
        EXPECT_EQ(ring.cycleIndex(), c.cycle);
        EXPECT_EQ(KeyOf(ring.LevelAt(c.playTimes)), c.level);
        // Compares pointers: both calls must return the same Theme object, not an equal copy.
        EXPECT_EQ(ring.ThemeAt(c.playTimes), ring.currentTheme());
    }

    GameTestWorld t(GameTestWorld::Hub(false));
    FillRing(t);
    const ThemeManager& ring = ThemeManager::Instance();
    EXPECT_EQ(&ring, &ThemeManager::Instance());
    EXPECT_EQ(KeyOf(ring.LevelAt(-1)), "L19");
    EXPECT_EQ(KeyOf(ring.ThemeAt(-1)), "T3");
    // In C++ -21 % 20 is -1, so a negative remainder has to be raised by 20 to reach position 19.
    // A single +20 on the index itself would still leave -1.
    EXPECT_EQ(KeyOf(ring.LevelAt(-21)), "L19");
    EXPECT_EQ(KeyOf(ring.LevelAt(1)), "L1");
    ASSERT_EQ(ring.themes().size(), 3u);
    EXPECT_EQ(KeyOf(ring.themes()[0]->next()), "T2");
    // The last theme links back to the first, which closes the ring.
    EXPECT_EQ(KeyOf(ring.themes()[2]->next()), "T1");
}

TEST(ThemeManager, EditionPicksItsThemeList) {
    struct Case {
        std::optional<GameShell::Channel> edition;  // nullopt: no application shell
        const char* firstTheme;
    };
    const Case cases[] = {
        {std::nullopt, "T1"},
        {GameShell::Channel::AndroidPlain, "T1"},
        {GameShell::Channel::HuaweiStore, "T1"},
        {GameShell::Channel::GooglePlay, "T4"},
        {GameShell::Channel::AppStoreOverseas, "T3"},
        {GameShell::Channel::AppStoreChina, "T2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstTheme);
        GameTestWorld t(GameTestWorld::Hub(false));
        FillRing(t);
        // Stays empty in the case without a shell, which must give the same list as plain Android.
        Ref<EditionShell> shell;
        if (c.edition) {
            shell = t.world.CreateObject("Shell")->AddComponent<EditionShell>();
            // Has to come before the first Instance call, or the ring would be built for the
            // default edition.
            shell->edition = *c.edition;
        }
        Prefs::SetInt("gamePlayTimes", 6);
        const ThemeManager& ring = ThemeManager::Instance();
        ASSERT_FALSE(ring.themes().empty());
        EXPECT_EQ(KeyOf(ring.themes()[0]), c.firstTheme);
        if (shell) {
            // Creating the ring reports the level once. The number sent is one-based, so a count
            // of 6 goes out as 7.
            ASSERT_EQ(shell->native.size(), 1u);
            EXPECT_EQ(shell->native[0].name, "play_lev");
            EXPECT_EQ(shell->native[0].value, "7");
        }
    }
}

// The number in the event name is the old count plus 2, so 8 gives level_10th. Not every count has
// an event: 9 sends nothing, and neither does 0 once the first 24 hours are over.
TEST(ThemeManager, CompleteGameTracksMilestonesWithTheOldCountThenSavesAndMovesOn) {
    struct Case {
        int32_t before;
        bool within24Hours;
        const char* event;  // "" for none
        const char* how;
    };
    const Case cases[] = {
        {0, true, "level_2th", ""}, {7, true, "level_9th", ""},        {8, true, "level_10th", "token"},
        {9, true, "", ""},          {13, true, "level_15th", "token"}, {33, true, "level_35th", "token"},
        {0, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << (c.within24Hours ? " within 24 h" : " later"));
        GameTestWorld t(GameTestWorld::Hub(false));
        FillRing(t);
        auto shell = t.world.CreateObject("Shell")->AddComponent<EditionShell>();
        // Ticks are 100 nanoseconds, so a day is 864,000,000,000 of them. The int64_t at the start
        // keeps the product from overflowing 32 bits.
        const int64_t day = int64_t(24) * 3600 * 10'000'000;
        // The first launch is either now or 48 hours ago, well clear of the 24-hour limit on both
        // sides.
        GameManager::firstLaunchTicks = t.world.wallClock().NowTicks() - (c.within24Hours ? 0 : 2 * day);
        Prefs::SetInt("gamePlayTimes", c.before);
        ThemeManager& ring = ThemeManager::Instance();
        // Drops the value sent when the ring was created, so that exactly one is left to come from
        // CompleteGame.
        shell->native.clear();

        ring.CompleteGame();

        if (*c.event) {
            ASSERT_EQ(shell->events.size(), 1u);
            EXPECT_EQ(shell->events[0].name, c.event);
            EXPECT_EQ(shell->events[0].value, c.how);
            // The event must go out before the save, so the preference still holds the old count
            // at that moment.
            EXPECT_EQ(shell->events[0].savedPlayTimes, c.before);
        } else {
            EXPECT_TRUE(shell->events.empty());
        }
        ASSERT_EQ(shell->native.size(), 1u);
        // Completing raises the count to before + 1, and the one-based level number adds another
        // 1. From 0 the shell is sent "2".
        EXPECT_EQ(shell->native[0].value, std::to_string(c.before + 2));
        EXPECT_EQ(shell->native[0].savedPlayTimes, c.before) << "the native key goes before the save";
        EXPECT_EQ(Prefs::GetInt("gamePlayTimes", 0), c.before + 1);
        EXPECT_EQ(ring.playTimes(), c.before + 1);
        EXPECT_EQ(KeyOf(ring.currentLevel()), KeyOf(ring.LevelAt(c.before + 1)));
    }
}

// The deaths are stored under a key that ends in the play count, here failedTimes_4. Completing
// moves the ring to the key for 5, which reads 0, and leaves the old entry as it was.
TEST(ThemeManager, DeathsAreCountedPerLevelNumber) {
    GameTestWorld t(GameTestWorld::Hub(false));
    FillRing(t);
    Prefs::SetInt("gamePlayTimes", 4);
    ThemeManager& ring = ThemeManager::Instance();
    ring.setCurrentLevelfailedTimes(ring.currentLevelfailedTimes() + 1);
    ring.setCurrentLevelfailedTimes(ring.currentLevelfailedTimes() + 1);
    EXPECT_EQ(Prefs::GetInt("failedTimes_4", 0), 2);

    ring.CompleteGame();
    EXPECT_EQ(ring.currentLevelfailedTimes(), 0);
    EXPECT_EQ(Prefs::GetInt("failedTimes_4", 0), 2);
}

TEST(ThemeManager, JumpToPreLevelStepsBackButNotBelowZero) {
    GameTestWorld t(GameTestWorld::Hub(false));
    FillRing(t);
    // Position 5 is the first level of T2, so one step back has to cross into T1 as well.
    Prefs::SetInt("gamePlayTimes", 5);
    ThemeManager& ring = ThemeManager::Instance();
    ring.JumpToPreLevel();
    EXPECT_EQ(ring.playTimes(), 4);
    EXPECT_EQ(Prefs::GetInt("gamePlayTimes", -1), 4);
    EXPECT_EQ(KeyOf(ring.currentTheme()), "T1");
    EXPECT_EQ(KeyOf(ring.currentLevel()), "L4");

    // Two steps more than the four needed to reach zero, to show that the count stops there and
    // does not wrap to the end of the ring.
    for (int i = 0; i < 6; ++i)
        ring.JumpToPreLevel();
    EXPECT_EQ(ring.playTimes(), 0);
    EXPECT_EQ(KeyOf(ring.currentLevel()), "L0");
}

TEST(ThemeManager, EmptyRingWarnsOnceAndNeverDividesByZero) {
    struct Case {
        const char* why;
        bool withConfig;
        const char* androidInland;
    };
    const Case cases[] = {
        {"used before the hub chose its main row", false, "T1"},
        {"the edition's list is empty", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GameTestWorld t(GameTestWorld::Hub(false));
        FillRing(t, c.androidInland);
        // FillRing has already set the main row, so it is taken away again before the ring is
        // created.
        if (!c.withConfig) GameManager::setConfig(nullptr);
        LogCapture log;  // after the tables: only the ring's own complaints count
        Prefs::SetInt("gamePlayTimes", 3);
        ThemeManager& ring = ThemeManager::Instance();
        EXPECT_TRUE(ring.themes().empty());
        EXPECT_FALSE(ring.currentTheme());
        EXPECT_FALSE(ring.currentLevel());
        EXPECT_EQ(ring.cycleIndex(), 0);
        // With no levels the length is 0, and a modulo by it is undefined, so the lookups have to
        // return null before any division.
        EXPECT_FALSE(ring.LevelAt(7));
        EXPECT_FALSE(ring.ThemeAt(-1));
        ring.CompleteGame();
        // The play count still advances from 3 to 4, even though there was no level to complete.
        EXPECT_EQ(Prefs::GetInt("gamePlayTimes", 0), 4);
        EXPECT_FALSE(ring.currentLevel());
        // One warning covers all the calls above; the later lookups stay quiet.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    }
}

// The low byte of 511 is 255 and that of 300 is 44. For -1 all bits are set, so its low byte is
// 255 as well. The alpha is 1 whatever the row holds.
TEST(Theme, FogTakesTheLowByteOfEachChannel) {
    auto row = std::make_shared<ThemeTemplate>();
    row->fogR = 511;
    row->fogG = 300;
    row->fogB = -1;
    const Color fog = Theme(row).fogColor();
    EXPECT_FLOAT_EQ(fog.r, 1.0f);
    EXPECT_FLOAT_EQ(fog.g, 44.0f / 255.0f);
    EXPECT_FLOAT_EQ(fog.b, 1.0f);
    EXPECT_FLOAT_EQ(fog.a, 1.0f);
}
