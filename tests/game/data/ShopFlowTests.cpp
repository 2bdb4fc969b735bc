/*
 * Plays a whole purchase through the game's own start-up: one world buys a motorcycle with gems
 * and is destroyed, then a second world on the same data folder checks that ownership, selection
 * and balance came back. The motorcycle is picked by its properties and not by key, so the test
 * does not depend on particular table rows.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/Prefs.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopManager.h"
#include "support/GameTestWorld.h"
#include "support/TempFolder.h"

namespace {

GameTestWorld::Setup RealGame(const TempFolder& data) {
    GameTestWorld::Setup setup;
    setup.shell = true;
    setup.dataFolder = data.path();
    return setup;
}

// What the shop item panel does: check the balance, grant, then charge.
bool BuyWithGems(const std::shared_ptr<ShopDataMotorcycle>& item) {
    // A balance equal to the price is enough. A refused purchase returns before anything is
    // changed.
    if (GameManager::gem() < item->getGemPrice()) return false;
    item->Get("gem");
    GameManager::ReduceGem(item->getGemPrice(), "shop_buy_motor");
    ShopManager::Instance().setSelectedMotorcycle(item);
    return true;
}

std::shared_ptr<ShopDataMotorcycle> FirstPriced(ShopManager& shop) {
    for (const auto& item : shop.motorcycles())
        if (!item->getted() && item->getGemPrice() > 0) return item;
    return nullptr;
}

TEST(ShopFlow, AMotorcycleBoughtWithGemsStaysOwnedAndEquippedAfterARestart) {
    // Declared outside the inner block so that the saved data outlives the first world. The key is
    // copied into a string for use after that world is gone.
    TempFolder data;
    std::string bought;
    {
        GameTestWorld t{RealGame(data)};
        GameManager::Init();
        ShopManager& shop = ShopManager::Instance();
        const auto item = FirstPriced(shop);
        ASSERT_TRUE(item);
        bought = item->key();
        const int price = item->getGemPrice();

        // The starting balance is not fixed, so it is emptied first. With a price of 300, 299 gems
        // are refused, 41 more make 340, and the purchase leaves 40.
        GameManager::ReduceGem(GameManager::gem(), "test");
        GameManager::AddGem(price - 1, "test");
        EXPECT_FALSE(BuyWithGems(item)) << "one gem short";
        EXPECT_FALSE(item->getted());
        EXPECT_FALSE(Prefs::HasKey(item->id()));

        GameManager::AddGem(1 + 40, "test");
        ASSERT_TRUE(BuyWithGems(item));
        EXPECT_EQ(GameManager::gem(), 40) << "exactly the price was taken";
        EXPECT_EQ(Prefs::GetInt(item->id()), 1);
        bool tracked = false;
        for (const auto& [name, fields] : t.shell->events)
            if (name == "gt_get_equ" && fields && fields->at("method") == "gem" &&
                fields->at("equ_id") == bought)
                tracked = true;
        EXPECT_TRUE(tracked);
    }
    GameTestWorld t{RealGame(data)};
    GameManager::Init();
    ShopManager& shop = ShopManager::Instance();
    ASSERT_TRUE(shop.selectedMotorcycle());
    EXPECT_EQ(shop.selectedMotorcycle()->key(), bought);
    EXPECT_TRUE(shop.selectedMotorcycle()->getted());
    EXPECT_EQ(GameManager::gem(), 40);
    shop.RefreshMotorcycleOrder();
    bool reachedUnowned = false;
    for (const auto& item : shop.motorcycles()) {
        // The flag turns true at the first unowned item, so meeting the bought one after that
        // would mean owned items are not grouped in front.
        if (!item->getted()) reachedUnowned = true;
        if (item->key() == bought) {
            EXPECT_FALSE(reachedUnowned) << "owned motorcycles come first";
        }
    }
}

}  // namespace
