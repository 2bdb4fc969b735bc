/*
 * Exercises the weapon and motorcycle upgrade cards of the main menu in a test world with a fake
 * shell. The fixture builds a menu from its prefab. A test then sets the tutorial flag, creates
 * the controller, sets a coin balance and taps a card by calling its button's handler directly.
 * Results are read back from the card's child nodes, from the lists filled by the callbacks, and
 * from the events and video requests recorded by the shell. The tutorial flag has to be set before
 * the controller is created, and balances are usually set relative to the item's current cost. The
 * last test builds its own small hierarchy instead and checks the controller's other layout.
 */
#include "game/lobby/GameAttributePanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/Tips.h"
#include "game/app/kit/UiAtlas.h"
#include "game/app/shell/CustomButton.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/data/ThemeManager.h"
#include "game/lobby/MainMenuPanel.h"
#include "support/FakeShell.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

constexpr const char* sMenuPath = "UI/Prefabs_1/Game/MainMenuPanel";

/// The shipped main menu, initialised with its upgrade root shown, over the real tables; the
/// cards' controller is made by each test (so the tutorial state can be chosen first).
class UpgradeCardsTest : public ::testing::Test {
protected:
    // GameManager is initialised before anything reads the shop. The menu is initialised and its
    // upgrade root shown here, because Create throws for a menu that was never initialised. The
    // selected items are held as shared pointers, so tests change the same objects that the cards
    // display.
    UpgradeCardsTest() {
        GameManager::Init();
        SceneObject* page = host.world.CreateObject("HomePage", &ui.rect());
        page->UseTransform<RectTransform>().Stretch();
        homePage = &page->transform();
        menuObject = QZUtils::Instantiate(sMenuPath, homePage);
        menu = menuObject->GetComponent<MainMenuPanel>();
        menu->Initialize();
        menu->upgradeRoot()->SetActive(true);
        ShopManager& shop = ShopManager::Instance();
        weapon = shop.selectedWeapon();
        motor = shop.selectedMotorcycle();
    }

    // The callbacks capture the fixture and only record their arguments, which lets a test tell an
    // upgrade from a recommendation by looking at which list grew. The two flags given to SetData
    // mark each item as a try-out; both start as false.
    GameAttributePanel* MakeCards() {
        GameAttributePanel* cards = GameAttributePanel::Create(
            homePage,
            [this](GameAttributePanel::WeaponItem w, GameAttributePanel::MotorItem m) {
                upgrades.emplace_back(w, m);
            },
            [this](GameAttributePanel::WeaponItem w) { recommendedWeapons.push_back(w); },
            [this](GameAttributePanel::MotorItem m) { recommendedMotors.push_back(m); });
        cards->SetData(weapon, false, motor, false);
        return cards;
    }

    // Adds the difference rather than writing a balance: with 30 coins and a target of 10 it adds
    // -20. Going through AddCoin matters, since cards on the menu layout render again when the
    // coins change.
    void SetCoins(int32_t coins) { GameManager::AddCoin(coins - GameManager::coin(), "test"); }
    // Upgrades the item directly instead of tapping, so the upgrade callback is not involved. An
    // item already at its top level is left as it is. There is no way back down, so a test that
    // needs lower levels has to check them first.
    static void Maximise(ShopData& item) {
        while (!item.isMaxLevel())
            item.Upgrade("test");
    }
    // The weapon is on the left card and the motorcycle on the right.
    SceneObject& Card(bool isWeapon) const { return isWeapon ? *menu->leftUpgrade() : *menu->rightUpgrade(); }
    // The path is relative to the card, with a slash between levels, as in
    // "UpgradeRow/UpgradeText". The result is dereferenced at once, so the node must exist in the
    // prefab.
    SceneObject& Node(bool isWeapon, const char* path) const {
        return Card(isWeapon).transform().Find(path)->object();
    }
    std::string TextOf(bool isWeapon, const char* path) const {
        return Node(isWeapon, path).GetComponent<Text>()->text();
    }
    // Keeps order and duplicates, so a position in this list is also the position of the same
    // event in the shell's list. The payment test relies on that to reach an event's fields.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& [name, fields] : host.shell->events)
            names.push_back(name);
        return names;
    }

    GameTestWorld host{GameTestWorld::WithShell()};
    // Built from host.world, so it has to stay declared after host: members are initialised in
    // declaration order.
    GameCanvas ui{host.world};
    Transform* homePage = nullptr;
    SceneObject* menuObject = nullptr;
    MainMenuPanel* menu = nullptr;
    std::shared_ptr<ShopDataWeapon> weapon;
    std::shared_ptr<ShopDataMotorcycle> motor;
    // One entry for each upgrade reported. The upgraded item fills its own half of the pair and
    // the other half is null.
    std::vector<std::pair<GameAttributePanel::WeaponItem, GameAttributePanel::MotorItem>> upgrades;
    std::vector<GameAttributePanel::WeaponItem> recommendedWeapons;
    std::vector<GameAttributePanel::MotorItem> recommendedMotors;
};

