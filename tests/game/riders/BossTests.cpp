/*
 * Follows a boss from creation to debris: rows it refuses, phases that change with hit points, the
 * gap it keeps, the pickups it drops, rockets that hit or fizzle, and its death. BossFight tests
 * run in the BossArena world and hit the boss through BeAttacked. The tests of missing nodes and
 * templates write small models into a temporary folder and build their own world on it. The last
 * test loads the shipped assets. A boss is gone after its final hit, so tests that go that far
 * watch it through a Ref or its model.
 */
#include "game/riders/Boss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/InvalidOperation.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicMaterialAsset.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/tables/BossAttributeTemplate.h"
#include "game/data/tables/BossTemplate.h"
#include "game/riders/BossCar.h"
#include "game/riders/BossCopter.h"
#include "game/riders/Grenade.h"
#include "game/riders/Motorcycle.h"
#include "support/BossArena.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

// Compares whole lines, not parts of them, so a test can demand that a message came exactly once.
size_t Lines(const LogCapture& log, const std::string& text) {
    size_t n = 0;
    for (const auto& line : log.lines())
        n += line.text == text;
    return n;
}

class BossFight : public BossArena {
protected:
    /// Fires a rocket from the player and waits for it to land.
    void Hit(Boss* boss) {
        // Each call costs the boss one hit point if the rocket lands within the three seconds. The
        // last one destroys the boss, so the caller's pointer must not be used afterwards.
        SceneObject* warhead = game.world.CreateObject("warhead");
        warhead->transform().setPosition(player->transform().position() + Vec3(0, 1, 0));
        boss->BeAttacked(warhead, vehicle);
        game.Seconds(3.0);
    }
    SceneObject* Effect(Boss* boss, const char* name) {
        return QZUtils::FindObjectByName(&boss->object(), name);
    }
};

TEST_F(BossFight, PhasesFollowTheHitPointsAndEmptyOrRepeatedEffectsKeepTheLastOne) {
    Boss* boss =
        Boss::Create(Row(BossType::car, 3, {Phase(), Phase("FX_boss_rage_01"), Phase("FX_boss_rage_01")}));
    Ref<Boss> alive = boss;
    const auto& rows = boss->bossTemplate()->attributeList;
    EXPECT_EQ(boss->HP(), 3);
    EXPECT_EQ(boss->attribute(), rows[0]);
    Hit(boss);
    EXPECT_EQ(boss->HP(), 2);
    EXPECT_EQ(boss->attribute(), rows[1]);
    SceneObject* rage = Effect(boss, "FX_boss_rage_01");
    ASSERT_NE(rage, nullptr);
    Hit(boss);
    EXPECT_EQ(boss->attribute(), rows[2]);
    // Compares the object itself: an effect destroyed and made again under the same name would
    // fail.
    EXPECT_EQ(Effect(boss, "FX_boss_rage_01"), rage) << "the same effect name keeps the effect";
    int deaths = 0;
    // Added before the killing hit, as there is no boss left to ask afterwards.
    boss->onDeath.Add([&] { ++deaths; });
    Hit(boss);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(alive);

    // Five hit points over two phases: three hits in the first.
    Boss* second = Boss::Create(Row(BossType::car, 5, {Phase(), Phase("FX_boss_rage_02")}));
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        // The phase is read before each hit, at 5, 4, 3 and 2 hit points. The odd point goes to
        // the first phase, and the fourth hit leaves one point, so the boss is still alive here.
        seen.push_back(second->attribute() == second->bossTemplate()->attributeList[0] ? 0 : 1);
        Hit(second);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 1}));
}

