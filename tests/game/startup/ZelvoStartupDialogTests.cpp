/*
 * Checks the start-up error dialog as a live object in a test world: its canvas settings, its
 * buttons, its fit to the screen and its life across scene loads. A test builds the dialog through
 * Make(), drives it with Show(), Hide() or Close(), then reads back its components, some of them
 * found by path under PanelBackground. The callbacks handed over at creation raise counters in the
 * fixture, so a count other than 1 after one click shows a listener missing or added twice. Frames
 * are run where an effect may arrive later, such as a scene load, a new screen size or a destroy.
 */
#include "game/startup/ZelvoStartupDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "support/GameTestWorld.h"

namespace {

class DialogTest : public ::testing::Test {
protected:
    ZelvoStartupDialog* Make() {
        return ZelvoStartupDialog::Create([this] { ++retries; }, [this] { ++quits; });
    }

    GameTestWorld t;
    int retries = 0;
    int quits = 0;
};

TEST_F(DialogTest, OwnOverlayAboveTheNoticeHiddenUntilShownAndKeptAcrossLoads) {
    ZelvoStartupDialog* dialog = Make();
    ASSERT_NE(dialog, nullptr);
    SceneObject* canvasObject = dialog->canvasObject();
    ASSERT_NE(canvasObject, nullptr);
    EXPECT_EQ(canvasObject->name(), "ZelvoStartupDialogCanvas");
    EXPECT_EQ(dialog->object().name(), "ZelvoStartupDialog");
    const Canvas* canvas = canvasObject->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode(), RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->sortingOrder(), 1100) << "above the notice's 1000";
    const CanvasScaler* scaler = canvasObject->GetComponent<CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->uiScaleMode(), ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->referenceResolution(), Vec2(1090.0f, 1920.0f));
    EXPECT_EQ(scaler->screenMatchMode(), ScreenMatchMode::Expand);
    EXPECT_FALSE(dialog->visible());

    // A raw pointer would dangle after Close(); the Ref turns false once the dialog is destroyed,
    // which both the survival check and the last line rely on.
    Ref<ZelvoStartupDialog> kept(dialog);
    dialog->Show("标题", "内容", true);
    ASSERT_NE(t.world.Service<SceneManager>().LoadScene("Empty"), nullptr);
    t.Frames(2);
    ASSERT_TRUE(kept) << "the dialog survives scene loads";
    EXPECT_TRUE(kept->visible());
    // Hide() keeps the object, so the next Show() has to replace what the first one left: the
    // title changes to "again" and the retry button goes from active to inactive.
    kept->Hide();
    EXPECT_FALSE(kept->visible());
    kept->Show("again", "reused", false);
    EXPECT_TRUE(kept->visible());
    EXPECT_EQ(kept->title()->text(), "again");
    EXPECT_FALSE(kept->retryButton()->object().activeSelf());
    // Close() ends the dialog's life, and the frame after it lets the destroy take effect before
    // the Ref is read.
    kept->Close();
    t.Frames(1);
    EXPECT_FALSE(kept);
}

TEST_F(DialogTest, OnlyTheDimmerPanelAndButtonsTakeTouchesAndTextsFitTheirBoxes) {
    ZelvoStartupDialog* dialog = Make();
    const Image* dimmer = dialog->GetComponent<Image>();
    ASSERT_NE(dimmer, nullptr);
    EXPECT_TRUE(dimmer->raycastTarget()) << "nothing behind the dialog can be touched";
    EXPECT_EQ(dimmer->color(), Color(0.0f, 0.0f, 0.0f, 0.65f));
    EXPECT_TRUE(dialog->At<Image>("PanelBackground")->raycastTarget());
    EXPECT_FALSE(dialog->title()->raycastTarget());
    EXPECT_FALSE(dialog->message()->raycastTarget());
    for (const char* path :
         {"PanelBackground/ActionButtons/ConfirmButton", "PanelBackground/ActionButtons/QuitButton"}) {
        SCOPED_TRACE(path);
        Button* button = dialog->At<Button>(path);
        // A button may name its own target graphic; without one, the graphic on the button's
        // object is the one that has to accept the touch.
        Graphic* target = button->targetGraphic() ? button->targetGraphic() : button->GetComponent<Graphic>();
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(target->raycastTarget());
        // A label that took raycasts would lie over the button's graphic and catch touches meant
        // for it.
        EXPECT_FALSE(dialog->At<Text>(std::string(path) + "/LabelText")->raycastTarget());
    }
    EXPECT_EQ(dialog->At<Text>("PanelBackground/ActionButtons/ConfirmButton/LabelText")->text(), "重试");
    EXPECT_EQ(dialog->At<Text>("PanelBackground/ActionButtons/QuitButton/LabelText")->text(), "退出游戏");
    // Raising onClick skips the raycast, so this part tests the listeners alone.
    dialog->retryButton()->onClick.Raise();
    dialog->At<Button>("PanelBackground/ActionButtons/QuitButton")->onClick.Raise();
    EXPECT_EQ(retries, 1) << "only our listener runs, the template's are dropped";
    EXPECT_EQ(quits, 1);

    const Text* title = dialog->title();
    // Best fit lets the font shrink towards the minimum before any text is lost. The message wraps
    // at the width of its box and is cut at the bottom once even size 36 is too tall.
    EXPECT_TRUE(title->resizeTextForBestFit());
    EXPECT_EQ(title->resizeTextMinSize(), 40);
    EXPECT_EQ(title->resizeTextMaxSize(), 62);
    const Text* message = dialog->message();
    EXPECT_TRUE(message->resizeTextForBestFit());
    EXPECT_EQ(message->resizeTextMinSize(), 36);
    EXPECT_EQ(message->resizeTextMaxSize(), 49);
    EXPECT_EQ(message->horizontalOverflow(), HorizontalWrapMode::Wrap);
    EXPECT_EQ(message->verticalOverflow(), VerticalWrapMode::Truncate);
}

