/*
 * Checks how the gem popup pays for a watched ad, using a test shell that records ad requests and
 * logged events and hands the test the completion callback. A test opens the popup, raises its
 * action button, then calls rewardedDone itself to play a finished or failed ad. It then compares
 * the gem balance, the gt_get_coins events and the number of closes, including when the popup is
 * gone before the ad reports back.
 */
#include "game/lobby/GemGetPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "game/data/GameManager.h"
#include "game/lobby/GiftPanelView.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

class GemGetPanelTest : public ::testing::Test {
protected:
    GemGetPanelTest() { host.shell->adLayer = true; }

    GemGetPanel* Open(eAdsTag tag, int* closes = nullptr) {
        GemGetPanel::Create(
            &ui.rect(),
            [closes] {
                if (closes) ++*closes;
            },
            "@30009", tag);
        // The panel is looked up by its host's name, and a missing host gives null for the caller
        // to assert on.
        SceneObject* found = host.world.Find("AdRewardGiftHost");
        return found ? found->GetComponent<GemGetPanel>() : nullptr;
    }

    int GemEvents(const std::string& method) const {
        int n = 0;
        for (const auto& [name, fields] : host.shell->events)
            if (name == "gt_get_coins" && fields && fields->value("method", "") == method) ++n;
        return n;
    }

    GameTestWorld host{GameTestWorld::WithShell()};
    GameCanvas ui{host.world};
};

TEST_F(GemGetPanelTest, AWatchedAdPaysTheOffersAmountOnceAndCloses) {
    struct Case {
        eAdsTag tag;
        int amount;
        const char* method;
    };
    for (const Case& c : {Case{eAdsTag::reward_gem_airdrop, 60, "reward_gem_airdrop"},
                          Case{eAdsTag::reward_gem_getfree, 50, "reward_gem_getfree"}}) {
        SCOPED_TRACE(c.method);
        int closes = 0;
        GemGetPanel* panel = Open(c.tag, &closes);
        ASSERT_NE(panel, nullptr);
        // The raw pointer cannot tell that the popup was destroyed; the Ref turns false then,
        // which is checked a frame after the close.
        Ref<GemGetPanel> ref = panel;
        EXPECT_EQ(panel->count(), c.amount);
        // Balance and request count carry over from the first case to the second, so both are
        // compared with a starting value: 60 gems more, then 50 more.
        const int gems = GameManager::gem();
        const size_t asked = host.shell->rewarded.size();
        panel->view()->action->onClick.Raise();
        panel->view()->action->onClick.Raise();
        ASSERT_EQ(host.shell->rewarded.size(), asked + 1) << "a double tap starts one ad";
        EXPECT_EQ(host.shell->rewarded.back(), c.tag);
        panel->view()->close->onClick.Raise();
        EXPECT_EQ(closes, 0) << "the close icon waits for the ad";

        // A copy, so the same report can be delivered twice whatever happens to the shell's own
        // callback after the first.
        auto done = host.shell->rewardedDone;
        done(true);
        done(true);
        EXPECT_EQ(GameManager::gem(), gems + c.amount) << "a second report is ignored";
        EXPECT_EQ(GemEvents(c.method), 1);
        EXPECT_EQ(closes, 1);
        host.Frames(1);
        EXPECT_FALSE(ref);
        host.shell->events.clear();
    }
}

TEST_F(GemGetPanelTest, AFailedAdLeavesThePopupOpenAndUsable) {
    int closes = 0;
    GemGetPanel* panel = Open(eAdsTag::reward_gem_airdrop, &closes);
    const int gems = GameManager::gem();
    panel->view()->action->onClick.Raise();
    host.shell->rewardedDone(false);
    EXPECT_EQ(GameManager::gem(), gems);
    EXPECT_FALSE(panel->busy());
    EXPECT_TRUE(panel->view()->action->enabled());

    panel->view()->action->onClick.Raise();
    EXPECT_EQ(host.shell->rewarded.size(), 2u) << "the player may try again";
    host.shell->rewardedDone(false);
    panel->view()->close->onClick.Raise();
    EXPECT_EQ(closes, 1);
}

TEST_F(GemGetPanelTest, AnAdThatEndsAfterThePopupWentStillPaysButTouchesNothing) {
    for (bool success : {true, false}) {
        SCOPED_TRACE(success ? "watched" : "failed");
        int closes = 0;
        GemGetPanel* panel = Open(eAdsTag::reward_gem_airdrop, &closes);
        panel->view()->action->onClick.Raise();
        host.world.DestroyImmediate(&panel->object());
        // Read after the popup is destroyed and before the ad reports, so the difference is what
        // the late callback paid.
        const int gems = GameManager::gem();
        host.shell->rewardedDone(success);
        host.shell->rewardedDone(success);
        EXPECT_EQ(GameManager::gem(), gems + (success ? 60 : 0));
        EXPECT_EQ(GemEvents("reward_gem_airdrop"), success ? 1 : 0);
        EXPECT_EQ(closes, 0);
        host.shell->events.clear();
    }
}

}  // namespace
