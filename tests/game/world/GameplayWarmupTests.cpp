/*
 * Checks the list of assets that are loaded ahead of play and the routine that walks through it.
 * Steps turns a motorcycle row, a weapon row and a tyre trace into an ordered list of strings, and
 * Run loads that list on a component, one step a frame. IsWarmed remembers finished steps across
 * runs, so a change of equipment loads only what is new. The walk depends on its runner and ends
 * when the runner is destroyed.
 */
#include "game/world/GameplayWarmup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/SoundTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "support/GameTestWorld.h"

namespace {

// Builds a row by hand, so a test controls the fields that Steps and Signature read. The type is
// always stick, whatever the model.
std::shared_ptr<WeaponTemplate> Weapon(const std::string& key, const std::string& model,
                                       const std::string& attack, const std::string& hit = "hit") {
    auto row = std::make_shared<WeaponTemplate>();
    row->key = key;
    row->prefabPath = model;
    row->attackEffect = attack;
    row->hitEffect = hit;
    row->type = WeaponType::stick;
    return row;
}

// The trail effect is already a full path and shows up unchanged in the steps, whereas bare names
// such as LT_tiretrace_01 get "Effect/ITO/" in front.
std::shared_ptr<MotorcycleTemplate> Motor(const std::string& key, const std::string& tireTrace) {
    auto row = std::make_shared<MotorcycleTemplate>();
    row->key = key;
    row->prefabPath = "Entities/Motocycle_1/moto_4/motor_04";
    row->tireTrace = tireTrace;
    row->trailEffect = "Effect/ITO/TW_trail_01";
    return row;
}

// Asks IsWarmed for each step of the given list, so steps warmed by an earlier run count as well.
size_t WarmedOf(const std::vector<std::string>& steps) {
    return size_t(
        std::ranges::count_if(steps, [](const std::string& s) { return GameplayWarmup::IsWarmed(s); }));
}

TEST(GameplayWarmup, StepsComeInOrderOnceEachAndSkipWhatIsMissing) {
    GameTestWorld t;
    const auto clip = SoundTemplate::Find("1007");
    ASSERT_TRUE(clip);
    // The fish weapon's trail is left out here; its attack effect is also its hit effect.
    const auto fish = Weapon("9001", "Entities/Dress/Weapon_1/01/weapon_01", "Drenmot_hit_01");
    // The motorcycle row has an empty tire trace, which adds no step; the trace passed as the
    // third argument gives the LT_tiretrace_01 step.
    const auto steps = GameplayWarmup::Steps(Motor("9101", ""), fish, "LT_tiretrace_01");
    std::vector<std::string> expected{"atlas:1",
                                      "atlas:2",
                                      "atlas:0",
                                      "load:UI/Prefabs_1/Game/DamageFlyNumber",
                                      "load:UI/Prefabs_1/Game/CurrencyFlyNumber",
                                      "load:UI/InGamePauseResources",
                                      "audio:" + clip->ClipPath,
                                      "effect:Effect/ITO/Drenmot_hit_01",
                                      "effect:Effect/ITO/FS_penqi_04",
                                      "effect:Effect/ITO/TW_trail_01",
                                      "effect:Effect/ITO/LT_tiretrace_01"};
    for (const char* shared :
         {"wudi", "shieldrotating", "shieldbroken", "pengzhuang01", "SmokeDarkSoftTrail", "levelup"})
        expected.push_back(std::string("effect:Effect/ITO/") + shared);
    // Compares the whole list, so order and duplicates both matter: Drenmot_hit_01 is attack and
    // hit effect at once but may appear only one time.
    EXPECT_EQ(steps, expected);

    const auto scythe = Weapon("9002", "Entities/Dress/Weapon_1/15/weapon_15", "FX_attack_01", "");
    // Without a motorcycle row its steps are left out, and the weapon's come in the order attack,
    // slash trail, hit.
    const auto withTrail = GameplayWarmup::Steps(nullptr, scythe, "");
    const auto at = std::ranges::find(withTrail, "effect:Effect/ITO/FX_attack_01");
    ASSERT_NE(at, withTrail.end());
    EXPECT_EQ(*(at + 1), "effect:Effect/ITO/LD_daoguan");
    EXPECT_EQ(*(at + 2), "effect:Effect/ITO/Drenmot_hit_01") << "an empty hit effect takes the stick's";

    // The parts are motorcycle key, weapon key, slash effect, hit effect and tyre trace. For this
    // weapon the slash effect is LD_daoguan and not the row's attack effect.
    EXPECT_EQ(GameplayWarmup::Signature(Motor("9101", ""), scythe, "tyre"),
              "9101|9002|LD_daoguan|Drenmot_hit_01|tyre");
    EXPECT_EQ(GameplayWarmup::Signature(Motor("9101", ""), fish, "tyre"),
              "9101|9001|Drenmot_hit_01|Drenmot_hit_01|tyre")
        << "no slash family: the attack effect";
    EXPECT_EQ(GameplayWarmup::Signature(nullptr, nullptr, ""), "||||")
        << "no rows: empty parts, no default hit";
}

TEST(GameplayWarmup, OneLoadAFrameAndWarmedStepsCostNoFrame) {
    GameTestWorld t;
    Component* runner = t.world.CreateObject("Runner")->AddComponent<Component>();
    const auto motor = Motor("9101", "Effect/ITO/LT_tiretrace_02");
    const auto first = Weapon("9001", "Entities/Dress/Weapon_1/02/weapon_02", "FX_attack_02");
    const auto steps = GameplayWarmup::Steps(motor, first, "");

    GameplayWarmup::Run(runner, motor, first, "");
    EXPECT_EQ(WarmedOf(steps), 1u) << "the first load happens at once";
    // One load inside Run and one in each of three frames make four.
    t.Frames(3);
    EXPECT_EQ(WarmedOf(steps), 4u);
    GameplayWarmup::Run(runner, motor, first, "");  // the same equipment: the walk goes on
    // A restart would have loaded a fifth step inside Run, as the change of weapon below does. An
    // unchanged count shows that the walk was left running.
    EXPECT_EQ(WarmedOf(steps), 4u);
    EXPECT_TRUE(GameplayWarmup::IsWarming());

    const auto second = Weapon("9002", "Entities/Dress/Weapon_1/06/weapon_06", "FX_attack_03");
    const auto secondSteps = GameplayWarmup::Steps(motor, second, "");
    GameplayWarmup::Run(runner, motor, second, "");
    // Back to the top: the four warmed steps are skipped in this frame and the fifth is loaded.
    EXPECT_EQ(WarmedOf(secondSteps), 5u);
    EXPECT_EQ(secondSteps[4], steps[4]) << "both lists begin with the shared steps";
    // At most one load a frame is needed and five are done already, so as many frames as there are
    // steps leave time for the end as well.
    t.Frames(int(secondSteps.size()));
    EXPECT_EQ(WarmedOf(secondSteps), secondSteps.size());
    EXPECT_FALSE(GameplayWarmup::IsWarming()) << "ends one frame after its last load";

    GameplayWarmup::Run(runner, motor, second, "");
    EXPECT_FALSE(GameplayWarmup::IsWarming()) << "everything warmed: done in its first frame";
}

TEST(GameplayWarmup, StopToleratesADestroyedRunner) {
    GameTestWorld t;
    SceneObject* object = t.world.CreateObject("Runner");
    GameplayWarmup::Run(object->AddComponent<Component>(), Motor("9101", ""), nullptr, "");
    EXPECT_TRUE(GameplayWarmup::IsWarming());
    // Destroy takes effect during the following frames, so the state is checked only after two of
    // them.
    t.world.Destroy(object);
    t.Frames(2);
    EXPECT_FALSE(GameplayWarmup::IsWarming()) << "its routines ended with it";
    // The runner is gone by now, so Stop must cope with having nothing to stop. Run with a null
    // runner must not start a walk either.
    GameplayWarmup::Stop();
    GameplayWarmup::Run(nullptr, nullptr, nullptr, "");
    EXPECT_FALSE(GameplayWarmup::IsWarming());
}

}  // namespace
