/*
 * Checks the popup that offers a motorcycle or a weapon: which prompt, buttons and figures it
 * shows, and what buying, watching ads and closing do to the item. Apart from the bar test, the
 * tests open it through the motorcycle or weapon panel and find it again in the world by its host
 * name. They then raise button events and end ads through the shell's rewardedDone. Results are
 * read from the view's nodes, the shop data held by ShopManager and a counter raised by the close
 * callback. Because lookup goes by name, one popup has to be gone before the next is opened.
 */
#include "game/shop/ItemChangePanel.h"

#include <gtest/gtest.h>

#include <string>

#include "../data/ShopTables.h"
#include "engine/core/InvalidOperation.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/shell/CustomButton.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/lobby/GemGetPanel.h"
#include "game/lobby/GiftPanelView.h"
#include "game/shop/MotorChangePanel.h"
#include "game/shop/WeaponChangePanel.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

constexpr const char* sButtons = "PanelBackground/ActionButtons/";

/// A change popup whose figures the test sets, to show what the view makes of them.
class FigureChangePanel final : public ItemChangePanel {
public:
    // Tests write these two directly to reach figures such as a maximum of 0 or a value above the
    // maximum.
    float max = 100;
    float value = 50;
    std::string attributeNameKey() const override { return "@7001"; }
    float attributeMaxValue() const override { return max; }
    float attributeValue() const override { return value; }
    std::string displayIcon() const override { return "icon_w1002"; }
    std::string descriptionKey() const override { return "@2018"; }
    eAdsTag adsTag() const override { return eAdsTag::reward_change_weapon; }
};

class ItemChangePanelTest : public ::testing::Test {
protected:
    ItemChangePanelTest() {
        LoadShopTables(host);
        // The {0} takes the level, so motorcycle 1003 shows "Opens at level 3". The rows are
        // appended, which keeps the texts that were already there.
        host.texts["StringTemplate"] += "@7027%^%Opens at level {0}%-%\n@7008%^%Use%-%\n";
        UseMainRow();
        host.shell->adLayer = true;
    }

    ShopManager& shop() { return ShopManager::Instance(); }
    std::shared_ptr<ShopDataMotorcycle> motor(const char* key) { return shop().motorcycleDic().at(key); }
    std::shared_ptr<ShopDataWeapon> weapon(const char* key) { return shop().weaponDic().at(key); }

    ItemChangePanel* Find() {
        SceneObject* found = host.world.Find("EquipmentReplacementPanelHost");
        return found ? found->GetComponent<ItemChangePanel>() : nullptr;
    }
    // The callback keeps the address of closes, so the counter must outlive the popup.
    ItemChangePanel* OpenMotor(const char* key, int* closes) {
        MotorChangePanel::Create(motor(key), &ui.rect(), [closes] { ++*closes; });
        return Find();
    }
    ItemChangePanel* OpenWeapon(const char* key, int* closes) {
        WeaponChangePanel::Create(weapon(key), &ui.rect(), [closes] { ++*closes; });
        return Find();
    }

    static SceneObject& Node(ItemChangePanel& panel, const std::string& path) {
        return panel.view()->At<SceneObject>(path);
    }
    static std::string TextAt(ItemChangePanel& panel, const std::string& path) {
        return panel.view()->At<Text>(path).text();
    }
    static Vec2 PositionAt(ItemChangePanel& panel, const std::string& path) {
        return panel.view()->At<RectTransform>(path).anchoredPosition();
    }

    // The canvas is built from host.world, so host has to be declared first; it is then also
    // destroyed last.
    GameTestWorld host{GameTestWorld::Hub()};
    GameCanvas ui{host.world};
};