TEST_F(UpgradeCardsTest, CreationNeedsAnInitialisedMenuWithAnUpgradeRoot) {
    SceneObject* empty = host.world.CreateObject("Empty", &ui.rect());
    SceneObject* bare = host.world.CreateObject("Bare", &ui.rect());
    QZUtils::Instantiate(sMenuPath, &bare->transform());  // never initialised
    // Three ways to have no upgrade root: no parent at all, a parent without a menu, and a menu
    // that was not initialised. All give the same error.
    for (Transform* parent : std::vector<Transform*>{nullptr, &empty->transform(), &bare->transform()}) {
        // Caught by hand so that the message can be compared too. ADD_FAILURE does not stop the
        // test, so the remaining parents are still tried.
        try {
            GameAttributePanel::Create(parent, {}, {}, {});
            ADD_FAILURE() << "no error";
        } catch (const InvalidOperation& error) {
            EXPECT_EQ(std::string(error.what()),
                      "MainMenuPanel upgrade root is required for GameAttributePanel.");
        }
    }
    GameAttributePanel* cards = MakeCards();
    // The controller sits on the menu's own upgrade root and uses the two cards already there; it
    // makes no object of its own for them.
    EXPECT_EQ(&cards->object(), menu->upgradeRoot());
    EXPECT_EQ(cards->weaponCard(), menu->leftUpgrade());
    EXPECT_EQ(cards->motorCard(), menu->rightUpgrade());
}

