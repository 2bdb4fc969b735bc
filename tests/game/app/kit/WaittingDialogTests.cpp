/*
 * Drives the one shared waiting dialog through its static Show and Hide calls and reads the
 * outcome from instance() and from the alpha of its CanvasGroup. The host moves simulated time
 * forward, so fades are checked before, during and after they run.
 */
#include "game/app/kit/WaittingDialog.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

class WaittingDialogTest : public ::testing::Test {
protected:
    float Alpha() {
        // Dereferences instance() unchecked, so a dialog must be open when this is called.
        return WaittingDialog::instance()->object().GetComponentInChildren<CanvasGroup>(true)->alpha();
    }

    // Declared before the world, so it is built first and destroyed last, spanning the world's
    // whole life.
    LogCapture log;
    GameTestWorld host;
};

TEST_F(WaittingDialogTest, OneDialogFadesInAndGoesAfterItsFadeOutWhilePaused) {
    host.world.clock().setTimeScale(0.0f);  // the fades run on real time
    WaittingDialog::Hide();                 // none open: nothing
    WaittingDialog::Show();
    WaittingDialog* dialog = WaittingDialog::instance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    host.Seconds(0.4);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    WaittingDialog::Show();
    EXPECT_EQ(WaittingDialog::instance(), dialog) << "one at a time";
    EXPECT_EQ(host.world.FindObjectsOfType<WaittingDialog>(true).size(), 1u);

    ASSERT_NE(host.world.Service<SceneManager>().LoadScene("Empty"), nullptr);
    host.Frames(1);
    EXPECT_EQ(WaittingDialog::instance(), dialog) << "kept across scene loads";

    WaittingDialog::Hide();
    // The two 0.2 s steps bracket the end of the fade-out: still there at 0.2 s, gone by 0.4 s.
    host.Seconds(0.2);
    ASSERT_EQ(WaittingDialog::instance(), dialog) << "still fading";
    host.Seconds(0.2);
    EXPECT_EQ(WaittingDialog::instance(), nullptr);
    EXPECT_TRUE(host.world.FindObjectsOfType<WaittingDialog>(true).empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(WaittingDialogTest, AShowDuringTheFadeOutKeepsTheDialog) {
    WaittingDialog::Show();
    host.Seconds(0.4);
    WaittingDialog::Hide();
    host.Seconds(0.15);
    WaittingDialog* dialog = WaittingDialog::instance();
    ASSERT_NE(dialog, nullptr);
    WaittingDialog::Show();
    host.Seconds(1);
    EXPECT_EQ(WaittingDialog::instance(), dialog);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

}  // namespace
