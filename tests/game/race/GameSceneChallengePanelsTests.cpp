// The challenge run's revive and result popups on the shipped layouts, with the shell's ad double.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/LoadingScene.h"
#include "game/data/ChallengeManager.h"
#include "game/data/GameManager.h"
#include "game/lobby/ChallengeLevelsInfo.h"
#include "game/race/GameScene.h"
#include "game/race/GameSceneChallengeContinuePanel.h"
#include "game/race/GameSceneChallengeResultPanel.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

// Members are built in the order declared: the canvas needs the host's world, and the constructor
// body needs the host's shell. Panels report through the calls list, which starts empty for each
// test.
class ChallengePanelsTest : public ::testing::Test {
protected:
    ChallengePanelsTest() {
        host.shell->adLayer = true;
        GameManager::Init();
        ChallengeManager::instance().Start();
        HoldTheReload(GameScene::SceneMode::challenge);
    }
    /// Enter switches the mode; the scene change itself is held off, as if one were under way,
    /// so the test's own objects stay.
    static void HoldTheReload(GameScene::SceneMode mode) {
        // The mode is set directly, without entering a scene. A test can thus put it where it
        // likes and see whether a panel changes it.
        GameScene::sceneMode = mode;
        LoadingScene::Loading = true;
    }

    // The count is set before the panel is created, so the panel comes up with it. Both callbacks
    // write down the challenge's state at the moment they are called, which makes the order
    // visible: "continue ads left 2" shows the continue was already spent, and "stopped" shows the
    // run had already ended when the tracking came.
    GameSceneChallengeContinuePanel* Revive(int remaining) {
        ChallengeManager::instance().setRemainingTimes(remaining);
        return GameSceneChallengeContinuePanel::Create(
            &ui.rect(),
            [this](const std::string& c) {
                calls.push_back("continue " + c + " left " +
                                std::to_string(ChallengeManager::instance().remainingTimes()));
            },
            [this](const std::string& c) {
                calls.push_back("track " + c +
                                (ChallengeManager::instance().isChallenging() ? "" : " stopped"));
            });
    }
    // The panel is looked up in the world after its creation, inactive ones included. The result
    // test destroys its panel after each case, so one is left to find; null means none was
    // created.
    GameSceneChallengeResultPanel* Result() {
        GameSceneChallengeResultPanel::Create(&ui.rect());
        auto panels = host.world.FindObjectsOfType<GameSceneChallengeResultPanel>(true);
        return panels.empty() ? nullptr : panels.back();
    }
    // A missing label gives a readable marker such as "<no text level>", so the comparison fails
    // with the name in its message instead of reading through null.
    static std::string TextAt(SceneObject& root, const char* name) {
        Text* text = QZUtils::FindComponent<Text>(&root, name);
        return text ? text->text() : "<no text " + std::string(name) + ">";
    }
    // Raises the click event directly, whether or not the button is enabled. That way the tests
    // reach the panel's own guards and not just the button's. The named button must exist in the
    // layout.
    static void Click(SceneObject& root, const char* name) {
        QZUtils::FindComponent<CustomButton>(&root, name)->onClick.Raise();
    }

    GameTestWorld host{GameTestWorld::WithShell()};
    GameCanvas ui{host.world};
    std::vector<std::string> calls;
};