TEST_F(UpgradeCardsTest, ACardShowsItsItemsState) {
    GameManager::setGuideFirstUpgrade(false);
    GameAttributePanel* cards = MakeCards();
    struct Case {
        const char* why;
        bool isWeapon;
        bool trial;
        bool maxed;
        int32_t coinsAgainstCost;  // coins minus the cost
        const char* costKey;       // empty: the cost itself
        bool costShown, coinShown, adShown, arrowShown;
        const char* rowKey;
        eAdsTag tag;
    };
    // The cases share the fixture's two items and one controller, so order counts: the maxed rows
    // come last because a maxed item cannot return to a lower level. A balance equal to the cost
    // counts as affordable, while one coin less swaps the coin icon for the video icon and sets
    // the button's ad tag.
    const Case cases[] = {
        {"affordable", true, false, false, 10, "", true, true, false, true, "@2023", eAdsTag::none},
        {"coins equal to the cost", false, false, false, 0, "", true, true, false, true, "@2023",
         eAdsTag::none},
        {"one coin short", true, false, false, -1, "@2012", true, false, true, true, "@2023",
         eAdsTag::reward_home_weapon_upgrade},
        {"motorcycle one coin short", false, false, false, -1, "@2012", true, false, true, true, "@2023",
         eAdsTag::reward_home_motor_upgrade},
        {"try-out", true, true, false, -1, "", false, false, false, false, "@2020", eAdsTag::none},
        {"maxed weapon", true, false, true, -1, "@2015", true, false, false, false, "@2013", eAdsTag::none},
        {"maxed motorcycle", false, false, true, -1, "@2017", true, false, false, false, "@2013",
         eAdsTag::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The cast gives both branches the common type ShopData; without it the conditional would
        // have two unrelated derived types.
        ShopData& item = c.isWeapon ? static_cast<ShopData&>(*weapon) : *motor;
        if (c.maxed) Maximise(item);
        // Read after the item may have been maxed, since the cost belongs to the current level.
        // The balance is then derived from it: a cost of 50 with -1 gives 49 coins.
        const int32_t cost = item.upgradeCoinCost();
        SetCoins(cost + c.coinsAgainstCost);
        if (c.isWeapon)
            cards->SetData(weapon, c.trial, motor, false);
        else
            cards->SetData(weapon, false, motor, c.trial);

        Text* costText = Node(c.isWeapon, "CostText").GetComponent<Text>();
        EXPECT_EQ(costText->object().activeSelf(), c.costShown);
        if (c.costShown) {
            EXPECT_EQ(costText->text(), *c.costKey ? GameManager::GetText(c.costKey) : GameManager::KM(cost));
            // Runs the real text layout, so a caption that is set correctly but does not fit its
            // rect still fails.
            const TextLayout& laid = costText->Generate();
            EXPECT_FALSE(laid.truncated || laid.lines.empty()) << "the cost has room in its rect";
        }
        // A maxed card puts a caption where the price was, in a smaller font and allowed to run
        // past its rect. The other states must keep the normal size and wrapping.
        EXPECT_EQ(costText->fontSize(), c.maxed ? 42 : 63);
        EXPECT_EQ(costText->horizontalOverflow(),
                  c.maxed ? HorizontalWrapMode::Overflow : HorizontalWrapMode::Wrap);
        EXPECT_EQ(Node(c.isWeapon, "CurrencyIcon").activeSelf(), c.coinShown);
        EXPECT_EQ(Node(c.isWeapon, "CurrencyIcon (1)").activeSelf(), c.adShown);
        EXPECT_EQ(Node(c.isWeapon, "UpgradeRow/UpgradeArrowIcon").activeSelf(), c.arrowShown);
        EXPECT_EQ(TextOf(c.isWeapon, "UpgradeRow/UpgradeText"), GameManager::GetText(c.rowKey));
        EXPECT_EQ(TextOf(c.isWeapon, "LevelText"),
                  GameManager::GetText("@2014", {c.trial ? item.maxLevel() : item.level()}))
            << "a try-out shows its top level";
        EXPECT_EQ(Card(c.isWeapon).GetComponent<CustomButton>()->adTrack, c.tag);
        const std::string icon =
            c.isWeapon ? weapon->shopDataTemplate()->icon : motor->shopDataTemplate()->icon;
        EXPECT_EQ(Node(c.isWeapon, "ItemIcon").GetComponent<Image>()->sprite(), UiAtlas::GetSprite(icon));
    }
}

TEST_F(UpgradeCardsTest, AMaxedCostMeetsTheRowsRightEdgeAndGoesHomeAfter) {
    GameManager::setGuideFirstUpgrade(false);
    GameAttributePanel* cards = MakeCards();
    auto& cost = dynamic_cast<RectTransform&>(Node(true, "CostText").transform());
    const auto& row = dynamic_cast<const RectTransform&>(Node(true, "UpgradeRow").transform());
    // A copy, taken before the call below moves the rect; cost itself is a live reference.
    const Vec2 home = cost.anchoredPosition();

    menu->AlignMaxedCost(cost, row, true);
    // The right edge lies at the anchored x plus the share of the width to the right of the pivot.
    // With x 20, width 100 and pivot 0.5 that is 20 + 50 = 70. The row's edge below is worked out
    // the same way from its size delta.
    const float right = cost.anchoredPosition().x + MainMenuPanel::CostWidth(cost) * (1.0f - cost.pivot().x);
    EXPECT_NEAR(right, row.anchoredPosition().x + row.sizeDelta().x * (1.0f - row.pivot().x), 1e-3f);
    EXPECT_EQ(cost.anchoredPosition().y, home.y);
    menu->AlignMaxedCost(cost, row, false);
    EXPECT_EQ(cost.anchoredPosition(), home) << "the first-seen place";
    (void)cards;
}

TEST_F(UpgradeCardsTest, PayingWithCoinsRaisesTheLevelAndTakesTheCost) {
    GameManager::setGuideFirstUpgrade(false);
    MakeCards();
    const int32_t cost = weapon->upgradeCoinCost();
    const int32_t level = weapon->level();
    // Exactly the cost, so a balance of 0 afterwards shows that the full price was taken once.
    SetCoins(cost);
    // Cleared after the balance is set, so that what is recorded from here on comes from the tap.
    host.shell->events.clear();

    Card(true).GetComponent<CustomButton>()->onClick();
    EXPECT_EQ(weapon->level(), level + 1);
    // The new level must be stored in the preferences as well as held in memory, under the item's
    // id followed by "level".
    EXPECT_EQ(Prefs::GetInt(weapon->id() + "level", 0), level + 1);
    EXPECT_EQ(GameManager::coin(), 0);
    ASSERT_EQ(upgrades.size(), 1u);
    EXPECT_EQ(upgrades[0].first, weapon);
    EXPECT_EQ(upgrades[0].second, nullptr);
    const std::vector<std::string> names = EventNames();
    const auto growth = std::find(names.begin(), names.end(), "gt_equ_growup");
    const auto spending = std::find(names.begin(), names.end(), "gt_cost_coins");
    // Both events must exist before their positions are used as indexes below; a fatal assertion
    // stops the test otherwise.
    ASSERT_NE(growth, names.end());
    ASSERT_NE(spending, names.end());
    EXPECT_LT(growth, spending) << "the growth is tracked before the spending";
    const auto& growthFields = *host.shell->events[size_t(growth - names.begin())].second;
    EXPECT_EQ(growthFields["site"], "homepage");
    const auto& spendFields = *host.shell->events[size_t(spending - names.begin())].second;
    EXPECT_EQ(spendFields["method"], "home_weapon_upgrade");
    EXPECT_EQ(TextOf(true, "LevelText"), GameManager::GetText("@2014", {level + 1}));
}

TEST_F(UpgradeCardsTest, ShortOfCoinsAVideoPaysAndNothingIsTaken) {
    GameManager::setGuideFirstUpgrade(false);
    // With this set, the fake shell holds the video request until rewardedDone is called, so the
    // test can look at the state in between and choose the outcome.
    host.shell->adLayer = true;
    MakeCards();
    struct Case {
        bool isWeapon;
        bool success;
        eAdsTag tag;
    };
    // The third case uses the weapon again after the first has raised it, which is why level and
    // cost are read afresh on each pass.
    for (const Case c : {Case{true, true, eAdsTag::reward_home_weapon_upgrade},
                         Case{false, true, eAdsTag::reward_home_motor_upgrade},
                         Case{true, false, eAdsTag::reward_home_weapon_upgrade}}) {
        SCOPED_TRACE(std::string(c.isWeapon ? "weapon" : "motorcycle") + (c.success ? " paid" : " failed"));
        ShopData& item = c.isWeapon ? static_cast<ShopData&>(*weapon) : *motor;
        const int32_t level = item.level();
        const int32_t coins = item.upgradeCoinCost() - 1;
        SetCoins(coins);
        // Both lists are emptied for each case, so the checks below count this tap alone.
        upgrades.clear();
        host.shell->rewarded.clear();

        CustomButton* button = Card(c.isWeapon).GetComponent<CustomButton>();
        button->onClick();
        ASSERT_EQ(host.shell->rewarded, std::vector<eAdsTag>{c.tag});
        EXPECT_EQ(item.level(), level) << "not before the video ends";
        host.shell->rewardedDone(c.success);
        // The outcome is checked after one more frame has run.
        host.Frames(1);
        EXPECT_EQ(item.level(), c.success ? level + 1 : level);
        EXPECT_EQ(upgrades.size(), c.success ? 1u : 0u);
        EXPECT_EQ(GameManager::coin(), coins) << "no coins on the video path";
    }
}

TEST_F(UpgradeCardsTest, AtTheTopLevelATapRecommendsOrSaysThereIsNothingBetter) {
    GameManager::setGuideFirstUpgrade(false);
    MakeCards();
    Maximise(*weapon);
    Maximise(*motor);
    // Ample coins, so an unchanged balance shows that a tap at the top level spends nothing.
    SetCoins(100000);
    ThemeManager::Instance().CompleteGame();  // the next weapon opens after the first level
    // Asked after the progress above, because the answer depends on which weapons are open. The
    // tap must then report this same object.
    const std::shared_ptr<ShopDataWeapon> better = ShopManager::Instance().recommendWeapon();
    ASSERT_NE(better, nullptr) << "the tables offer a better weapon";
    Card(true).GetComponent<CustomButton>()->onClick();
    EXPECT_EQ(recommendedWeapons, std::vector<GameAttributePanel::WeaponItem>{better});
    EXPECT_TRUE(upgrades.empty());
    EXPECT_EQ(GameManager::coin(), 100000);

    // With every later motorcycle owned there is nothing to recommend.
    for (const auto& item : ShopManager::Instance().motorcycles())
        if (item->index() > motor->index()) item->Get("test");
    // Fatal, because the tip is expected only when no motorcycle can be recommended.
    ASSERT_EQ(ShopManager::Instance().recommendMotor(), nullptr);
    Card(false).GetComponent<CustomButton>()->onClick();
    EXPECT_TRUE(recommendedMotors.empty());
    ASSERT_NE(Tips::Current(), nullptr);
    EXPECT_EQ(Tips::Current()->text()->text(), GameManager::GetText("@2021"));
}

TEST_F(UpgradeCardsTest, ATryOutOrAMissingItemIgnoresTheTap) {
    GameManager::setGuideFirstUpgrade(false);
    GameAttributePanel* cards = GameAttributePanel::Create(homePage, {}, {}, {});
    // Enough coins to pay, so a tap that does nothing cannot be put down to a short balance.
    SetCoins(100000);
    const int32_t level = weapon->level();
    Card(true).GetComponent<CustomButton>()->onClick();  // before SetData
    cards->SetData(weapon, true, motor, false);
    Card(true).GetComponent<CustomButton>()->onClick();
    EXPECT_EQ(weapon->level(), level);
    EXPECT_EQ(GameManager::coin(), 100000);
}

TEST_F(UpgradeCardsTest, TheFirstUpgradeOnEitherCardEndsTheTutorial) {
    // Has to precede MakeCards: the hand is expected as soon as the controller exists.
    GameManager::setGuideFirstUpgrade(true);
    GameAttributePanel* cards = MakeCards();
    // A Ref turns false once its object is destroyed, so it can still be tested after the tap,
    // when a plain pointer would dangle.
    Ref<SceneObject> hand = cards->upgradeFingerHint();
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->transform().parent(), &menu->leftUpgrade()->transform()) << "on the weapon card";
    EXPECT_NE(menu->leftUpgrade()->GetComponent<Canvas>(), nullptr) << "raised above the menu";

    SetCoins(0);  // the video that follows fails: the tutorial ends all the same
    // The hand points at the weapon card, yet the tap goes to the motorcycle card: either one ends
    // the tutorial, removing both the hand and the canvas that raised the weapon card.
    Card(false).GetComponent<CustomButton>()->onClick();
    host.Frames(1);
    EXPECT_FALSE(GameManager::guideFirstUpgrade());
    EXPECT_FALSE(hand);
    EXPECT_EQ(cards->upgradeFingerHint(), nullptr);
    EXPECT_EQ(menu->leftUpgrade()->GetComponent<Canvas>(), nullptr);
}