TEST_F(BossFight, TheBossHoldsItsGapAndDropsPickupsAtItsInterval) {
    // Pickups every 30 units and a gap of 20. Play is never called, so the boss only drives and
    // drops.
    Boss* boss = Boss::Create(Row(BossType::car, 4, {Phase("", 1, 1, 100.0f, 0.5f, 30.0f, 20.0f)}));
    EXPECT_NEAR(boss->transform().position().x, -4.0f, 1e-4f);
    EXPECT_NEAR(boss->transform().position().z, 20.0f, 1e-4f);
    boss->target = player;
    // Leaves 15 between the two, less than the gap of 20, so the boss has to pull away.
    player->transform().setPosition(Vec3(0, 0, 5));
    game.Frames(10);
    // Inside its gap it speeds up towards 80, and settles at the gap.
    EXPECT_GT(boss->velocity().z, 10.0f);
    game.Seconds(6.0);
    EXPECT_GT(boss->transform().position().z - 5.0f, 20.0f) << "it coasts past the gap and stops";
    EXPECT_LT(boss->velocity().z, 5.0f);
    // The player is put 10 behind the boss wherever it has stopped, and half a second must bring
    // it above 30.
    player->transform().setPosition(Vec3(0, 0, boss->transform().position().z - 10.0f));
    game.Frames(30);
    EXPECT_GT(boss->velocity().z, 30.0f);
    // Far ahead it slows towards a standstill.
    player->transform().setPosition(Vec3(0, 0, boss->transform().position().z - 200.0f));
    game.Seconds(3.0);
    EXPECT_LT(boss->velocity().z, 5.0f);

    std::vector<float> zs;
    for (const auto* pickup : game.world.FindObjectsOfType<Transform>())
        if (pickup->object().name() == "rocket" && !pickup->parent()) {
            zs.push_back(pickup->position().z);
            EXPECT_NEAR(pickup->position().x, 2.0f, 1e-4f) << "half way, on the side the boss leaves";
            EXPECT_NE(QZUtils::FindObjectByName(&pickup->object(), "daoju"), nullptr);
        }
    ASSERT_GE(zs.size(), 3u);
    std::sort(zs.begin(), zs.end());
    // Sorted first, as the search promises no order. The pickups then lie at 30, 60, 90 and so on,
    // counted from the world's origin and not from the boss's start at 20.
    for (size_t i = 0; i < zs.size(); ++i)
        EXPECT_NEAR(zs[i], 30.0f * float(i + 1), 1e-3f);
    game.Seconds(10.0);
    size_t left = 0;
    // Looks only as far as the last pickup noted above; later ones lie further on and may still be
    // there.
    for (const auto* t : game.world.FindObjectsOfType<Transform>())
        if (t->object().name() == "rocket" && !t->parent() && t->position().z < zs.back() + 1) ++left;
    EXPECT_EQ(left, 0u) << "pickups go after 10 s";

    // A zero interval still moves on, a tenth at a time: one pickup a frame.
    Boss* dense = Boss::Create(Row(BossType::car, 4, {Phase("", 1, 1, 100.0f, 0.5f, 0.0f)}));
    (void)dense;
    game.Frames(3);
    zs.clear();
    for (const auto* pickup : game.world.FindObjectsOfType<Transform>())
        if (pickup->object().name() == "rocket" && !pickup->parent()) zs.push_back(pickup->position().z);
    std::sort(zs.begin(), zs.end());
    // Three frames give 0, 0.1 and 0.2. The count takes in the whole world, so it also needs the
    // first boss's pickups to be gone.
    ASSERT_EQ(zs.size(), 3u);
    EXPECT_NEAR(zs[0], 0.0f, 1e-4f);
    EXPECT_NEAR(zs[2], 0.2f, 1e-4f);
}

TEST(BossPickups, AMissingTemplateIsLoggedOnceAndStopsThePickups) {
    // Declared before the world built on it, so it is destroyed after that world.
    TempFolder assets;
    std::filesystem::create_directories(assets.path() / "Resources" / "Entities" / "Boss" / "bare");
    // Holds the two nodes a copter can't do without, so the boss is built and only the pickup
    // template is missing. The stream is a temporary, closed at the end of the statement, so the
    // file is complete before the world reads it.
    std::ofstream(assets.path() / "Resources" / "Entities" / "Boss" / "bare" / "bare.template.json")
        << R"({"name": "bare", "children": [{"name": "attackTarget"}, {"name": "body"}]})";
    GameTestWorld bare(assets.path());
    LogCapture log;
    Boss::Create(BossArena::Row(BossType::copter, 4, {BossArena::Phase("", 1, 1, 2.0f, 0.5f, 10.0f)},
                                "Entities/Boss/bare/bare"));
    // Ten frames give the message ten chances to repeat, yet it must appear once.
    bare.Frames(10);
    EXPECT_EQ(Lines(log, "Boss rocket prefab is unavailable; rocket generation is disabled for bare."), 1u);
}

