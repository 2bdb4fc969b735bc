/*
 * Drives a loaded race into one state at a time (boost, dodge guide, bullet time, treasure shot,
 * boss fight) and photographs it through ExpectShownInWindow. Started carries most tests from
 * loading to riding; the boss test does this itself because its press must stay down. Checks on
 * live objects stand beside each picture, since a picture that isn't blank doesn't prove the
 * wanted effect is in it. The display check comes first in each test, before a RaceHost is built.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Vignette.h"
#include "engine/time/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/BossTemplate.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/lobby/GuideSwipeHint.h"
#include "game/race/GameSceneLevelInfo.h"
#include "game/riders/Boss.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/MapElementDeadlyObstacle.h"
#include "game/world/MapElementJumpingPlatform.h"
#include "support/GameSceneTestAccess.h"
#include "support/RaceHost.h"
#include "support/WindowShot.h"

// The race camera's effects photographed in a real window over the shipped scene; the pictures
// stay in the build folder to be looked at.
namespace {
using Access = GameSceneTestAccess;

std::filesystem::path Picture(const char* name) {
    return std::filesystem::path(MOTOBRAWL_RUN_DIR) / (std::string(name) + ".png");
}

// Hands a failed load back as null, because gtest's ASSERT macros can't be used in a function that
// returns a value. Each caller therefore asserts on the result before touching the scene.
GameScene* Started(RaceHost& race) {
    GameScene* scene = race.Load();
    if (!scene) return nullptr;
    race.ClosePopups();
    race.Press(RaceHost::Centre());
    // Keeps the press and the release in different frames.
    race.Frames(1);
    race.Release(RaceHost::Centre());
    race.Seconds(1.5);  // the camera has swung out to the race view
    return scene;
}
}  // namespace

TEST(RaceCameraWindow, ABoostDrawsSpeedLinesAtTheSides) {
    if (!HasDisplay()) GTEST_SKIP() << "no display to open a window on";
    RaceHost race;
    GameScene* scene = Started(race);
    ASSERT_NE(scene, nullptr);
    scene->ShowSpeedLines();
    race.Frames(10);
    ParticleSystem* lines = Access::accEffect(*scene);
    ASSERT_NE(lines, nullptr);
    ExpectShownInWindow(race.host.world, Picture("race_speed_lines"), 20);
    int particles = 0;
    // The effect is a tree of particle systems, so the count is a total: more than 20 live
    // particles together, not in one system.
    for (ParticleSystem* ps : lines->object().GetComponentsInChildren<ParticleSystem>())
        particles += ps->particleCount();
    EXPECT_GT(particles, 20);
}

TEST(RaceCameraWindow, TheDodgeGuideSlowsBeforeABarrierAndPointsAtItsGap) {
    if (!HasDisplay()) GTEST_SKIP() << "no display to open a window on";
    RaceHost race(RaceHost::Save::AtLevel(2));
    GameScene* scene = Started(race);
    ASSERT_NE(scene, nullptr);
    MotorcycleHost* host = Access::host(*scene);
    ASSERT_NE(host, nullptr);
    // Just ahead, its kept boards in front of the rider and the gap to the left.
    SceneObject* sign = QZUtils::Instantiate("Entities/MapElement/Obstacle/deadly_sign_01", nullptr);
    // Read after Started, as the rider has moved by then. The sign is placed relative to it: a
    // rider at x 0, z 30 gets the sign at x -1.5, z 35.5.
    const Vec3 at = host->transform().position();
    sign->transform().setPosition({at.x - 1.5f, 0, at.z + 5.5f});
    scene->TryStartSignDodgeGuide();
    race.Frames(3);
    ASSERT_NE(Access::dodgeHint(*scene), nullptr);
    ExpectShownInWindow(race.host.world, Picture("race_dodge_guide"), 30);
    EXPECT_LT(race.host.world.clock().timeScale(), 0.5f);
}

TEST(RaceCameraWindow, BulletTimeLowersTheViewWithDarkBlurredColourFringedEdges) {
    if (!HasDisplay()) GTEST_SKIP() << "no display to open a window on";
    RaceHost race;
    GameScene* scene = Started(race);
    ASSERT_NE(scene, nullptr);
    race.host.world.clock().setTimeScale(0.2f);
    scene->SetCameraBulletTime(true);
    scene->SetVignettingEnabled(true, 0.3f);
    race.Seconds(0.7);
    const Vignette* vignette = scene->ccMainCamera_Vignette();
    ASSERT_NE(vignette, nullptr);
    // Compared almost exactly, so the fringe must have reached its full 2.0 within the 0.7
    // seconds; a blend still under way would fail.
    EXPECT_FLOAT_EQ(vignette->chromaticAberration, 2.0f);
    ExpectShownInWindow(race.host.world, Picture("race_bullet_time"), 10);
}

TEST(RaceCameraWindow, TheTreasureShotShowsTheAimButtonOverTheBoxWhileTheHudIsHidden) {
    if (!HasDisplay()) GTEST_SKIP() << "no display to open a window on";
    RaceHost race;
    GameScene* scene = Started(race);
    ASSERT_NE(scene, nullptr);
    // Enough hit points that damage during the wait doesn't end the run.
    Access::host(*scene)->HP = 100000;
    SceneObject* ramp = QZUtils::Instantiate("Entities/MapElement/Accelerator/jump_rocket_01");
    ramp->transform().setPosition(Vec3(0.0f, -50.0f, -500.0f));  // out of the way: only its rocket counts
    auto* pad = ramp->GetComponent<MapElementJumpingPlatform>();
    // The ramp is too far off to be ridden over, so the test enters the pad by hand and then tells
    // the scene about it.
    pad->Enter();
    scene->OnHangTimeEnter(pad);
    race.Seconds(1.0);  // the box has dropped in; the aim has faded in
    GameSceneLevelInfo* hud = race.host.world.FindObjectOfType<GameSceneLevelInfo>();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->TreasureAimRect()->object().activeInHierarchy());
    // Hidden means an alpha of 0 here, not a deactivated object, while the aim has to be active
    // together with all its parents.
    EXPECT_EQ(hud->object().GetComponent<CanvasGroup>()->alpha(), 0.0f);
    ExpectShownInWindow(race.host.world, Picture("race_treasure_shot"), 10);
}

TEST(RaceCameraWindow, ACarBossHoldsItsGapAheadWhileARocketFliesAtIt) {
    if (!HasDisplay()) GTEST_SKIP() << "no display to open a window on";
    // Stays -1 when none of the first 40 levels is a boss level led by a car, and the assertion
    // below then stops the test.
    int level = -1;
    {
        // The level must be known before the real race is constructed, so a separate host serves
        // the search and is gone when this block ends.
        RaceHost probe;
        for (int n = 0; n < 40 && level < 0; ++n) {
            const auto row = ThemeManager::Instance().LevelAt(n);
            if (row && row->type == LevelType::boss && !row->bossList.empty() &&
                row->bossList[0]->type == BossType::car)
                level = n;
        }
    }
    ASSERT_GE(level, 0);
    RaceHost race(RaceHost::Save::AtLevel(level));
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    race.ClosePopups();
    race.Seconds(0.5);  // past the start boost's gate
    // Not released again: the finger stays down for the rest of the test.
    race.Press(RaceHost::Centre());
    race.Seconds(3.0);
    MotorcycleHost* host = Access::host(*scene);
    ASSERT_NE(host, nullptr);
    host->HP = 100000;
    Boss* boss = race.host.world.FindObjectOfType<Boss>();
    ASSERT_NE(boss, nullptr);
    // A pickup met, as driving over one does; a second later the rocket leaves for the boss.
    SceneObject* pickup = QZUtils::Instantiate(Boss::sRocketPrefab);
    host->onGetRocket.Raise(pickup->GetComponent<Collider>());
    // One second until the launch leaves about 0.3 seconds of flight, so the picture is taken with
    // the rocket on its way.
    race.Seconds(1.3);
    EXPECT_GT(boss->transform().position().z, host->transform().position().z);
    ExpectShownInWindow(race.host.world, Picture("race_boss_car"), 10);
}
