/*
 * Checks that warming up gameplay resources is spread over frames and is not repeated. The test
 * lists the warm-up steps for the current motorcycle, weapon and tyre effect, then compares the
 * store's load counters before and after each frame. A second run with the same arguments must
 * finish at once and leave the counters alone. Warm-up state is shared through static calls, so
 * the scene's own run is stopped first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/GameplayWarmup.h"
#include "support/GameSceneTestAccess.h"
#include "support/LogCapture.h"
#include "support/RaceHost.h"

namespace {

using Access = GameSceneTestAccess;

/// The store paths a warm-up step asks for; an atlas step asks for its atlas.
std::string StepPath(const std::string& step) {
    if (step == "atlas:1") return "UI/motor";
    if (step == "atlas:2") return "UI/arms";
    if (step == "atlas:0") return "UI/game";
    // Drops the kind before the colon, so "kind:a/b" gives "a/b". Without a colon, find returns
    // npos, adding 1 wraps to 0, and the whole string is returned.
    return step.substr(step.find(':') + 1);
}

// Counts requests since the store was created, so only the difference between two calls says
// anything about a frame.
size_t LoadsOf(const Resources& store, const std::vector<std::string>& steps) {
    size_t loads = 0;
    for (const std::string& step : steps)
        loads += store.loadsAsked(StepPath(step));
    return loads;
}

TEST(GameplayWarmupFlow, AWarmUpLoadsAtMostOneStepAFrameAndASecondOneLoadsNothing) {
    LogCapture log;
    RaceHost race;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    MotorcycleHost* host = Access::host(*scene);
    ASSERT_NE(host, nullptr);
    // The scene's own warm-up began with its vehicle; what it did stays warmed.
    GameplayWarmup::Stop();
    const auto motorcycle = host->motorcycleRow();
    const auto& weaponItem = ShopManager::Instance().selectedWeapon();
    ASSERT_TRUE(weaponItem);
    const auto weapon = weaponItem->shopDataTemplate();
    const std::string tyre = host->defaultTyreEffect();
    const std::vector<std::string> steps = GameplayWarmup::Steps(motorcycle, weapon, tyre);
    const Resources& store = race.host.world.Service<Resources>();

    // A bare component on its own object carries the run, independent of the scene's objects.
    Component* idle = race.host.world.CreateObject("Idle")->AddComponent<Component>();
    size_t before = LoadsOf(store, steps);
    GameplayWarmup::Run(idle, motorcycle, weapon, tyre);
    EXPECT_LE(LoadsOf(store, steps) - before, 1u) << "the first step loads at once";
    int frames = 0;
    // The limit of 200 frames turns a warm-up that never ends into a failed check below instead of
    // a hang.
    while (GameplayWarmup::IsWarming() && frames < 200) {
        before = LoadsOf(store, steps);
        race.Frames(1);
        ++frames;
        EXPECT_LE(LoadsOf(store, steps) - before, 1u) << "frame " << frames;
    }
    EXPECT_GT(frames, 0) << "the scene's own warm-up left steps to do";
    EXPECT_FALSE(GameplayWarmup::IsWarming());
    for (const std::string& step : steps)
        EXPECT_TRUE(GameplayWarmup::IsWarmed(step)) << step;

    before = LoadsOf(store, steps);
    GameplayWarmup::Run(idle, motorcycle, weapon, tyre);
    EXPECT_FALSE(GameplayWarmup::IsWarming()) << "everything warmed: done in the frame it starts";
    EXPECT_EQ(LoadsOf(store, steps), before);
}

}  // namespace