TEST_F(DialogTest, PanelFitsEachPhoneShapesSafeArea) {
    struct Shape {
        const char* why;
        int width, height;
        float left, bottom, right, top;  // safe-area insets, pixels
    };
    const Shape shapes[] = {
        {"the reference phone", 1080, 1920, 0, 0, 0, 0},
        {"a tall phone with a notch and a home bar", 1080, 2400, 0, 66, 0, 132},
        {"a small old phone", 720, 1280, 0, 0, 0, 0},
        {"a tablet, wider than the reference", 1536, 2048, 0, 40, 0, 40},
        {"a rotated notch on one side", 1170, 2532, 90, 102, 30, 141},
    };
    // One dialog serves all the shapes, so the fit has to follow a changed screen and cannot be
    // worked out once at creation.
    ZelvoStartupDialog* dialog = Make();
    Screen& screen = t.world.Service<Screen>();
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.why);
        screen.SetSize(s.width, s.height);
        screen.SetSafeAreaInsets(s.left, s.bottom, s.right, s.top);
        dialog->Show("标题", "内容", true);
        t.Frames(1);
        // Insets become edges in pixels, measured from the bottom left. The rotated notch gives
        // left 90 and right 1170 - 30 = 1140, so the safe centre is x = 615 while the screen's is
        // 585; a panel centred on the screen would fail.
        const float safeLeft = s.left, safeRight = float(s.width) - s.right;
        const float safeBottom = s.bottom, safeTop = float(s.height) - s.top;
        Vec3 corners[4];
        dialog->frame()->GetWorldCorners(corners);
        // Corner 0 is the bottom left and corner 2 the top right. On an overlay canvas they are in
        // screen pixels and compare directly with the safe-area edges.
        const float left = corners[0].x, bottom = corners[0].y, right = corners[2].x, top = corners[2].y;
        constexpr float sSlack = 0.5f;  // pixels
        EXPECT_GE(left, safeLeft - sSlack);
        EXPECT_LE(right, safeRight + sSlack);
        EXPECT_GE(bottom, safeBottom - sSlack);
        EXPECT_LE(top, safeTop + sSlack);
        EXPECT_NEAR((left + right) * 0.5f, (safeLeft + safeRight) * 0.5f, sSlack)
            << "centred in the safe area";
        EXPECT_NEAR((bottom + top) * 0.5f, (safeBottom + safeTop) * 0.5f, sSlack);
        // One side reaches its share of the safe area: 90 % of the width or 92 % of the height.
        const float widthShare = (right - left) / (safeRight - safeLeft);
        const float heightShare = (top - bottom) / (safeTop - safeBottom);
        // The larger ratio must be 1, so the panel is as big as its limits allow. On the tall
        // phone the safe area is 1080 x 2202, which gives limits of 972 wide and about 2026 high;
        // whichever is met first stops the growth, and the two checks below hold the other side
        // within its own limit.
        EXPECT_NEAR(std::max(widthShare / 0.9f, heightShare / 0.92f), 1.0f, 0.002f);
        EXPECT_LE(widthShare, 0.9f + 0.002f);
        EXPECT_LE(heightShare, 0.92f + 0.002f);
    }
}

}  // namespace

// A restricted account gets the quit button alone, and it must sit in the middle of the panel
// rather than where it stands beside the hidden retry button.
TEST_F(DialogTest, TheQuitButtonAloneSitsInTheMiddle) {
    ZelvoStartupDialog* dialog = Make();
    auto* quit = dynamic_cast<RectTransform*>(
        &dialog->At<Button>("PanelBackground/ActionButtons/QuitButton")->transform());
    auto* retry = dynamic_cast<RectTransform*>(&dialog->retryButton()->transform());
    ASSERT_TRUE(quit && retry);
    // Showing both buttons first puts the quit button off centre, so the second Show() has to move
    // it. No frame runs in between, so the positions must be right as soon as Show() returns.
    dialog->Show("标题", "内容", true);
    EXPECT_LT(retry->localPosition().x, -1.0f);
    EXPECT_GT(quit->localPosition().x, 1.0f) << "side by side while both show";
    dialog->Show("标题", "内容", false);
    EXPECT_NEAR(quit->localPosition().x, 0.0f, 1.0f);
}
