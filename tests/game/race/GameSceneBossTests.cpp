#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/BossTemplate.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/race/GameSceneLevelInfo.h"
#include "game/riders/Boss.h"
#include "game/riders/MotorcycleHost.h"
#include "game/riders/Player.h"
#include "game/world/GameWorldMap.h"
#include "support/GameSceneTestAccess.h"
#include "support/RaceHost.h"

namespace {
using Access = GameSceneTestAccess;

/// The first boss level whose list holds `bosses` rows.
int BossLevel(size_t bosses) {
    RaceHost probe;
    for (int n = 0; n < 40; ++n) {
        const auto level = ThemeManager::Instance().LevelAt(n);
        if (level->type == LevelType::boss && level->bossList.size() == bosses) return n;
    }
    return -1;
}

Boss* BossOf(RaceHost& race) {
    return race.host.world.FindObjectOfType<Boss>();
}

/// The vehicle meets a pickup as the boss drops them, as driving over it does. (The tests hold the
/// vehicle at the start, so the boss's own pickups never come within reach.)
void MeetPickup(MotorcycleHost& host) {
    SceneObject* pickup = QZUtils::Instantiate(Boss::sRocketPrefab);
    ASSERT_NE(pickup->GetComponent<Collider>(), nullptr);
    host.onGetRocket.Raise(pickup->GetComponent<Collider>());
}

/// The level with the race started and the vehicle held at the start for half a second, with the
/// health to outlive the grenades of a rider who dodges nothing; null when it never started.
/// Held: off the throttle and on the brake, so only the pickups a test hands over reach the rider
/// and no jump pad's hang time slows the game clock under its shots.
MotorcycleHost* StartHeld(RaceHost& race) {
    GameScene* scene = race.Load();
    if (!scene) return nullptr;
    race.ClosePopups();
    race.Press(RaceHost::Centre());
    race.Frames(1);
    MotorcycleHost* host = Access::host(*scene);
    if (!host) return nullptr;
    host->drive = false;
    race.Frames(29);
    host->HP = 100000;
    return host;
}

TEST(GameSceneBoss, ABossLevelMakesABossFromItsListThatStartsWithTheRace) {
    const int single = BossLevel(1), pair = BossLevel(2);
    ASSERT_GE(single, 0);
    ASSERT_GE(pair, 0);
    {
        RaceHost race(RaceHost::Save::AtLevel(single));
        GameScene* scene = race.Load();
        ASSERT_NE(scene, nullptr);
        Boss* boss = BossOf(race);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->bossTemplate(), Access::level(*scene)->bossList[0]);
        EXPECT_EQ(boss->target.Get(), &Access::host(*scene)->object());
        EXPECT_FALSE(boss->IsScheduled("PreAttack")) << "it waits for the race";
        race.ClosePopups();
        race.Press(RaceHost::Centre());
        race.Frames(2);
        EXPECT_TRUE(boss->IsScheduled("PreAttack"));
        EXPECT_TRUE(boss->IsScheduled("OnRandomFollow"));
    }
    std::set<std::string> drawn;
    for (int i = 0; i < 6; ++i) {
        RaceHost race(RaceHost::Save::AtLevel(pair));
        ASSERT_NE(race.Load(), nullptr);
        ASSERT_NE(BossOf(race), nullptr);
        drawn.insert(BossOf(race)->bossTemplate()->key);
    }
    for (const std::string& key : drawn)
        EXPECT_TRUE(key == "3002" || key == "3004") << key;
}

TEST(GameSceneBoss, EachRocketCostsAHitPointTheBarShowsAndTheLastCompletesTheLevel) {
    RaceHost race(RaceHost::Save::AtLevel(BossLevel(1)));
    MotorcycleHost* host = StartHeld(race);
    ASSERT_NE(host, nullptr);
    GameScene* scene = race.scene();
    Boss* boss = BossOf(race);
    ASSERT_NE(boss, nullptr);
    const int maxHP = boss->bossTemplate()->maxHP;
    Image* fill = QZUtils::FindComponent<Image>(
        &race.host.world.FindObjectOfType<GameSceneLevelInfo>()->object(), "bossHp");
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    Player* rider = host->player.Get();
    for (int hit = 1; hit <= maxHP; ++hit) {
        MeetPickup(*host);
        ASSERT_TRUE(rider->mountedRocket) << hit;
        EXPECT_EQ(rider->rocketAimTarget.Get(), boss->attackTarget());
        race.Seconds(0.9);
        EXPECT_EQ(boss->HP(), maxHP - hit + 1) << "fired after a second";
        race.Seconds(2.5);
        if (hit < maxHP) {
            EXPECT_EQ(boss->HP(), maxHP - hit);
            EXPECT_FLOAT_EQ(fill->fillAmount(), float(maxHP - hit) / float(maxHP));
            EXPECT_FALSE(rider->mountedRocket) << "the launcher goes after the shot";
        }
    }
    EXPECT_EQ(BossOf(race), nullptr) << "the boss burst";
    EXPECT_FALSE(scene->ccMapRoot_GameWorldMap()->isPlaying()) << "the level is complete";
    race.Frames(1);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
}

TEST(GameSceneBoss, ARocketFiredAfterTheBossDiedTouchesNothingAndGoes) {
    RaceHost race(RaceHost::Save::AtLevel(BossLevel(1)));
    MotorcycleHost* host = StartHeld(race);
    ASSERT_NE(host, nullptr);
    Boss* boss = BossOf(race);
    ASSERT_NE(boss, nullptr);
    // A rocket waits on the rider while the boss goes.
    MeetPickup(*host);
    Ref<SceneObject> launcher = host->player->mountedRocket;
    ASSERT_TRUE(launcher);
    race.host.world.DestroyImmediate(boss);
    race.Seconds(2.0);
    EXPECT_FALSE(launcher) << "the launcher is removed after its shot";
    EXPECT_FALSE(host->player->rocketAimTarget);
    // A pickup met after the boss is gone aims at nothing.
    MeetPickup(*host);
    EXPECT_TRUE(host->player->mountedRocket);
    EXPECT_FALSE(host->player->rocketAimTarget);
    race.Seconds(2.0);
    EXPECT_FALSE(host->player->mountedRocket);
}

}  // namespace
