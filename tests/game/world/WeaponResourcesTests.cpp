/*
 * Pins down which resource paths a weapon needs, when those count as ready, and how rivals get
 * their weapons from a pool. The path rules are checked as plain lists without a world, while
 * readiness and rival picks run in a game world because they ask its resource store. Planning and
 * choosing are kept apart: a plan may name a weapon that cannot be loaded, whereas the later
 * choice takes ready ones only.
 */
#include "game/world/WeaponResources.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/InvalidOperation.h"
#include "engine/math/Random.h"
#include "game/data/tables/AITemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "support/GameTestWorld.h"

namespace {

using Paths = std::vector<std::string>;

// Builds a row in memory instead of reading a table, with only the fields these tests care about.
// The key matters just where picks are counted or told apart by it.
std::shared_ptr<WeaponTemplate> Weapon(const std::string& model, const std::string& attack,
                                       const std::string& hit, WeaponType type = WeaponType::stick,
                                       const std::string& key = "9001") {
    auto row = std::make_shared<WeaponTemplate>();
    row->key = key;
    row->prefabPath = model;
    row->attackEffect = attack;
    row->hitEffect = hit;
    row->type = type;
    return row;
}

TEST(WeaponResources, PathsFollowTheModelEffectAndFamilyRules) {
    // The two lists are the expected results for the same weapon with the preview argument false
    // and true.
    struct Case {
        const char* why;
        std::shared_ptr<WeaponTemplate> weapon;
        Paths normal;
        Paths preview;
    };
    // Rows hold bare effect names and the rules put this folder in front, while model paths are
    // used as they stand.
    const std::string ito = "Effect/ITO/";
    // Lists are compared in order: model, attack effect, hit effect, then a trail if the model has
    // one. The hit name "hit" becomes Drenmot_hit_01 for a stick, and a gun with an empty hit name
    // gets Drenmot_hit_02. An empty attack name adds no entry, as in the mooncake row.
    const Case cases[] = {
        {"own hit effect",
         Weapon("Entities/W/a", "FX_attack_01", "Drenmot_hit_05"),
         {"Entities/W/a", ito + "FX_attack_01", ito + "Drenmot_hit_05"},
         {"Entities/W/a"}},
        {"no model: no model path, the shoes preview",
         Weapon("", "FX_attack_01", "hit"),
         {ito + "FX_attack_01", ito + "Drenmot_hit_01"},
         {WeaponResources::ShoesPreview}},
        {"gun behind \"hit\"",
         Weapon("Entities/W/g", "", "", WeaponType::gun),
         {"Entities/W/g", ito + "Drenmot_hit_02"},
         {"Entities/W/g"}},
        {"attack equals hit: listed once",
         Weapon("Entities/W/a", "Drenmot_hit_03", "Drenmot_hit_03"),
         {"Entities/W/a", ito + "Drenmot_hit_03"},
         {"Entities/W/a"}},
        {"banana previews its showcase model",
         Weapon(WeaponResources::BananaGameplay, "FX_attack_02", "hit"),
         {WeaponResources::BananaGameplay, ito + "FX_attack_02", ito + "Drenmot_hit_01"},
         {WeaponResources::BananaShowcase}},
        {"fish trail",
         Weapon("Entities/Dress/Weapon_1/01/weapon_01", "FX_attack_04", "hit"),
         {"Entities/Dress/Weapon_1/01/weapon_01", ito + "FX_attack_04", ito + "Drenmot_hit_01",
          ito + "XY_daoguan"},
         {"Entities/Dress/Weapon_1/01/weapon_01"}},
        {"mooncake trail",
         Weapon("Entities/Dress/Weapon_1/28/weapon_28_mooncake", "", "hit"),
         {"Entities/Dress/Weapon_1/28/weapon_28_mooncake", ito + "Drenmot_hit_01", ito + "BBT_daoguan"},
         {"Entities/Dress/Weapon_1/28/weapon_28_mooncake"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(WeaponResources::Paths(c.weapon, false), c.normal);
        EXPECT_EQ(WeaponResources::Paths(c.weapon, true), c.preview);
    }
    // A null weapon is handled in three ways: listing its paths throws, its preview falls back to
    // the shoes, and readiness is simply false.
    EXPECT_THROW(WeaponResources::Paths(nullptr, false), std::invalid_argument);
    EXPECT_EQ(WeaponResources::PreviewPath(nullptr), WeaponResources::ShoesPreview);
    EXPECT_FALSE(WeaponResources::IsReady(nullptr, false));
}

TEST(WeaponResources, ReadinessAsksTheStoreForEveryPath) {
    GameTestWorld t;
    EXPECT_TRUE(WeaponResources::IsReady(
        Weapon("Entities/Dress/Weapon_1/02/weapon_02", "FX_attack_02", "hit"), false));
    // Only the attack effect differs from the ready weapon above, so one path that cannot be found
    // is enough to fail the whole weapon.
    EXPECT_FALSE(
        WeaponResources::IsReady(Weapon("Entities/Dress/Weapon_1/02/weapon_02", "FX_none", "hit"), false));
    EXPECT_TRUE(
        WeaponResources::IsReady(Weapon("Entities/Dress/Weapon_1/02/weapon_02", "FX_none", "hit"), true))
        << "a preview needs the model only";
}

TEST(WeaponResources, RivalWeaponsComeFromTheirPools) {
    GameTestWorld t;
    const auto ready =
        Weapon("Entities/Dress/Weapon_1/02/weapon_02", "FX_attack_02", "hit", WeaponType::stick, "r");
    const auto other =
        Weapon("Entities/Dress/Weapon_1/06/weapon_06", "FX_attack_03", "hit", WeaponType::gun, "o");
    const auto broken = Weapon("Entities/W/none", "", "hit", WeaponType::stick, "b");
    // Makes a rival whose pool is the given list, repeats included. The key is what the error for
    // an unready pool reports.
    auto rival = [](std::vector<std::shared_ptr<WeaponTemplate>> pool, const std::string& key = "ai") {
        auto row = std::make_shared<AITemplate>();
        row->key = key;
        row->weaponList = std::move(pool);
        return row;
    };

    // A null list and an empty one both mean no rivals and give an empty plan, unlike a null row
    // inside a list, which throws further down.
    EXPECT_TRUE(WeaponResources::PlanNpcWeapons(nullptr).empty());
    EXPECT_TRUE(WeaponResources::PlanNpcWeapons(std::vector<std::shared_ptr<AITemplate>>{}).empty());
    const std::vector<std::shared_ptr<AITemplate>> rows{rival({broken}), rival({ready, other}),
                                                        rival({other})};
    // The plan has one weapon per row, in row order. The middle entry may be either of two
    // weapons, so only the single-weapon rows are checked by value.
    const auto plan = WeaponResources::PlanNpcWeapons(rows);
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0], broken) << "plans are not tested for readiness";
    EXPECT_EQ(plan[2], other);
    try {
        // Rows 0 and 1 are good and the third has no weapons, so the message must carry the
        // zero-based index 2.
        WeaponResources::PlanNpcWeapons(
            std::vector<std::shared_ptr<AITemplate>>{rival({ready}), rival({ready}), rival({})});
        ADD_FAILURE() << "no error";
    } catch (const InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "NPC weapon pool is empty at 2");
    }
    EXPECT_THROW(WeaponResources::PlanNpcWeapons(std::vector<std::shared_ptr<AITemplate>>{nullptr}),
                 InvalidOperation);

    // Repeats weigh: "r" twice against "o" once, "b" never.
    Random::Global().Seed(3);
    // The fixed seed makes the 300 picks repeatable. The pool holds "r" twice and "o" once among
    // its ready entries, so about 200 picks of "r" are expected, and the tolerance of 0.1 accepts
    // roughly 170 to 230.
    std::map<std::string, int> picks;
    for (int i = 0; i < 300; ++i)
        ++picks[WeaponResources::ChooseReadyNpcWeapon(rival({ready, broken, ready, other}))->key];
    // Looks the key up with count, since operator[] would insert a zero entry for it.
    EXPECT_EQ(picks.count("b"), 0u);
    EXPECT_NEAR(double(picks["r"]) / 300, 2.0 / 3, 0.1);
    try {
        // The pool is not empty but holds nothing ready, which is an error of its own and names
        // the rival's key, not the weapon's.
        WeaponResources::ChooseReadyNpcWeapon(rival({broken, broken}, "ai7"));
        ADD_FAILURE() << "no error";
    } catch (const InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Prepare NPC weapon resources before spawning: ai7");
    }
}

}  // namespace
