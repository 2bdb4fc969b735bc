/*
 * Tests the shop manager over a small fixture shop: building the item lists, choosing and saving
 * the equipped items, ordering, offers, try-outs and grants by video. ShopHost sets up the world,
 * tables and main row, while the manager is first asked for through shop(), motor() or weapon().
 * Prefs written before that first call act as the save of an earlier session. Many expectations
 * depend on list position, since recommendations and random try-outs look only at items after the
 * equipped one.
 */
#include "game/data/ShopManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ShopTables.h"
#include "engine/math/Random.h"
#include "engine/prefs/Prefs.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

// Reduces items to their keys in list order, for either kind, so a failed comparison prints
// readable keys.
template <class Item> std::vector<std::string> Keys(const std::vector<std::shared_ptr<Item>>& items) {
    std::vector<std::string> keys;
    for (const auto& item : items)
        keys.push_back(item->key());
    return keys;
}

/// A hub over the fixture shop with "M1" as the main row; `main` replaces the main table.
struct ShopHost {
    // A given data folder lets two hosts, one after the other, work on the same save, as the
    // restart test does.
    explicit ShopHost(const std::string& main = "", std::optional<std::filesystem::path> data = std::nullopt)
        : t(GameTestWorld::Hub(true, std::move(data))) {
        LoadShopTables(t);
        // The order matters: LoadShopTables would overwrite an earlier replacement, and UseMainRow
        // below looks its row up in the main table.
        if (!main.empty()) t.texts["MainTemplate"] = main;
        // The key is the text before the first percent sign: a record starting "M3%^%" gives "M3".
        UseMainRow(main.empty() ? "M1" : main.substr(0, main.find('%')));
    }
    ShopManager& shop() { return ShopManager::Instance(); }
    std::shared_ptr<ShopDataMotorcycle> motor(const std::string& key) {
        // at() throws for a key that is not in the shop, so a wrong key fails the test at once
        // instead of yielding null.
        return shop().motorcycleDic().at(key);
    }
    std::shared_ptr<ShopDataWeapon> weapon(const std::string& key) { return shop().weaponDic().at(key); }
    GameTestWorld t;
};

TEST(ShopManager, BuildsTheCatalogInShopOrderAndEquipsTheFirstOwned) {
    ShopHost h;
    ShopManager& shop = h.shop();
    EXPECT_EQ(Keys(shop.motorcycles()),
              (std::vector<std::string>{"1001", "1002", "1004", "1003", "1011", "1005", "1015", "1006",
                                        "1007", "1008", "1009", "1010", "1020"}));
    // An item stores its own place, which has to agree with the list after the build.
    for (size_t i = 0; i < shop.motorcycles().size(); ++i)
        EXPECT_EQ(shop.motorcycles()[i]->index(), int(i));
    EXPECT_EQ(Keys(shop.weapons()),
              (std::vector<std::string>{"1001", "1002", "1003", "1004", "1005", "1006", "1007", "1008"}));
    EXPECT_EQ(shop.weapons()[0]->shopDataTemplate()->prefabPath, "Entities/Dress/Weapon_1/03/weapon_03")
        << "the weapon catalog's art is written first";
    EXPECT_EQ(shop.selectedMotorcycle()->key(), "1001");
    EXPECT_EQ(shop.selectedWeapon()->key(), "1001");
    EXPECT_EQ(Prefs::GetString(ShopManager::sSelectedMotorcycleKey), "1001");
    EXPECT_EQ(Prefs::GetString(ShopManager::sSelectedWeaponKey), "1001");
}

