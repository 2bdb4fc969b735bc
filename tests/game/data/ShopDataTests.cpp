/*
 * Exercises single shop items, motorcycles and weapons, without the shop manager: how they load
 * their saved state, how Get, Upgrade and WatchAds change it, and what they report. An item is
 * built from a fixture table row and reads its level and owned flag from Prefs under names such as
 * motor1002level and motor1002. The tests watch saved values, event handlers and tracked events,
 * and for Get they pin the order: save, notify, track.
 */
#include "game/data/ShopData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopTables.h"
#include "engine/core/InvalidOperation.h"
#include "engine/prefs/Prefs.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/tables/MotorcycleAttributeTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/WeaponAttributeTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

// Searches from the newest event back and skips those without parameters; null means no match. The
// pointer leads into the shell's own list, so tests that keep the result copy the parameters.
const EventParameters* LastEvent(GameTestWorld& t, const std::string& name) {
    for (auto it = t.shell->events.rbegin(); it != t.shell->events.rend(); ++it)
        if (it->first == name && it->second) return &*it->second;
    return nullptr;
}

TEST(ShopData, ConstructionReadsTheSavedLevelClampedAndTheOwnedFlagOfPricedItems) {
    struct Case {
        const char* why;
        bool hasLevel;
        int savedLevel;
        int expected;
    };
    // Item 1002 has three attribute rows, which sets the upper bound; the lower one is 1. A saved
    // 7 is read as 3 and a saved -3 as 1, so the level points at an existing row in each case.
    for (const Case& c : {
             Case{"nothing saved", false, 0, 1},
             Case{"zero", true, 0, 1},
             Case{"negative", true, -3, 1},
             Case{"in range", true, 2, 2},
             Case{"past the last attribute row", true, 3 + 4, 3},
         }) {
        SCOPED_TRACE(c.why);
        // A new world per case keeps a level saved by one case from reaching the next.
        GameTestWorld t{GameTestWorld::Hub()};
        LoadShopTables(t);
        if (c.hasLevel) Prefs::SetInt("motor1002level", c.savedLevel);
        const ShopDataMotorcycle item(MotorcycleTemplate::Find("1002"), 4);
        EXPECT_EQ(item.level(), c.expected);
        EXPECT_EQ(item.maxLevel(), 3);
        EXPECT_EQ(item.attribute()->key, "1002:" + std::to_string(c.expected));
        EXPECT_EQ(item.maxAttribute()->key, "1002:3");
        // The fixture charges 100 coins times the level, so this also proves that the cost follows
        // the clamped level and not the saved one.
        EXPECT_EQ(item.upgradeCoinCost(), 100 * c.expected);
        EXPECT_EQ(item.index(), 4);
    }

    GameTestWorld t{GameTestWorld::Hub()};
    LoadShopTables(t);
    Prefs::SetInt("motor1002", 2);  // only 1 means owned
    Prefs::SetInt("weapon1002", 1);
    // Ownership of a free item is worked out from its row. Nothing is written to Prefs for it, as
    // the HasKey check below confirms.
    const ShopDataMotorcycle free(MotorcycleTemplate::Find("1001"), 0);
    const ShopDataMotorcycle motor(MotorcycleTemplate::Find("1002"), 1);
    const ShopDataWeapon weapon(WeaponTemplate::Find("1002"), 1);
    EXPECT_TRUE(free.getted()) << "no gem price and no videos: owned from the start";
    EXPECT_FALSE(Prefs::HasKey("motor1001"));
    EXPECT_FALSE(motor.getted());
    EXPECT_TRUE(weapon.getted());
    EXPECT_EQ(motor.id(), "motor1002");
    EXPECT_EQ(weapon.id(), "weapon1002");
    EXPECT_EQ(weapon.key(), "1002");
    EXPECT_EQ(weapon.getGemPrice(), 150);
    EXPECT_EQ(weapon.getAdsTimes(), 3);
    EXPECT_EQ(weapon.attribute()->key, "100201") << "weapon attribute rows are key + two-digit level";
}

TEST(ShopData, RowsTheModelCannotUse) {
    GameTestWorld t{GameTestWorld::Hub()};
    LoadShopTables(t);
    LogCapture log;
    // Attribute rows are required, so construction throws without them. A quality row is optional:
    // the next item is built with a logged message and reports quality 0 in its events.
    EXPECT_THROW(ShopDataWeapon(WeaponTemplate::Find("1010"), 0), InvalidOperation) << "no attribute rows";

    ShopDataWeapon noQuality(WeaponTemplate::Find("1011"), 0);
    EXPECT_TRUE(log.Contains("\"1011\" has no quality row"));
    noQuality.Get("gem");
    noQuality.Upgrade("shop");
    EXPECT_EQ(LastEvent(t, "gt_get_equ")->at("equ_qua"), 0);
    EXPECT_EQ(LastEvent(t, "gt_equ_growup")->at("equ_qua"), 0);
}