TEST_F(UpgradeCardsTest, CoinIncomeRendersAgainAndTheAdButtonReportsOnce) {
    GameManager::setGuideFirstUpgrade(false);
    // Held as a Ref because the test destroys the controller later and then checks that it is
    // gone.
    Ref<GameAttributePanel> cards = MakeCards();
    const int32_t cost = weapon->upgradeCoinCost();
    SetCoins(cost - 1);
    host.shell->events.clear();
    host.Seconds(1.0);
    auto reports = [&] {
        int count = 0;
        for (const std::string& name : EventNames())
            count += name == "gt_ad_button_show" ? 1 : 0;
        return count;
    };
    // Kept as a baseline instead of expecting exactly 1, since the motorcycle card may be short of
    // coins as well and report its own button.
    const int shown = reports();
    EXPECT_GE(shown, 1) << "reported 0.6 s after the short state appears";
    GameManager::AddGem(1, "test");
    SetCoins(cost - 2);  // still short: the same tag
    host.Seconds(1.0);
    EXPECT_EQ(reports(), shown) << "not again on a re-render";

    // Brings the balance from cost - 2 to exactly the cost, which is affordable. The card must
    // switch back to its price and coin icon with no new SetData call.
    GameManager::AddCoin(2, "test");
    EXPECT_EQ(TextOf(true, "CostText"), GameManager::KM(cost)) << "the short state ended without a tap";
    EXPECT_TRUE(Node(true, "CurrencyIcon").activeSelf());

    // Destroys only the controller; the menu and its cards stay. The old text must then survive a
    // coin change, and a tap must no longer reach the callbacks.
    host.world.DestroyImmediate(cards.Get());
    EXPECT_FALSE(cards);
    SetCoins(0);  // nobody renders now
    EXPECT_EQ(TextOf(true, "CostText"), GameManager::KM(cost));
    Card(true).GetComponent<CustomButton>()->onClick();
    EXPECT_TRUE(upgrades.empty());
}

