/*
 * Checks that a cover nested inside a button swallows pointer input once the block component is on
 * it, first by real clicks and drags, then by asking which object handles each event kind.
 */
#include "game/app/kit/GuideCoverInputBlock.h"

#include "engine/ui/Button.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UiFixture.h"

namespace {

/// A hinted button with the hint's full-screen cover inside it, as the finger hint builds it.
class GuideCoverTest : public UiFixture {
protected:
    GuideCoverTest() {
        Image& target = MakeImage("UpgradeButton", nullptr, {300, 100});
        button = target.object().AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
        // The cover has to be a child of the button, because an unhandled event climbs through
        // parents and that climb is what the block must stop.
        cover = &MakeImage("cover", &target.rectTransform(), {1080, 1920}).object();
        Layout();
    }

    Button* button = nullptr;
    SceneObject* cover = nullptr;
    int clicks = 0;
};

TEST_F(GuideCoverTest, TapsOnTheCoverNeverReachTheHintedButton) {
    // With both rects centred on the origin, 300 and 600 lie beyond the button's half extents of
    // 150 and 50 but within the cover's 540 and 960.
    const Vec2 offTarget = ToScreen({300, 600});
    Click(offTarget);
    EXPECT_EQ(clicks, 1) << "without the block a tap on the cover climbs to the button";

    cover->AddComponent<GuideCoverInputBlock>();
    Click(offTarget);
    Drag(offTarget, ToScreen({-300, -600}));
    // Still 1 from the first click, so neither the second click nor the drag got through.
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuideCoverTest, TheCoverTakesEveryPointerAndDragKindItself) {
    cover->AddComponent<GuideCoverInputBlock>();
    // Whatever holds the target (a scroll view, a button) never sees these from the cover.
    EXPECT_EQ(ExecuteEvents::GetEventHandler<PointerDownHandler>(cover), cover);
    EXPECT_EQ(ExecuteEvents::GetEventHandler<PointerUpHandler>(cover), cover);
    EXPECT_EQ(ExecuteEvents::GetEventHandler<PointerClickHandler>(cover), cover);
    EXPECT_EQ(ExecuteEvents::GetEventHandler<InitializePotentialDragHandler>(cover), cover);
    EXPECT_EQ(ExecuteEvents::GetEventHandler<BeginDragHandler>(cover), cover);
    EXPECT_EQ(ExecuteEvents::GetEventHandler<DragHandler>(cover), cover);
    EXPECT_EQ(ExecuteEvents::GetEventHandler<EndDragHandler>(cover), cover);
}

}  // namespace
