/*
 * Checks the two ways a level change can go: with packs off it ends at once and creates no object,
 * and with the remote branch forced it prepares a cached plan over some frames. Each test runs the
 * awaitable inside a routine on a plain component and watches a flag set after the co_await.
 */
#include "game/world/NextLevelPreparation.h"

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "game/data/GameManager.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/world/ThemePackCover.h"
#include "support/GameTestWorld.h"

namespace {

bool PreparationObjectExists(World& world) {
    return !world.FindObjectsOfType<NextLevelPreparation>(true).empty();
}

TEST(NextLevelPreparation, WithPacksOffEnsureEndsAtOnceAndNothingIsMade) {
    GameTestWorld t;
    GameManager::setConfig(MainTemplate::Find("1001"));
    Component* runner = t.world.CreateObject("Runner")->AddComponent<Component>();
    bool done = false;
    // The routine reads its captures through this lambda object, so the lambda needs a name and
    // must live until the routine ends.
    auto change = [&]() -> Routine {
        co_await NextLevelPreparation::Ensure(3, nullptr, nullptr);
        done = true;
    };
    runner->StartRoutine(change());
    EXPECT_TRUE(done) << "no frame waited";
    NextLevelPreparation::Prefetch(4, nullptr, nullptr);
    EXPECT_FALSE(PreparationObjectExists(t.world));
}

TEST(NextLevelPreparation, PlansAreCachedPerLevelAndTheRemoteBranchPreparesThem) {
    GameTestWorld t;
    GameManager::setConfig(MainTemplate::Find("1001"));
    Random::Global().Seed(5);
    const auto plan = NextLevelPreparation::GetPlan(1);
    ASSERT_TRUE(plan->level);
    // One weapon is drawn for each entry of aiList, and caching the plan keeps those random draws
    // the same for later callers.
    EXPECT_EQ(plan->weapons.size(), plan->level->aiList.size());
    EXPECT_EQ(NextLevelPreparation::GetPlan(1), plan) << "the same plan, with the same draws";
    EXPECT_NE(NextLevelPreparation::GetPlan(2), plan);
    EXPECT_TRUE(PreparationObjectExists(t.world));

    Component* runner = t.world.CreateObject("Runner")->AddComponent<Component>();
    bool done = false;
    auto change = [&]() -> Routine {
        // Passing true takes the remote branch whatever the configuration says.
        co_await NextLevelPreparation::EnsureWith(true, 1, nullptr, nullptr);
        done = true;
    };
    runner->StartRoutine(change());
    t.Frames(10);
    EXPECT_TRUE(done);
    const auto prepared = NextLevelPreparation::GetPlan(1);
    EXPECT_TRUE(prepared->ready);
    EXPECT_FALSE(prepared->running);
    EXPECT_TRUE(prepared->error.empty()) << prepared->error;
    EXPECT_FALSE(ThemePackCover::IsShown());
}

}  // namespace
