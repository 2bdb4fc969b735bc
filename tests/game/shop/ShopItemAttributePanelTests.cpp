// The shop's item detail view and its controller over the small shop tables: what each state of an
// item offers, and what the offered actions do.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../data/ShopTables.h"
#include "engine/core/InvalidOperation.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/app/shell/CustomButton.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/shop/EquipmentUpgradeResources.h"
#include "game/shop/EquipmentUpgradeView.h"
#include "game/shop/ShopMotorItemAttributePanel.h"
#include "game/shop/ShopWeaponItemAttributePanel.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

// Path prefix, relative to the layout's root, for the nodes the tests look up. It ends in a slash
// so that a child's path can be appended directly, as in D + "LockedState".
const std::string D = "EquipmentDetailsArea/DetailsBackground/";

class ShopItemPanelTest : public ::testing::Test {
protected:
    // Builds the tables, then the layout, then the panel, since each step uses the one before. The
    // extra texts are appended with += so that anything already stored under StringTemplate stays.
    // They give the tests fixed wording to compare with: "@7027" with 4 filled in reads "Opens at
    // level 4".
    ShopItemPanelTest() {
        LoadShopTables(host);
        host.texts["StringTemplate"] +=
            "@7027%^%Opens at level "
            "{0}%-%\n@7008%^%Use%-%\n@2023%^%Upgrade%-%\n@2013%^%Max%-%\n@2014%^%Lv.{0}%-%\n";
        UseMainRow();
        host.shell->adLayer = true;
        SceneObject* layout = Templates::Instantiate(*EquipmentUpgradeResources::Resolve(), &ui.rect());
        view = layout->GetComponent<EquipmentUpgradeView>();
        view->Initialize();
        panel = ShopWeaponItemAttributePanel::Create(&view->At<Transform>("EquipmentDetailsArea"));
        // The three handlers just count, so a test can check both that an event fired and that it
        // did not fire twice. They capture this, so they rely on the fixture outliving the clicks.
        panel->onGemBuyFailed.Add([this] { ++gemBuyFailed; });
        panel->onUpgraded.Add([this](std::shared_ptr<ShopData>) { ++upgraded; });
        panel->onClickPlay.Add([this] { ++plays; });
        // No tutorial hands in the way unless a test asks for them.
        GameManager::setGuideFirstUse(false);
        GameManager::setGuideFirstBuy(false);
    }

    // Looks the item up with at(), so a key that is absent from the tables fails here instead of
    // adding an empty entry.
    std::shared_ptr<ShopDataWeapon> weapon(const char* key) {
        return ShopManager::Instance().weaponDic().at(key);
    }
    // Selects the item and runs one frame so that the view is up to date before it is read or
    // clicked. A test that wants a stale view changes the data afterwards without running a frame.
    void Show(const char* key) {
        panel->setShopData(weapon(key));
        host.Frames(1);
    }
    // Takes target balances, not amounts to add: it books the difference from the present balance,
    // which is negative when the wallet holds more. Going from 500 coins to 0 books -500.
    void SetWallet(int coins, int gems) {
        GameManager::AddCoin(coins - GameManager::coin(), "test");
        GameManager::AddGem(gems - GameManager::gem(), "test");
        host.Frames(1);
    }
    // Asks for activity in the hierarchy, so a node whose own flag is on still counts as hidden
    // under an inactive parent. The button checks use activeSelf instead, which ignores the
    // parents.
    bool Shown(const std::string& path) { return view->At<SceneObject>(path).activeInHierarchy(); }
    std::string TextOf(const std::string& path) { return view->At<Text>(path).text(); }

    // The order of these members matters: the canvas is built from host.world, so the host must be
    // declared first, and it is then also destroyed last.
    GameTestWorld host{GameTestWorld::Hub()};
    GameCanvas ui{host.world};
    EquipmentUpgradeView* view = nullptr;
    ShopWeaponItemAttributePanel* panel = nullptr;
    int gemBuyFailed = 0;
    int upgraded = 0;
    int plays = 0;
};

}  // namespace