TEST_F(ItemChangePanelTest, TheItemsStatePicksThePromptAndTheButtons) {
    Prefs::SetInt("gamePlayTimes", 0);
    struct Case {
        // Doubles as the trace label and, for "owned", as a switch in the loop below, so renaming
        // that row changes what is expected.
        const char* why;
        bool isMotor;
        const char* key;
        const char* prompt;
        bool purchase;
        bool ads;
    };
    const Case cases[] = {
        {"owned", true, "1001", "@2019", true, false},
        {"event only", true, "1006", "@7034", false, false},
        {"locked", true, "1003", "Opens at level 3", false, false},
        {"gems only", true, "1002", "@2019", true, false},
        {"ads only", true, "1004", "@2019", false, true},
        {"both", false, "1002", "@2018", true, true},
        {"event-only weapon", false, "1006", "@7033", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        int closes = 0;
        ItemChangePanel* panel = c.isMotor ? OpenMotor(c.key, &closes) : OpenWeapon(c.key, &closes);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(TextAt(*panel, "PanelBackground/EquipmentDetailsArea/ReplacementPromptText"), c.prompt);
        EXPECT_EQ(TextAt(*panel, "PanelBackground/TitleText"), c.isMotor ? "@2017" : "@2015");
        EXPECT_EQ(Node(*panel, std::string(sButtons) + "GemPurchaseButton").activeSelf(), c.purchase);
        EXPECT_EQ(Node(*panel, std::string(sButtons) + "AdAcquireButton").activeSelf(), c.ads);
        if (c.purchase) {
            // A lone button sits in the middle at 0; when both show, purchase moves 222 to the
            // left and the ad button 222 to the right.
            EXPECT_EQ(PositionAt(*panel, std::string(sButtons) + "GemPurchaseButton").x, c.ads ? -222 : 0);
        }
        if (c.ads) {
            EXPECT_EQ(PositionAt(*panel, std::string(sButtons) + "AdAcquireButton").x, c.purchase ? 222 : 0);
        }
        EXPECT_EQ(panel->view()->ads->adTrack,
                  c.ads ? (c.isMotor ? eAdsTag::reward_change_motor : eAdsTag::reward_change_weapon)
                        : eAdsTag::none);
        const bool owned = std::string(c.why) == "owned";
        // An owned item keeps the purchase button, but as a plain "Use" button with neither gem
        // icon nor price.
        EXPECT_EQ(Node(*panel, std::string(sButtons) + "GemPurchaseButton/GemIcon").activeSelf(), !owned);
        if (c.purchase) {
            EXPECT_EQ(TextAt(*panel, std::string(sButtons) + "GemPurchaseButton/PriceText"),
                      owned ? "Use"
                            : GameManager::KM(c.isMotor ? motor(c.key)->getGemPrice()
                                                        : weapon(c.key)->getGemPrice()));
        }
        // Destroyed at once, since Find in the next pass could otherwise return this popup by its
        // name.
        host.world.DestroyImmediate(&panel->object());
    }
}

TEST_F(ItemChangePanelTest, TheBarAndTheAdCountStayInTheirRanges) {
    struct Case {
        float max, value, fill;
        int watched;
        const char* progress;
    };
    // A value of 150 out of 100 fills the bar to 1.0 rather than 1.5, a maximum of 0 gives an
    // empty bar instead of a division by zero, and -10 gives 0. Ad counts of 7 and -2 out of 3
    // show as 3/3 and 0/3.
    for (const Case& c : {Case{100, 50, 0.5f, 1, "1/3"}, Case{100, 150, 1.0f, 7, "3/3"},
                          Case{0, 50, 0.0f, -2, "0/3"}, Case{100, -10, 0.0f, 3, "3/3"}}) {
        SCOPED_TRACE(c.progress);
        weapon("1002")->setWatchAdsTimes(c.watched);
        FigureChangePanel* panel = ItemChangePanel::Create<FigureChangePanel>(&ui.rect(), nullptr);
        panel->max = c.max;
        panel->value = c.value;
        // The figures must be in place before this call, since nothing after it would redraw the
        // bar.
        panel->setShopData(weapon("1002"));
        EXPECT_FLOAT_EQ(
            panel->view()
                ->At<RectTransform>("PanelBackground/EquipmentDetailsArea/AttributeRow/BarBackground/BarFill")
                .anchorMax()
                .x,
            c.fill);
        EXPECT_EQ(TextAt(*panel, std::string(sButtons) + "AdAcquireButton/AdProgressText"), c.progress);
        host.world.DestroyImmediate(&panel->object());
    }
}

TEST_F(ItemChangePanelTest, GemsBuyTheItemWhenTheyCoverThePriceElseTheFreeGemsPopupOpens) {
    // Adding the difference brings the balance to exactly 200, whatever the game started with,
    // which is the price of motorcycle 1002.
    GameManager::AddGem(200 - GameManager::gem(), "test");
    int closes = 0;
    // A Ref turns false once its object is destroyed, so it can still be asked after the frame
    // that removes the popup; a plain pointer could not.
    Ref<ItemChangePanel> bought = OpenMotor("1002", &closes);
    bought->view()->purchase->onClick.Raise();
    EXPECT_TRUE(motor("1002")->getted()) << "exactly enough gems buy";
    EXPECT_EQ(GameManager::gem(), 0);
    EXPECT_EQ(closes, 1);
    host.Frames(1);
    EXPECT_FALSE(bought);

    GameManager::AddGem(499, "test");  // one short of 500
    ItemChangePanel* panel = OpenMotor("1005", &closes);
    panel->view()->purchase->onClick.Raise();
    EXPECT_FALSE(motor("1005")->getted());
    EXPECT_EQ(GameManager::gem(), 499);
    // The popup is hidden, not destroyed, while the free gems offer is up, and stays busy until
    // that offer closes.
    EXPECT_FALSE(panel->object().activeSelf());
    EXPECT_TRUE(panel->busy());
    SceneObject* gems = host.world.Find("AdRewardGiftHost");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->transform().parent(), &ui.rect());
    GemGetPanel* offer = gems->GetComponent<GemGetPanel>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->tag(), eAdsTag::reward_gem_getfree);
    EXPECT_EQ(offer->count(), 50);
    // Closing the offer without taking it brings back the same popup, with its item and a working
    // purchase button.
    offer->view()->close->onClick.Raise();
    EXPECT_TRUE(panel->object().activeSelf());
    EXPECT_FALSE(panel->busy());
    EXPECT_EQ(panel->shopData(), motor("1005"));
    EXPECT_TRUE(panel->view()->purchase->enabled());
    EXPECT_FALSE(motor("1005")->getted()) << "nothing is bought by itself";
    EXPECT_EQ(closes, 1);
}