TEST_F(BossFight, AWarheadWithoutItsShooterBurstsWithoutDamageAndNoneIsRefused) {
    Boss* boss = Boss::Create(Row(BossType::car, 4, {Phase()}));
    SceneObject* shooter = game.world.CreateObject("rival");
    Motorcycle* rival = shooter->AddComponent<Motorcycle>();
    SceneObject* warhead = game.world.CreateObject("warhead");
    Ref<SceneObject> flying = warhead;
    boss->BeAttacked(warhead, rival);
    // The shooter goes while the warhead is still in flight; the warhead has to vanish within two
    // frames and cost no hit point.
    game.world.DestroyImmediate(shooter);
    game.Frames(2);
    EXPECT_FALSE(flying);
    EXPECT_EQ(boss->HP(), 4);

    LogCapture log;
    boss->BeAttacked(nullptr, vehicle);
    EXPECT_EQ(Lines(log, "[Boss] 9001: a rocket without a warhead; nothing flies"), 1u);
    // Time in which a rocket launched by mistake could still land.
    game.Seconds(2.0);
    EXPECT_EQ(boss->HP(), 4);
}

TEST_F(BossFight, DeathBurstsTheModelIntoDebrisAndEndsTheCycle) {
    Boss* boss = Boss::Create(Row(BossType::car, 1, {Phase("", 1, 1, 1.0f)}));
    SceneObject* model = &boss->object();
    boss->target = player;
    boss->Play();
    game.Seconds(1.5);  // a volley has flown
    // Kept as Ref so the test can see later that these very grenades are gone.
    std::vector<Ref<Grenade>> grenades;
    for (Grenade* g : game.world.FindObjectsOfType<Grenade>())
        grenades.emplace_back(g);
    ASSERT_FALSE(grenades.empty());
    // Inside its gap, so it bursts while driving off.
    player->transform().setPosition(Vec3(0.0f, 0.0f, boss->transform().position().z - 5.0f));
    Vec3 heading;
    // The direction is taken inside the death event, the last moment the boss can be asked for its
    // velocity. Normalising leaves only where it was heading.
    boss->onDeath.Add([&] { heading = boss->velocity().Normalized(); });
    // Counted before the burst, inactive parts included, because the model has no renderers left
    // afterwards.
    const size_t parts = model->GetComponentsInChildren<MeshRenderer>(true).size();
    SceneObject* warhead = game.world.CreateObject("warhead");
    warhead->transform().setPosition(player->transform().position() + Vec3(0, 1, 0));
    boss->BeAttacked(warhead, vehicle);
    // Goes a frame at a time, for at most three seconds, and stops as soon as the Boss component
    // is gone. A longer wait would let physics change the speed of the pieces. The model outlives
    // its boss, so asking it is allowed.
    for (int i = 0; i < 180 && model->GetComponent<Boss>(); ++i)
        game.Frames(1);
    // A normalised direction has a squared length of 1, and one taken at standstill 0, so 0.5
    // tells them apart.
    ASSERT_GT(heading.SqrMagnitude(), 0.5f) << "it burst while driving";
    // Still the burst's own speed: no physics step has run on the pieces yet.
    for (RigidBody* body : game.world.FindObjectsOfType<RigidBody>())
        if (body->object().GetComponent<MeshRenderer>() && !body->object().transform().parent() &&
            !body->object().GetComponent<Grenade>()) {
            // Every piece gets the same velocity, 32 along the boss's heading, whatever its place
            // in the model.
            EXPECT_NEAR((body->velocity() - heading * 32.0f).Magnitude(), 0.0f, 1e-3f)
                << body->object().name();
            EXPECT_FLOAT_EQ(body->mass(), 16.0f);
        }
    game.Seconds(3.0);
    EXPECT_EQ(model->GetComponent<Boss>(), nullptr);
    EXPECT_TRUE(model->IsAlive()) << "the model stays";
    EXPECT_TRUE(model->GetComponentsInChildren<MeshRenderer>(true).empty());
    size_t debris = 0;
    // Grenades aren't filtered out here as they were above: one that outlived the boss would make
    // the count too high.
    for (RigidBody* body : game.world.FindObjectsOfType<RigidBody>())
        if (body->object().GetComponent<MeshRenderer>() && !body->object().transform().parent()) ++debris;
    EXPECT_EQ(debris, parts);
    for (const auto& g : grenades)
        EXPECT_FALSE(g) << "grenades burst once their boss is gone";
    // Five seconds is several cooldowns of 1.0, so an attack cycle still running would have thrown
    // again.
    game.Seconds(5.0);
    EXPECT_TRUE(game.world.FindObjectsOfType<Grenade>().empty()) << "no more volleys";
}

