// The race's small overlays: the "+N" currency tips and the dimmed drag-to-control overlay over
// a frozen race, whose fades run at time scale 0.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/race/CurrencyTips.h"
#include "game/race/DragToControlPanel.h"
#include "support/RaceHost.h"

namespace {
// Looks at direct children of the root canvas only. Without a root canvas the loop does not start
// and the count is 0.
int ChildrenNamed(const char* name) {
    int count = 0;
    Canvas* root = QZUtils::RootCanvas();
    for (size_t i = 0; root && i < root->transform().childCount(); ++i)
        if (root->transform().GetChild(i)->object().name() == name) ++count;
    return count;
}

// Returns the first match, or null when there is no root canvas or no such child. Use
// ChildrenNamed where a duplicate matters.
SceneObject* ChildNamed(const char* name) {
    Canvas* root = QZUtils::RootCanvas();
    for (size_t i = 0; root && i < root->transform().childCount(); ++i)
        if (root->transform().GetChild(i)->object().name() == name)
            return &root->transform().GetChild(i)->object();
    return nullptr;
}
}  // namespace

TEST(CurrencyTips, AGainShowsItsNumberWithTheGainSoundAndNothingShowsNothing) {
    RaceHost race;
    ASSERT_NE(race.Load(), nullptr);
    CurrencyTips::Show(0, Vec3(1, 2, 3), true);
    // The same zero amount through the other overload, with an empty reference, so neither way in
    // may show a number or play the sound.
    CurrencyTips::Show(0, Ref<Transform>(), false);
    EXPECT_EQ(ChildrenNamed("CurrencyFlyNumber"), 0);
    EXPECT_FALSE(SampleSound2D::IsEffectPlaying("1009"));

    SceneObject* gone = race.host.world.CreateObject("Gone");
    // The reference is taken before the object is destroyed, so Show receives one whose target has
    // gone; it must still show the gain.
    Ref<Transform> target = &gone->transform();
    race.host.world.DestroyImmediate(gone);
    CurrencyTips::Show(25, target, false);  // at the world origin
    EXPECT_EQ(ChildrenNamed("CurrencyFlyNumber"), 1);
    EXPECT_TRUE(SampleSound2D::IsEffectPlaying("1009"));
    SceneObject* number = ChildNamed("CurrencyFlyNumber");
    ASSERT_NE(number, nullptr);
    // Searches for the digits only, leaving the sign and anything else around them open.
    EXPECT_NE(number->GetComponentInChildren<Text>(true)->text().find("25"), std::string::npos);
}

TEST(DragToControlPanel, OneOverlayDimsTheFrozenRaceAndFadesOutOnRealTime) {
    RaceHost race;
    ASSERT_NE(race.Load(), nullptr);
    // Frozen before the overlay appears, so the progress measured below cannot come from scaled
    // time.
    race.host.world.clock().setTimeScale(0.0f);
    DragToControlPanel::Hide();  // nothing to hide
    DragToControlPanel::Show();
    DragToControlPanel* overlay = DragToControlPanel::instance.Get();
    ASSERT_NE(overlay, nullptr);
    Image* image = overlay->object().GetComponent<Image>();
    EXPECT_EQ(image->color(), Color(0.04f, 0.04f, 0.08f, 0.7f));
    race.Seconds(0.35);
    EXPECT_NEAR(image->color().a, 0.3f, 1e-4f);
    EXPECT_EQ(overlay->object().GetComponentInChildren<Text>(true)->text(),
              GameManagerTexts::GetText("@14005"));

    DragToControlPanel::Show();  // the same overlay, dimmed anew
    EXPECT_EQ(ChildrenNamed("DragToControlPanel"), 1);
    // Showing again jumps straight from 0.3 back to 0.7 without running a frame.
    EXPECT_EQ(image->color().a, 0.7f);

    // It takes no touch: the resume reaches the screen below.
    for (EventSystem* events : race.host.world.FindObjectsOfType<EventSystem>(true)) {
        // The front hit is the one that would receive the touch. If the overlay or its text took
        // touches, it would come first here.
        const auto hits = events->RaycastAll(RaceHost::Centre());
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front().object->name(), "FullScreenEvent");
    }

    DragToControlPanel::Hide();
    // Part of the way into the fade. Hiding again must neither remove the overlay at once nor
    // start a second one, and it must still be gone 0.4 seconds later.
    race.Seconds(0.15);
    DragToControlPanel::Hide();  // restarts the same fade
    EXPECT_EQ(DragToControlPanel::instance.Get(), overlay);
    race.Seconds(0.4);
    EXPECT_FALSE(DragToControlPanel::instance);
    EXPECT_EQ(ChildrenNamed("DragToControlPanel"), 0);
}

TEST(DragToControlPanel, ShowingDuringTheFadeOutDimsTheSameOverlayWhichStillGoes) {
    RaceHost race;
    ASSERT_NE(race.Load(), nullptr);
    DragToControlPanel::Show();
    Ref<DragToControlPanel> first = DragToControlPanel::instance;
    DragToControlPanel::Hide();
    // Short enough to leave the fade running, so the next Show meets an overlay that is already on
    // its way out.
    race.Seconds(0.1);
    DragToControlPanel::Show();
    EXPECT_EQ(DragToControlPanel::instance, first);
    // Show resets the alpha of the image only. The fade of the group goes on, so after 0.1 + 0.3 =
    // 0.4 seconds the overlay is destroyed.
    EXPECT_EQ(first->object().GetComponent<Image>()->color().a, 0.7f);
    race.Seconds(0.3);
    EXPECT_FALSE(first) << "the group's fade still ends in its destroy";
    EXPECT_FALSE(DragToControlPanel::instance);
    // Once the old overlay is gone, the shared instance reference is empty and Show builds a new
    // one.
    DragToControlPanel::Show();
    EXPECT_TRUE(DragToControlPanel::instance);
    EXPECT_NE(DragToControlPanel::instance, first);
}