TEST_F(ItemChangePanelTest, AnOwnedItemClosesThePopupAndBusyLocksEveryButton) {
    int closes = 0;
    ItemChangePanel* panel = OpenMotor("1001", &closes);
    panel->view()->purchase->onClick.Raise();
    EXPECT_EQ(closes, 1);
    // A frame has to pass so that the closed popup is gone before the next one is looked up by the
    // same name.
    host.Frames(1);

    ItemChangePanel* ads = OpenMotor("1004", &closes);
    ads->view()->ads->onClick.Raise();
    for (CustomButton* b : {ads->view()->purchase.Get(), ads->view()->ads.Get(), ads->view()->close.Get()}) {
        EXPECT_FALSE(b->enabled());
        EXPECT_FLOAT_EQ(b->object().GetComponent<CanvasGroup>()->alpha(), 0.65f);
    }
    ads->view()->close->onClick.Raise();
    EXPECT_EQ(closes, 1) << "the close button is locked while the ad plays";
}

TEST_F(ItemChangePanelTest, AdsCountTowardsTheItemAlsoAfterThePopupWent) {
    int closes = 0;
    ItemChangePanel* panel = OpenMotor("1004", &closes);  // two ads
    panel->view()->ads->onClick.Raise();
    host.shell->rewardedDone(true);
    EXPECT_FALSE(motor("1004")->getted());
    EXPECT_EQ(closes, 0) << "one short stays open";
    EXPECT_EQ(TextAt(*panel, std::string(sButtons) + "AdAcquireButton/AdProgressText"), "1/2");
    EXPECT_TRUE(panel->view()->ads->enabled());

    panel->view()->ads->onClick.Raise();
    // The popup goes while its second ad is still playing, so counting the ad must not depend on
    // the panel.
    host.world.DestroyImmediate(&panel->object());
    host.shell->rewardedDone(true);
    // Reporting the same ad again changes nothing: the count ends at 1 + 1 = 2, not 3.
    host.shell->rewardedDone(true);
    EXPECT_TRUE(motor("1004")->getted()) << "the watched ad still counts";
    EXPECT_EQ(motor("1004")->watchAdsTimes(), 2);

    ItemChangePanel* weaponPanel = OpenWeapon("1004", &closes);  // one ad
    weaponPanel->view()->ads->onClick.Raise();
    host.shell->rewardedDone(true);
    EXPECT_TRUE(weapon("1004")->getted());
    // The one close belongs to the weapon popup, so destroying the motorcycle popup earlier did
    // not count as closing it.
    EXPECT_EQ(closes, 1) << "reaching the count closes";
}

TEST_F(ItemChangePanelTest, ABrokenLayoutNamesWhatIsMissing) {
    int closes = 0;
    ItemChangePanel* panel = OpenMotor("1002", &closes);
    ASSERT_NE(panel, nullptr);
    // Removing a node after the popup was built shows that Refresh notices the gap and throws with
    // the full path of the missing node.
    host.world.DestroyImmediate(&panel->view()->At<SceneObject>("PanelBackground/TitleText"));
    try {
        panel->Refresh();
        FAIL() << "no error";
    } catch (const InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Equipment replacement missing PanelBackground/TitleText");
    }
}

}  // namespace
