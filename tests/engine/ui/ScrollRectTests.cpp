/*
 * Drives a vertical scroll view with simulated pointer drags and frames, then reads how far its
 * content has moved. The fixture builds the same viewport and content for each test, and the tests
 * change only the movement, scrollbar or children they need. Positions follow one convention: the
 * content's anchored y is 0 at the top and grows to 1200 - 400 = 800 at the bottom, while the
 * normalized position runs the other way, from 1 to 0.
 */
#include "engine/ui/ScrollRect.h"

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Scrollbar.h"

namespace {

/// A 400 × 400 viewport (centred) holding a 400 × 1200 content anchored to its top.
class ScrollRectTest : public UiFixture {
protected:
    ScrollRectTest() {
        // Content anchor and pivot both sit at the top centre, which is what makes
        // anchoredPosition().y equal the distance scrolled.
        Image& view = MakeImage("Viewport", nullptr, {400, 400});
        view.object().AddComponent<RectMask>();
        scroll = view.object().AddComponent<ScrollRect>();
        RectTransform& c = MakeRect("Content", &view.transform(), {400, 1200}, {0, 0}, {0.5f, 1.0f});
        c.setPivot({0.5f, 1.0f});
        content = &c;
        scroll->setContent(content);
        scroll->setHorizontal(false);
        Layout();
    }
    float top() { return content->anchoredPosition().y; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.RunFrame(1.0 / 60);
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

}  // namespace

TEST_F(ScrollRectTest, ClampedScrollStopsAtBothEnds) {
    scroll->setMovementType(MovementType::Clamped);
    // Inertia would carry the content on after a release, so exact positions need it off.
    scroll->setInertia(false);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    Drag(ToScreen({0, -100}), ToScreen({0, 200}));  // pull the content up 300
    EXPECT_NEAR(top(), 300.0f, 1e-3f);
    // 300 + 600 would be 900, so the clamp must cut it to 800.
    Drag(ToScreen({0, -150}), ToScreen({0, 450}));  // 600 more: only 500 remain
    EXPECT_NEAR(top(), 800.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    // Each drag brings the content down by 380. Two make 760 and would leave 40 to go; the third
    // reaches the end and is clamped there.
    Drag(ToScreen({0, 190}), ToScreen({0, -190}), 20);
    Drag(ToScreen({0, 190}), ToScreen({0, -190}), 20);
    Drag(ToScreen({0, 190}), ToScreen({0, -190}), 20);
    EXPECT_NEAR(top(), 0.0f, 1e-3f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-4f) << "horizontal scrolling is off";
}

TEST_F(ScrollRectTest, ElasticOverscrollSpringsBackAndInertiaCoasts) {
    Drag(ToScreen({0, 0}), ToScreen({0, -150}));  // pull down past the top
    EXPECT_LT(top(), 0.0f);
    EXPECT_GT(top(), -150.0f) << "rubber-banding resists";
    // One second of frames for the spring to settle.
    Frames(60);
    EXPECT_NEAR(top(), 0.0f, 0.5f);

    // A quick flick keeps moving after the release.
    events->PointerDown(ToScreen({0, -100}));
    // A frame runs between moves, so the drag has a speed: 40 units per 1/60 s. The release is at
    // the last move's position and adds no distance itself.
    for (int i = 1; i <= 4; ++i) {
        events->PointerMove(ToScreen({0, -100.0f + 40.0f * float(i)}));
        Frames(1);
    }
    events->PointerUp(ToScreen({0, 60}));
    const float released = top();
    Frames(10);
    EXPECT_GT(top(), released + 10.0f);
}

TEST_F(ScrollRectTest, ScrollbarAndNormalizedPositionAgree) {
    RectTransform& track = MakeRect("Track", nullptr, {20, 400}, {210, 0});
    track.object().AddComponent<Image>();
    RectTransform& handle = MakeRect("Handle", &track, {0, 0});
    handle.object().AddComponent<Image>();
    Scrollbar* bar = track.object().AddComponent<Scrollbar>();
    bar->setHandleRect(&handle);
    bar->setDirection(ScrollbarDirection::BottomToTop);
    scroll->setVerticalScrollbar(bar);
    scroll->setVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(top(), 800.0f, 1e-3f);
    world.RunFrame(1.0 / 60);
    // The handle covers the visible share of the content, 400 / 1200.
    EXPECT_NEAR(bar->size(), 1.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(bar->value(), 0.0f, 1e-4f);
    // Dragging the handle to the track's top scrolls to the content's top.
    Drag(ToScreen({210, -190}), ToScreen({210, 199}));
    EXPECT_NEAR(bar->value(), 1.0f, 1e-4f);
    EXPECT_NEAR(top(), 0.0f, 1e-3f);
}

TEST_F(ScrollRectTest, ButtonInsideStillClicksWhenTheDragStaysUnderTheThreshold) {
    Image& item = MakeImage("Item", content, {300, 100});
    item.rectTransform().setAnchoredPosition({0, 400});  // at the viewport's centre
    int clicks = 0;
    item.object().AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    Layout();
    const Vec2 at = ToScreen({0, 0}) + Vec2(0, 0);
    // The two drags differ only in length: 5 pixels still count as a click, 80 do not.
    Drag(at, at + Vec2(0, 5));
    EXPECT_EQ(clicks, 1);
    Drag(at, at + Vec2(0, 80));
    EXPECT_EQ(clicks, 1) << "a real drag scrolls instead";
    EXPECT_GT(top(), 50.0f);
}