TEST_F(UpgradeCardsTest, AHandPlacedControllerRunsItsOwnLayout) {
    GameManager::setGuideFirstUpgrade(false);
    // Builds the hierarchy the controller looks for when it is placed by hand: a "weapon" and a
    // "motor" card with fixed child names, and a caption object whose name is itself a text key.
    SceneObject* root = host.world.CreateObject("OwnCards", &ui.rect());
    root->UseTransform<RectTransform>();
    SceneObject* caption = host.world.CreateObject("@2013", &root->transform());
    caption->UseTransform<RectTransform>();
    caption->AddComponent<Text>();
    for (const char* name : {"weapon", "motor"}) {
        SceneObject* card = host.world.CreateObject(name, &root->transform());
        card->UseTransform<RectTransform>();
        card->AddComponent<CustomButton>();
        for (const char* child : {"name", "price", "desc"}) {
            SceneObject* node = host.world.CreateObject(child, &card->transform());
            node->UseTransform<RectTransform>();
            node->AddComponent<Text>();
        }
        for (const char* child : {"levelup", "coin", "ads"})
            host.world.CreateObject(child, &card->transform())->UseTransform<RectTransform>();
    }
    // Added after all the children exist, because the controller finds them and starts its layout
    // while being added: the caption is already translated and the root already moved on the next
    // lines.
    GameAttributePanel* cards = root->AddComponent<GameAttributePanel>();
    auto& rootRect = dynamic_cast<RectTransform&>(root->transform());
    EXPECT_EQ(caption->GetComponent<Text>()->text(), GameManager::GetText("@2013"));
    EXPECT_EQ(rootRect.anchoredPosition().y, -300.0f);
    // With game time stopped, a second of real time must leave the root at -300. Once the scale is
    // back at 1, another second is enough for it to reach 0.
    host.world.clock().setTimeScale(0.0f);
    host.Seconds(1.0);
    EXPECT_EQ(rootRect.anchoredPosition().y, -300.0f) << "the slide runs on game time";
    host.world.clock().setTimeScale(1.0f);
    host.Seconds(1.0);
    EXPECT_NEAR(rootRect.anchoredPosition().y, 0.0f, 1e-3f);

    // The balance is set before SetData because this layout renders from the balance at that
    // moment and does not follow later changes.
    SetCoins(weapon->upgradeCoinCost() - 1);
    cards->SetData(weapon, false, motor, true);
    SceneObject* weaponCard = cards->weaponCard();
    SceneObject* motorCard = cards->motorCard();
    auto child = [](SceneObject* card, const char* name) { return QZUtils::FindObjectByName(card, name); };
    EXPECT_TRUE(child(weaponCard, "ads")->activeSelf());
    EXPECT_FALSE(child(weaponCard, "coin")->activeSelf());
    EXPECT_EQ(weaponCard->GetComponent<CustomButton>()->adTrack, eAdsTag::reward_home_weapon_upgrade);
    // Unlike the menu's card, this one keeps showing the numeric price when coins are short.
    EXPECT_EQ(child(weaponCard, "price")->GetComponent<Text>()->text(),
              GameManager::KM(weapon->upgradeCoinCost()));
    EXPECT_FALSE(child(motorCard, "ads")->activeSelf()) << "a try-out offers neither";
    EXPECT_FALSE(child(motorCard, "coin")->activeSelf());
    EXPECT_FALSE(child(motorCard, "levelup")->activeSelf());
    EXPECT_EQ(child(motorCard, "desc")->GetComponent<Text>()->text(), GameManager::GetText("@2020"));
    // Game time is stopped again, so reaching -100 within half a second can only come from real
    // time.
    host.world.clock().setTimeScale(0.0f);
    host.Seconds(0.5);
    EXPECT_NEAR(dynamic_cast<RectTransform&>(child(motorCard, "name")->transform()).anchoredPosition().x,
                -100.0f, 1e-3f)
        << "the name slides on real time";

    // From cost - 1 this gives cost + 9, enough to pay, yet the card keeps its video icon because
    // it has not been rendered again.
    GameManager::AddCoin(10, "test");
    EXPECT_TRUE(child(weaponCard, "ads")->activeSelf()) << "no coin subscription in this mode";
}

}  // namespace
