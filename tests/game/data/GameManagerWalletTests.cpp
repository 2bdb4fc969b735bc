/*
 * Checks the three balances, coins, gems and flags, together with the coin amounts paid for a
 * race. A change is stored first, then announced to listeners and then tracked, and the tests
 * follow that order through listeners and the shell double's event list. Starting amounts come
 * from the main row, which is set by hand here instead of through Init and table texts. The limits
 * are those of a 32-bit integer, where sums stop instead of wrapping.
 */
#include "game/data/GameManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "game/data/tables/ConstantTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "support/GameTestWorld.h"

namespace {

/// A hub whose main row gives 500 coins and 50 gems to a fresh install and 7 coins a knock-off.
std::shared_ptr<MainTemplate> StartingRow() {
    // Only the fields these tests use are set. The constants hang off the row, so both objects are
    // needed.
    auto row = std::make_shared<MainTemplate>();
    auto constant = std::make_shared<ConstantTemplate>();
    constant->initialCoin = 500;
    constant->initialGem = 50;
    constant->DefeatPlayerCoinReward = 7;
    row->constant = constant;
    return row;
}

// Searches from the newest event back and skips those sent without fields. The result is null if
// nothing matches; otherwise it points into the shell's list, so use it before more events are
// added.
const EventParameters* LastEvent(GameTestWorld& t, const std::string& name) {
    for (auto it = t.shell->events.rbegin(); it != t.shell->events.rend(); ++it)
        if (it->first == name && it->second) return &*it->second;
    return nullptr;
}

TEST(GameManagerWallet, ChangesStoreRaiseThenTrackWithTheBalanceReadAgain) {
    GameTestWorld t{GameTestWorld::Hub()};
    EXPECT_EQ(GameManager::coin(), 0) << "no main row: no starting coins";
    // The read above gave 0 and did not fix the balance: with nothing stored, the starting amount
    // is taken from whatever row is set at the time of reading.
    GameManager::setConfig(StartingRow());
    EXPECT_EQ(GameManager::coin(), 500);
    EXPECT_EQ(GameManager::gem(), 50);
    EXPECT_EQ(GameManager::flag(), 0);

    std::vector<std::string> order;
    GameManager::onCoinChanged.Add([&](int balance) {
        EXPECT_EQ(Prefs::GetInt("coin", -1), balance) << "stored before the event";
        EXPECT_EQ(LastEvent(t, "gt_get_coins"), nullptr) << "tracked after the event";
        order.push_back("coin " + std::to_string(balance));
    });
    GameManager::onGemChanged.Add([&](int balance) { order.push_back("gem " + std::to_string(balance)); });
    GameManager::onFlagChanged.Add([&](int balance) { order.push_back("flag " + std::to_string(balance)); });

    GameManager::AddCoin(20, "signin");
    // This is a copy and not a pointer, because the calls below add further events to the list.
    const EventParameters got = *LastEvent(t, "gt_get_coins");
    GameManager::ReduceGem(30, "shop_buy_weapon");
    GameManager::ReduceGem(30, "shop_buy_weapon");  // nothing refuses: callers check first
    GameManager::AddFlag(1, "complete_level");
    GameManager::ReduceFlag(1, "challenge");
    // Gems start at 50, so two payments of 30 give 20 and then -10. A balance may become negative.
    EXPECT_EQ(order, (std::vector<std::string>{"coin 520", "gem 20", "gem -10", "flag 1", "flag 0"}));
    EXPECT_EQ(GameManager::gem(), -10);

    EXPECT_EQ(got.at("coin_type"), "coin");
    EXPECT_EQ(got.at("method"), "signin");
    EXPECT_EQ(got.at("coin_num"), 20);
    EXPECT_EQ(got.at("coin_left"), 520);
    const EventParameters* cost = LastEvent(t, "gt_cost_coins");
    ASSERT_TRUE(cost);
    EXPECT_EQ(cost->at("coin_type"), "flag");
    EXPECT_EQ(cost->at("coin_left"), 0);
    std::vector<std::string> keys;
    for (auto it = got.begin(); it != got.end(); ++it)
        keys.push_back(it.key());
    // Only the first four names are compared, as the common fields follow them.
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 4),
              (std::vector<std::string>{"coin_type", "method", "coin_num", "coin_left"}));
}

TEST(GameManagerWallet, SumsPastEitherEndStopAtThatEnd) {
    GameTestWorld t{GameTestWorld::Hub()};
    GameManager::AddCoin(std::numeric_limits<int32_t>::max(), "test");
    // The balance stays at the maximum, but the event still reports the 5 that were asked for.
    GameManager::AddCoin(5, "test");
    EXPECT_EQ(GameManager::coin(), std::numeric_limits<int32_t>::max()) << "a gain never wraps into a debt";
    EXPECT_EQ(LastEvent(t, "gt_get_coins")->at("coin_num"), 5);
    GameManager::ReduceGem(std::numeric_limits<int32_t>::max(), "test");
    // The first payment leaves 0 - 2147483647, one above the minimum, so it takes this second one
    // to reach the lower end.
    GameManager::ReduceGem(std::numeric_limits<int32_t>::max(), "test");
    EXPECT_EQ(GameManager::gem(), std::numeric_limits<int32_t>::min());
    // The smallest value has no positive counterpart in 32 bits, so negating it there would
    // overflow. The exact difference, minimum minus minimum, is 0.
    GameManager::ReduceGem(std::numeric_limits<int32_t>::min(), "test");
    EXPECT_EQ(GameManager::gem(), 0) << "spending a negative count gains";
}

TEST(GameManagerWallet, BalancesSurviveAFreshHostOnTheSameData) {
    TempFolder data;
    {
        GameTestWorld t{GameTestWorld::Hub(true, data.path())};
        GameManager::setConfig(StartingRow());
        GameManager::AddCoin(20, "signin");
        GameManager::AddGem(5, "treasure");
    }
    // No main row is set in this world, so without stored balances both reads would give 0.
    GameTestWorld t{GameTestWorld::Hub(true, data.path())};
    EXPECT_EQ(GameManager::coin(), 520) << "the stored balance, not the starting amount again";
    EXPECT_EQ(GameManager::gem(), 55);
}

TEST(GameManagerWallet, RaceCoins) {
    GameTestWorld t{GameTestWorld::Hub()};
    GameManager::setConfig(StartingRow());
    struct Case {
        int32_t rank;
        int32_t coins;
    };
    // Ranks count from zero and each place costs 5 of the 100 coins, so rank 7 gets 100 - 35 = 65.
    // Rank 20 reaches 0, and rank 21 shows that the amount does not go below it.
    for (const Case c : {Case{0, 100}, Case{1, 95}, Case{7, 65}, Case{20, 0}, Case{21, 0}}) {
        SCOPED_TRACE(c.rank);
        EXPECT_EQ(GameManager::GetRankRewards(c.rank), c.coins);
    }
    EXPECT_EQ(GameManager::GetDefeatPlayerRewards(3), 21);
    // Three knock-offs at 7 coins plus 95 for second place make 21 + 95 = 116.
    EXPECT_EQ(GameManager::GetRewards(3, 1), 116);
}

}  // namespace
