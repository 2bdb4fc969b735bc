/*
 * Checks the nine-level challenge as the player sees it: the popup that starts a run and pays its
 * rewards, and the strip that shows the current level. The tests put ChallengeManager into a given
 * state, open the popup or strip, and compare colours, texts, balances and callbacks with that
 * state. The popup's main button depends on the state, so it starts a run, enters it again or
 * claims. The eight slots stand for the first levels and a separate card for the ninth. The last
 * test runs the same panel code on an older layout of plain named nodes.
 */
#include "game/lobby/ChallengePanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/InvalidOperation.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/Tips.h"
#include "game/app/kit/UiAtlas.h"
#include "game/app/shell/CustomButton.h"
#include "game/data/ChallengeManager.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopManager.h"
#include "game/data/tables/ActivityChallengeRewardTemplate.h"
#include "game/data/tables/ActivityChallengeTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/lobby/ChallengeLevelsInfo.h"
#include "game/lobby/ChallengePopupView.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

using State = ChallengeManager::State;
using View = ChallengePopupView;

/// The shipped challenge popup and strip over the real tables: nine levels whose ninth reward
/// row names a motorcycle. The shipped one is free, so owned from the start; the tests put a
/// priced one in its place while they run.
class ChallengeTest : public ::testing::Test {
protected:
    // Init has to come first, as it makes the challenge row available. The row's own motorcycle is
    // kept aside before it is replaced.
    ChallengeTest() {
        GameManager::Init();
        mShippedPrize = Run().currentChallengeTemplate()->rewardsList[8]->motor;
        Run().currentChallengeTemplate()->rewardsList[8]->motor = MotorcycleTemplate::Find("1002");
    }
    // The body of a destructor runs before the members are destroyed, so the host is still alive
    // while the shared row is put back.
    ~ChallengeTest() override { Run().currentChallengeTemplate()->rewardsList[8]->motor = mShippedPrize; }

    ChallengeManager& Run() const { return ChallengeManager::instance(); }
    // Adds up the gems of the first rows, the amount a claim should pay for that many cleared
    // levels.
    int Gems(int rows) const {
        int sum = 0;
        for (int i = 0; i < rows; ++i)
            sum += Run().currentChallengeTemplate()->rewardsList[size_t(i)]->gemReward;
        return sum;
    }
    // Goes through the reward row, so it follows the motorcycle the constructor put there.
    std::shared_ptr<ShopDataMotorcycle> GrandPrize() const {
        return ShopManager::Instance().GetVisibleMotorcycle(
            Run().currentChallengeTemplate()->rewardsList[8]->motor);
    }
    // A run that is over with at least one level cleared, which is the state in which the popup
    // offers the claim.
    void Finished(int cleared) const {
        Run().setIsChallenging(false);
        Run().setCompletedLevelCount(cleared);
    }
    // Create is given the two callbacks, and the panel is then looked up under the canvas. The
    // search returns the first one found, so an earlier panel has to be gone before the next is
    // opened.
    ChallengePanel* Open() {
        ChallengePanel::Create(
            &ui.rect(), [this] { ++closed; }, [this] { ++motorChanged; });
        ref = ui.rect().GetComponentInChildren<ChallengePanel>(true);
        return ref.Get();
    }
    // Valid only after Open and while the panel lives, since it goes through ref.
    View& V() const { return *ref->modernView(); }
    Image& SlotImage(int i) const { return *V().Slot(i).object().GetComponent<Image>(); }
    Image& CardImage() const { return *V().card()->object().GetComponent<Image>(); }
    // Counts the events of the whole test, so callers compare the number before and after a claim.
    int Claims() const {
        int n = 0;
        for (const auto& [name, fields] : host.shell->events)
            if (name == "gt_challenge_reward") ++n;
        return n;
    }

    GameTestWorld host{GameTestWorld::WithShell()};
    GameCanvas ui{host.world};
    Ref<ChallengePanel> ref;
    int closed = 0;
    int motorChanged = 0;

private:
    std::shared_ptr<MotorcycleTemplate> mShippedPrize;
};

