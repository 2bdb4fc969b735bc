/*
 * Tests the swiping hand hint: Show places it 80 units to one side of the parent's centre, and the
 * hint then fades in, crosses to the other side and repeats. The test stops game time and steps
 * frames, so the motion has to come from real time, and it taps a button under the hand to see
 * that the hint lets touches through.
 */
#include "game/lobby/GuideSwipeHint.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/app/shell/CustomButton.h"
#include "game/lobby/GuideHandView.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

class GuideSwipeHintTest : public ::testing::Test {
protected:
    GameTestWorld host;
    GameCanvas ui{host.world};
};

TEST_F(GuideSwipeHintTest, SwipesOnRealTimeAndNeverTakesATap) {
    int clicks = 0;
    Image& button = ui.MakeImage("Button", nullptr, {400, 400}, {0, -260});
    button.object().AddComponent<CustomButton>()->onClick.Add([&] { ++clicks; });
    host.world.clock().setTimeScale(0.0f);

    GuideSwipeHint* hint = GuideSwipeHint::Show(&ui.rect(), 0.0f, -260.0f);
    ASSERT_NE(hint, nullptr);
    SceneObject& root = hint->object();
    EXPECT_EQ(root.transform().Find("cover"), nullptr);
    EXPECT_TRUE(root.GetComponentsInChildren<GuideHandView>(true).empty());
    for (Graphic* graphic : root.GetComponentsInChildren<Graphic>(true))
        EXPECT_FALSE(graphic->raycastTarget()) << graphic->name();

    auto& rect = dynamic_cast<RectTransform&>(root.transform());
    EXPECT_EQ(rect.anchoredPosition(), Vec2(-80.0f, -260.0f)) << "direction 0 starts on the left";
    EXPECT_EQ(hint->group()->alpha(), 0.0f);
    host.Frames(51);  // 0.85 s: fade-in and swipe done
    EXPECT_NEAR(rect.anchoredPosition().x, 80.0f, 0.5f);
    EXPECT_NEAR(hint->group()->alpha(), 1.0f, 0.15f);
    host.Frames(10);  // 1.017 s: the next pass has begun from the left
    // Being below -75 so soon after reaching 80 shows a jump back to the start rather than a swipe
    // in the other direction.
    EXPECT_LT(rect.anchoredPosition().x, -75.0f);

    Canvas::ForceUpdateCanvases(host.world);
    ui.events->PointerDown(ui.ToScreen({0, -260}));
    ui.events->PointerUp(ui.ToScreen({0, -260}));
    EXPECT_EQ(clicks, 1) << "the button beneath the hand takes the tap";

    Ref<SceneObject> alive = &root;
    hint->Hide();
    host.Frames(1);
    EXPECT_FALSE(alive);

    // The sign of the direction picks the side: -3 starts at 80 where 0 started at -80, and the
    // size of the number does not widen the swipe.
    GuideSwipeHint* left = GuideSwipeHint::Show(&ui.rect(), -3.0f, 0.0f);
    EXPECT_EQ(dynamic_cast<RectTransform&>(left->transform()).anchoredPosition(), Vec2(80.0f, 0.0f));
}

}  // namespace
