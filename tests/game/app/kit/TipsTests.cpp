/*
 * Checks the toast's size, its timing and the route to it through the game shell. A test calls
 * Show with a text, a height, a font size and a duration, then reads the one current toast while
 * frames advance. The canvas has to exist before the first Show, so the fixture builds it along
 * with the world.
 */
#include "game/app/kit/Tips.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/app/shell/QZApplicationImp.h"
#include "game/data/GameShell.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

class TipsTest : public ::testing::Test {
protected:
    GameTestWorld host;
    GameCanvas ui{host.world};
};

// The text grows to its widest line but not below 300, and the toast adds padding and sprite
// borders around it. With both paddings at 96, a 600-wide line gives 600 + 96 + 48 = 744.
TEST_F(TipsTest, WidthFollowsTheWidestLinePlusPaddingAndTheSpriteBorders) {
    const std::string shortLine = "短";
    const std::string longLine = "这是一条很长很长很长很长很长的提示文字";
    Tips::Show(shortLine + "\n" + longLine, 500, 32, 2);
    Tips* tips = Tips::Current();
    ASSERT_TRUE(tips);
    const Text& text = *tips->text();
    EXPECT_EQ(text.fontSize(), 32);
    const float widest = std::max(Tips::MeasureWidth(text, shortLine), Tips::MeasureWidth(text, longLine));
    EXPECT_FLOAT_EQ(Tips::MeasureWidth(text, text.text()), widest) << "a line feed ends a line";
    ASSERT_GT(widest + 96 + 48, 400.0f) << "the text must outgrow the template for this test";

    // The template's text is 300 wide and the toast 400; its sprite has 24-pixel side borders at 100 ppu.
    EXPECT_FLOAT_EQ(tips->text()->rectTransform().rect().width, std::max(300.0f, widest));
    EXPECT_FLOAT_EQ(tips->rect()->rect().width, widest + 2 * Tips::TextSidePadding + 24 + 24);
    EXPECT_FLOAT_EQ(tips->rect()->rect().height, 88.0f) << "heights stay as authored";

    Tips::Show("好", 500, 32, 2);
    // The same toast is shown again, so its width must be worked out from the template and not
    // from the wide text before.
    EXPECT_FLOAT_EQ(tips->rect()->rect().width, 400.0f) << "a short text keeps the template's width";
    EXPECT_FLOAT_EQ(tips->text()->rectTransform().rect().width, 300.0f);
}

// Slides in from x 128 and is at rest by 0.5 s. The second Show comes at 1.0 s, so at 2.9 s the
// toast is still up, 1.9 s into its new duration; by 3.4 s it has faded.
TEST_F(TipsTest, ASecondShowRestartsTheTimerInPlaceAndTheToastGoesAfterItsFade) {
    host.world.clock().setTimeScale(0.0f);  // toasts run on real time
    Tips::Show("一", 500, 32, 2);
    Tips* tips = Tips::Current();
    ASSERT_TRUE(tips);
    EXPECT_FLOAT_EQ(tips->transform().localPosition().x, 128.0f);
    EXPECT_FLOAT_EQ(tips->canvasGroup()->alpha(), 0.0f);
    host.Seconds(0.5);
    EXPECT_NEAR(tips->transform().localPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(tips->transform().localPosition().y, 500.0f, 1e-3f);
    EXPECT_FLOAT_EQ(tips->canvasGroup()->alpha(), 1.0f);

    host.Seconds(0.5);
    Tips::Show("二", 200, 32, 2);
    EXPECT_EQ(Tips::Current(), tips) << "one toast at a time";
    EXPECT_EQ(tips->text()->text(), "二");
    host.Seconds(1.9);
    ASSERT_EQ(Tips::Current(), tips) << "the first timer was cancelled";
    EXPECT_FLOAT_EQ(tips->canvasGroup()->alpha(), 1.0f);
    EXPECT_NEAR(tips->transform().localPosition().y, 500.0f, 1e-3f) << "it stays where it is";

    host.Seconds(0.5);
    EXPECT_FALSE(Tips::Current());
    // Current is already empty, but the object itself is looked for only after another frame.
    host.Frames(1);
    EXPECT_FALSE(host.world.Find("tips"));
}

TEST_F(TipsTest, TheHubsToastsShowThroughTheShell) {
    // Adding the component is what makes GameShell::Current available.
    host.world.CreateObject("Shell")->AddComponent<QZApplicationImp>();
    ASSERT_TRUE(GameShell::Current());
    GameShell::Current()->ShowTips("金币不足", 500, 32, 2);
    ASSERT_TRUE(Tips::Current());
    EXPECT_EQ(Tips::Current()->text()->text(), "金币不足");
}

}  // namespace
