// The race scene's answers to the race's events, raised on a presented level of the shipped assets.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation2D.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/data/GameManager.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/CombKillTemplate.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/riders/MotorcycleAI.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/GameWorldMap.h"
#include "game/world/GameWorldUtils.h"
#include "game/world/MapElementGem.h"
#include "game/world/MapElementVehicle.h"
#include "game/world/MapElementWalker.h"
#include "support/GameSceneTestAccess.h"
#include "support/LogCapture.h"
#include "support/RaceHost.h"

namespace {
using Access = GameSceneTestAccess;

// The map's player list holds the player too, so the cast keeps the rivals alone, and riders
// already destroyed are skipped. The pointers are raw: collect them again once a rider may have
// gone.
std::vector<Motorcycle*> Rivals(GameScene& scene) {
    std::vector<Motorcycle*> rivals;
    for (const Ref<Motorcycle>& rider : scene.ccMapRoot_GameWorldMap()->players())
        if (Motorcycle* m = rider.Get(); m && dynamic_cast<MotorcycleAI*>(m)) rivals.push_back(m);
    return rivals;
}

}  // namespace

// The handler reads the victim's HP when the event is raised, so each step sets HP first: 5 is a
// survived hit, 0 a kill. The same event thus covers the unharmed counters, an ordinary kill and
// the kill of the marked rival.
TEST(GameSceneRaceEvents, AKillCountsSlowsTimeForASecondAndEndsTheRevenge) {
    RaceHost race(RaceHost::Save::AtLevel(1));  // past the first level, so the first attack keeps full speed
    // The flag has to be set before StartRace, because the scene picks the marked rival while it
    // loads.
    GameManager::setNeedRevenge(true);
    GameScene* scene = race.StartRace(1);
    ASSERT_NE(scene, nullptr);
    Motorcycle* marked = Access::revenged(*scene);
    ASSERT_NE(marked, nullptr);
    std::vector<Motorcycle*> rivals = Rivals(*scene);
    ASSERT_GE(rivals.size(), 2u);
    // Takes a rival that is not the marked one; at least two rivals are needed for that.
    Motorcycle* other = rivals[0] == marked ? rivals[1] : rivals[0];

    other->HP = 5;  // a hit it survives changes no counter
    scene->ccMapRoot_GameWorldMap()->onAIBeAttacked.Raise(other, Access::host(*scene), 0);
    EXPECT_EQ(Access::defeated(*scene), 0);
    EXPECT_FLOAT_EQ(race.timeScale(), 1.0f);

    other->HP = 0;
    scene->ccMapRoot_GameWorldMap()->onAIBeAttacked.Raise(other, Access::host(*scene), 0);
    EXPECT_EQ(Access::defeated(*scene), 1);
    EXPECT_FLOAT_EQ(race.timeScale(), 0.15f);
    EXPECT_FLOAT_EQ(scene->cccombKill_Image()->color().a, 1.0f);
    EXPECT_TRUE(GameManager::needRevenge()) << "not the marked rival";
    race.Seconds(0.5);
    // Halfway through the second the scale lies strictly between 0.15 and 1, so time is eased back
    // and does not jump.
    EXPECT_GT(race.timeScale(), 0.15f);
    EXPECT_LT(race.timeScale(), 1.0f);
    race.Seconds(0.6);
    EXPECT_FLOAT_EQ(race.timeScale(), 1.0f) << "back within a second of real time";

    marked->HP = 0;
    scene->ccMapRoot_GameWorldMap()->onAIBeAttacked.Raise(marked, Access::host(*scene), 1);
    EXPECT_EQ(Access::defeated(*scene), 2);
    EXPECT_EQ(Access::revenged(*scene), nullptr);
    EXPECT_FALSE(GameManager::needRevenge());
    EXPECT_EQ(race.host.events->Named("gt_revenge").size(), 1u);
    // The revenge banner in the language's skin, gone after 5 s of game time.
    SceneObject* banner = QZUtils::FindObjectByNameInAllChildren(scene->ccCanvas(), "revenge");
    ASSERT_NE(banner, nullptr);
    const auto* skeleton = banner->GetComponentInChildren<SkeletonAnimation2D>(true);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->skin(), GameManager::GetText("@25001"));
    // The Ref turns false with the banner's destruction, so it can be tested after the wait.
    const Ref<SceneObject> shown = banner;
    race.Seconds(4.0);
    EXPECT_TRUE(shown) << "the slow motion stretches the 5 s";
    // Six real seconds have passed by now. Even if the whole first second ran at 0.15, the game
    // time would be 0.15 + 5 = 5.15 s, which is past the banner's 5 s.
    race.Seconds(2.0);
    EXPECT_FALSE(shown);
}

