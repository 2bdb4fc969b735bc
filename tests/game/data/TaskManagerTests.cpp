/*
 * Drives the task store through its public calls and the preference keys it saves under, from a
 * ten-row table given as text. The table has to be parsed before the first TaskManager::Instance
 * call, because that call reads the saved set or makes a new one. The tests then follow a set
 * through its life: rows picked, progress counted, rewards claimed, the set saved and reloaded,
 * and a refresh allowed. The last test covers UrgentTask, which counts steps on its own without
 * the store.
 */
#include "game/data/TaskManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/time/WallClock.h"
#include "game/data/GameShell.h"
#include "game/data/TaskNode.h"
#include "game/data/UrgentTask.h"
#include "game/data/tables/TaskTemplate.h"
#include "game/data/tables/UrgentTaskTemplate.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {
using State = TaskNode::State;

// Ten rows t0..t9; t0 meters 3000, t1 coin 300, t2 beat 5, t3 pass 1, the rest pass 2.
const char* sTenRows = "t0%^%@6106%^%15%^%meters%^%3000%-%\n"
                       "t1%^%@6103%^%10%^%coin%^%300%-%\n"
                       "t2%^%@6102%^%10%^%beat%^%5%-%\n"
                       "t3%^%@6105%^%10%^%pass%^%1%-%\n"
                       "t4%^%@6105%^%10%^%pass%^%2%-%\n"
                       "t5%^%@6105%^%10%^%pass%^%2%-%\n"
                       "t6%^%@6105%^%10%^%pass%^%2%-%\n"
                       "t7%^%@6105%^%10%^%pass%^%2%-%\n"
                       "t8%^%@6105%^%10%^%pass%^%2%-%\n"
                       "t9%^%@6105%^%10%^%pass%^%2%-%\n";

// The tables are parsed when a test body starts, but the manager does not exist yet. A test can
// therefore still set the clock or preferences before its first Instance call.
class TaskManagerTest : public ::testing::Test {
protected:
    TaskManagerTest() {
        // The member t is built before this body runs, so the text is in place when Initialize
        // parses it.
        t.texts["TaskTemplate"] = sTenRows;
        ConfigManager::Initialize();
    }

    // Creates the manager if the test has not done so yet. The keys come back in slot order, so
    // comparisons check the order as well as the choice of rows.
    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (const auto& node : TaskManager::Instance()->taskNodes())
            keys.push_back(node->taskTemplate()->key);
        return keys;
    }

    GameTestWorld t{GameTestWorld::Hub()};
};
}  // namespace

// The saved seek index is the row after the last set. From 9 only t9 is left, so the start is
// pulled back to row 7 and the set is t7, t8, t9. That stores 10, and the next reset from 10 lands
// on the same three rows.
TEST_F(TaskManagerTest, SetsWalkTheTableThreeRowsAtATimeAndStayOnTheLastThree) {
    EXPECT_EQ(Keys(), (std::vector<std::string>{"t0", "t1", "t2"})) << "a fresh store makes the first set";
    EXPECT_EQ(Prefs::GetInt("task_seekindex", 0), 3);
    const std::vector<std::vector<std::string>> sets = {
        {"t3", "t4", "t5"}, {"t6", "t7", "t8"}, {"t7", "t8", "t9"}, {"t7", "t8", "t9"}};
    const int seeks[] = {6, 9, 10, 10};
    // Each reset starts from the index the previous one stored, so these steps depend on one
    // another and on the first set above.
    for (size_t i = 0; i < sets.size(); ++i) {
        TaskManager::Instance()->ResetTask();
        EXPECT_EQ(Keys(), sets[i]);
        EXPECT_EQ(Prefs::GetInt("task_seekindex", 0), seeks[i]);
    }

    Prefs::SetInt("task_seekindex", -4);
    TaskManager::Instance()->ResetTask();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"t0", "t1", "t2"})) << "a negative seek starts at the top";
    EXPECT_EQ(Prefs::GetInt("task_seekindex", 0), 3);
}

