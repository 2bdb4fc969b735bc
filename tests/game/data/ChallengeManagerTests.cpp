/*
 * Checks the saved state of a challenge run: stored values are seeded, the manager loads them, one
 * action runs, and memory and store are compared with the same expected values. Tables and stored
 * values must be in place before the first instance() call, because that call loads, clamps and
 * rejects them. A new GameTestWorld gives the manager a fresh start, so a second world on the same
 * folder acts as a restart. Further tests cover the remote cost and the failures on absent data.
 */
#include "game/data/ChallengeManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/InvalidOperation.h"
#include "engine/prefs/Prefs.h"
#include "game/data/Theme.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/data/tables/ThemeTemplate.h"
#include "support/ChallengeTables.h"
#include "support/GameTestWorld.h"
#include "support/TempFolder.h"

namespace {
using State = ChallengeManager::State;

struct Saved {
    int32_t index, remaining, challenging, completed;
};
// Reads the store directly, past the manager. The default -99 matches no expected value in the
// cases, so a key that was never written shows up as a mismatch.
Saved ReadSaved() {
    return {Prefs::GetInt("challengeLevelIndex", -99), Prefs::GetInt("remainingChallengeTimes", -99),
            Prefs::GetInt("isChallenging", -99), Prefs::GetInt("completedLevelCount", -99)};
}
}  // namespace

TEST(ChallengeManager, TransitionsSaveEveryFieldAndGiveTheState) {
    struct Case {
        const char* why;
        Saved before;  // written to the store before the first access
        std::function<void(ChallengeManager&)> act;
        Saved after;  // in memory and in the store
        State state;
    };
    // The state follows from two fields: a running challenge gives challenging; otherwise a
    // completed count above 0 gives rewards, and 0 gives waitChallenge. Stop() turns the current
    // index into the count, so giving up on level 3 leaves 3 and on level 0 leaves nothing to
    // claim. Completing index 8 of nine levels ends the run with count 9, while Continue() takes
    // one try even from 0, giving -1.
    const Case cases[] = {
        {"start", {5, 0, 0, 4}, [](ChallengeManager& c) { c.Start(); }, {0, 3, 1, 0}, State::challenging},
        {"complete mid-run",
         {2, 3, 1, 0},
         [](ChallengeManager& c) { c.Complete(); },
         {3, 3, 1, 0},
         State::challenging},
        {"complete the last level: all nine cleared, index stays",
         {8, 1, 1, 0},
         [](ChallengeManager& c) { c.Complete(); },
         {8, 1, 0, 9},
         State::rewards},
        {"give up on level 0",
         {0, 2, 1, 0},
         [](ChallengeManager& c) { c.Stop(); },
         {0, 2, 0, 0},
         State::waitChallenge},
        {"give up on level 3",
         {3, 0, 1, 0},
         [](ChallengeManager& c) { c.Stop(); },
         {3, 0, 0, 3},
         State::rewards},
        {"claimed rewards",
         {4, 0, 0, 4},
         [](ChallengeManager& c) { c.setCompletedLevelCount(0); },
         {4, 0, 0, 0},
         State::waitChallenge},
        {"revive is unchecked",
         {1, 0, 1, 0},
         [](ChallengeManager& c) { c.Continue(); },
         {1, -1, 1, 0},
         State::challenging},
        {"saved index past the end is clamped and saved at first access",
         {12, 0, 0, 0},
         [](ChallengeManager&) {},
         {8, 0, 0, 0},
         State::waitChallenge},
        {"negative saved index", {-2, 0, 0, 0}, [](ChallengeManager&) {}, {0, 0, 0, 0}, State::waitChallenge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GameTestWorld t(GameTestWorld::Hub(false));
        // Has to precede instance(): the upper clamp depends on the level count, so a stored 12
        // becomes 8 with nine levels.
        FillChallengeTables(t);
        Prefs::SetInt("challengeLevelIndex", c.before.index);
        Prefs::SetInt("remainingChallengeTimes", c.before.remaining);
        Prefs::SetInt("isChallenging", c.before.challenging);
        Prefs::SetInt("completedLevelCount", c.before.completed);
        ChallengeManager& run = ChallengeManager::instance();
        c.act(run);
        EXPECT_EQ(run.levelIndex(), c.after.index);
        EXPECT_EQ(run.currentLevel()->key, "C" + std::to_string(c.after.index));
        EXPECT_EQ(run.remainingTimes(), c.after.remaining);
        EXPECT_EQ(run.isChallenging(), c.after.challenging == 1);
        EXPECT_EQ(run.completedLevelCount(), c.after.completed);
        EXPECT_EQ(run.state(), c.state);
        const Saved saved = ReadSaved();
        EXPECT_EQ(saved.index, c.after.index);
        EXPECT_EQ(saved.remaining, c.after.remaining);
        EXPECT_EQ(saved.challenging, c.after.challenging);
        EXPECT_EQ(saved.completed, c.after.completed);
    }
}

TEST(ChallengeManager, DeathCountsArePerLevelAndSurviveANewRunAndARestart) {
    TempFolder store;
    {
        GameTestWorld first(GameTestWorld::Hub(false, store.path()));
        FillChallengeTables(first);
        ChallengeManager& run = ChallengeManager::instance();
        // Start() goes to level 0 and two completions reach level 2, hence the key suffix _2
        // below.
        run.Start();
        run.Complete();
        run.Complete();
        run.setCurrentLevelfailedTimes(4);
        EXPECT_EQ(Prefs::GetInt("ChallengefailedTimes_2", 0), 4);
        run.Start();
        EXPECT_EQ(run.currentLevelfailedTimes(), 0) << "level 0 has its own count";
        run.Complete();
        run.Complete();
        EXPECT_EQ(run.currentLevelfailedTimes(), 4) << "a new run keeps the per-level deaths";
    }

    // The first world is gone by now, so index 2 and the three remaining tries can come only from
    // the shared folder.
    GameTestWorld second(GameTestWorld::Hub(false, store.path()));
    FillChallengeTables(second);
    const ChallengeManager& resumed = ChallengeManager::instance();
    EXPECT_EQ(resumed.state(), State::challenging);
    EXPECT_EQ(resumed.levelIndex(), 2);
    EXPECT_EQ(resumed.remainingTimes(), 3);
    EXPECT_EQ(resumed.currentTheme()->themeTemplate()->key, "901");
    EXPECT_EQ(resumed.lastLevelIndex(), 8);
}

TEST(ChallengeManager, CostIsRemoteWithThreeByDefault) {
    {
        GameTestWorld t(GameTestWorld::Hub(false));
        EXPECT_EQ(ChallengeManager::cost(), 3);
    }
    GameTestWorld withShell(GameTestWorld::Hub());
    EXPECT_EQ(ChallengeManager::cost(), 3);
    // Changed after an earlier cost() call: the new value must show at once, so the cost can't be
    // remembered from the first read.
    withShell.shell->remote["challengeCost"] = 5;
    EXPECT_EQ(ChallengeManager::cost(), 5);
}

TEST(ChallengeManager, WithoutAChallengeRowOrLevelsTheFirstAccessFails) {
    {
        GameTestWorld noRow(GameTestWorld::Hub(false));
        EXPECT_THROW(ChallengeManager::instance(), InvalidOperation);
    }

    GameTestWorld noLevels(GameTestWorld::Hub(false));
    // The challenge row now exists but has 0 levels, so no index would be valid.
    FillChallengeTables(noLevels, 0);
    EXPECT_THROW(ChallengeManager::instance(), InvalidOperation);
}
