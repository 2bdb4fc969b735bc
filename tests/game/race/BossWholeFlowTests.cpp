// A boss level ridden from the press to the gem result, headless, on the shipped assets: the test
// steers onto each rocket pickup ahead as a finger would, and into the grenades instead of dodging.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/BossAttributeTemplate.h"
#include "game/data/tables/BossTemplate.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/lobby/TaskPanel.h"
#include "game/race/GameSceneGemResultPanel.h"
#include "game/riders/Boss.h"
#include "game/riders/Grenade.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/GameWorldMap.h"
#include "game/world/GameWorldUtils.h"
#include "support/GameSceneTestAccess.h"
#include "support/LogCapture.h"
#include "support/RaceHost.h"

namespace {
using Access = GameSceneTestAccess;

/// The first level whose every boss row is of `kind`.
int LevelOfKind(BossType kind) {
    RaceHost probe;
    for (int n = 0; n < 40; ++n) {
        const auto level = ThemeManager::Instance().LevelAt(n);
        if (!level || level->type != LevelType::boss || level->bossList.empty()) continue;
        bool all = true;
        for (const auto& row : level->bossList)
            all = all && row && row->type == kind;
        if (all) return n;
    }
    return -1;
}

/// The nearest loose pickup or grenade still lying ahead of `z`, or null.
const Collider* NextThingAhead(World& world, float z) {
    const Collider* best = nullptr;
    for (const Collider* c : world.FindObjectsOfType<Collider>()) {
        const bool pickup = c->object().layer() == GameWorldUtils::Layer_Rocket && !c->transform().parent();
        const bool grenade = c->object().GetComponent<Grenade>() != nullptr;
        if (!c->enabled() || !(pickup || grenade)) continue;
        const float at = c->transform().position().z;
        if (at > z && (!best || at < best->transform().position().z)) best = c;
    }
    return best;
}

}  // namespace

struct BossFightCase {
    const char* name;
    BossType kind;
};

class BossWholeFlow : public ::testing::TestWithParam<BossFightCase> {};

TEST_P(BossWholeFlow, TheBossIsFoughtWithItsOwnPickupsToTheGemResult) {
    const BossFightCase& c = GetParam();
    const int level = LevelOfKind(c.kind);
    ASSERT_GE(level, 0);
    LogCapture log;
    RaceHost race(RaceHost::Save::AtLevel(level));
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    race.ClosePopups();
    race.Seconds(0.5);  // past the start boost's gate, as any press after the start-up is
    Ref<Boss> boss = race.host.world.FindObjectOfType<Boss>();
    ASSERT_TRUE(boss);
    ASSERT_EQ(boss->bossTemplate()->type, c.kind);
    const int maxHP = boss->bossTemplate()->maxHP;
    const size_t phases = boss->bossTemplate()->attributeList.size();

    race.Press(RaceHost::Centre());
    race.Frames(2);
    MotorcycleHost* host = Access::host(*scene);
    ASSERT_NE(host, nullptr);
    // The rows' damage is not tuned for a rider who dodges nothing: this one outlives the fight.
    constexpr int sToughHP = 1000000;
    host->HP = sToughHP;
    int taken = 0;
    host->onGetRocket.Add([&](Collider*) { ++taken; });

    std::vector<int> hp{boss->HP()};
    std::set<std::string> phaseRows{boss->attribute()->key};
    GameSceneGemResultPanel* result = nullptr;
    constexpr int sFrameBound = 60 * 90;
    for (int frame = 0; frame < sFrameBound && !result; ++frame) {
        // Onto the next pickup or grenade ahead, else in the boss's track: a rider who only chased
        // pickups would pass grenades by a metre or two and be hit only by chance.
        if (const Collider* next = NextThingAhead(race.host.world, host->transform().position().z))
            host->targetX = next->transform().position().x;
        else if (boss)
            host->targetX = boss->transform().position().x;
        race.Frames(1);
        if (boss && boss->HP() != hp.back()) hp.push_back(boss->HP());
        if (boss && boss->attribute()) phaseRows.insert(boss->attribute()->key);
        for (TaskPanel* panel : race.host.world.FindObjectsOfType<TaskPanel>(true))
            panel->ClosePanel();
        const auto panels = race.host.world.FindObjectsOfType<GameSceneGemResultPanel>(true);
        if (!panels.empty()) result = panels.front();
    }
    ASSERT_NE(result, nullptr) << "the gem result within " << sFrameBound / 60 << " s; " << taken
                               << " rockets taken, boss HP " << hp.back();
    EXPECT_FALSE(boss) << "the boss burst";
    EXPECT_FALSE(scene->ccMapRoot_GameWorldMap()->isPlaying());
    // One hit point per rocket, down to the burst.
    std::vector<int> expected;
    for (int h = maxHP; h >= 1; --h)
        expected.push_back(h);
    hp.push_back(0);
    expected.push_back(0);
    EXPECT_EQ(hp, expected);
    EXPECT_GE(taken, maxHP);
    EXPECT_EQ(phaseRows.size(), phases) << "every phase row had its turn";
    EXPECT_LT(host->HP, sToughHP) << "a rider who never dodges is hit";
    EXPECT_FALSE(log.Contains("no state")) << "the rider's controller holds the rocket poses";
}

INSTANTIATE_TEST_SUITE_P(EachKind, BossWholeFlow,
                         ::testing::Values(BossFightCase{"Beast", BossType::beast},
                                           BossFightCase{"Car", BossType::car},
                                           BossFightCase{"Copter", BossType::copter}),
                         [](const ::testing::TestParamInfo<BossFightCase>& info) { return info.param.name; });