TEST(ShopManager, EnsureSelectedKeepsAnOwnedSavedKeyElseFallsBackToTheFirstOwned) {
    struct Case {
        const char* why;
        const char* saved;
        bool owned;
        const char* expected;
    };
    // The first two cases save the same key, and only the owned flag separates them. In the
    // fallback cases the replacement key is written back, so Prefs ends up naming the item that is
    // really equipped.
    for (const Case& c : {
             Case{"owned saved key", "1007", true, "1007"},
             Case{"saved key not owned", "1007", false, "1001"},
             Case{"unknown key", "9999", false, "1001"},
             Case{"nothing saved", "", false, "1001"},
         }) {
        SCOPED_TRACE(c.why);
        ShopHost h;
        // Both values are set before the first h.shop() call, because the saved selection is read
        // when the manager is built.
        if (c.owned) Prefs::SetInt("motor1007", 1);
        Prefs::SetString(ShopManager::sSelectedMotorcycleKey, c.saved);
        EXPECT_EQ(h.shop().selectedMotorcycle()->key(), c.expected);
        EXPECT_EQ(Prefs::GetString(ShopManager::sSelectedMotorcycleKey), c.expected);
    }

    {
        ShopHost h;
        ShopManager& shop = h.shop();
        h.motor("1005")->Get("gem");
        Prefs::SetString(ShopManager::sSelectedMotorcycleKey, "1001");
        // The argument wins over the saved key for the current selection, but the saved 1001 is
        // owned and therefore stays in Prefs.
        shop.EnsureSelectedMotorcycle("1005");
        EXPECT_EQ(shop.selectedMotorcycle()->key(), "1005");
        EXPECT_EQ(Prefs::GetString(ShopManager::sSelectedMotorcycleKey), "1001")
            << "an owned saved key is not saved again";
    }

    // Neither weapon is owned, so the list's own order decides: 1003 stands first although 1002 is
    // the lower key.
    ShopHost none(MainRecord("M3", "", "1003,1002", ""));
    EXPECT_EQ(none.shop().selectedWeapon()->key(), "1003") << "nothing owned: the first item";
    EXPECT_EQ(Prefs::GetString(ShopManager::sSelectedWeaponKey), "1003");
}

