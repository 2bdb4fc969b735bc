/*
 * Exercises the reward popup and the info popup through their buttons and public calls. A claim
 * pays at once, disables the button and closes the popup about a second later, and gifts with a
 * once-only tag also leave a lasting "taken" flag. The info popup runs a caller's callback under a
 * guard that blocks nested taps and closes. Stopping the game clock shows that the delays follow
 * real time.
 */
#include "game/lobby/RewardBox.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/ui/Text.h"
#include "game/data/GameManager.h"
#include "game/lobby/ContentInfoBox.h"
#include "game/lobby/GiftPanelView.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

class RewardPopupsTest : public ::testing::Test {
protected:
    // Counts the gem payments tracked under one method name; events without fields are skipped
    // before they are read.
    int GemEvents(const std::string& method) const {
        int n = 0;
        for (const auto& [name, fields] : host.shell->events)
            if (name == "gt_get_coins" && fields && fields->value("method", "") == method) ++n;
        return n;
    }

    GameTestWorld host{GameTestWorld::WithShell()};
    GameCanvas ui{host.world};
};

TEST_F(RewardPopupsTest, EitherButtonPaysOnceAndClosesASecondOfRealTimeLater) {
    // With game time stopped, a close that waited on scaled time would never come.
    host.world.clock().setTimeScale(0);
    for (bool byClose : {false, true}) {
        SCOPED_TRACE(byClose ? "close icon" : "claim button");
        const int gems = GameManager::gem();
        int closes = 0;
        RewardBox* box = RewardBox::Create(RewardBox::RewardType::gem, 40, "@3013", "", "redeem");
        box->onClose.Add([&] { ++closes; });
        Ref<RewardBox> ref = box;
        CustomButton* button = byClose ? box->view()->close.Get() : box->view()->action.Get();
        button->onClick.Raise();
        // The second tap arrives before any frame has run, so the popup must block it at once and
        // not on its next update.
        button->onClick.Raise();
        EXPECT_EQ(GameManager::gem(), gems + 40) << "a double tap pays once";
        EXPECT_FALSE(box->view()->action->enabled());
        // 0.9 s and then 0.2 s more bracket the close: still there at 0.9 s, gone by 1.1 s.
        host.Seconds(0.9);
        EXPECT_TRUE(ref);
        host.Seconds(0.2);
        EXPECT_FALSE(ref);
        EXPECT_EQ(closes, 1);
    }
    EXPECT_EQ(GemEvents("redeem"), 2) << "a redeem gift pays every time";

    const int coins = GameManager::coin();
    RewardBox::Create(RewardBox::RewardType::coin, 7, "@3013", "", "redeem")->Claim();
    EXPECT_EQ(GameManager::coin(), coins + 7);
}

TEST_F(RewardPopupsTest, OnceOnlyGiftsOpenOnceAndPayOnlyTheFirstTime) {
    RewardBox* first = RewardBox::Create(RewardBox::RewardType::gem, 300, "@30011", "@30012", "fb");
    EXPECT_EQ(first->object().name(), "FansGiftHost");
    // While the gift is open, a second Create returns the popup already there and stacks no other.
    EXPECT_EQ(RewardBox::Create(RewardBox::RewardType::gem, 300, "@30011", "@30012", "fb"), first);
    const int gems = GameManager::gem();
    first->Claim();
    EXPECT_TRUE(GameManager::facebookFansRewardGetted());
    EXPECT_EQ(GameManager::gem(), gems + 300);
    host.Seconds(1.1);

    // Taken already: the amount shows, nothing is paid, the popup still closes.
    RewardBox* again = RewardBox::Create(RewardBox::RewardType::gem, 300, "@30011", "@30012", "fb");
    ASSERT_NE(again, nullptr);
    Ref<RewardBox> ref = again;
    EXPECT_EQ(again->view()->Find("AmountText")->GetComponent<Text>()->text(), "300");
    again->Claim();
    EXPECT_EQ(GameManager::gem(), gems + 300);
    host.Seconds(1.1);
    EXPECT_FALSE(ref);

    RewardBox* tracking = RewardBox::Create(RewardBox::RewardType::gem, 300, "@30001", "@30004", "adtrack");
    EXPECT_EQ(tracking->object().name(), "TrackingRewardGiftHost");
    EXPECT_NE(tracking, again);
}

TEST_F(RewardPopupsTest, TheInfoPopupRunsItsFeatureOneAtATimeAndStaysOpen) {
    host.world.clock().setTimeScale(0);
    int copies = 0;
    int closes = 0;
    // Declared ahead of Create because the callback captures it by reference; it is filled in
    // before the first tap.
    ContentInfoBox* box = nullptr;
    ContentInfoBox::Create(
        100, "Title", "Join the group", "Copy",
        [&] {
            ++copies;
            box->InvokeFeature();  // a nested tap is ignored
            box->CloseOnce();      // so is a close while the feature runs
            // The first run succeeds and the second throws, so one callback covers both ways out
            // of the guard.
            if (copies == 2) throw std::runtime_error("clipboard");
        },
        [&] { ++closes; }, false);
    box = ui.rect().GetComponentInChildren<ContentInfoBox>(true);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->object().name(), "QQGiftHost");
    EXPECT_EQ(box->view()->frame->sizeDelta().y, 1300) << "the description scrolls in the tall panel";
    box->view()->action->onClick.Raise();
    EXPECT_THROW(box->InvokeFeature(), std::runtime_error);
    // A flag left set here would make the popup ignore taps and closes from then on.
    EXPECT_FALSE(box->invoking()) << "cleared before the error leaves";
    EXPECT_EQ(copies, 2);

    // 1.9 s and then 0.2 s more bracket the two-second wait, again with game time stopped.
    host.Seconds(1.9);
    EXPECT_FALSE(box->view()->close->object().activeSelf()) << "no close for 2 s of real time";
    host.Seconds(0.2);
    ASSERT_TRUE(box->view()->close->object().activeSelf());
    Ref<ContentInfoBox> ref = box;
    box->view()->close->onClick.Raise();
    // A second close in the same frame must not run the callback again.
    box->CloseOnce();
    host.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(closes, 1);
}

}  // namespace