// During a run the level index decides what is marked, and afterwards the number of cleared levels
// does. That is why the case with index 5 and three cleared marks three slots and no current one.
TEST_F(ChallengeTest, EachRunStateShowsItsProgressLabelAndCostRow) {
    struct Case {
        const char* name;
        bool challenging;
        int index, completed;
        int doneSlots;    // slots 0.. shown as cleared
        int currentSlot;  // -1: none
        bool cardDone, cardCurrent;
        const char* label;
    };
    const Case cases[] = {
        {"waiting", false, 0, 0, 0, 0, false, false, "@26005"},
        {"on level 4", true, 3, 0, 3, 3, false, false, "@26010"},
        {"on level 9", true, 8, 0, 8, -1, false, true, "@26010"},
        {"three cleared", false, 5, 3, 3, -1, false, false, "@26012"},
        {"all cleared", false, 8, 9, 8, -1, true, false, "@26012"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run().setLevelIndex(c.index);
        Run().setIsChallenging(c.challenging);
        Run().setCompletedLevelCount(c.completed);
        Open();
        for (int i = 0; i < View::sGridSlots; ++i) {
            // Done is tested before current, in the same order as the card below.
            const Color want = i < c.doneSlots ? View::Done : i == c.currentSlot ? View::Current : View::Idle;
            EXPECT_EQ(SlotImage(i).color(), want) << "slot " << i;
        }
        EXPECT_EQ(CardImage().color(), c.cardDone ? View::Done : c.cardCurrent ? View::Current : View::Idle);
        EXPECT_EQ(V().label()->text(), GameManager::GetText(c.label));
        // The price is shown only before a run. A finished run with levels still to claim hides it
        // as well.
        const bool waiting = !c.challenging && c.completed == 0;
        EXPECT_EQ(V().costIcon()->activeSelf(), waiting);
        EXPECT_EQ(V().cost()->object().activeSelf(), waiting);
        if (waiting) {
            EXPECT_EQ(V().cost()->text(), "3");
        }
        Text* firstLevel = V().Slot(0).Find("LevelText")->object().GetComponent<Text>();
        EXPECT_EQ(firstLevel->text(), GameManager::GetText("@26014"));
        // Closing takes effect by the next frame. Without that frame the next Open could find this
        // panel and not the new one.
        ref->Close();
        host.Frames(1);
    }
}

TEST_F(ChallengeTest, StartingCostsTheFlagsOnceAndTooFewShowTheTip) {
    ASSERT_EQ(ChallengeManager::cost(), 3);
    // Brings the balance to exactly 2 whatever it was, one short of the cost.
    GameManager::AddFlag(2 - GameManager::flag(), "test");
    Open();
    ref->OnClickAction();
    ASSERT_TRUE(Tips::Current());
    EXPECT_EQ(Tips::Current()->text()->text(), GameManager::GetText("@26034"));
    EXPECT_EQ(GameManager::flag(), 2);
    EXPECT_EQ(Run().state(), State::waitChallenge);

    // Makes it exactly 3, so a successful start has to leave 0.
    GameManager::AddFlag(1, "test");
    ref->OnClickAction();
    EXPECT_EQ(GameManager::flag(), 0);
    EXPECT_EQ(Run().state(), State::challenging);
    EXPECT_EQ(Run().remainingTimes(), 3);
    // The run is already on, so this press must not charge again. With a balance of 0 a second
    // charge would also fail with the tip.
    ref->OnClickAction();
    EXPECT_EQ(GameManager::flag(), 0) << "a second press only asks to enter again";
    EXPECT_FALSE(ref->closing()) << "the reload removes the popup";
}

// A claim pays one gem row for each cleared level. At nine the last row gives the motorcycle in
// place of its gems, so eight rows are paid. If the motorcycle is already owned, all nine are paid
// in gems.
TEST_F(ChallengeTest, AClaimPaysTheClearedLevelsAndTheGrandPrize) {
    enum class Prize { none, notOwned, owned };
    struct Case {
        const char* name;
        int cleared;
        Prize prize;
        int rows;  // reward rows paid in gems
        bool motorcycle;
    };
    const Case cases[] = {
        {"three cleared", 3, Prize::notOwned, 3, false},
        {"eight cleared", 8, Prize::notOwned, 8, false},
        {"nine, motorcycle not owned", 9, Prize::notOwned, 8, true},
        {"nine, motorcycle owned", 9, Prize::owned, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The index goes from 0 to 8, so nine cleared levels still leave it on 8.
        Run().setLevelIndex(c.cleared == 9 ? 8 : c.cleared);
        Finished(c.cleared);
        if (c.prize == Prize::owned) GrandPrize()->Get("test");
        // Taken after the prize is granted, so that only the claim itself is measured.
        const int gems = GameManager::gem();
        const int claims = Claims();
        Open();
        ref->OnClickAction();
        EXPECT_EQ(GameManager::gem(), gems + Gems(c.rows));
        EXPECT_EQ(Claims(), claims + 1);
        EXPECT_EQ(Run().completedLevelCount(), 0);
        EXPECT_EQ(Run().state(), State::waitChallenge);
        // The popup stays up for a while in the motorcycle case, and a second press in that time
        // must not claim again.
        EXPECT_FALSE(V().action()->enabled());
        EXPECT_EQ(SlotImage(0).color(), View::Done) << "the slot fades back to idle";
        if (c.motorcycle) {
            EXPECT_TRUE(GrandPrize()->getted());
            EXPECT_EQ(ShopManager::Instance().selectedMotorcycle(), GrandPrize());
            EXPECT_EQ(motorChanged, 1);
            EXPECT_EQ(closed, 0);
            // The win is shown for about two seconds before the popup closes: still open at 1.9,
            // closed at 2.1. The other claims call the close handler at once.
            host.Seconds(1.9);
            EXPECT_EQ(closed, 0);
            host.Seconds(0.2);
        } else {
            EXPECT_EQ(motorChanged, 0);
        }
        EXPECT_EQ(closed, 1);
        // Lets the closed popup go before the next case opens its own.
        host.Frames(1);
        // Both counters are reset because each case expects its own callbacks only.
        closed = 0;
        motorChanged = 0;
    }
}

TEST_F(ChallengeTest, APanelOnASmallScreenShrinksWithItsMarginsAndATallOneKeepsItsPlace) {
    Open();
    RectTransform& panel = *V().panelRect();
    EXPECT_EQ(panel.localScale().x, 1.0f) << "1080 x 1920 is tall enough";
    EXPECT_EQ(panel.anchoredPosition(), V().authoredPanelPosition());

    // The checks below show the order of the arguments: 200 is taken from the bottom and 400 from
    // the top.
    host.world.Service<Screen>().SetSafeAreaInsets(0, 200, 0, 400);
    // The change is picked up on the next frame, not inside the setter.
    host.Frames(1);
    const float small = panel.localScale().x;
    EXPECT_LT(small, 1.0f);
    EXPECT_GE(small, 0.01f);
    Vec3 corners[4];
    // Corner 0 is the bottom left and corner 1 the top left, so their heights give both edges.
    panel.GetWorldCorners(corners);
    const float top = corners[1].y, bottom = corners[0].y;  // screen pixels on this overlay canvas
    // The top may reach 1920 - 400 - 24 = 1496 and the bottom must stay above 200 + 24 = 224. Half
    // a pixel is allowed for rounding.
    EXPECT_LE(top, 1920 - 400 - 24 + 0.5f) << "24 units clear of the safe area's top";
    EXPECT_GE(bottom, 200 + 24 - 0.5f);
    // A scale set by hand works as a marker: fitting again on the next frame would overwrite it.
    panel.setLocalScale(Vec3(0.5f, 0.5f, 1.0f));
    host.Frames(1);
    EXPECT_EQ(panel.localScale().x, 0.5f) << "nothing refits while nothing changed";
}

// A missing layout is reported by an exception, and it has to be thrown before anything is put on
// the canvas.
TEST(ChallengeErrors, NoLayoutBuildsNothing) {
    GameTestWorld::Setup setup = GameTestWorld::WithShell();
    // Points the assets at a fixture folder, from which the popup's layout cannot be loaded.
    setup.assets = std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "tests" / "fixtures" / "popups";
    GameTestWorld host(setup);
    GameCanvas canvas{host.world};
    // Caught by hand and not with EXPECT_THROW, since the text of the message is checked too.
    try {
        ChallengePanel::Create(&canvas.rect(), nullptr, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const InvalidOperation& error) {
        EXPECT_STREQ(error.what(), "ChallengePopupResources is missing its prefab reference.");
    }
    EXPECT_EQ(canvas.rect().childCount(), 0u);
}

// The neighbours of the current dot move 8 units away from it, the next ones 4, then 2, 2 and 1
// for the rest. For level 3 this gives -2, -4, -8 on the left and 8, 4, 2, 2, 1 on the right.
TEST_F(ChallengeTest, TheStripSpreadsTheDotsAwayFromTheCurrentLevel) {
    struct Case {
        int level;
        int shifts[9];
    };
    const Case cases[] = {{0, {0, 8, 4, 2, 2, 1, 1, 1, 1}},
                          {3, {-2, -4, -8, 0, 8, 4, 2, 2, 1}},
                          {8, {-1, -1, -1, -1, -2, -2, -4, -8, 0}}};
    // An untouched copy of the layout gives the positions before any shift. It is removed before a
    // strip is made.
    const auto layout = QZUtils::Instantiate(ChallengeLevelsInfo::sTemplatePath, &ui.rect());
    ASSERT_TRUE(layout);
    float authored[9];
    for (int i = 0; i < 9; ++i)
        authored[i] = layout->transform().GetChild(size_t(i))->localPosition().x;
    host.world.DestroyImmediate(layout);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Run().setLevelIndex(c.level);
        ChallengeLevelsInfo* strip = ChallengeLevelsInfo::Create(&ui.rect());
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(strip->Dot(i).localPosition().x - authored[i], float(c.shifts[i])) << "dot " << i;
            const Color colour = strip->Dot(i).object().GetComponent<Image>()->color();
            // Dots before the current one are cleared levels and are green.
            if (i < c.level) {
                EXPECT_EQ(colour, Color(0, 1, 0, 1));
            }
        }
        EXPECT_EQ(strip->Dot(c.level).object().GetComponent<Image>()->color(),
                  Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
        Image& prize = *strip->Named("challengeRewardIcon").GetComponent<Image>();
        const Color before = prize.color();
        // With game time stopped, only an animation on real time can change the colour. The scale
        // is put back so the next case starts as usual.
        host.world.clock().setTimeScale(0);
        host.Seconds(0.15);
        host.world.clock().setTimeScale(1);
        EXPECT_EQ(prize.color() != before, c.level == 8)
            << "the prize swings, on real time, only on the last level";
        // Destroyed at once so that the strips of different levels do not pile up on the canvas.
        host.world.DestroyImmediate(&strip->object());
    }
}

TEST_F(ChallengeTest, TheStripShowsTheGrandPrizeUntilItIsOwnedAndMarksADeath) {
    Run().setLevelIndex(3);
    ChallengeLevelsInfo* strip = ChallengeLevelsInfo::Create(&ui.rect());
    Image& prize = *strip->Named("challengeRewardIcon").GetComponent<Image>();
    EXPECT_EQ(prize.sprite(), UiAtlas::GetSprite(GrandPrize()->shopDataTemplate()->thumbnail));
    // Long enough for the pulse to have moved the dot away from a scale of 1.5.
    host.Seconds(0.3);
    EXPECT_NE(strip->Dot(3).localScale().x, 1.5f) << "the current dot pulses";

    strip->MarkDeath();
    // The dot is set to 1.5 at the moment of death. The same value 0.3 seconds later shows that
    // the pulse no longer writes to it.
    EXPECT_EQ(strip->Dot(3).localScale().x, 1.5f);
    host.Seconds(0.3);
    EXPECT_EQ(strip->Dot(3).localScale().x, 1.5f) << "the pulse has stopped";
    SceneObject& mark = strip->Named("deathMark");
    EXPECT_EQ(mark.GetComponent<Text>()->text(), "X");
    // As a child at local zero, the mark sits on the dot's centre and moves with it.
    EXPECT_EQ(mark.transform().parent(), &strip->Dot(3));
    EXPECT_EQ(mark.transform().localPosition(), Vec3::Zero());
    host.world.DestroyImmediate(&strip->object());

    GrandPrize()->Get("test");
    // The icon is chosen when the strip is created, so a new strip is needed to show the prize as
    // owned.
    strip = ChallengeLevelsInfo::Create(&ui.rect());
    EXPECT_EQ(strip->Named("challengeRewardIcon").GetComponent<Image>()->sprite(),
              UiAtlas::GetSprite("challengebar_diamond"));
}

}  // namespace

// Without a modern view the panel finds its nodes by name. The first layout shows a run in
// progress and the second a claim of the motorcycle, with only the nodes that claim needs.
TEST_F(ChallengeTest, ALayoutWithoutTheViewUsesTheOlderNodes) {
    SceneObject* root = host.world.CreateObject("ChallengePopupPanel", &ui.rect());
    root->UseTransform<RectTransform>();
    // Creates a node with the wanted components under a parent and returns its transform, so that
    // calls can be nested to build a path such as bigItem/bigIcon.
    auto add = [&](const char* name, Transform* parent, bool text, bool image) {
        SceneObject* node = host.world.CreateObject(name, parent);
        node->UseTransform<RectTransform>();
        if (text) node->AddComponent<Text>();
        if (image) node->AddComponent<Image>();
        return &node->transform();
    };
    Transform& top = root->transform();
    for (const char* name : {"close", "continue", "getRewards", "challenge", "frame", "selected"})
        add(name, &top, false, true);
    for (const char* name : {"challengeFlagCount", "timelimit", "bigRewards", "@26005"})
        add(name, &top, true, false);
    Transform* grids = add("grids", &top, false, false);
    for (int i = 0; i < 8; ++i) {
        Transform* item = add("item", grids, false, true);
        // Each item gets its own place, or the check of the selection marker would pass for any of
        // them.
        dynamic_cast<RectTransform&>(*item).setAnchoredPosition(Vec2(100.0f * float(i), 0.0f));
        add("rewards", item, true, false);
    }
    add("bigIcon", add("bigItem", &top, false, true), false, true);
    add("icon", add("rewardShow", &top, false, false), false, true);
    // Hidden to begin with, so that the claim can be seen to switch it on.
    top.Find("rewardShow")->object().SetActive(false);

    // Two completed levels leave the run on index 2, which the checks of the colour and the marker
    // rely on.
    Run().Start();
    Run().Complete();
    Run().Complete();  // on the third level
    // The nodes and the run have to be ready by now, because the panel fills itself in as it is
    // added.
    auto* panel = root->AddComponent<ChallengePanel>();
    panel->onMotorChanged.Add([this] { ++motorChanged; });
    auto text = [&](const std::string& path) { return top.Find(path)->object().GetComponent<Text>(); };
    EXPECT_EQ(text("@26005")->text(), GameManager::GetText("@26005"));
    EXPECT_EQ(text("challengeFlagCount")->text(), std::to_string(ChallengeManager::cost()));
    EXPECT_EQ(text("timelimit")->text(), GameManager::GetTimeLimitDescription());
    const Color reached(1.0f, 0.9f, 0.0f, 1.0f);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        Text* rewards = QZUtils::FindComponent<Text>(&grids->GetChild(size_t(i))->object(), "rewards");
        EXPECT_EQ(rewards->text(),
                  GameManager::KM(Run().currentChallengeTemplate()->rewardsList[size_t(i)]->gemReward));
        // Only the rewards of the two cleared levels take the reached colour; the level being
        // played does not.
        EXPECT_EQ(rewards->color() == reached, i < 2);
    }
    EXPECT_TRUE(top.Find("continue")->object().activeSelf());
    EXPECT_FALSE(top.Find("challenge")->object().activeSelf());
    EXPECT_FALSE(top.Find("getRewards")->object().activeSelf());
    EXPECT_EQ(top.Find("selected")->position(), grids->GetChild(2)->position()) << "around the level played";
    EXPECT_EQ(top.Find("bigItem/bigIcon")->object().GetComponent<Image>()->sprite(),
              UiAtlas::GetSprite(GrandPrize()->shopDataTemplate()->thumbnail));
    // The first panel is removed before the second layout with the same names is built.
    host.world.DestroyImmediate(root);

    // All nine cleared, the motorcycle not yet owned: the claim shows it in place of the frame.
    Finished(9);
    root = host.world.CreateObject("ChallengePopupPanel", &ui.rect());
    root->UseTransform<RectTransform>();
    // Just the button, the frame and the reward display: the panel has to cope with the other
    // nodes being absent.
    add("getRewards", &root->transform(), false, true);
    add("frame", &root->transform(), false, true);
    add("icon", add("rewardShow", &root->transform(), false, false), false, true);
    root->transform().Find("rewardShow")->object().SetActive(false);
    root->AddComponent<ChallengePanel>()->onMotorChanged.Add([this] { ++motorChanged; });
    EXPECT_TRUE(root->transform().Find("getRewards")->object().activeSelf());
    root->transform().Find("getRewards")->object().GetComponent<CustomButton>()->onClick.Raise();
    EXPECT_TRUE(GrandPrize()->getted());
    EXPECT_EQ(motorChanged, 1);
    EXPECT_FALSE(root->transform().Find("frame")->object().activeSelf());
    SceneObject& show = root->transform().Find("rewardShow")->object();
    EXPECT_TRUE(show.activeSelf());
    // The claim uses the motorcycle's icon, while the popup's big item above used its thumbnail.
    EXPECT_EQ(show.GetComponentInChildren<Image>(true)->sprite(),
              UiAtlas::GetSprite(GrandPrize()->shopDataTemplate()->icon));
    // The display starts at 0.3 of its size and is at full size and fully opaque half a second
    // later.
    EXPECT_FLOAT_EQ(show.transform().localScale().x, 0.3f);
    host.Seconds(0.5);
    EXPECT_FLOAT_EQ(show.transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(show.GetComponent<CanvasGroup>()->alpha(), 1.0f);
}