TEST(ShopManager, SettersRefuseWhatTheyCannotEquip) {
    ShopHost h;
    ShopManager& shop = h.shop();
    // Capturing starts after the shop is built, so the three warnings counted below belong to the
    // three refused calls: two for motorcycles, one for weapons.
    LogCapture log;
    // The item is usable in itself but built by hand from a row outside the shop's list, and that
    // alone makes the setter refuse it.
    shop.setSelectedMotorcycle(std::make_shared<ShopDataMotorcycle>(MotorcycleTemplate::Find("1028"), 0));
    shop.setSelectedMotorcycle(nullptr);
    EXPECT_TRUE(log.Contains("Cannot equip a motorcycle outside the released catalog."));
    EXPECT_EQ(shop.selectedMotorcycle()->key(), "1001");

    shop.setSelectedWeapon(nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_EQ(shop.selectedWeapon()->key(), "1001");

    shop.setSelectedMotorcycle(h.motor("1009"));  // ownership is the caller's business
    EXPECT_EQ(Prefs::GetString(ShopManager::sSelectedMotorcycleKey), "1009");
}

TEST(ShopManager, OwnedMotorcyclesMoveToTheFrontOnRefresh) {
    ShopHost h;
    ShopManager& shop = h.shop();
    // 1008 is acquired before 1003, yet 1003 comes first after the refresh: the owned group keeps
    // the shop order, not the order of purchase. The unowned items keep their relative order too.
    h.motor("1008")->Get("gem");
    h.motor("1003")->Get("gem");
    EXPECT_EQ(h.motor("1008")->index(), 9) << "nothing moves until the refresh";
    shop.RefreshMotorcycleOrder();
    EXPECT_EQ(Keys(shop.motorcycles()),
              (std::vector<std::string>{"1001", "1003", "1008", "1002", "1004", "1011", "1005", "1015",
                                        "1006", "1007", "1009", "1010", "1020"}));
    EXPECT_EQ(h.motor("1008")->index(), 2);
    EXPECT_EQ(h.motor("1020")->index(), 12);
}

TEST(ShopManager, RecommendAndPurchasableSkipWhatCannotBeOffered) {
    ShopHost h;
    ShopManager& shop = h.shop();
    // Shop order: 1001 1002 1004 1003 1011 1005 1015 1006 1007 1008 1009 1010 1020.
    EXPECT_EQ(shop.recommendMotor()->key(), "1002");
    // Equipping moves the starting point, and the search takes the first item behind it that can
    // be offered. From 1004 it passes 1003 and stops at 1011.
    shop.setSelectedMotorcycle(h.motor("1004"));
    EXPECT_EQ(shop.recommendMotor()->key(), "1011") << "1003 is locked until two levels are done";
    shop.setSelectedMotorcycle(h.motor("1015"));
    EXPECT_EQ(shop.recommendMotor()->key(), "1007") << "1006 is an event motorcycle";
    shop.setSelectedMotorcycle(h.motor("1020"));
    EXPECT_EQ(shop.recommendMotor(), nullptr) << "earlier items are never offered";
    EXPECT_EQ(shop.trialMotor(), nullptr);

    shop.setSelectedMotorcycle(h.motor("1008"));
    const std::set<std::string> later{"1010", "1020"};  // 1009 is locked
    // Fixed seeds make the random picks repeatable, and each pick has to fall in the set whatever
    // is drawn.
    for (int seed = 0; seed < 8; ++seed) {
        Random::Global().Seed(uint64_t(seed));
        EXPECT_TRUE(later.contains(shop.trialMotor()->key()));
    }

    EXPECT_EQ(shop.purchasableMotorcycle(), nullptr) << "no gems";
    // 1008 is still equipped, yet 1002, which stands before it, is returned: the purchase search
    // is not limited to later items.
    GameManager::AddGem(250, "test");
    EXPECT_EQ(shop.purchasableMotorcycle()->key(), "1002");
    // Get grants without charging, so the balance is still 250 and the null below comes from what
    // is left on offer, not from spent gems.
    h.motor("1002")->Get("gem");
    EXPECT_EQ(shop.purchasableMotorcycle(), nullptr) << "1004 is for videos only, 1003 locked, 1011 too dear";
}

TEST(ShopManager, PurchasableWeaponsNeedAGemPrice) {
    // The list order carries this test: 1005 comes first but cannot be bought with gems, and the
    // equipped 1001 stands last, so nothing behind it can be recommended.
    ShopHost h(MainRecord("M3", "", "1005,1004,1001", ""));
    GameManager::AddGem(450, "test");
    EXPECT_EQ(h.shop().purchasableWeapon()->key(), "1004") << "1005 has no gem price";
    EXPECT_EQ(h.shop().recommendWeapon(), nullptr) << "the owned 1001 is last";
}

TEST(ShopManager, AVideoGrantsEveryItemOfTheKindWhoseCountIsReached) {
    ShopHost h(MainRecord("M3", "", "1001,1002,1003,1004,1005,1009", ""));
    ShopManager& shop = h.shop();
    auto owned = [&] {
        std::vector<std::string> keys;
        for (const auto& item : shop.weapons())
            if (item->getted()) keys.push_back(item->key());
        return keys;
    };
    // The weapon counter goes 1, 2, 3, and each step grants what has reached its own number: 1004
    // at one video, 1005 at two, 1002 at three. The item being watched has no special claim: 1003
    // is watched twice and stays unowned.
    h.weapon("1003")->WatchAds();
    EXPECT_EQ(owned(), (std::vector<std::string>{"1001", "1004"}));
    h.weapon("1003")->WatchAds();
    EXPECT_EQ(owned(), (std::vector<std::string>{"1001", "1004", "1005"})) << "1005 is granted while locked";
    h.weapon("1001")->WatchAds();  // any item of the kind counts
    EXPECT_EQ(owned(), (std::vector<std::string>{"1001", "1002", "1004", "1005"}));
    EXPECT_EQ(h.weapon("1009")->watchAdsTimes(), 3) << "granting leaves the counter";
    EXPECT_FALSE(h.motor("1004")->getted()) << "weapon videos do not count for motorcycles";
    ASSERT_FALSE(h.t.shell->events.empty());
    EXPECT_EQ(h.t.shell->events.back().first, "gt_get_equ");
    EXPECT_EQ(h.t.shell->events.back().second->at("method"), "ad");
}

TEST(ShopManager, TrialWeaponOffersTheSavedEntryWhenItCanBeLentElseARandomOne) {
    // Try-out list: 1007, 1003 (locked), 1009 (not sold), 7777 (unknown key).
    ShopHost h(MainRecord("M3", "1007,1003,1009,7777", "1001,1002,1003,1004,1005,1006,1007,1008", ""));
    ShopManager& shop = h.shop();
    const std::set<std::string> randomOnes{"1002", "1004", "1007", "1008"};  // after 1001, lendable
    EXPECT_EQ(shop.trialWeapon()->key(), "1007");
    EXPECT_EQ(shop.trialWeaponIndex(), 0) << "the race scene advances it, not the pick";

    LogCapture log;
    // Indexes 1, 2 and 3 name entries that cannot be lent, while -1 and 4 lie outside the
    // four-entry list. They all lead to a random pick among later weapons instead of null.
    for (int index : {1, 2, 3, -1, 4}) {
        SCOPED_TRACE(index);
        shop.setTrialWeaponIndex(index);
        for (int seed = 0; seed < 4; ++seed) {
            Random::Global().Seed(uint64_t(seed));
            const auto offered = shop.trialWeapon();
            ASSERT_NE(offered, nullptr);
            EXPECT_TRUE(randomOnes.contains(offered->key())) << offered->key();
        }
    }
    // Five indexes with four seeds make twenty picks but only two warnings, so a bad entry is not
    // reported again on each pick.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u) << "one warning per bad entry";

    // Index 0 names 1007, which is owned after the next line and so no longer lent. With the last
    // weapon, 1008, equipped, the random fallback has no candidates either.
    shop.setTrialWeaponIndex(0);
    h.weapon("1007")->Get("gem");
    shop.setSelectedWeapon(h.weapon("1008"));
    EXPECT_EQ(shop.trialWeapon(), nullptr) << "owned entry, nothing after the equipped weapon";
}

TEST(ShopManager, BrokenShopWeaponListsAreSkippedWithAWarning) {
    LogCapture log;
    // Four of the seven entries become items: 7777 is unknown, 1010 has no attribute rows and the
    // second 1002 is a repeat. 1011 stays, as lacking a quality is no reason to skip it. 1003
    // stands at position 6 in the text, counted from zero, but gets index 3.
    ShopHost h(MainRecord("M3", "", "1001,7777,1002,1010,1002,1011,1003", ""));
    EXPECT_EQ(Keys(h.shop().weapons()), (std::vector<std::string>{"1001", "1002", "1011", "1003"}));
    EXPECT_EQ(h.weapon("1003")->index(), 3) << "positions count only the items made";
    EXPECT_TRUE(log.Contains("main row \"M3\" lists an unknown shop weapon"));
    EXPECT_TRUE(log.Contains("lists shop weapon \"1002\" twice"));
    EXPECT_TRUE(log.Contains("\"1010\": it has no attribute rows"));
}

TEST(ShopManager, OwnedAndEquippedItemsSurviveARestart) {
    TempFolder data;
    {
        ShopHost h("", data.path());
        h.motor("1007")->Get("gem");
        h.weapon("1004")->Get("ad");
        // Raises 1004 from level 1 to 2, which the second host must read back.
        h.weapon("1004")->Upgrade("shop");
        h.shop().setSelectedMotorcycle(h.motor("1007"));
        h.shop().setSelectedWeapon(h.weapon("1004"));
    }
    ShopHost h("", data.path());
    EXPECT_EQ(h.shop().selectedMotorcycle()->key(), "1007");
    EXPECT_EQ(h.shop().selectedWeapon()->key(), "1004");
    EXPECT_EQ(h.weapon("1004")->level(), 2);
    // No refresh is called here: the build itself puts owned motorcycles in front, so 1007 follows
    // the free 1001.
    EXPECT_EQ(h.motor("1007")->index(), 1) << "owned motorcycles come first";
}

}  // namespace
