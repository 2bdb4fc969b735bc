// The revive offer and the two result popups on the shipped layouts, with the shell's ad double.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/Sound2DKey2AudioProxy.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/app/shell/LoadingScene.h"
#include "game/data/GameManager.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/race/GameScene.h"
#include "game/race/GameSceneContinuePanel.h"
#include "game/race/GameSceneGemResultPanel.h"
#include "game/race/GameSceneResultPanel.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

// The path starts from the source directory fixed at build time, so the tests find their fixtures
// from any working directory.
std::filesystem::path Fixture(const char* name) {
    return std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "tests" / "fixtures" / name;
}

// Builds each popup on one canvas and records what its callbacks report, so a test can compare the
// revives handed over, the outcomes tracked and the number of completions with what it expects.
class EndPanelsTest : public ::testing::Test {
protected:
    EndPanelsTest() {
        host.shell->adLayer = true;
        GameManager::Init();  // the level the race result names in its source
        // The sound hook is static and has to be connected before a panel plays its first sound by
        // key.
        SampleSound2D::OnKey2Audio = &Sound2DKey2AudioProxy::OnKey2Audio;
        ExpectNoReload();
    }
    /// A decline's Enter switches the mode to normal; the scene change itself is held off, as
    /// if one were under way, so the test's own objects stay.
    static void ExpectNoReload() {
        GameScene::sceneMode = GameScene::SceneMode::challenge;
        LoadingScene::Loading = true;
    }

    // The first callback records a revive that was granted, the second each outcome that was
    // tracked. The second also reads the stored flag at that very moment, which shows whether it
    // was saved before the revive was handed over. A missing key reads as 1, not yet used.
    GameSceneContinuePanel* Revive(bool beSlain = false) {
        return GameSceneContinuePanel::Create(
            &ui.rect(), 40, beSlain, [this](const std::string& c) { continued.push_back(c); },
            [this](const std::string& c) {
                tracked.push_back(c);
                firstContinueAtTrack = Prefs::GetInt(GameSceneContinuePanel::sFirstContinueKey, 1);
            });
    }
    // The popup is looked up by name after it is created, so a test that makes several destroys
    // each one before asking for the next.
    GameSceneResultPanel* Result(int rank, int kills) {
        GameSceneResultPanel::Create(&ui.rect(), 42.5f, 1, 3, rank, kills,
                                     [this](GameSceneResultPanel&) { ++completions; });
        return Find<GameSceneResultPanel>("CoinSettlementHost");
    }
    // The level is built in memory with only its type set, so the popup's choice between bonus and
    // boss does not depend on a shipped table.
    GameSceneGemResultPanel* GemResult(LevelType type, int gems) {
        auto level = std::make_shared<LevelTemplate>();
        level->type = type;
        GameSceneGemResultPanel::Create(&ui.rect(), level, 0, 30.0f, gems,
                                        [this](GameSceneGemResultPanel&) { ++completions; });
        return Find<GameSceneGemResultPanel>("DiamondSettlementHost");
    }
    // Gives null when no object has that name, so a caller can assert on the result before using
    // it.
    template <class T> T* Find(const char* name) {
        SceneObject* found = host.world.Find(name);
        return found ? found->GetComponent<T>() : nullptr;
    }
    // Adds up the matching payments instead of looking for a single one, so a reward of 12 paid
    // twice shows as 24 and fails the check. Events without fields are skipped before they are
    // read.
    int Gains(const std::string& coinType, const std::string& method) const {
        int total = 0;
        for (const auto& [name, fields] : host.shell->events)
            if (name == "gt_get_coins" && fields && fields->value("coin_type", "") == coinType &&
                fields->value("method", "") == method)
                total += fields->value("coin_num", 0);
        return total;
    }
    int Named(const std::string& event) const {
        int n = 0;
        for (const auto& [name, fields] : host.shell->events)
            if (name == event) ++n;
        return n;
    }
    // Tells something only after ExpectNoReload has set challenge mode. A decline leaves the mode
    // at normal, so that call has to be repeated before the next case.
    static bool Reloading() { return GameScene::sceneMode == GameScene::SceneMode::normal; }