TEST(BossCreate, RefusesRowsItCannotBuildNamingTheRowAndTheNode) {
    TempFolder assets;
    const auto folder = assets.path() / "Resources" / "Entities" / "Boss" / "t";
    std::filesystem::create_directories(folder);
    // Writes a template with the given children and returns its resource path. It runs while the
    // table below is being filled, so the files exist before the world is built on the folder.
    auto model = [&](const std::string& name, const std::string& children) {
        std::ofstream(folder / (name + ".template.json"))
            << R"({"name": ")" << name << R"(", "children": [)" << children << "]}";
        return "Entities/Boss/t/" + name;
    };
    const std::string target = R"({"name": "attackTarget"})";
    struct Case {
        BossType type;
        std::string path;
        const char* names;
    };
    // Each car, copter or beast model leaves out one thing its kind needs, and the message must
    // name it. The names are searched with their quotes, so a path such as noBody can't pass for
    // the node. The None and Quantity rows have a sound target, so only their type can be refused.
    const Case cases[] = {
        {BossType::None, model("any", target), "unknown boss type"},
        {BossType::Quantity, model("any2", target), "unknown boss type"},
        {BossType::car, "Entities/Boss/t/none", "Entities/Boss/t/none"},
        {BossType::car, model("noTarget", R"({"name": "body"}, {"name": "wheel"}, {"name": "cannon"})"),
         "\"attackTarget\""},
        {BossType::car, model("noCannon", target + R"(, {"name": "body"}, {"name": "wheel"})"), "\"cannon\""},
        {BossType::car, model("noBody", target + R"(, {"name": "wheel"}, {"name": "cannon"})"), "\"body\""},
        {BossType::car, model("noWheel", target + R"(, {"name": "body"}, {"name": "cannon"})"), "\"wheel\""},
        {BossType::copter, model("noHull", target), "\"body\""},
        {BossType::beast, model("noAnimator", target + R"(, {"name": "root"}, {"name": "LookAt"})"),
         "\"Animator\""},
        {BossType::beast,
         model(
             "noRoot",
             target +
                 R"(, {"name": "head", "components": [{"type": "Animator"}], "children": [{"name": "LookAt"}]})"),
         "\"root\""},
        {BossType::beast,
         model("noLook", target + R"(, {"name": "root", "components": [{"type": "Animator"}]})"),
         "\"LookAt\""},
    };
    GameTestWorld game(assets.path());
    for (const Case& c : cases) {
        try {
            Boss::Create(BossArena::Row(c.type, 4, {BossArena::Phase()}, c.path));
            // Reached only when Create didn't throw. An exception of another type isn't caught
            // here and fails the test as well.
            ADD_FAILURE() << c.path;
        } catch (const InvalidOperation& e) {
            const std::string message = e.what();
            // The message must also carry the row's key, so that a bad row can be found in the
            // table.
            EXPECT_NE(message.find("9001"), std::string::npos) << message;
            EXPECT_NE(message.find(c.names), std::string::npos) << message;
        }
    }
    // The search includes inactive objects, so a boss that was merely switched off would count as
    // a leftover.
    EXPECT_TRUE(game.world.FindObjectsOfType<Boss>(true).empty()) << "nothing half made is left";
}

}  // namespace

namespace {

TEST(BossAssets, EveryShippedBossIsBuiltAndEveryTemplateTheFightNamesLoads) {
    GameTestWorld game;
    // With an empty table the loop below would pass without building a single boss.
    ASSERT_FALSE(BossTemplate::Lis().empty());
    for (const auto& row : BossTemplate::Lis()) {
        // Stays null if Create throws, so a failing row is reported by its key and the loop goes
        // on to the next.
        Boss* boss = nullptr;
        EXPECT_NO_THROW(boss = Boss::Create(row)) << row->key;
        if (boss) game.world.DestroyImmediate(&boss->object());
    }
    // These paths are plain strings, so a renamed or missing asset isn't noticed by the compiler.
    // Each is loaded here and named on failure.
    for (const char* path :
         {"Entities/Boss/rocket", "Effect/ITO/daoju", "Effect/ITO/baozha", "Effect/ITO/baozha02",
          "Effect/ITO/trail", "Effect/ITO/boss03_fire", "Effect/ITO/weapon11", "Effect/ITO/grenade01",
          "Effect/ITO/grenade", "Effect/ITO/saoshedandao", "Effect/ITO/saoshedibiao",
          "Effect/ITO/Drenmot_hit_02", "Effect/Diamonds/Diamonds", "Effect/Explode/Explode",
          "Effect/RayLight/RayLight", "Entities/MapElement/Treasure/Treasure",
          "Entities/Dress/Weapon_1/07/weapon_07"})
        EXPECT_NE(QZUtils::LoadTemplate(path), nullptr) << path;
    EXPECT_NE(game.world.Service<Resources>().Load<PhysicMaterialAsset>(Grenade::sPhysicMaterial), nullptr);
}

}  // namespace
