/*
 * Tests the dimming overlay that leaves a round hole over a guide's target, the filter that lets
 * taps through such a hole, and the component that hides the overlay. Show creates or reuses a
 * single GuideSpotlightView, reached through Instance, which draws its mask texture and watches
 * its target from frame to frame. The tests therefore read the mask's pixels and version, and run
 * a frame after switching the target off.
 */
#include "game/lobby/GuideSpotlightView.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Screen.h"
#include "game/lobby/GuideFingerHintLifecycle.h"
#include "game/lobby/GuideSpotlightHoleRaycastFilter.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

class GuideSpotlightTest : public ::testing::Test {
protected:
    GameTestWorld host;
    GameCanvas ui{host.world};
};

TEST_F(GuideSpotlightTest, ShowsAHoleOverItsTargetAndFollowsIt) {
    Image& target = ui.MakeImage("Target", nullptr, {200, 200}, {100, -300});
    GuideSpotlightView::Show(&target.transform());
    GuideSpotlightView* view = GuideSpotlightView::Instance();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->maskTexture(), nullptr);
    const PixelTexture& mask = *view->maskTexture();
    EXPECT_EQ(mask.width(), 512);
    EXPECT_EQ(mask.height(), 910) << "512 / 0.5625";
    EXPECT_EQ(view->object().GetComponent<Canvas>()->sortingOrder(), 500);

    // The target's centre is clear; a corner of the screen dimmed.
    const int cx = int((100.0f + 540.0f) / 1080.0f * 512.0f);
    // Canvas units from the centre become mask pixels from the lower left: (100 + 540) / 1080 *
    // 512 gives 303 and (-300 + 960) / 1920 * 910 gives 312.
    const int cy = int((-300.0f + 960.0f) / 1920.0f * 910.0f);
    EXPECT_EQ(mask.GetPixel(cx, cy).a, 0);
    EXPECT_EQ(mask.GetPixel(0, 0).a, 191);

    // Kept as a number, because mask refers to the live texture and would show the new version
    // after a redraw.
    const uint32_t drawn = mask.version();
    host.Frames(3);
    EXPECT_EQ(view->maskTexture()->version(), drawn) << "redrawn only on change";

    target.object().SetActive(false);
    host.Frames(1);
    EXPECT_FALSE(view->object().activeSelf()) << "hidden once the target goes";

    Image& other = ui.MakeImage("Other", nullptr, {200, 200}, {100, -300});
    GuideSpotlightView::Show(&other.transform());
    EXPECT_EQ(GuideSpotlightView::Instance(), view) << "one spotlight, kept";
    EXPECT_GT(view->maskTexture()->version(), drawn) << "a new showing redraws the same hole";

    host.world.DestroyImmediate(&view->object());
    EXPECT_EQ(GuideSpotlightView::Instance(), nullptr);
}

TEST_F(GuideSpotlightTest, AVeryWideOverlayKeepsTheSmallestMask) {
    host.world.Service<Screen>().SetSize(2400, 400);
    Canvas::ForceUpdateCanvases(host.world);
    Image& target = ui.MakeImage("Target", nullptr, {100, 100});
    GuideSpotlightView::Show(&target.transform());
    ASSERT_NE(GuideSpotlightView::Instance(), nullptr);
    // The screen is 6 times as wide as it is high, so 512 / 6 would give 85 rows; the height stops
    // at 128 instead.
    EXPECT_EQ(GuideSpotlightView::Instance()->maskTexture()->height(), 128);
}

TEST_F(GuideSpotlightTest, TapsPassOnlyInsideTheHoleAndOnItsEdge) {
    Image& dimmer = ui.MakeImage("Dimmer", nullptr, {1080, 1920});
    auto* filter = dimmer.object().AddComponent<GuideSpotlightHoleRaycastFilter>();
    EXPECT_TRUE(filter->IsRaycastLocationValid({540, 960}, std::nullopt))
        << "no hole yet: the dimmer takes it";
    // With the centre at x 100 and a radius of 50, x 150 is exactly 50 away and still passes,
    // while 150.5 is 50.5 away and is blocked. A true result from the filter means the dimmer
    // takes the tap.
    filter->SetHoleCenter({100, 0}, 50);
    struct Case {
        Vec2 local;
        bool dimmerTakesIt;
    };
    for (const Case c :
         {Case{{100, 0}, false}, Case{{150, 0}, false}, Case{{150.5f, 0}, true}, Case{{-100, 0}, true}}) {
        SCOPED_TRACE(c.local.x);
        EXPECT_EQ(filter->IsRaycastLocationValid(ui.ToScreen(c.local), std::nullopt), c.dimmerTakesIt);
    }
}

TEST_F(GuideSpotlightTest, ALifecycleHidesTheSpotlightWithoutRecursion) {
    Image& target = ui.MakeImage("Target", nullptr, {200, 200});
    GuideSpotlightView::Show(&target.transform());
    GuideSpotlightView* view = GuideSpotlightView::Instance();
    ASSERT_NE(view, nullptr);
    // One on the spotlight itself sees its own hide as a disable and must not hide again.
    view->object().AddComponent<GuideFingerHintLifecycle>();
    Image& marker = ui.MakeImage("Marker", nullptr, {10, 10});
    marker.object().AddComponent<GuideFingerHintLifecycle>()->Bind(&target.transform());
    host.world.DestroyImmediate(&marker.object());
    EXPECT_FALSE(view->object().activeSelf());
    // IsHiding is static, so a value left true would carry over to later showings.
    EXPECT_FALSE(GuideSpotlightView::IsHiding());
}

}  // namespace