TEST_F(ShopItemPanelTest, TheItemsStateDecidesTheButtons) {
    struct Case {
        const char* key;
        int coins;
        bool primary;
        bool secondary;
        bool locked;
        bool unlockButton;
        eAdsTag primaryTag;
        eAdsTag secondaryTag;
        const char* requirement;  // empty: not checked
    };
    // Has to run before the table is walked: the 1008 row expects an owned item with no further
    // upgrade to offer.
    weapon("1008")->Get("test");  // one level only: at the top at once
    const int cost = weapon("1001")->upgradeCoinCost();
    // The two 1001 rows straddle the price. With exactly the cost in coins the upgrade carries no
    // ad tag, and with one coin less the same button is tagged reward_shop_weapon_upgrade. For
    // 1007 and 1002, both unowned, the difference is the second button, which 1002 has for its
    // videos.
    const Case cases[] = {
        {"1006", 0, false, false, true, false, eAdsTag::none, eAdsTag::none, "event"},
        {"1003", 0, false, false, true, true, eAdsTag::none, eAdsTag::none, "Opens at level 4"},
        {"1008", 99999, false, true, false, true, eAdsTag::none, eAdsTag::none, ""},
        {"1001", cost, true, true, false, true, eAdsTag::none, eAdsTag::none, ""},
        {"1001", cost - 1, true, true, false, true, eAdsTag::reward_shop_weapon_upgrade, eAdsTag::none, ""},
        {"1007", 0, true, false, false, true, eAdsTag::none, eAdsTag::none, ""},
        {"1002", 0, true, true, false, true, eAdsTag::none, eAdsTag::reward_shop_weapon, ""},
    };
    // The wallet is set before the item is shown, because the balance decides what is rendered.
    // The rows share one fixture, so each also checks that nothing of the previous item's look
    // remains.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " with " + std::to_string(c.coins) + " coins");
        SetWallet(c.coins, 0);
        Show(c.key);
        EXPECT_EQ(view->primary->object().activeSelf(), c.primary);
        EXPECT_EQ(view->secondary->object().activeSelf(), c.secondary);
        EXPECT_EQ(Shown(D + "LockedState"), c.locked);
        EXPECT_EQ(Shown(D + "ActionButtons"), !c.locked);
        EXPECT_EQ(view->unlock->object().activeSelf(), c.unlockButton);
        EXPECT_EQ(view->primary->adTrack, c.primaryTag);
        EXPECT_EQ(view->secondary->adTrack, c.secondaryTag);
        // The word "event" is a marker in the table, not the expected wording. Such a row is
        // compared with the text stored under "@7033".
        if (std::string(c.requirement) == "event") {
            EXPECT_EQ(view->requirement->text(), GameManager::GetText("@7033"));
        } else if (*c.requirement) {
            EXPECT_EQ(view->requirement->text(), c.requirement);
        }
    }
    Show("1008");
    // The label is searched for a part, not compared whole, so the attribute's number may change.
    // The two spaces and the brackets belong to the expected format, "  (Max)" with the text added
    // in the fixture.
    EXPECT_NE(view->attrValue->text().find("  (" + GameManager::GetText("@2013") + ")"), std::string::npos);
    Show("1002");
    EXPECT_EQ(view->videoLabel->text(), "0/3");
    EXPECT_TRUE(view->costLabelGem->object().activeSelf());
    EXPECT_EQ(view->costLabelGem->text(), GameManager::KM(150));
}

TEST_F(ShopItemPanelTest, AGemPurchaseObtainsFirstThenPaysThenEquips) {
    SetWallet(0, 150);
    Show("1002");
    // Drops what was logged while the wallet was filled and the item shown, so the order checked
    // below comes from the click alone.
    host.shell->events.clear();
    view->ClickFirst();
    EXPECT_TRUE(weapon("1002")->getted());
    EXPECT_EQ(GameManager::gem(), 0) << "exactly enough";
    EXPECT_EQ(ShopManager::Instance().selectedWeapon(), weapon("1002"));
    // Keeps just the two event names whose order matters, so other events may be logged between
    // them without failing the test.
    std::vector<std::string> order;
    for (const auto& [name, fields] : host.shell->events)
        if (name == "gt_get_equ" || name == "gt_cost_coins") order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"gt_get_equ", "gt_cost_coins"}));
    host.Frames(1);
    // Fails only when all three signs of a gem offer hold together. The first button itself may
    // still be visible, now offering something else for the owned weapon.
    EXPECT_FALSE(view->primary->object().activeSelf() && view->primary->adTrack == eAdsTag::none &&
                 view->costLabelGem->object().activeSelf())
        << "owned now: the gem look is gone";

    Show("1007");  // 900 gems, none left
    view->ClickFirst();
    EXPECT_EQ(gemBuyFailed, 1);
    EXPECT_FALSE(weapon("1007")->getted());
}