TEST(ShopData, GetSavesNotifiesThenTracksEvenWhenOwnedAlready) {
    GameTestWorld t{GameTestWorld::Hub()};
    LoadShopTables(t);
    ShopDataWeapon item(WeaponTemplate::Find("1003"), 2);
    std::vector<std::string> seen;
    item.onGetted.Add([&](ShopData* got, const std::string& source) {
        EXPECT_EQ(got, &item);
        EXPECT_EQ(Prefs::GetInt("weapon1003"), 1) << "saved before the event";
        // The current source is not in the list yet, so equal sizes mean only earlier calls have
        // been tracked: 0 and 0 during the first Get, 1 and 1 during the second.
        EXPECT_EQ(t.shell->events.size(), seen.size()) << "tracked after the event";
        seen.push_back(source);
    });
    EXPECT_FALSE(item.getted());
    item.Get("gem");
    EXPECT_TRUE(item.getted());
    const EventParameters got = *LastEvent(t, "gt_get_equ");
    EXPECT_EQ(got.at("equ_id"), "1003");
    EXPECT_EQ(got.at("equ_position"), "weapon");
    EXPECT_EQ(got.at("equ_qua"), 2);
    EXPECT_EQ(got.at("equ_lev"), 1);
    EXPECT_EQ(got.at("method"), "gem");

    // A second Get is not refused: handlers and tracking run again with the new source. A caller
    // that must grant only once has to check getted() itself.
    item.Get("signin");
    EXPECT_EQ(seen, (std::vector<std::string>{"gem", "signin"}));
    EXPECT_EQ(LastEvent(t, "gt_get_equ")->at("method"), "signin");
}

TEST(ShopData, UpgradeRaisesOneLevelUpToTheLastAndNamesFollow) {
    GameTestWorld t{GameTestWorld::Hub()};
    LoadShopTables(t);
    ShopDataWeapon item(WeaponTemplate::Find("1002"), 1);
    int upgraded = 0;
    item.onUpgraded.Add([&](ShopData* up) {
        EXPECT_EQ(up->level(), Prefs::GetInt("weapon1002level")) << "saved before the event";
        ++upgraded;
    });
    EXPECT_EQ(item.name(), "Axe<size=32> (Lv.1)</size>");
    EXPECT_EQ(item.nameMax(), "Axe<size=32> (MAX)</size>");

    item.Upgrade("homepage");
    EXPECT_EQ(item.level(), 2);
    EXPECT_EQ(item.attribute()->key, "100202");
    const EventParameters grown = *LastEvent(t, "gt_equ_growup");
    EXPECT_EQ(grown.at("type"), "upgrade");
    EXPECT_EQ(grown.at("equ_id"), "1002");
    EXPECT_EQ(grown.at("equ_position"), "weapon");
    EXPECT_EQ(grown.at("equ_qua"), 1);
    // The event carries the level just reached, not the one left behind.
    EXPECT_EQ(grown.at("equ_lev"), 2);
    EXPECT_EQ(grown.at("site"), "homepage");

    item.Upgrade("shop");
    EXPECT_TRUE(item.isMaxLevel());
    // Counted at level 3, the last one, so that the next Upgrade can be shown to send nothing.
    const size_t sent = t.shell->events.size();
    item.Upgrade("shop");
    EXPECT_EQ(item.level(), 3);
    EXPECT_EQ(upgraded, 2) << "nothing raised at the highest level";
    EXPECT_EQ(t.shell->events.size(), sent) << "nor tracked";
    EXPECT_EQ(item.name(), item.nameMax());
}

TEST(ShopData, VideosCountPerKindAndEveryItemOfTheKindSeesThem) {
    GameTestWorld t{GameTestWorld::Hub()};
    LoadShopTables(t);
    // The counter is stored once per kind, not per item. The saved 2 becomes 3 when "a" is
    // watched, and "b", built before that, reads 3 too, so items hold no private copy from
    // construction. Weapons have a separate counter, which stays at 0.
    Prefs::SetInt("motorWatchAdsTimes", 2);
    ShopDataMotorcycle a(MotorcycleTemplate::Find("1002"), 0);
    ShopDataMotorcycle b(MotorcycleTemplate::Find("1003"), 1);
    ShopDataWeapon weapon(WeaponTemplate::Find("1002"), 0);
    int raised = 0;
    a.onWatchAds.Add([&] { ++raised; });
    a.WatchAds();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(b.watchAdsTimes(), 3);
    EXPECT_EQ(Prefs::GetInt("motorWatchAdsTimes"), 3);
    EXPECT_EQ(weapon.watchAdsTimes(), 0);
    EXPECT_FALSE(a.getted()) << "the item grants nothing itself; the manager does";
}

}  // namespace