TEST(GameSceneRaceEvents, EveryKillPastTheComboTableReusesItsLastRow) {
    // The capture is declared before the race, so it also hears the start-up and the teardown.
    LogCapture log;
    RaceHost race(RaceHost::Save::AtLevel(1));
    GameScene* scene = race.StartRace(1);
    ASSERT_NE(scene, nullptr);
    const size_t rows = CombKillTemplate::Dic().size();
    ASSERT_GE(rows, 2u);
    // Covers the first two rows, the last row and a count three past the end.
    for (int kills : {1, 2, int(rows), int(rows) + 3}) {
        SCOPED_TRACE(kills);
        scene->ShowCombKill(kills);
        // Kill counts start at 1 and rows at 0. With 5 rows, 8 kills give min(8, 5) - 1 = 4, the
        // same last row as 5 kills.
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
        // The player's HP at the second hit, after a first one at 10.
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
        // The probe exists to have the level tables loaded. Its block ends before the cases build
        // their own hosts.
        RaceHost probe;
        // Takes the first boss level among the first 40; -1 stays if there is none, and the
        // assertion below stops the test.
        for (int n = 0; n < 40 && bossLevel < 0; ++n)
            if (ThemeManager::Instance().LevelAt(n)->type == LevelType::boss) bossLevel = n;
    }
    ASSERT_GE(bossLevel, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RaceHost race(RaceHost::Save::AtLevel(c.bossLevel ? bossLevel : 1));
        // The mode and the flag are set after the host is built and before the race starts, so the
        // load already sees them.
        GameScene::sceneMode = c.mode;
        // Cleared first, so that a flag found set at the end comes from the hit.
        GameManager::setNeedRevenge(false);
        GameScene* scene = race.StartRace(1);
        ASSERT_NE(scene, nullptr);
        MotorcycleHost* host = Access::host(*scene);
        std::vector<Motorcycle*> rivals = Rivals(*scene);
        ASSERT_FALSE(rivals.empty());
        host->HP = 10;
        host->onBeAttacked.Raise(host, rivals[0], 0);  // the first hit only records the HP
        // The scene compares with the HP of the hit before, so this second event is the one that
        // can count as a knock-off.
        host->HP = c.hp;
        host->onBeAttacked.Raise(host, rivals[0], 0);
        EXPECT_EQ(Access::deathType(*scene), c.cause);
        // Compares two booleans: the aggressor is the revenge target exactly when the case expects
        // a mark.
        EXPECT_EQ(Access::revenged(*scene) == rivals[0], c.marked);
        EXPECT_EQ(GameManager::needRevenge(), c.marked);
    }
}

TEST(GameSceneRaceEvents, GemsCountAndOnlyTheFirstLevelsFirstAttackIsSlowed) {
    // Level 0 is the opening level, whose first attack is slowed; level 1 stands for the later
    // ones.
    for (int playTimes : {0, 1}) {
        SCOPED_TRACE(playTimes);
        RaceHost race(RaceHost::Save::AtLevel(playTimes));
        GameScene* scene = race.StartRace(1);
        ASSERT_NE(scene, nullptr);
        const int gems = Access::gemRewards(*scene);
        // The event is static, so it can be raised without a gem on the road.
        MapElementGem::onHostGetted.Raise();
        EXPECT_EQ(Access::gemRewards(*scene), gems + 1);

        MotorcycleHost* host = Access::host(*scene);
        ASSERT_TRUE(host->onTriggerAttack.HasListeners());
        host->onTriggerAttack.Raise();
        EXPECT_FALSE(host->onTriggerAttack.HasListeners()) << "once per vehicle";
        EXPECT_FLOAT_EQ(race.timeScale(), playTimes == 0 ? 0.15f : 1.0f);
        // On the later level time was not slowed, so there is no return to wait for.
        if (playTimes != 0) continue;
        race.Seconds(1.9);
        EXPECT_FLOAT_EQ(race.timeScale(), 0.15f) << "held for two seconds of real time";
        // Now 2.4 s after the attack, so the hold of two seconds and the return to full speed are
        // both over.
        race.Seconds(0.5);
        EXPECT_FLOAT_EQ(race.timeScale(), 1.0f);
    }
}