TEST(TaskManager, SaveWritesCompactOrderedJsonAndASecondHostReadsItBack) {
    // Declared outside the block so the folder outlives the first host and can be opened by the
    // second.
    TempFolder store;
    {
        GameTestWorld t(GameTestWorld::Hub(true, store.path()));
        t.texts["TaskTemplate"] = sTenRows;
        ConfigManager::Initialize();
        TaskManager* tasks = TaskManager::Instance();
        EXPECT_EQ(&tasks->object(), GameShell::CurrentObject()) << "it lives on the application object";
        tasks->DriveMeters(2500);
        tasks->BeatPlayer();
        tasks->BeatPlayer();
        // The handle is kept so the same node can be checked before and after Save.
        const auto meters = tasks->taskNodes()[0];
        EXPECT_EQ(meters->initialValue(), 0);
        // Completing fills the count to the target of 300, and the claim then moves the task to
        // state 2. Both show up in the saved text.
        tasks->taskNodes()[1]->CompleteImmediate();
        tasks->taskNodes()[1]->Get();
        tasks->Save();
        // The whole text is compared, so the field order, the numeric states and the absence of
        // spaces are all part of the saved format.
        EXPECT_EQ(Prefs::GetString("task_archives"), "[{\"key\":\"t0\",\"state\":0,\"instanceValue\":2500},"
                                                     "{\"key\":\"t1\",\"state\":2,\"instanceValue\":300},"
                                                     "{\"key\":\"t2\",\"state\":0,\"instanceValue\":2}]");
        EXPECT_EQ(meters->initialValue(), 2500) << "saving makes the progress the initial one";
        EXPECT_EQ(TaskManager::Instance(), tasks) << "one for the run";
    }

    GameTestWorld second(GameTestWorld::Hub(true, store.path()));
    second.texts["TaskTemplate"] = sTenRows;
    ConfigManager::Initialize();
    TaskManager* reloaded = TaskManager::Instance();
    // A fatal check, because the lines below index into the list.
    ASSERT_EQ(reloaded->taskNodes().size(), 3u);
    EXPECT_EQ(reloaded->taskNodes()[0]->instanceValue(), 2500);
    EXPECT_EQ(reloaded->taskNodes()[0]->initialValue(), 2500);
    EXPECT_FLOAT_EQ(reloaded->taskNodes()[0]->progress(), 2500.0f / 3000.0f);
    EXPECT_EQ(reloaded->taskNodes()[1]->state(), State::getted);
    EXPECT_FLOAT_EQ(reloaded->taskNodes()[1]->progress(), 1.0f);
    // Making a new set here would have moved the index on from 3 to 6.
    EXPECT_EQ(Prefs::GetInt("task_seekindex", 0), 3) << "a saved set is not replaced";
}

