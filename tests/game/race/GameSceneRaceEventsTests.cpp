// The race scene's answers to the race's events, raised on a presented level of the shipped assets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/data/GameManager.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/CombKillTemplate.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/riders/MotorcycleAI.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/GameWorldMap.h"
#include "game/world/MapElementGem.h"
#include "support/GameSceneTestAccess.h"
#include "support/LogCapture.h"
#include "support/RaceHost.h"

namespace {
using Access = GameSceneTestAccess;

RaceHost::Save AtLevel(int playTimes) {
    RaceHost::Save save;
    save.ints["gamePlayTimes"] = playTimes;
    return save;
}

float TimeScale(RaceHost& race) {
    return race.host.world.clock().timeScale();
}

std::vector<Motorcycle*> Rivals(GameScene& scene) {
    std::vector<Motorcycle*> rivals;
    for (const Ref<Motorcycle>& rider : scene.ccMapRoot_GameWorldMap()->players())
        if (Motorcycle* m = rider.Get(); m && dynamic_cast<MotorcycleAI*>(m)) rivals.push_back(m);
    return rivals;
}

/// A presented level with the race started.
GameScene* Started(RaceHost& race) {
    GameScene* scene = race.Load();
    if (!scene) return nullptr;
    race.Press(RaceHost::Centre());
    race.Frames(1);
    return scene;
}
}  // namespace

TEST(GameSceneRaceEvents, AKillCountsSlowsTimeForASecondAndEndsTheRevenge) {
    RaceHost race(AtLevel(1));  // past the first level, so the first attack keeps full speed
    GameManager::setNeedRevenge(true);
    GameScene* scene = Started(race);
    ASSERT_NE(scene, nullptr);
    Motorcycle* marked = Access::revenged(*scene);
    ASSERT_NE(marked, nullptr);
    std::vector<Motorcycle*> rivals = Rivals(*scene);
    ASSERT_GE(rivals.size(), 2u);
    Motorcycle* other = rivals[0] == marked ? rivals[1] : rivals[0];

    other->HP = 5;  // a hit it survives changes no counter
    scene->ccMapRoot_GameWorldMap()->onAIBeAttacked.Raise(other, Access::host(*scene), 0);
    EXPECT_EQ(Access::defeated(*scene), 0);
    EXPECT_FLOAT_EQ(TimeScale(race), 1.0f);

    other->HP = 0;
    scene->ccMapRoot_GameWorldMap()->onAIBeAttacked.Raise(other, Access::host(*scene), 0);
    EXPECT_EQ(Access::defeated(*scene), 1);
    EXPECT_FLOAT_EQ(TimeScale(race), 0.15f);
    EXPECT_FLOAT_EQ(scene->cccombKill_Image()->color().a, 1.0f);
    EXPECT_TRUE(GameManager::needRevenge()) << "not the marked rival";
    race.Seconds(0.5);
    EXPECT_GT(TimeScale(race), 0.15f);
    EXPECT_LT(TimeScale(race), 1.0f);
    race.Seconds(0.6);
    EXPECT_FLOAT_EQ(TimeScale(race), 1.0f) << "back within a second of real time";

    marked->HP = 0;
    scene->ccMapRoot_GameWorldMap()->onAIBeAttacked.Raise(marked, Access::host(*scene), 1);
    EXPECT_EQ(Access::defeated(*scene), 2);
    EXPECT_EQ(Access::revenged(*scene), nullptr);
    EXPECT_FALSE(GameManager::needRevenge());
    EXPECT_EQ(race.host.events->Named("gt_revenge").size(), 1u);
}

