/*
 * Checks how a ZelvadNativeSlot works out the ad's screen rectangle and makes room for it, and how
 * ZelvadDisplayAds orders the popups it knows. Room is made in one of two ways: a
 * NativeAdSpaceReceiver below the popup is asked for the pixels, or else the slot shrinks and
 * lifts the popup itself. Disabling the popup undoes either. The fixture sets 1080 × 2000 pixels
 * at 440 dpi before any slot is attached, and the expected numbers rest on that.
 */
#include "game/app/shell/ZelvadNativeSlot.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Screen.h"
#include "game/app/shell/NativeAdSpaceReceiver.h"
#include "game/app/shell/ZelvadDisplayAds.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

/// Stands in for the race's result view: records every height it is asked to keep free.
class SpaceProbe final : public Component, public NativeAdSpaceReceiver {
public:
    void ReserveNativeAdSpace(float pixels) override { asked.push_back(pixels); }
    std::vector<float> asked;
};

class NativeSlotTest : public ::testing::Test {
protected:
    NativeSlotTest() {
        t.world.Service<Screen>().SetSize(1080, 2000);
        t.world.Service<Screen>().setDpi(440.0f);  // k = 2.75
        // Updates the canvas after the change of size, so that its scale factor matches the new
        // screen.
        Canvas::ForceUpdateCanvases(t.world);
    }

    GameTestWorld t{GameTestWorld::Hub()};
    GameCanvas ui{t.world};
};

TEST_F(NativeSlotTest, TheRectangleAndTheReservedHeightFollowTheSafeArea) {
    SceneObject& popup = ui.MakeImage("Result", nullptr, {800, 1200}).object();
    SceneObject& view = ui.MakeImage("View", &popup.transform(), {10, 10}).object();
    auto* probe = view.AddComponent<SpaceProbe>();
    view.SetActive(false);  // found among inactive descendants too
    ZelvadNativeSlot* slot = ZelvadNativeSlot::Attach(&popup.transform());
    ASSERT_EQ(ZelvadNativeSlot::Attach(&popup.transform()), slot) << "one slot per popup";
    EXPECT_EQ(slot->settlement.Get(), probe);

    slot->UpdateLayout();
    // The side margins are 4% of 1080, or 43.2, and the bottom offset is 8 × 2.75 = 22.
    EXPECT_NEAR(slot->ScreenRect.x, 43.2f, 1e-3f);
    EXPECT_NEAR(slot->ScreenRect.y, 22.0f, 1e-3f);
    EXPECT_NEAR(slot->ScreenRect.width, 993.6f, 1e-3f);
    EXPECT_NEAR(slot->ScreenRect.height, 888.9f, 1e-3f);
    EXPECT_TRUE(slot->Ready());
    slot->SetReserved(true);
    ASSERT_FALSE(probe->asked.empty());
    // The reserved height is the ad's 888.9 plus 66, three times the 22 px offset.
    EXPECT_NEAR(probe->asked.back(), 954.9f, 1e-3f);

    // Requests are counted because the last value alone would not show whether the same height had
    // been asked for again.
    const size_t before = probe->asked.size();
    t.world.Service<Screen>().SetSafeAreaInsets(0.3f, 0, 0, 0);
    t.Frames(1);
    EXPECT_EQ(probe->asked.size(), before) << "under half a pixel is not applied";
    t.world.Service<Screen>().SetSafeAreaInsets(40, 0, 0, 0);  // a narrower band
    t.Frames(1);
    EXPECT_EQ(probe->asked.size(), before + 1) << "followed late in the frame while reserved";

    popup.SetActive(false);
    EXPECT_EQ(probe->asked.back(), 0.0f) << "disabling gives the space back";

    // A dpi of 0 would make k zero and collapse the layout, so it falls back to 1 and the offset
    // becomes 8 × 1 = 8.
    t.world.Service<Screen>().setDpi(0.0f);
    t.world.Service<Screen>().SetSafeAreaInsets(0, 0, 0, 0);
    popup.SetActive(true);
    slot->UpdateLayout();
    EXPECT_NEAR(slot->ScreenRect.y, 8.0f, 1e-3f) << "unknown dpi: k = 1";
    slot->Dismiss();
    EXPECT_FALSE(slot->Ready());
}

