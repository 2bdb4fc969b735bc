/*
 * Checks the two catalogs that decide which motorcycles and weapons the shop shows and which art
 * each row carries. The first tests pass hand-made rows to the catalog's static functions and need
 * no tables or world. The later ones start a hub world, load the fixture tables, sometimes edit
 * the table text, and then call CreateVisibleTemplates. That call writes into the shared table
 * rows, so its effect is read back through Find as well as through the returned list. Text edits
 * come before the first lookup in a table.
 */
#include "game/data/MotorcycleCatalog.h"

#include <gtest/gtest.h>

#include "ShopTables.h"
#include "engine/core/InvalidOperation.h"
#include "game/data/WeaponCatalog.h"
#include "game/data/tables/MainTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/QualityTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/riders/LegacyMotorcycleRider.h"
#include "support/GameTestWorld.h"

namespace {

// The default effect "own" is a marker: a test that gets it back knows the catalog kept the row's
// effect instead of deriving one from the model path. Fields other than key, path and effect keep
// their defaults.
std::shared_ptr<MotorcycleTemplate> Row(std::string key, std::string path, std::string effect = "own") {
    auto row = std::make_shared<MotorcycleTemplate>();
    row->key = std::move(key);
    row->prefabPath = std::move(path);
    row->accelerateEffect = std::move(effect);
    return row;
}

// The effect number comes from the moto_N folder, padded to two digits: moto_4 gives FS_penqi_04.
// Model 19 still has a derived effect, while model 20, a path from another folder and a folder
// without digits keep the row's own. The overlay is decided separately: model 19 uses it although
// its effect is derived, and model 4 does not.
TEST(MotorcycleCatalog, BoostEffectAndSpeedLinesFollowTheModelNumber) {
    struct Case {
        const char* key;
        const char* path;
        const char* effect;
        bool legacyOverlay;
    };
    for (const Case& c : {
             Case{"1007", "Entities/Motocycle_1/moto_13/motor_13", "FS_penqi_13", false},  // released by key
             Case{"1099", "Entities/Motocycle_1/moto_19/motor_19", "FS_penqi_19", true},
             Case{"1099", "Entities/Motocycle_1/moto_4/motor_04", "FS_penqi_04", false},
             Case{"1099", "Entities/Motocycle_1/moto_20/motor_20", "own", true},
             Case{"1099", "Entities/Motorcycle/old_bike", "own", true},
             Case{"1099", "Entities/Motocycle_1/moto_/x", "own", true},
         }) {
        const auto row = Row(c.key, c.path);
        EXPECT_EQ(MotorcycleCatalog::ResolveAccelerateEffect(row), c.effect) << c.path;
        EXPECT_EQ(MotorcycleCatalog::UsesLegacySpeedLineOverlay(row), c.legacyOverlay) << c.path;
    }
    // A null row gives an empty effect name instead of a crash.
    EXPECT_EQ(MotorcycleCatalog::ResolveAccelerateEffect(nullptr), "");
    // With no path to read, the number can only come from the key: 1010 gives 10.
    EXPECT_EQ(MotorcycleCatalog::GetNewMotorNumber(Row("1010", "")), 10);
}

TEST(MotorcycleCatalog, ModelPathsNumbersAndLegacyKeys) {
    EXPECT_EQ(MotorcycleCatalog::ReleasedModelPath(1), "Entities/Motocycle_1/moto_1/motor_01");
    // Released number 7 maps to model 13, so the released number and the model number are not
    // interchangeable. The folder number is unpadded while the file number has two digits, as in
    // moto_1/motor_01.
    EXPECT_EQ(MotorcycleCatalog::ReleasedModelPath(7), "Entities/Motocycle_1/moto_13/motor_13");
    EXPECT_EQ(MotorcycleCatalog::ReleasedModelPath(10), "Entities/Motocycle_1/moto_10/motor_10");

    // Zero stands for no model number. The digits must follow moto_ directly and the path must lie
    // under Motocycle_1: moto_x1 gives 0, and so does moto_3 under Motorcycle. A path that ends
    // right after the digits is still read, as moto_8 shows.
    for (const auto& [path, number] : std::vector<std::pair<std::string, int>>{
             {"Entities/Motocycle_1/moto_13/motor_13", 13},
             {"Entities/Motocycle_1/moto_8", 8},
             {"Entities/Motocycle_1/moto_/x", 0},
             {"Entities/Motocycle_1/moto_x1/motor", 0},
             {"Entities/Motorcycle/moto_3/motor_03", 0},
             {"", 0},
         })
        EXPECT_EQ(MotorcycleCatalog::ModelNumber(Row("1099", path)), number) << path;
    EXPECT_EQ(MotorcycleCatalog::ModelNumber(nullptr), 0);

    // Among these samples only 1015 and 1999 count as legacy keys. The released 1003, the excluded
    // 1028 and 1029, the suffixed 1015_a and the higher 2001 do not. Keys without digits and the
    // empty key give false rather than an error.
    for (const auto& [key, legacy] : std::vector<std::pair<std::string, bool>>{{"1015", true},
                                                                               {"1999", true},
                                                                               {"1003", false},
                                                                               {"1028", false},
                                                                               {"1029", false},
                                                                               {"1015_a", false},
                                                                               {"2001", false},
                                                                               {"abc", false},
                                                                               {"", false}})
        EXPECT_EQ(MotorcycleCatalog::IsLegacyShopKey(key), legacy) << key;
}

TEST(MotorcycleCatalog, QualityOrderPutsMissingValuesLast) {
    auto rated = [](int quality, int price, const std::string& path) {
        auto row = Row("k", path);
        // Passing 0 leaves the quality unset, which is how the unrated row is made.
        if (quality > 0) {
            row->quality = std::make_shared<QualityTemplate>();
            row->quality->level = quality;
        }
        row->getGemPrice = price;
        return row;
    };
    // The rows expose the order of comparison: quality first, then gem price, then model number.
    // The row "better" costs 0 yet sorts after "pricey" at 300, because quality 2 against 1
    // decides before price is looked at. "lowModel" and "pricey" tie on both and are split by
    // model 1 against 2.
    const auto cheap = rated(1, 100, "Entities/Motocycle_1/moto_5/m");
    const auto pricey = rated(1, 300, "Entities/Motocycle_1/moto_2/m");
    const auto lowModel = rated(1, 300, "Entities/Motocycle_1/moto_1/m");
    const auto better = rated(2, 0, "");
    const auto unrated = rated(0, 0, "");
    EXPECT_LT(MotorcycleCatalog::CompareQuality(cheap, pricey), 0);
    EXPECT_LT(MotorcycleCatalog::CompareQuality(lowModel, pricey), 0);
    EXPECT_GT(MotorcycleCatalog::CompareQuality(better, pricey), 0);
    EXPECT_GT(MotorcycleCatalog::CompareQuality(unrated, better), 0)
        << "no quality sorts last, without overflow";
    // Null sorts even after a row without a quality.
    EXPECT_GT(MotorcycleCatalog::CompareQuality(nullptr, unrated), 0);
    EXPECT_EQ(MotorcycleCatalog::CompareQuality(pricey, pricey), 0);

    std::vector<std::shared_ptr<MotorcycleTemplate>> rows{unrated, better, pricey, cheap, lowModel};
    MotorcycleCatalog::SortByQuality(rows);
    // Shared pointers compare by address, so this checks for the very same row objects, not for
    // rows with equal fields.
    EXPECT_EQ(rows,
              (std::vector<std::shared_ptr<MotorcycleTemplate>>{cheap, lowModel, pricey, better, unrated}));
}

TEST(MotorcycleCatalog, VisibleTemplatesWriteTheCatalogArtIntoTheRows) {
    GameTestWorld t{GameTestWorld::Hub()};
    LoadShopTables(t);
    // M1 is passed directly and is not set as the hub's main row. The later call without an
    // argument therefore has no list of older motorcycles and returns just the ten released rows.
    const auto rows = MotorcycleCatalog::CreateVisibleTemplates(MainTemplate::Find("M1"));
    std::vector<std::string> keys;
    for (const auto& row : rows)
        keys.push_back(row->key);
    EXPECT_EQ(keys, (std::vector<std::string>{"1001", "1002", "1003", "1004", "1005", "1006", "1007", "1008",
                                              "1009", "1010", "1015", "1011", "1020"}))
        << "1003 is added once; 1028, 1015_a and 2001 are not older shop motorcycles";

    // This is the same shared row the catalog wrote to, so the pointer also sees what the second
    // call does.
    const auto seven = MotorcycleTemplate::Find("1007");
    EXPECT_EQ(seven->prefabPath, "Entities/Motocycle_1/moto_13/motor_13");
    EXPECT_EQ(seven->icon, "trial_motor13");
    EXPECT_EQ(seven->name, "@8014");
    EXPECT_EQ(seven->accelerateEffect, "FS_penqi_13") << "resolved from the new path";
    EXPECT_EQ(seven->thumbnail, "thumb_1007");
    EXPECT_EQ(MotorcycleTemplate::Find("1001")->name, "@8018");
    EXPECT_EQ(MotorcycleTemplate::Find("1010")->prefabPath, "Entities/Motocycle_1/moto_10/motor_10");

    // The catalog's rider write is the legacy rider's own.
    auto expected = Row("x", "");
    // Running the rider on a blank row yields the expected skin and animator, so the test keeps
    // holding if those paths change in the rider.
    LegacyMotorcycleRider::UseOn(expected);
    // One released key and three added older ones, as the rider is written to both kinds.
    for (const char* key : {"1004", "1015", "1011", "1020"}) {
        const auto row = MotorcycleTemplate::Find(key);
        EXPECT_EQ(row->playerSkin, expected->playerSkin) << key;
        EXPECT_EQ(row->animatorPath, expected->animatorPath) << key;
        EXPECT_FALSE(row->needHat) << key;
    }
    // 1028 was left out of the visible list, so its row still has its own rider and hat: the write
    // is limited to listed rows.
    const auto notAdded = MotorcycleTemplate::Find("1028");
    EXPECT_EQ(notAdded->playerSkin, "Entities/Player_1/rider_01/player");
    EXPECT_TRUE(notAdded->needHat);

    struct Art {
        const char* key;
        const char* path;
        const char* icon;
        const char* thumbnail;
        const char* effect;
    };
    // The fields are set independently of each other. 1011 gets model 11 but the icon
    // trial_motor10, while 1020 uses trial_motor12 for both icon and thumbnail. Their effects
    // follow the new paths; 1015, whose path has no model number, ends with FS_table_1015.
    for (const Art& a : {
             Art{"1015", "Entities/Motorcycle/old_1015", "icon_1015", "thumb_1015", "FS_table_1015"},
             Art{"1011", "Entities/Motocycle_1/moto_11/motor_11", "trial_motor10", "thumb_1011",
                 "FS_penqi_11"},
             Art{"1020", "Entities/Motocycle_1/moto_12/motor_12", "trial_motor12", "trial_motor12",
                 "FS_penqi_12"},
         }) {
        const auto row = MotorcycleTemplate::Find(a.key);
        EXPECT_EQ(row->prefabPath, a.path) << a.key;
        EXPECT_EQ(row->icon, a.icon) << a.key;
        EXPECT_EQ(row->thumbnail, a.thumbnail) << a.key;
        EXPECT_EQ(row->accelerateEffect, a.effect) << a.key;
    }

    // Again, without a main row and no hub row: the released ones, written the same.
    EXPECT_EQ(MotorcycleCatalog::CreateVisibleTemplates().size(), 10u);
    // A second pass must leave an already rewritten row as it was.
    EXPECT_EQ(seven->prefabPath, "Entities/Motocycle_1/moto_13/motor_13");
}

TEST(MotorcycleCatalog, OverridesOfTheOtherOlderMotorcycles) {
    GameTestWorld t{GameTestWorld::Hub()};
    LoadShopTables(t);
    // Replaces the whole main table, so M2 is its only row. UseMainRow below makes it the row that
    // the call without an argument reads.
    t.texts["MainTemplate"] = MainRecord("M2", "", "", "1012,1013,1017");
    std::string extra;
    for (const char* key : {"1012", "1013", "1017"}) {
        // Copies the table's first record with its four-character terminator; the next line swaps
        // the four-character key. The copies share their other columns, so later differences
        // between them come from the catalog.
        std::string row =
            t.texts["MotorcycleTemplate"].substr(0, t.texts["MotorcycleTemplate"].find("%-%\n") + 4);
        extra += key + row.substr(4);
    }
    t.texts["MotorcycleTemplate"] += extra;
    UseMainRow("M2");
    const auto rows = MotorcycleCatalog::CreateVisibleTemplates();
    // Ten released rows plus the three listed ones.
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(MotorcycleTemplate::Find("1013")->prefabPath, "Entities/Motocycle_1/moto_7/motor_07");
    EXPECT_EQ(MotorcycleTemplate::Find("1013")->icon, "trial_motor3");
    EXPECT_EQ(MotorcycleTemplate::Find("1013")->accelerateEffect, "FS_penqi_07");
    EXPECT_EQ(MotorcycleTemplate::Find("1012")->prefabPath, "Entities/Motorcycle/old_1001") << "path kept";
    // The copied path has no model number, yet the effect is number 16, so it is not derived from
    // the path here.
    EXPECT_EQ(MotorcycleTemplate::Find("1012")->accelerateEffect, "FS_penqi_16");
    EXPECT_EQ(MotorcycleTemplate::Find("1017")->accelerateEffect, "FS_penqi_17");
}

TEST(MotorcycleCatalog, MissingReleasedRowsStopTheCatalogs) {
    GameTestWorld t{GameTestWorld::Hub()};
    LoadShopTables(t);
    // Erases one record from its key up to and including the terminator. With the key at 100 and
    // the terminator at 180, the length is 180 + 4 - 100 = 84 characters.
    auto drop = [&](const std::string& table, const std::string& key) {
        std::string& text = t.texts[table];
        const size_t at = text.find(key + "%^%");
        text.erase(at, text.find("%-%\n", at) + 4 - at);
    };
    drop("MotorcycleTemplate", "1004");
    drop("WeaponTemplate", "1006");
    // Uses try and catch instead of EXPECT_THROW because the message must name the exact key.
    // ADD_FAILURE does not end the test, so the weapon half runs either way.
    try {
        MotorcycleCatalog::CreateVisibleTemplates();
        ADD_FAILURE() << "no error";
    } catch (const InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Released motorcycle is missing: 1004");
    }
    try {
        WeaponCatalog::CreateVisibleTemplates();
        ADD_FAILURE() << "no error";
    } catch (const InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Released weapon is missing: 1006");
    }
}

TEST(WeaponCatalog, ReplacesTheArtOfSixWeaponsAndKeepsTheOthers) {
    GameTestWorld t{GameTestWorld::Hub()};
    LoadShopTables(t);
    const auto rows = WeaponCatalog::CreateVisibleTemplates();
    // This check is fatal because the lines below index up to rows[7].
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0]->key, "1001");
    EXPECT_EQ(rows[7]->key, "1008");
    EXPECT_EQ(rows[0]->prefabPath, "Entities/Dress/Weapon_1/03/weapon_03");
    EXPECT_EQ(rows[0]->icon, "trial_arms1");
    // Model and icon numbers need not agree: key 1007 has weapon_09 with an icon ending in 7.
    EXPECT_EQ(rows[6]->prefabPath, "Entities/Dress/Weapon_1/09/weapon_09");
    EXPECT_EQ(rows[6]->icon, "arms1_trial_arms7");
    EXPECT_EQ(rows[3]->prefabPath, "Entities/Dress/Weapon_1/01/weapon_01") << "1004 keeps its table art";
    EXPECT_EQ(rows[3]->icon, "trial_arms4");
    EXPECT_EQ(rows[4]->prefabPath, "Entities/Dress/Weapon_1/14/weapon_14");
    EXPECT_EQ(WeaponTemplate::Find("1009")->icon, "icon_w1009") << "not a released weapon";
    EXPECT_TRUE(WeaponCatalog::IsVisibleKey("1008"));
    EXPECT_FALSE(WeaponCatalog::IsVisibleKey("1009"));
}

}  // namespace