TEST_F(ShopItemPanelTest, GuardsAreCheckedAtTheClick) {
    const int cost = weapon("1001")->upgradeCoinCost();
    SetWallet(cost, 0);
    Show("1001");
    const int levelBefore = weapon("1001")->level();
    // No frame is run after this, so the button still looks affordable while the wallet is one
    // coin short. The click must therefore compare the live balance with the cost, or the level
    // would rise here.
    GameManager::AddCoin(-1, "test");  // the balance fell after the render
    view->ClickFirst();
    EXPECT_EQ(weapon("1001")->level(), levelBefore);
    GameManager::AddCoin(1, "test");
    view->ClickFirst();
    EXPECT_EQ(weapon("1001")->level(), levelBefore + 1);
    EXPECT_EQ(GameManager::coin(), 0);
    // One event after two clicks shows that the refused click did not report an upgrade either.
    EXPECT_EQ(upgraded, 1);
    view->ClickSecond();
    EXPECT_EQ(plays, 1) << "use has no guard";
}

TEST_F(ShopItemPanelTest, VideosCountForTheKindAndOnlyTheShownItemIsEquipped) {
    const auto equipped = ShopManager::Instance().selectedWeapon();
    // The click leaves the video pending in the shell, and rewardedDone(true) later finishes it.
    // Showing 1007 in between separates the item that asked for the video from the item on
    // display.
    Show("1002");  // three videos
    view->ClickSecond();
    Show("1007");  // the selection moves while the video plays
    host.shell->rewardedDone(true);
    EXPECT_EQ(weapon("1002")->watchAdsTimes(), 1);
    EXPECT_TRUE(weapon("1004")->getted()) << "the shared counter reached its one video";
    EXPECT_EQ(ShopManager::Instance().selectedWeapon(), equipped);
    Show("1002");
    EXPECT_EQ(view->videoLabel->text(), "1/3");
    // Two more videos bring the count from 1/3 to 3/3. This time 1002 is still the shown item when
    // the last one ends, so it is equipped as well as obtained.
    for (int i = 0; i < 2; ++i) {
        view->ClickSecond();
        host.shell->rewardedDone(true);
    }
    EXPECT_TRUE(weapon("1002")->getted());
    EXPECT_EQ(ShopManager::Instance().selectedWeapon(), weapon("1002"));
}

TEST_F(ShopItemPanelTest, ABrokenLayoutNamesItsMissingNode) {
    SceneObject* layout = Templates::Instantiate(*EquipmentUpgradeResources::Resolve(), &ui.rect());
    // Removed at once, so that the node is already gone when Initialize looks for it.
    host.world.DestroyImmediate(&layout->transform().Find(D + "ActionButtons/PlayButton")->object());
    EquipmentUpgradeView* broken = layout->GetComponent<EquipmentUpgradeView>();
    // Caught by hand because the message matters: it must carry the full path of the absent node,
    // which is what tells a layout editor where to look.
    try {
        broken->Initialize();
        FAIL() << "no error";
    } catch (const InvalidOperation& e) {
        EXPECT_EQ(std::string(e.what()), "EquipmentUpgradePanel missing " + D + "ActionButtons/PlayButton");
    }
    EXPECT_FALSE(broken->initialized);
    // The canvas root has none of the details nodes beneath it, so creating a panel directly on it
    // must throw too.
    EXPECT_THROW(ShopMotorItemAttributePanel::Create(&ui.rect()), InvalidOperation);
}

TEST_F(ShopItemPanelTest, TheLayoutFitsTheSafeArea) {
    struct Case {
        int width;
        int height;
        int columns;  // 0: free flow
        float spacing;
        float cellHeight;
    };
    const Case cases[] = {{1200, 2000, 0, 70.93f, 174}, {1000, 2000, 2, 24, 174}, {700, 1920, 1, 24, 150}};
    // Canvas units are pixels here, so the screen's size is the view's.
    ui.canvas->object().GetComponent<CanvasScaler>()->setUiScaleMode(ScaleMode::ConstantPixelSize);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        host.world.Service<Screen>().SetSize(c.width, c.height);
        host.Frames(2);
        GridLayoutGroup& grid = view->At<GridLayoutGroup>(D + "ActionButtons");
        // constraintCount has a meaning here only under FixedColumnCount. Any other constraint is
        // mapped to 0, which is how the table writes free flow.
        EXPECT_EQ(grid.constraint() == GridConstraint::FixedColumnCount ? grid.constraintCount() : 0,
                  c.columns);
        EXPECT_NEAR(grid.spacing().x, c.spacing, 1e-3f);
        EXPECT_NEAR(grid.cellSize().y, c.cellHeight, 1e-3f);
        EXPECT_LE(grid.cellSize().x, 434.0f);
    }
}
