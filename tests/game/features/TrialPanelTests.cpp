/*
 * Checks the popup that offers a motorcycle or weapon to try, in its current layout and in an
 * older one with plain named nodes. A panel is given a state and an item, shows the matching
 * button and answers through onCallback: true when the player closes it, false when the offer is
 * taken. The tests follow that answer through direct clicks, rewarded ads that succeed, fail or
 * finish too late, and the delayed close button. The others cover the finger hint and the lookup
 * and caching of preview sprites.
 */
#include "game/features/TrialPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../data/ShopTables.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/kit/UiAtlas.h"
#include "game/app/shell/CustomButton.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/features/MotorTrialPanel.h"
#include "game/features/TrialEquipmentPreviews.h"
#include "game/features/WeaponTrialPanel.h"
#include "game/shop/EquipmentReplacementView.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using State = TrialPanel::State;

// The answers from every panel opened through Open land in one list, so a test that opens several
// has to clear it or allow for the earlier entries.
class TrialPanelTest : public ::testing::Test {
protected:
    TrialPanelTest() {
        LoadShopTables(host);
        UseMainRow();
        host.shell->adLayer = true;
        host.world.clock().setTimeScale(0);  // the close delay runs on real time
    }

    ShopManager& shop() { return ShopManager::Instance(); }

    /// A popup opened the way the lobby opens one before a level: state first, then the item.
    TrialPanel* Open(bool motor, State state) {
        // The two Create calls return different pointer types, so one branch is cast to the shared
        // base to give the conditional a common type.
        TrialPanel* panel = motor ? static_cast<TrialPanel*>(MotorTrialPanel::Create(&ui.rect()))
                                  : WeaponTrialPanel::Create(&ui.rect());
        panel->setState(state);
        if (motor)
            panel->setShopData(shop().motorcycleDic().at("1005"));
        else
            panel->setShopData(shop().weaponDic().at("1002"));
        panel->onCallback.Add([this](bool isClose) { answers.push_back(isClose); });
        return panel;
    }

    // Reads the node in the layout itself, so it needs a panel that has a replacement view.
    static bool CloseShown(TrialPanel& panel) {
        return panel.replacementView()->At<SceneObject>("PanelBackground/CloseButton").activeSelf();
    }

    // Declared before the canvas, which is built from this host's world and must be destroyed
    // before it.
    GameTestWorld host{GameTestWorld::Hub()};
    GameCanvas ui{host.world};
    std::vector<bool> answers;
};

// The ad state shows the ad button and the other states show the purchase button. The close button
// follows after one second, except in the free try, which has to be accepted.
TEST_F(TrialPanelTest, EachStateShowsItsButtonAndTheCloseButtonAfterASecond) {
    struct Case {
        bool motor;
        State state;
        bool adButton;
        bool closeLater;
        const char* host;
        eAdsTag tag;
    };
    for (const Case& c :
         {Case{true, State::trialAds, true, true, "MotorTrialPanelHost", eAdsTag::reward_trial_motor},
          Case{false, State::trialAds, true, true, "WeaponTrialPanelHost", eAdsTag::reward_trial_weapon},
          Case{true, State::get, false, true, "MotorTrialPanelHost", eAdsTag::none},
          Case{false, State::trial, false, false, "WeaponTrialPanelHost", eAdsTag::none}}) {
        SCOPED_TRACE(std::string(c.host) + " state " + std::to_string(int(c.state)));
        // The cases share one fixture, so the answer of the previous panel is removed first.
        answers.clear();
        TrialPanel* panel = Open(c.motor, c.state);
        EXPECT_EQ(panel->object().name(), c.host);
        EquipmentReplacementView& view = *panel->replacementView();
        EXPECT_EQ(view.ads->object().activeSelf(), c.adButton);
        EXPECT_EQ(view.purchase->object().activeSelf(), !c.adButton);
        EXPECT_EQ(view.ads->adTrack, c.tag);
        EXPECT_FALSE(CloseShown(*panel));
        host.Seconds(0.9);
        panel->OnClickClose();
        EXPECT_TRUE(answers.empty()) << "close before the delay does nothing";
        // Brings the total to 1.05 seconds, just past the delay of one second.
        host.Seconds(0.15);
        EXPECT_EQ(CloseShown(*panel), c.closeLater);
        // Turns null once the panel is destroyed, so it can be tested where the raw pointer would
        // dangle.
        Ref<TrialPanel> ref = panel;
        // Raised even in the free try, where the button is not shown: the panel itself has to
        // refuse, not just hide the button.
        view.close->onClick.Raise();
        if (c.closeLater) {
            EXPECT_EQ(answers, std::vector<bool>{true});
            // The panel is still there right after it answers and is gone a frame later.
            host.Frames(1);
            EXPECT_FALSE(ref);
        } else {
            EXPECT_TRUE(answers.empty()) << "a free try cannot be declined";
            view.purchase->onClick.Raise();
            // The panel still exists during this second press, so it has to remember that it has
            // already answered.
            view.purchase->onClick.Raise();
            EXPECT_EQ(answers, std::vector<bool>{false}) << "answered once";
            host.Frames(1);
            EXPECT_FALSE(ref);
        }
    }
}