    // Must stay declared before the canvas, which is built in its world and has to be destroyed
    // before it.
    GameTestWorld host{GameTestWorld::WithShell()};
    GameCanvas ui{host.world};
    std::vector<std::string> continued;
    std::vector<std::string> tracked;
    // Stays at -1 until the tracking callback runs, so "never tracked" differs from both stored
    // values.
    int firstContinueAtTrack = -1;
    int completions = 0;
};

TEST_F(EndPanelsTest, TheReviveOffersOutcomes) {
    struct Case {
        const char* why;
        bool first;
        const char* action;  // "revive", "decline", "wait"
        bool adAnswer;
        std::string track;
        std::vector<std::string> continues;
        bool reload;
    };
    const Case cases[] = {
        {"the free revive", true, "revive", false, "noads", {"noads"}, false},
        {"a paid revive after a watched ad", false, "revive", true, "ads", {"ads"}, false},
        {"a decline", false, "decline", false, "nothanks", {}, true},
        {"the ring runs out", true, "wait", false, "autoskip", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The flag has to be set before the panel is created, since it decides whether the button
        // asks for an ad.
        GameSceneContinuePanel::setSFirstContinue(c.first);
        continued.clear();
        tracked.clear();
        ExpectNoReload();
        GameSceneContinuePanel* panel = Revive();
        // The reference turns empty once the object is destroyed, so it can still be tested after
        // a revive has removed the panel, when the raw pointer could not.
        Ref<GameSceneContinuePanel> ref = panel;
        EXPECT_EQ(panel->modernView->action->adTrack,
                  c.first ? eAdsTag::none : eAdsTag::reward_game_continue);
        if (std::string(c.action) == "revive") {
            panel->modernView->action->onClick.Raise();
            if (!c.first) {
                ASSERT_FALSE(host.shell->rewarded.empty());
                EXPECT_EQ(host.shell->rewarded.back(), eAdsTag::reward_game_continue);
                EXPECT_TRUE(continued.empty()) << "nothing before the ad answers";
                host.shell->rewardedDone(c.adAnswer);
            }
        } else if (std::string(c.action) == "decline") {
            host.Seconds(2.1);
            panel->modernView->skip->onClick.Raise();
        } else {
            // The ring runs for ten seconds; 10.1 s takes it just past the end without any input.
            host.Seconds(10.1);
        }
        EXPECT_EQ(tracked, std::vector<std::string>{c.track});
        EXPECT_EQ(continued, c.continues);
        EXPECT_EQ(Reloading(), c.reload);
        // Only the free revive gets here. The case where the ring runs out also starts with the
        // flag set, but it continues nothing.
        if (c.first && !c.continues.empty()) {
            EXPECT_EQ(firstContinueAtTrack, 0) << "saved before the revive is handed over";
            EXPECT_FALSE(GameSceneContinuePanel::sFirstContinue());
        }
        // Removal takes effect with the next frame, so the reference is tested only after one has
        // run.
        host.Frames(1);
        EXPECT_EQ(bool(ref), c.reload) << "a revive removes the panel; a decline leaves it for the reload";
        // A panel left by a decline has to go before the next case builds its own.
        if (ref) host.world.DestroyImmediate(&ref->object());
    }
}

TEST_F(EndPanelsTest, ARefusedAdKeepsTheCountdownWhereItStood) {
    GameSceneContinuePanel::setSFirstContinue(false);
    GameSceneContinuePanel* panel = Revive();
    host.Seconds(3.7);
    const float left = panel->modernRemaining;
    // Ten seconds less 3.7 leave 6.3; the tolerance allows for whole frames.
    EXPECT_NEAR(left, 6.3f, 0.02f);
    panel->modernView->action->onClick.Raise();
    // If the countdown were not held, these four seconds would bring it down to about 2.3.
    host.Seconds(4);
    EXPECT_FLOAT_EQ(panel->modernRemaining, left) << "held while the ad runs";
    EXPECT_FALSE(panel->modernView->skip->enabled());
    host.shell->rewardedDone(false);
    // The refusal has already closed the request, so a late "true" must not grant a revive; the
    // empty lists below check that.
    host.shell->rewardedDone(true);  // a late second answer
    EXPECT_FLOAT_EQ(panel->modernRemaining, left);
    EXPECT_FALSE(panel->modernBusy);
    // The decline is enabled again by the panel's update, so it takes a frame before the button
    // can be checked.
    host.Frames(1);
    EXPECT_TRUE(panel->modernView->skip->enabled());
    EXPECT_TRUE(panel->modernView->action->canvasGroup()->blocksRaycasts());
    EXPECT_TRUE(tracked.empty());
    EXPECT_TRUE(continued.empty());
}

TEST_F(EndPanelsTest, OnlyTheFirstEndingCounts) {
    GameSceneContinuePanel::setSFirstContinue(false);
    GameSceneContinuePanel* panel = Revive();
    host.Seconds(2.1);
    panel->modernView->action->onClick.Raise();
    panel->modernView->action->onClick.Raise();
    EXPECT_EQ(host.shell->rewarded.size(), 1u) << "a double tap asks once";
    host.Frames(1);
    EXPECT_FALSE(panel->modernView->skip->enabled()) << "the decline is blocked while the ad runs";
    // The callback is copied so that it can be called twice, whatever the first answer does to the
    // shell's own slot.
    auto answer = host.shell->rewardedDone;
    answer(true);
    answer(true);
    // Calls the ending directly, past the disabled button, to show that the panel itself refuses a
    // second outcome.
    panel->ModernFinish("nothanks", true);  // a decline in the same frame
    EXPECT_EQ(tracked, std::vector<std::string>{"ads"});
    EXPECT_EQ(continued, std::vector<std::string>{"ads"});
    EXPECT_FALSE(Reloading());
}

TEST_F(EndPanelsTest, AnAdThatThrowsOnStartLeavesThePanelIdle) {
    GameSceneContinuePanel::setSFirstContinue(false);
    GameSceneContinuePanel* panel = Revive();
    host.shell->rewardedThrows = true;
    // The exception passes through to the caller, but the busy marks have to be cleared on the way
    // out. If they stayed set, the next attempt would be taken for a double tap and ignored.
    EXPECT_THROW(panel->ModernContinue(), std::runtime_error);
    EXPECT_FALSE(panel->modernBusy);
    EXPECT_FALSE(panel->modernView->busy);
    host.shell->rewardedThrows = false;
    panel->ModernContinue();
    host.shell->rewardedDone(true);
    EXPECT_EQ(continued, std::vector<std::string>{"ads"});
}

TEST_F(EndPanelsTest, ThePanelsShowTheirNativeAdAndReleaseItWhenGone) {
    GameSceneContinuePanel* panel = Revive();
    ASSERT_EQ(host.shell->natives.size(), 1u);
    EXPECT_EQ(host.shell->natives[0], eAdsTag::native_continue);
    // The count is taken just before the destruction, so earlier releases do not matter.
    const size_t released = host.shell->nativeReleases.size();
    // The address is kept only to compare it with the one in the release; it is not followed after
    // the panel is gone.
    const Transform* owner = &panel->transform();
    host.world.DestroyImmediate(&panel->object());
    ASSERT_EQ(host.shell->nativeReleases.size(), released + 1);
    EXPECT_EQ(host.shell->nativeReleases.back(), owner);

    Result(0, 0);
    EXPECT_EQ(host.shell->natives.back(), eAdsTag::native_end);
}

// The pay is 100 coins for the win plus a reward for each kill, times the multiplier only if the
// ad was watched. A drawn multiplier of 3 turns 100 + 3 * perKill into three times that sum.
TEST_F(EndPanelsTest, TheRaceResultPaysRankAndKillCoinsOnceWithOneFlag) {
    const int perKill = GameManager::GetDefeatPlayerRewards(1);
    struct Case {
        const char* why;
        int rank, kills;
        bool watch;
        int coins;  // before the multiplier
    };
    const Case cases[] = {
        {"the winner with three kills, plain", 0, 3, false, 100 + 3 * perKill},
        {"the winner with three kills, watched", 0, 3, true, 100 + 3 * perKill},
        {"21st without kills", 21, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The events are cleared for each case, so the single gt_end_play and the summed payments
        // below belong to this popup alone.
        host.shell->events.clear();
        completions = 0;
        const int coinsBefore = GameManager::coin();
        const int flagsBefore = GameManager::flag();
        GameSceneResultPanel* panel = Result(c.rank, c.kills);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->mCoinRewardsCount, c.coins);
        SettlementView& view = *panel->view;
        EXPECT_EQ(view.At<Text>("ActionArea/AdRewardButton/RewardAmountText")->text(),
                  GameManager::KM(c.coins * panel->mMultiple));
        EXPECT_EQ(view.At<Text>("ActionArea/AdRewardButton/RewardMultiplierBadge/MultiplierText")->text(),
                  "x" + std::to_string(panel->mMultiple));
        // Each branch tries more claims than it may be paid for: double clicks, a decline while
        // the ad runs, a second ad answer, and an ad request after the plain claim.
        if (c.watch) {
            view.action->onClick.Raise();
            view.action->onClick.Raise();
            view.skip->onClick.Raise();
            EXPECT_EQ(GameManager::coin(), coinsBefore) << "nothing before the ad answers";
            host.shell->rewardedDone(true);
            host.shell->rewardedDone(true);
        } else {
            view.skip->onClick.Raise();
            view.skip->onClick.Raise();
            view.action->onClick.Raise();
        }
        const int multiple = c.watch ? panel->mMultiple : 1;
        EXPECT_EQ(GameManager::coin(), coinsBefore + multiple * c.coins);
        EXPECT_EQ(Gains("coin", c.watch ? "normal_result_ad" : "normal_result"), multiple * c.coins);
        // The flag is paid once for any rank and is not multiplied, so even the case without coins
        // gains one.
        EXPECT_EQ(GameManager::flag(), flagsBefore + 1);
        EXPECT_EQ(Named("gt_end_play"), 1);
        host.world.DestroyImmediate(&panel->object());
    }
}

TEST_F(EndPanelsTest, TheMultiplierIsTwoThreeOrFour) {
    std::set<int> seen;
    for (int seed = 0; seed < 40; ++seed) {
        // The multiplier is drawn when the panel is created, so the generator is seeded just
        // before. Fixed seeds give the same 40 draws on every run.
        Random::Global().Seed(uint64_t(seed));
        GameSceneResultPanel* panel = Result(0, 0);
        seen.insert(panel->mMultiple);
        host.world.DestroyImmediate(&panel->object());
    }
    // Comparing whole sets checks both directions: each of the three values turns up, and no other
    // value does.
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

// The popup pays the 12 gems it was given, doubled to 24 by the ad. The level's type decides the
// source name, and a watched ad adds "_ad" to it.
TEST_F(EndPanelsTest, TheGemResultPaysTheLevelsGemsOnce) {
    struct Case {
        LevelType type;
        bool watch;
        int paid;
        const char* source;
    };
    const Case cases[] = {{LevelType::boss, false, 12, "boss_result"},
                          {LevelType::boss, true, 24, "boss_result_ad"},
                          {LevelType::bonus, true, 24, "bonus_result_ad"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        host.shell->events.clear();
        const int gemsBefore = GameManager::gem();
        GameSceneGemResultPanel* panel = GemResult(c.type, 12);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->mMultiple, 2);
        // The decline's opening time is on the unscaled clock, so slowed or stopped game time does
        // not delay it.
        EXPECT_NEAR(panel->view->skipAt - host.world.clock().unscaledTime(), 2.0f, 1e-4);
        if (c.watch) {
            panel->view->action->onClick.Raise();
            host.shell->rewardedDone(true);
        } else {
            host.Seconds(2.1);
            panel->view->skip->onClick.Raise();
        }
        // This claim comes after the reward was paid in either case, so the gem count below must
        // not move again.
        panel->OnClickNoThanks();
        EXPECT_EQ(GameManager::gem(), gemsBefore + c.paid);
        EXPECT_EQ(Gains("diamond", c.source), c.paid);
        EXPECT_EQ(Named("gt_end_play"), 1);
        host.world.DestroyImmediate(&panel->object());
    }
}

TEST_F(EndPanelsTest, ARefusedClaimPaysNothingAndTheCallbackComesOnceASecondAfterTheClaim) {
    GameSceneResultPanel* panel = Result(0, 0);
    const int coins = GameManager::coin();
    panel->view->action->onClick.Raise();
    host.shell->rewardedDone(false);
    EXPECT_EQ(GameManager::coin(), coins);
    EXPECT_FALSE(panel->busy);
    // Three seconds are well past the one-second callback delay, so a callback wrongly started by
    // the refused ad would have come by now.
    host.Seconds(3);
    EXPECT_EQ(completions, 0) << "never without a claim";

    panel->view->skip->onClick.Raise();
    host.Seconds(0.9);
    EXPECT_EQ(completions, 0);
    // The total is now 1.1 s after the claim, while the check at 0.9 s still found nothing.
    host.Seconds(0.2);
    EXPECT_EQ(completions, 1);
    host.Seconds(3);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(host.world.Find("CoinSettlementHost")) << "the panel never closes itself";

    GameSceneGemResultPanel* gems = GemResult(LevelType::bonus, 5);
    gems->OnClickNoThanks();
    // A second claim on the same panel, followed by its destruction within the second before the
    // callback is due. The count staying at 1 shows that the pending call went with the panel.
    gems->GetRewards(1);
    host.world.DestroyImmediate(&gems->object());
    host.Seconds(2);
    EXPECT_EQ(completions, 1) << "a destroyed panel never calls back";
}

// The delay grows by half a second for each level played and stops at two: level 3 waits 1.5 s,
// while level 10 would come to 5 s and is held at 2.
TEST(EndPanels, TheRaceResultsDeclineWaitsLongerOnLaterLevels) {
    const std::pair<int, float> cases[] = {{0, 0.0f}, {1, 0.5f}, {3, 1.5f}, {10, 2.0f}};
    for (const auto& [playTimes, delay] : cases) {
        SCOPED_TRACE(playTimes);
        GameTestWorld level{GameTestWorld::WithShell()};
        // The counter is written after the world is set up and before the popup is created, which
        // works out its delay from it.
        Prefs::SetInt("gamePlayTimes", playTimes);
        GameCanvas canvas{level.world};
        GameSceneResultPanel::Create(&canvas.rect(), 1, 0, 0, 0, 0, {});
        SettlementView* view =
            level.world.Find("CoinSettlementHost")->GetComponentInChildren<SettlementView>(true);
        EXPECT_NEAR(view->skipAt - level.world.clock().unscaledTime(), delay, 1e-4);
    }
}

// Without the newer view, the panel works on the layout's own nodes, found by name, and has to
// reach the same ending when time runs out.
TEST(EndPanels, AnOlderReviveLayoutCountsDownOnItsOwnNodes) {
    GameTestWorld host{GameTestWorld::WithAssets(Fixture("settlement"))};
    GameCanvas ui{host.world};
    GameSceneContinuePanel::setSFirstContinue(false);
    GameScene::sceneMode = GameScene::SceneMode::challenge;
    LoadingScene::Loading = true;  // the scene change is held off; Enter's mode shows the decline
    SceneObject* made = Templates::Instantiate("UI/LegacyRevivePanel", &ui.rect());
    ASSERT_NE(made, nullptr);
    auto* panel = made->AddComponent<GameSceneContinuePanel>();
    EXPECT_FALSE(panel->modernView);
    EXPECT_EQ(panel->popupTransforms().size(), 2u);
    std::vector<std::string> tracked;
    // Zero coins hide the coin node, and the second argument selects the title for a rider killed
    // by a rival. The continue callback can stay empty because this run ends without a revive.
    panel->Init(0, true, {}, [&](const std::string& c) { tracked.push_back(c); });
    Transform& decline = *made->transform().FindDescendant("nothanks");
    // The decline is hidden by a zero scale and not by deactivating it, so its scale is what shows
    // when it appears.
    EXPECT_EQ(decline.localScale(), Vec3::Zero());
    EXPECT_FALSE(made->transform().FindDescendant("coinCollect")->object().activeSelf()) << "no coins";
    EXPECT_EQ(made->transform().FindDescendant("title")->object().GetComponent<Text>()->text(),
              GameManager::GetText("@25002"));
    host.Seconds(2.5);
    EXPECT_EQ(decline.localScale(), Vec3::One());
    // Together with the 2.5 s before, this makes 10.5 s, past the end of the ten-second countdown.
    host.Seconds(8);
    EXPECT_EQ(tracked, std::vector<std::string>{"autoskip"});
    EXPECT_EQ(GameScene::sceneMode, GameScene::SceneMode::normal);
}

}  // namespace