TEST(GameSceneRaceEvents, EveryKillPastTheComboTableReusesItsLastRow) {
    LogCapture log;
    RaceHost race(AtLevel(1));
    GameScene* scene = Started(race);
    ASSERT_NE(scene, nullptr);
    const size_t rows = CombKillTemplate::Dic().size();
    ASSERT_GE(rows, 2u);
    for (int kills : {1, 2, int(rows), int(rows) + 3}) {
        SCOPED_TRACE(kills);
        scene->ShowCombKill(kills);
        const auto& row = CombKillTemplate::Dic()[size_t(std::min(kills, int(rows)) - 1)];
        EXPECT_TRUE(SampleSound2D::IsEffectPlaying(row->soundKey)) << row->soundKey;
        EXPECT_FLOAT_EQ(scene->cccombKill_Image()->color().a, 1.0f);
        EXPECT_FLOAT_EQ(scene->cccombKillCount_Image()->color().a, 1.0f);
    }
    race.Seconds(3.3);  // real time, like the banner
    EXPECT_FLOAT_EQ(scene->cccombKill_Image()->color().a, 0.0f);
    EXPECT_FLOAT_EQ(scene->cccombKillCount_Image()->color().a, 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_FALSE(log.Contains("combo table is empty"));
}

TEST(GameSceneRaceEvents, AHitThatKnocksThePlayerOffNamesItsCauseAndItsAggressor) {
    struct Case {
        const char* why;
        GameScene::SceneMode mode;
        bool bossLevel;
        int hp;
        const char* cause;  // "" while the player rides on
        bool marked;
    };
    const Case cases[] = {
        {"a hit survived", GameScene::SceneMode::normal, false, 3, "", false},
        {"knocked off in the normal mode", GameScene::SceneMode::normal, false, 0, "AI", true},
        {"knocked off in the challenge", GameScene::SceneMode::challenge, false, 0, "AI", false},
        {"knocked off on a boss level", GameScene::SceneMode::normal, true, 0, "BOSS", false},
    };
    int bossLevel = -1;
    {
        RaceHost probe;
        for (int n = 0; n < 40 && bossLevel < 0; ++n)
            if (ThemeManager::Instance().LevelAt(n)->type == LevelType::boss) bossLevel = n;
    }
    ASSERT_GE(bossLevel, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RaceHost race(AtLevel(c.bossLevel ? bossLevel : 1));
        GameScene::sceneMode = c.mode;
        GameManager::setNeedRevenge(false);
        GameScene* scene = Started(race);
        ASSERT_NE(scene, nullptr);
        MotorcycleHost* host = Access::host(*scene);
        std::vector<Motorcycle*> rivals = Rivals(*scene);
        ASSERT_FALSE(rivals.empty());
        host->HP = 10;
        host->onBeAttacked.Raise(host, rivals[0], 0);  // the first hit only records the HP
        host->HP = c.hp;
        host->onBeAttacked.Raise(host, rivals[0], 0);
        EXPECT_EQ(Access::deathType(*scene), c.cause);
        EXPECT_EQ(Access::revenged(*scene) == rivals[0], c.marked);
        EXPECT_EQ(GameManager::needRevenge(), c.marked);
    }
}

TEST(GameSceneRaceEvents, GemsCountAndOnlyTheFirstLevelsFirstAttackIsSlowed) {
    for (int playTimes : {0, 1}) {
        SCOPED_TRACE(playTimes);
        RaceHost race(AtLevel(playTimes));
        GameScene* scene = Started(race);
        ASSERT_NE(scene, nullptr);
        const int gems = Access::gemRewards(*scene);
        MapElementGem::onHostGetted.Raise();
        EXPECT_EQ(Access::gemRewards(*scene), gems + 1);

        MotorcycleHost* host = Access::host(*scene);
        ASSERT_TRUE(host->onTriggerAttack.HasListeners());
        host->onTriggerAttack.Raise();
        EXPECT_FALSE(host->onTriggerAttack.HasListeners()) << "once per vehicle";
        EXPECT_FLOAT_EQ(TimeScale(race), playTimes == 0 ? 0.15f : 1.0f);
        if (playTimes != 0) continue;
        race.Seconds(1.9);
        EXPECT_FLOAT_EQ(TimeScale(race), 0.15f) << "held for two seconds of real time";
        race.Seconds(0.5);
        EXPECT_FLOAT_EQ(TimeScale(race), 1.0f);
    }
}