TEST_F(ChallengePanelsTest, TheReviveOffersAContinueOnlyWhileTheRunHasOne) {
    // Indices count from 0 and the label from 1, so index 2 reads as level 3. The 3 in the
    // "challengeTimes" check is something else: the number of continues left.
    ChallengeManager::instance().setLevelIndex(2);
    for (int remaining : {3, 0}) {
        SCOPED_TRACE(remaining);
        // The shell outlives both rounds, so its record is emptied for the count of one native ad
        // to hold in the second.
        host.shell->natives.clear();
        GameSceneChallengeContinuePanel* panel = Revive(remaining);
        ASSERT_TRUE(panel);
        SceneObject& root = panel->object();
        EXPECT_EQ(TextAt(root, "level"), GameManager::GetText("@26025", {3}));
        EXPECT_EQ(TextAt(root, "nothanks"), GameManager::GetText("@12005"));
        EXPECT_EQ(TextAt(root, "@12004"), GameManager::GetText("@12004")) << "the layout's keys";
        auto* strip = panel->Named("LevelsInfoNode").GetComponentInChildren<ChallengeLevelsInfo>(true);
        ASSERT_TRUE(strip);
        EXPECT_EQ(strip->Named("deathMark").transform().parent(), &strip->Dot(2))
            << "the cross on this level";
        // The two nodes exclude each other: 3 continues show the continue button's node, 0 shows
        // the end button's.
        EXPECT_EQ(panel->Named("continueNode").activeSelf(), remaining > 0);
        EXPECT_EQ(panel->Named("endChallenge").activeSelf(), remaining == 0);
        if (remaining > 0) {
            EXPECT_EQ(TextAt(root, "challengeTimes"), GameManager::GetText("@26028", {3}));
        }
        host.Frames(40);  // past the interstitial's offer, which shows none here
        EXPECT_EQ(host.shell->natives, std::vector<eAdsTag>{eAdsTag::native_continue});
        EXPECT_TRUE(host.shell->interstitials.empty());
        EXPECT_TRUE(calls.empty()) << "the creation step calls back nothing";
        host.world.DestroyImmediate(&root);
    }
}

TEST_F(ChallengePanelsTest, AWatchedAdRevivesOnceAndARefusedOneLeavesThePanelUsable) {
    GameSceneChallengeContinuePanel* panel = Revive(3);
    // Tracks whether the panel still exists; the raw pointer can't be asked once the panel is
    // destroyed.
    Ref<GameSceneChallengeContinuePanel> ref = panel;
    Click(panel->object(), "continue");
    // The second tap on continue must not ask for another ad, and the tap on "nothanks" must not
    // end the run while the answer is awaited.
    Click(panel->object(), "continue");
    Click(panel->object(), "nothanks");
    ASSERT_EQ(host.shell->rewarded, std::vector<eAdsTag>{eAdsTag::reward_challenge_continue}) << "one ad";
    EXPECT_TRUE(panel->waiting());
    EXPECT_FALSE(QZUtils::FindComponent<CustomButton>(&panel->object(), "nothanks")->enabled())
        << "blocked while the ad is out";
    EXPECT_TRUE(ChallengeManager::instance().isChallenging()) << "the end tap was ignored";

    // Kept as a copy, so this first ad can answer again after the panel has moved on.
    auto refused = host.shell->rewardedDone;
    refused(false);
    EXPECT_FALSE(panel->waiting());
    EXPECT_TRUE(QZUtils::FindComponent<CustomButton>(&panel->object(), "continue")->enabled());
    EXPECT_EQ(ChallengeManager::instance().remainingTimes(), 3);
    refused(true);  // a late second answer to the refused ad
    EXPECT_TRUE(calls.empty());

    Click(panel->object(), "continue");
    // Counts both requests: the refused ad and this one. A refusal therefore does not use up the
    // offer.
    ASSERT_EQ(host.shell->rewarded.size(), 2u);
    auto watched = host.shell->rewardedDone;
    watched(true);
    // The repeated answer must change nothing: one continue is spent, 3 to 2, and each callback is
    // heard once.
    watched(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"continue ads left 2", "track ads"}));
    EXPECT_EQ(ChallengeManager::instance().remainingTimes(), 2);
    EXPECT_TRUE(ref) << "gone at the end of the frame";
    host.Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(ChallengePanelsTest, EndingTheChallengeStopsTheRunOnceAndGoesBackToTheLobby) {
    ChallengeManager::instance().setLevelIndex(3);
    GameSceneChallengeContinuePanel* panel = Revive(2);
    Click(panel->object(), "nothanks");
    Click(panel->object(), "nothanks");
    Click(panel->object(), "continue");
    EXPECT_FALSE(ChallengeManager::instance().isChallenging());
    // Dying at index 3 means indices 0, 1 and 2 were completed, hence 3.
    EXPECT_EQ(ChallengeManager::instance().completedLevelCount(), 3);
    EXPECT_TRUE(host.shell->rewarded.empty()) << "no revive after the end";
    // No interstitial may show here, so the end goes on at once, tracked once.
    EXPECT_EQ(calls, std::vector<std::string>{"track nothanks stopped"});
    EXPECT_EQ(GameScene::sceneMode, GameScene::SceneMode::normal);
    host.world.DestroyImmediate(&panel->object());

    // With no continues left only the end button answers.
    ChallengeManager::instance().Start();
    HoldTheReload(GameScene::SceneMode::challenge);
    calls.clear();
    GameSceneChallengeContinuePanel* last = Revive(0);
    Click(last->object(), "endChallenge");
    EXPECT_EQ(calls, std::vector<std::string>{"track nothanks stopped"});
}

