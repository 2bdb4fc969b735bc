/*
 * Checks how play time is counted, reported and stored by the application shell. Running frames
 * adds to the total, and a report goes out after thirty seconds of play, on losing focus and on
 * quitting. The total is kept in Prefs, so a later run on the same data folder carries on from it.
 */
#include "game/app/shell/OnlineTime.h"

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/app/shell/QZApplicationImp.h"
#include "support/GameTestWorld.h"
#include "support/TempFolder.h"

namespace {

class OnlineTimeTest : public ::testing::Test {
protected:
    std::vector<ScriptedEventLog::Entry> RunTimes() const { return t.events->Named("Event_GameRunTime"); }
    // Dereferences the parameters unchecked, so the entry must carry a "time" value.
    float TimeOf(const ScriptedEventLog::Entry& e) const { return (*e.parameters)["time"].get<float>(); }

    GameTestWorld t;
    QZApplicationImp* shell = t.world.CreateObject("Shell")->AddComponent<QZApplicationImp>();
};

TEST_F(OnlineTimeTest, ReportsEveryThirtySecondsOfPlay) {
    t.Seconds(29.5);
    EXPECT_TRUE(RunTimes().empty());
    t.Seconds(1.0);
    ASSERT_EQ(RunTimes().size(), 1u);
    const auto e = RunTimes()[0];
    EXPECT_NEAR(TimeOf(e), 30.0f, 0.05f);
    EXPECT_EQ((*e.parameters)["AppTag"], "android_share");
    EXPECT_EQ((*e.parameters)["ABT"], "v1.0.0.0");
    t.Seconds(30.0);
    EXPECT_EQ(RunTimes().size(), 2u);
    // 29.5 + 1 + 30 = 60.5 s: the total already includes the half second that no report has
    // covered yet.
    EXPECT_NEAR(shell->TotalOnlineTime(), 60.5f, 0.1f);
}

TEST_F(OnlineTimeTest, PausedGameHoldsTheReportThenSendsTheWholeRealInterval) {
    t.Seconds(10.0);
    t.world.clock().setTimeScale(0.0f);
    t.Seconds(40.0);
    EXPECT_TRUE(RunTimes().empty());
    t.world.clock().setTimeScale(1.0f);
    t.Seconds(20.5);
    ASSERT_EQ(RunTimes().size(), 1u);
    // The report waits for 30 s of scaled play, 10 before the pause and 20 after it. Its time is
    // real: 10 + 40 + 20 = 70 s.
    EXPECT_NEAR(TimeOf(RunTimes()[0]), 70.0f, 0.1f);
}

TEST_F(OnlineTimeTest, BackgroundTimeIsNotCounted) {
    t.Seconds(5.0);
    t.world.BroadcastFocus(false);  // 5 s counted
    // Moves the real clock without running frames, as when the app is suspended.
    t.world.clock().AdvanceRealTime(100.0);
    t.world.BroadcastFocus(true);
    t.Seconds(3.0);
    t.world.BroadcastFocus(false);  // 3 more
    ASSERT_EQ(RunTimes().size(), 2u);
    EXPECT_NEAR(TimeOf(RunTimes()[1]), 3.0f, 0.05f);
    EXPECT_NEAR(Prefs::GetFloat("_qz_total_online_time_"), 8.0f, 0.05f);
    t.world.BroadcastQuit();
    // Quitting sends a report even right after the one for the lost focus.
    EXPECT_EQ(RunTimes().size(), 3u);
}

TEST(OnlineTimeHosts, TheTotalSurvivesAFreshHost) {
    TempFolder saves;
    {
        GameTestWorld first;
        first.UseDataFolder(saves.path());
        auto* shell = first.world.CreateObject("Shell")->AddComponent<QZApplicationImp>();
        first.Seconds(40.0);
        first.world.BroadcastQuit();
        EXPECT_NEAR(shell->TotalOnlineTime(), 40.0f, 0.1f);
    }
    GameTestWorld second;
    second.UseDataFolder(saves.path());
    auto* shell = second.world.CreateObject("Shell")->AddComponent<QZApplicationImp>();
    EXPECT_NEAR(shell->TotalOnlineTime(), 40.0f, 0.1f) << "the stored total is where a new run starts";
    second.Seconds(30.5);
    // The store was last written at the 30 s report, so it holds 40 + 30 = 70 and not yet the last
    // half second.
    EXPECT_NEAR(Prefs::GetFloat("_qz_total_online_time_"), 70.0f, 0.1f);
}

}  // namespace