// A failed ad gives no answer and leaves the button usable, so the player can try again. After a
// success the panel has answered, and nothing that arrives later adds to it.
TEST_F(TrialPanelTest, TheAdPathAnswersOnlyOnSuccess) {
    int closes = 0;
    TrialPanel* panel = Open(true, State::trialAds);
    panel->onClose.Add([&closes] { ++closes; });
    panel->OnClickAdsTrial();
    panel->OnClickAdsTrial();
    ASSERT_EQ(host.shell->rewarded.size(), 1u) << "one ad at a time";
    EXPECT_TRUE(panel->busy());
    host.shell->rewardedDone(false);
    EXPECT_FALSE(panel->busy());
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(panel->replacementView()->ads->enabled());

    panel->OnClickAdsTrial();
    // A copy, so that the same answer can be delivered twice whatever the shell does with its own.
    auto done = host.shell->rewardedDone;
    done(true);
    done(false);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(closes, 0) << "completing raises no close";

    TrialPanel* gone = Open(true, State::trialAds);
    gone->OnClickAdsTrial();
    // The panel goes away while its ad is still pending, so the callback below must notice that
    // and not touch it.
    host.world.DestroyImmediate(&gone->object());
    host.shell->rewardedDone(true);
    EXPECT_EQ(answers.size(), 1u) << "a late answer does nothing";
}

TEST_F(TrialPanelTest, DevelopmentTrialTakesTheAdButtonWithoutAnAd) {
    TrialPanel* panel = Open(false, State::trialAds);
    panel->setDevelopmentTrial(true);
    // The flag was set after the state and the item, so the buttons are brought up to date here
    // before they are checked.
    panel->RefreshReplacement();
    EXPECT_TRUE(panel->replacementView()->purchase->object().activeSelf());
    // The same handler as for an ad, but it answers at once and no ad is requested.
    panel->OnClickAdsTrial();
    EXPECT_TRUE(host.shell->rewarded.empty());
    EXPECT_EQ(answers, std::vector<bool>{false});
}

// The hint needs the state to know which flag applies: get uses guideFirstTrialGet and trial uses
// guideFirstTrial. Showing the hand clears the flag, which is how the test sees that it happened.
TEST_F(TrialPanelTest, TheFingerHintShowsOnceTheStateIsSetWhicheverComesFirst) {
    GameManager::setGuideFirstTrialGet(true);
    // After a race the item comes first and the state second.
    TrialPanel* after = MotorTrialPanel::Create(&ui.rect());
    after->setShopData(shop().motorcycleDic().at("1005"));
    EXPECT_TRUE(GameManager::guideFirstTrialGet()) << "no hint before the state";
    after->setState(State::get);
    EXPECT_FALSE(GameManager::guideFirstTrialGet());
    EXPECT_NE(after->replacementView()->purchase->transform().FindDescendant("GuideHand"), nullptr);
    host.world.DestroyImmediate(&after->object());

    for (int i = 0; i < 2; ++i) {
        GameManager::setGuideFirstTrial(true);
        TrialPanel* free = Open(false, State::trial);
        EXPECT_FALSE(GameManager::guideFirstTrial()) << "every free try shows the hand";
        // Removed at once so that the next pass starts without a panel on the canvas.
        host.world.DestroyImmediate(&free->object());
    }
}

// The icon name is tried in the atlas first. Only if that fails is the item's prefab path looked
// up in the preview list, and a null item ends the search there.
TEST_F(TrialPanelTest, PreviewsComeFromTheAtlasFirstThenTheListByExactPath) {
    const auto& item = shop().weaponDic().at("1004");
    EXPECT_NE(TrialEquipmentPreviews::Resolve(item.get(), "tips_bg"), nullptr) << "an atlas sprite";
    EXPECT_EQ(TrialEquipmentPreviews::Resolve(item.get(), "no_such_icon"), nullptr)
        << "the shipped list is empty";

    TrialEquipmentPreviews::cached = std::make_shared<TrialEquipmentPreviews>();
    // The near match comes first on purpose: a lookup that accepted a longer path would stop at it
    // and return tips_bg.
    TrialEquipmentPreviews::cached->entries = {{item->shopDataTemplate()->prefabPath + "_x", "tips_bg"},
                                               {item->shopDataTemplate()->prefabPath, "game_coin1"}};
    EXPECT_EQ(TrialEquipmentPreviews::Resolve(item.get(), "no_such_icon"), UiAtlas::GetSprite("game_coin1"));
    EXPECT_EQ(TrialEquipmentPreviews::Resolve(nullptr, "no_such_icon"), nullptr);
}

}  // namespace