TEST(GameSceneRaceEvents, HazardsSpareFeverTakeTheShieldAndElseKillRivalsToo) {
    enum class Hazard { deadly, walker, car };
    enum class Guard { dead, fever, shield, none };
    struct Case {
        Hazard hazard;
        Guard guard;
        bool player;
    };
    std::vector<Case> cases;
    // Three hazards, four guards and two kinds of vehicle make 24 combinations. The four of a
    // rival at a deadly obstacle are left out, so 20 cases run.
    for (Hazard h : {Hazard::deadly, Hazard::walker, Hazard::car})
        for (Guard g : {Guard::dead, Guard::fever, Guard::shield, Guard::none})
            for (bool player : {true, false})
                if (player || h != Hazard::deadly)
                    cases.push_back({h, g, player});  // only the player meets one

    // A race lasts until a case kills one of its vehicles; the next case starts a new one.
    std::unique_ptr<RaceHost> race;
    // These pointers belong to the current race and dangle once it is reset. The block that builds
    // a new race assigns all three again.
    GameScene* scene = nullptr;
    MapElementWalker* walker = nullptr;
    MapElementVehicle* car = nullptr;
    // Indexed by the value of Hazard, so the order must follow the enum.
    const char* causes[] = {"obstacle", "walker", "car"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.hazard) << " guard " << int(c.guard) << " player " << c.player);
        if (!race) {
            race = std::make_unique<RaceHost>(RaceHost::Save::AtLevel(1));
            scene = race->StartRace(1);
            ASSERT_NE(scene, nullptr);
            walker = race->host.world.CreateObject("walker")->AddComponent<MapElementWalker>();
            car = race->host.world.CreateObject("car")->AddComponent<MapElementVehicle>();
        }
        MotorcycleHost* host = Access::host(*scene);
        ASSERT_NE(host, nullptr);
        std::vector<Motorcycle*> rivals = Rivals(*scene);
        ASSERT_FALSE(rivals.empty());
        Motorcycle* vehicle = c.player ? static_cast<Motorcycle*>(host) : rivals[0];
        // A dead vehicle is one with HP 0 whose death has not been started, so a hazard that took
        // no notice of HP would show up in deathStarted.
        const int hp = c.guard == Guard::dead ? 0 : 50;
        vehicle->HP = hp;
        if (c.guard == Guard::fever) vehicle->StartFever(5.0f);
        if (c.guard == Guard::shield) vehicle->AppendShield();
        // Both effects are silenced, so a sound found playing below belongs to this case.
        SampleSound2D::StopEffect("1005");
        SampleSound2D::StopEffect("1007");

        switch (c.hazard) {
        case Hazard::deadly:
            scene->OnHitDeadlyObstacle();
            break;
        case Hazard::walker: {
            // The walker's handler is given a collider and has to find the vehicle it belongs to.
            Collider* collider = vehicle->GetComponentInChildren<Collider>();
            ASSERT_NE(collider, nullptr);
            scene->OnWalkerBeStriked(*walker, *collider);
            break;
        }
        case Hazard::car: {
            // A collision made by hand: it carries the vehicle's body and the motor layer, with no
            // physics step behind it.
            Collision collision;
            collision.Set(nullptr, vehicle->mainRigidbody(), GameWorldUtils::Layer_Motor, Vec3(0, 0, -5));
            scene->OnVehicleBeStriked(*car, collision);
            break;
        }
        }
        const bool dies = c.guard == Guard::none;
        EXPECT_EQ(vehicle->deathStarted(), dies);
        if (c.guard == Guard::shield) {
            EXPECT_FALSE(vehicle->hasShield()) << "the shield is used up";
        }
        // Sound and cause are for the player's vehicle. A rival dies without either, and a vehicle
        // with no HP left is ignored. Fever and shield still give the sound, but no cause, because
        // the player rides on.
        const bool reported = c.player && c.guard != Guard::dead;
        EXPECT_EQ(Access::deathType(*scene), reported && dies ? causes[int(c.hazard)] : "");
        const char* sound = c.hazard == Hazard::walker ? "1007" : "1005";
        EXPECT_EQ(SampleSound2D::IsEffectPlaying(sound), reported) << sound;
        // The race may be reused by the next case, so the fever must not carry over into it.
        if (c.guard == Guard::fever) vehicle->StopFever();
        vehicle->HP = 50;
        if (dies) race.reset();
    }
}