TEST_F(ChallengePanelsTest, TheResultRecordsTheWinOnceAndLeadsOn) {
    // The run has nine levels, so the number in the text is 8 minus the index: 8 at index 0, 1 at
    // index 7. Index 8 is the last; it has its own texts, keeps its index and ends the run.
    const struct {
        int index;
        const char* desc;
        int ahead;  // the desc's number; none for the last level
        const char* confirm;
        GameScene::SceneMode entered;
        int levelAfter;
        bool running;
    } cases[] = {
        {0, "@26026", 8, "@26033", GameScene::SceneMode::challenge, 1, true},
        {7, "@26026", 1, "@26033", GameScene::SceneMode::challenge, 8, true},
        {8, "@26035", -1, "@26030", GameScene::SceneMode::normal, 8, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Starts anew for each case, since confirming the one before has moved the run on or ended
        // it.
        ChallengeManager::instance().Start();
        ChallengeManager::instance().setLevelIndex(c.index);
        // Set apart from the mode the panel enters, so the change shows.
        HoldTheReload(c.entered == GameScene::SceneMode::normal ? GameScene::SceneMode::challenge
                                                                : GameScene::SceneMode::normal);
        host.shell->natives.clear();
        GameSceneChallengeResultPanel* panel = Result();
        ASSERT_TRUE(panel);
        SceneObject& root = panel->object();
        EXPECT_EQ(TextAt(root, "title"), GameManager::GetText("@26031", {c.index + 1}));
        EXPECT_EQ(TextAt(root, "desc"),
                  c.ahead < 0 ? GameManager::GetText(c.desc) : GameManager::GetText(c.desc, {c.ahead}));
        EXPECT_EQ(TextAt(root, "confirmDesc"), GameManager::GetText(c.confirm));
        ASSERT_EQ(panel->popupTransforms().size(), 2u);
        EXPECT_EQ(panel->popupTransforms()[0]->object().name(), "part1");
        EXPECT_EQ(panel->popupTransforms()[1]->object().name(), "confirm");
        host.Frames(40);
        EXPECT_EQ(host.shell->natives, std::vector<eAdsTag>{eAdsTag::native_end});

        Click(root, "confirm");
        // Two taps must count as one: from index 0 the run goes to 1, not 2.
        Click(root, "confirm");  // before the transition covers the panel
        EXPECT_EQ(ChallengeManager::instance().levelIndex(), c.levelAfter);
        EXPECT_EQ(ChallengeManager::instance().isChallenging(), c.running);
        if (!c.running) {
            // The last win counts as well, so 9 levels are completed although the index stays at
            // 8.
            EXPECT_EQ(ChallengeManager::instance().completedLevelCount(), 9);
        }
        EXPECT_EQ(GameScene::sceneMode, c.entered);
        EXPECT_TRUE(panel->finished());
        host.world.DestroyImmediate(&root);
    }
}

}  // namespace