namespace {

TEST_F(TrialPanelTest, AnOlderLayoutWithoutTheViewUsesItsOwnNamedNodes) {
    SceneObject* root = host.world.CreateObject("OlderTrialHost", &ui.rect());
    root->UseTransform<RectTransform>().Stretch();
    // Adds a child to the root with either a text or an image, enough for the panel to find it by
    // name.
    auto node = [&](const char* name, bool text) {
        SceneObject* o = host.world.CreateObject(name, &root->transform());
        o->UseTransform<RectTransform>().setSizeDelta(Vec2(200, 100));
        if (text)
            o->AddComponent<Text>();
        else
            o->AddComponent<Image>();
        return o;
    };
    node("bg", false);
    for (const char* button : {"close", "get", "trialAds", "trial"})
        node(button, false);
    node("title", true);
    // The name of the node is itself the text key that the panel has to translate.
    SceneObject* keyed = node("@8001", true);

    // Added last, because the panel looks up its nodes and fills in the keyed text as it is added.
    auto* panel = root->AddComponent<MotorTrialPanel>();
    panel->onCallback.Add([this](bool isClose) { answers.push_back(isClose); });
    EXPECT_EQ(panel->replacementView(), nullptr);
    EXPECT_EQ(keyed->GetComponent<Text>()->text(), GameManager::GetText("@8001"));
    const auto& item = shop().motorcycleDic().at("1005");
    panel->setState(State::trialAds);
    panel->setShopData(item);
    for (const char* button : {"trial", "get"})
        EXPECT_FALSE(root->transform().Find(button)->object().activeSelf()) << button;
    EXPECT_TRUE(root->transform().Find("trialAds")->object().activeSelf());
    EXPECT_EQ(root->transform().Find("trialAds")->object().GetComponent<CustomButton>()->adTrack,
              eAdsTag::reward_trial_motor);
    EXPECT_EQ(root->transform().Find("title")->object().GetComponent<Text>()->text(), item->nameMax());

    // In this layout the close button is hidden by a scale of 0 and not by being switched off.
    Transform& close = *root->transform().Find("close");
    EXPECT_FLOAT_EQ(close.localScale().x, 0.0f);
    // Long enough for the one-second delay and the pop-in after it.
    host.Seconds(1.5);
    EXPECT_FLOAT_EQ(close.localScale().x, 1.0f) << "popped in after a second of real time";
    close.object().GetComponent<CustomButton>()->onClick.Raise();
    EXPECT_EQ(answers, std::vector<bool>{true});
}

}  // namespace

namespace {

// Only a list that was read is cached. A failed read leaves the cache null so that a later call
// tries again, while a successful one is kept even if the file disappears.
TEST(TrialEquipmentPreviewsLoad, AListThatFailedToLoadIsReadOnTheNextCall) {
    TempFolder assets;
    GameTestWorld host{GameTestWorld::WithAssets(assets.path())};
    LogCapture log;
    EXPECT_EQ(TrialEquipmentPreviews::FindByPrefab("Entities/Weapons/w_01"), nullptr);
    EXPECT_EQ(TrialEquipmentPreviews::cached, nullptr) << "a miss is not kept";

    const std::filesystem::path folder = assets.path() / "Resources" / "UI";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "TrialEquipmentPreviews.json")
        << R"({ "entries": [ { "prefabPath": "Entities/Weapons/w_01", "sprite": "w_01" } ] })";
    // The returned sprite is not checked; what matters here is the list that the call leaves in
    // the cache.
    TrialEquipmentPreviews::FindByPrefab("Entities/Weapons/w_01");
    ASSERT_NE(TrialEquipmentPreviews::cached, nullptr) << "the next call asks the disk again";
    ASSERT_EQ(TrialEquipmentPreviews::cached->entries.size(), 1u);
    EXPECT_EQ(TrialEquipmentPreviews::cached->entries[0].sprite, "w_01");

    // Once read, the list stays for the run even when the file goes.
    std::filesystem::remove(folder / "TrialEquipmentPreviews.json");
    const auto kept = TrialEquipmentPreviews::cached;
    TrialEquipmentPreviews::FindByPrefab("Entities/Weapons/w_01");
    // Compares pointers, so a second read that gave equal content would still fail.
    EXPECT_EQ(TrialEquipmentPreviews::cached, kept);
}

}  // namespace