TEST_F(NativeSlotTest, APopupWithoutAResultViewIsShrunkAndLiftedWithinLimits) {
    struct Case {
        const char* why;
        Vec2 size;
        float expectedScale;
    };
    // Reserved 954.9 px of a 2000 px safe area at canvas scale 1: 1045.1 px stay for the popup.
    const Case cases[] = {
        {"shrunk to fit above the band", {800, 1200}, 1045.1f / 1200.0f},
        {"never above its authored scale", {400, 300}, 1.0f},
        {"never below a tenth", {800, 20000}, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SceneObject& popup = ui.MakeImage("Popup", nullptr, c.size, {0, 50}).object();
        auto& rect = dynamic_cast<RectTransform&>(popup.transform());
        ZelvadNativeSlot* slot = ZelvadNativeSlot::Attach(&popup.transform());
        slot->SetReserved(true);
        const float f = ui.canvas->scaleFactor();
        // At canvas scale 1, 800 × 1200 gives min(1045.1 / 1200, 1080 / 800) = 0.871. For 400 ×
        // 300 the smaller ratio is 2.7, cut to 1, and for a height of 20000 it is 0.052, raised to
        // 0.1.
        const float fit =
            std::clamp(std::min((2000.0f - 954.9f) / (c.size.y * f), 1080.0f / (c.size.x * f)), 0.1f, 1.0f);
        EXPECT_NEAR(rect.localScale().x, fit, 1e-3f);
        // The table's scales are worked out for a canvas scale of 1, so they are compared only
        // then; the computed fit covers other scales.
        if (f == 1.0f) {
            EXPECT_NEAR(rect.localScale().y, c.expectedScale, 1e-3f);
        }
        // The popup moves up by half the reserved band, to 50 + 477.45 = 527.45 at scale 1.
        // Dividing by f turns screen pixels into canvas units.
        EXPECT_NEAR(rect.anchoredPosition().y, 50.0f + 954.9f * 0.5f / f, 1e-2f);
        // Disabling must bring back the authored scale and position exactly, with no frame in
        // between.
        popup.SetActive(false);
        EXPECT_EQ(rect.localScale(), Vec3(1, 1, 1));
        EXPECT_EQ(rect.anchoredPosition(), Vec2(0, 50));
        t.world.DestroyImmediate(&popup);
    }
}

TEST_F(NativeSlotTest, PopupsAreListedOnceAndReenablingMovesOneToTheTop) {
    SceneObject* ads = t.world.CreateObject("Ads");
    // The component is added by hand, as the static popup functions need a controller to keep the
    // list.
    ads->AddComponent<ZelvadDisplayAds>();
    SceneObject& a = ui.MakeImage("A", nullptr, {10, 10}).object();
    SceneObject& b = ui.MakeImage("B", nullptr, {10, 10}).object();
    ZelvadDisplayAds::RegisterPopup(&a);
    ZelvadDisplayAds::RegisterPopup(&b);
    ZelvadDisplayAds::RegisterPopup(&a);
    EXPECT_EQ(ZelvadDisplayAds::TopPopup(), &b) << "a second registration does not move it";
    ZelvadDisplayAds::ObservePopup(&a);
    // Once A is observed, turning it off and on moves it above B, which repeated registration did
    // not do.
    a.SetActive(false);
    a.SetActive(true);
    EXPECT_EQ(ZelvadDisplayAds::TopPopup(), &a);
    a.SetActive(false);
    EXPECT_EQ(ZelvadDisplayAds::TopPopup(), &b);
    // A is inactive and B destroyed, so no popup is left to be on top.
    t.world.DestroyImmediate(&b);
    EXPECT_EQ(ZelvadDisplayAds::TopPopup(), nullptr);
}

}  // namespace