// A bad entry is dropped with one warning, and a new set is made only when no entry survives. The
// unknown key case keeps t5 alone: a partly valid save is not topped up to three tasks.
TEST(TaskManager, BrokenSavesSkipTheBadEntriesWithAWarningEach) {
    struct Case {
        const char* why;
        const char* archives;
        const char* refreshTime;
        std::vector<std::string> keys;
        size_t warnings;
    };
    const Case cases[] = {
        {"empty", "", "0", {"t0", "t1", "t2"}, 0},
        {"empty array", "[]", "0", {"t0", "t1", "t2"}, 0},
        {"not JSON", "{oops", "0", {"t0", "t1", "t2"}, 1},
        {"not an array", "{\"key\":\"t5\"}", "0", {"t0", "t1", "t2"}, 1},
        {"unknown key kept out, valid ones kept",
         "[{\"key\":\"gone\",\"state\":0,\"instanceValue\":1},{\"key\":\"t5\",\"state\":1,\"instanceValue\":"
         "2}]",
         "0",
         {"t5"},
         1},
        {"string state",
         "[{\"key\":\"t5\",\"state\":\"1\",\"instanceValue\":2}]",
         "0",
         {"t0", "t1", "t2"},
         1},
        {"state out of range",
         "[{\"key\":\"t5\",\"state\":5,\"instanceValue\":2}]",
         "0",
         {"t0", "t1", "t2"},
         1},
        {"missing progress", "[{\"key\":\"t5\",\"state\":0}]", "0", {"t0", "t1", "t2"}, 1},
        {"refresh time not a number", "", "abc", {"t0", "t1", "t2"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GameTestWorld t(GameTestWorld::Hub());
        t.texts["TaskTemplate"] = sTenRows;
        ConfigManager::Initialize();
        // Both keys must be written before the first Instance call, which is when they are read.
        Prefs::SetString("task_archives", c.archives);
        Prefs::SetString("task_refresh_time", c.refreshTime);
        // Starts after the tables are parsed, so only warnings raised while the saved set is read
        // are counted.
        LogCapture log;
        TaskManager* tasks = TaskManager::Instance();
        std::vector<std::string> keys;
        for (const auto& node : tasks->taskNodes())
            keys.push_back(node->taskTemplate()->key);
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        // Text that is not a number falls back to 0, the same value as a stored "0".
        EXPECT_EQ(tasks->refreshTime(), 0);
    }
}

TEST_F(TaskManagerTest, CountersTouchOnlyActiveTasksOfTheirKindAndClampAtTheTarget) {
    TaskManager* tasks = TaskManager::Instance();
    const auto meters = tasks->taskNodes()[0];  // 3000
    const auto coins = tasks->taskNodes()[1];   // 300
    const auto beat = tasks->taskNodes()[2];    // 5

    tasks->DriveMeters(2500);
    // 2500 + 800 is 3300, which is cut to the target of 3000 and completes the task.
    tasks->DriveMeters(800);
    EXPECT_EQ(meters->instanceValue(), 3000);
    EXPECT_EQ(meters->state(), State::completed);
    EXPECT_TRUE(tasks->hasCompletedTask());
    tasks->DriveMeters(100);
    EXPECT_EQ(meters->instanceValue(), 3000) << "a finished task takes nothing more";

    tasks->GetCoin(0);
    tasks->GetCoin(-5);
    EXPECT_EQ(coins->instanceValue(), 0) << "counts below 1 are ignored";
    tasks->GetCoin(299);
    // 299 plus the largest 32-bit value does not fit in 32 bits, so the sum has to be limited
    // before it can wrap to a negative count.
    tasks->GetCoin(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(coins->instanceValue(), 300) << "a huge count clamps without wrapping";
    EXPECT_EQ(coins->state(), State::completed);

    // The meters and coin tasks are finished by now, so beat is the one active task that a wrong
    // kind could still move.
    tasks->Win();
    tasks->Pass();
    tasks->Accelerate();
    tasks->HitTreasure();
    tasks->PassWithFullBlood();
    EXPECT_EQ(beat->instanceValue(), 0) << "other kinds leave it alone";
    tasks->BeatPlayer();
    EXPECT_EQ(beat->instanceValue(), 1);
    EXPECT_FLOAT_EQ(beat->progress(), 0.2f);
    // A counter that saved would put beat's new count of 1 at the end of the archive text.
    EXPECT_EQ(Prefs::GetString("task_archives").find("\"instanceValue\":1}"), std::string::npos)
        << "counters change memory only";

    beat->Get();
    EXPECT_EQ(beat->state(), State::processing) << "an active task cannot be claimed";
    // Completing also lifts the count from 1 to the target of 5, after which the claim goes
    // through.
    beat->CompleteImmediate();
    EXPECT_EQ(beat->instanceValue(), 5);
    beat->Get();
    EXPECT_EQ(beat->state(), State::getted);
}

TEST_F(TaskManagerTest, ARefreshWaitsForEveryClaimAndTheNextLocalMidnight) {
    // Half a minute before midnight, so the remaining time has to come out as exactly 30 seconds.
    t.world.wallClock().SetFixed(LocalDateTime{2026, 5, 10, 23, 59, 30, 0});
    TaskManager* tasks = TaskManager::Instance();
    EXPECT_FALSE(tasks->canRefresh()) << "nothing claimed yet";
    // One unclaimed task is enough to block a refresh, so the whole set is completed and claimed
    // first.
    for (const auto& node : tasks->taskNodes()) {
        node->CompleteImmediate();
        node->Get();
    }
    tasks->ResetRefreshTime();
    // The time is stored as decimal text, since a 64-bit value would not fit an int preference.
    EXPECT_EQ(Prefs::GetString("task_refresh_time"), std::to_string(tasks->refreshTime()));
    EXPECT_EQ(tasks->refreshRemainingTimes(), 30);
    EXPECT_FALSE(tasks->canRefresh());
    // Lands exactly on midnight: zero seconds remaining already counts as due.
    t.world.wallClock().AdvanceSeconds(30);
    EXPECT_EQ(tasks->refreshRemainingTimes(), 0);
    EXPECT_TRUE(tasks->canRefresh());

    // Midnight has passed, so only the unclaimed tasks of the new set can hold the refresh back
    // now.
    tasks->ResetTask();
    EXPECT_FALSE(tasks->canRefresh()) << "the new set is not claimed";
    EXPECT_FALSE(tasks->allTaskGetted());
}

TEST(TaskManager, WithoutAShellItGetsAnObjectOfItsOwn) {
    GameTestWorld t(GameTestWorld::Hub(false));
    t.texts["TaskTemplate"] = sTenRows;
    ConfigManager::Initialize();
    LogCapture log;
    TaskManager* tasks = TaskManager::Instance();
    EXPECT_EQ(tasks->object().name(), "TaskManager");
    EXPECT_TRUE(log.Contains("no application shell"));
    EXPECT_EQ(TaskManager::Instance(), tasks);
}

// The row asks for three jump steps. Each accepted step returns true and raises the event, while a
// step of another kind or one after completion does neither.
TEST(UrgentTask, StepsOfItsKindCountUpToTheTargetAndRaiseEachTime) {
    GameTestWorld t(GameTestWorld::Hub(false));
    t.texts["UrgentTaskTemplate"] = "u1%^%icon%^%@6101%^%5%^%jump%^%3%-%\n";
    ConfigManager::Initialize();
    UrgentTask task(UrgentTaskTemplate::Find("u1"));
    int raised = 0;
    task.onExcute.Add([&](UrgentTask&) { ++raised; });

    EXPECT_FALSE(task.Excute(UrgentTaskType::beat));
    EXPECT_TRUE(task.Excute(UrgentTaskType::jump, 0)) << "a count of 0 is still a step";
    // The step with 0 added nothing, so this one brings the count to 2, yet both raised the event.
    EXPECT_TRUE(task.Excute(UrgentTaskType::jump, 2));
    EXPECT_EQ(task.progress(), "2/3");
    EXPECT_EQ(raised, 2);
    // A call without a count moves the task from 2/3 to 3/3.
    EXPECT_TRUE(task.Excute(UrgentTaskType::jump));
    EXPECT_EQ(task.state(), UrgentTask::State::completed);
    EXPECT_EQ(raised, 3) << "the completing step raises too";
    EXPECT_FALSE(task.Excute(UrgentTaskType::jump));
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(task.progress(), "3/3");
}
