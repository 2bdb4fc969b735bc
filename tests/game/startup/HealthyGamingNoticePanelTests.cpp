#include "game/startup/HealthyGamingNoticePanel.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

class NoticeTest : public ::testing::Test {
protected:
    HealthyGamingNoticePanel* Show(bool keepVisible) {
        return HealthyGamingNoticePanel::Show([this] { callbackFrame = t.world.clock().frameCount(); },
                                              keepVisible);
    }
    float Alpha(const HealthyGamingNoticePanel* panel) const {
        return panel->object().GetComponent<CanvasGroup>()->alpha();
    }

    GameTestWorld t;
    int callbackFrame = -1;
};

TEST_F(NoticeTest, KeptVisibleFadesInOnRealTimeAndCallsBackAtThreeSeconds) {
    t.world.clock().setTimeScale(0.0f);  // a paused game does not hold the notice
    Ref<HealthyGamingNoticePanel> panel = Show(true);
    ASSERT_TRUE(panel);
    SceneObject* canvasObject = panel->canvasObject();
    ASSERT_NE(canvasObject, nullptr);
    EXPECT_EQ(canvasObject->name(), "HealthyGamingNoticeCanvas");
    const Canvas* canvas = canvasObject->GetComponent<Canvas>();
    EXPECT_EQ(canvas->renderMode(), RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->sortingOrder(), 1000);
    const CanvasScaler* scaler = canvasObject->GetComponent<CanvasScaler>();
    EXPECT_EQ(scaler->referenceResolution(), Vec2(1090.0f, 1920.0f));
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 1.0f);
    const CanvasGroup* group = panel->object().GetComponent<CanvasGroup>();
    EXPECT_FALSE(group->interactable());
    EXPECT_TRUE(group->blocksRaycasts());
    EXPECT_EQ(panel->object().name(), "HealthyGamingNoticePanel");
    const Text* text = panel->object().GetComponentInChildren<Text>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->transform().parent()->object().GetComponent<RectMask>(), nullptr);

    t.Frames(17);  // 0.28 s
    EXPECT_FLOAT_EQ(Alpha(panel.Get()), 0.0f);
    t.Frames(20);  // 0.62 s
    EXPECT_FLOAT_EQ(Alpha(panel.Get()), 1.0f);
    t.Frames(170);  // 3.45 s
    EXPECT_GE(callbackFrame, 180);
    EXPECT_LE(callbackFrame, 181);
    ASSERT_TRUE(panel) << "kept visible";
    EXPECT_FLOAT_EQ(Alpha(panel.Get()), 1.0f);
    panel->Close();
    panel->Close();  // twice is harmless
    t.Frames(1);
    EXPECT_FALSE(panel);
}

TEST_F(NoticeTest, NotKeptCallsBackAfterTheFadeOutAndIsGoneByThen) {
    Ref<HealthyGamingNoticePanel> panel = Show(false);
    Ref<SceneObject> canvas = panel->canvasObject();
    bool goneAtCallback = false;
    t.Frames(190);
    EXPECT_EQ(callbackFrame, -1);
    for (int i = 0; i < 20 && callbackFrame < 0; ++i) {
        t.Frames(1);
        goneAtCallback = !canvas || !canvas->activeSelf();
    }
    EXPECT_GE(callbackFrame, 198);
    EXPECT_LE(callbackFrame, 199);
    EXPECT_TRUE(goneAtCallback);
    t.Frames(1);
    EXPECT_FALSE(canvas);
}

TEST_F(NoticeTest, CloseOrDestructionDuringTheWaitMeansNoCallbackEver) {
    HealthyGamingNoticePanel* first = Show(true);
    t.Frames(10);
    first->Close();
    t.Frames(300);
    EXPECT_EQ(callbackFrame, -1);

    Ref<HealthyGamingNoticePanel> second = Show(true);
    t.Frames(10);
    t.world.Destroy(second->canvasObject());
    t.Frames(300);
    EXPECT_EQ(callbackFrame, -1);
}

TEST(NoticeMissing, LogsAndCallsBackBeforeShowReturns) {
    LogCapture log;
    GameTestWorld t(std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "tests/game/startup");
    bool called = false;
    EXPECT_EQ(HealthyGamingNoticePanel::Show([&] { called = true; }, true), nullptr);
    EXPECT_TRUE(called);
    EXPECT_TRUE(
        log.Contains("[HealthyGamingNotice] Missing prefab: UI/Prefabs_1/Popup3/HealthyGamingNoticePanel"));
    EXPECT_EQ(t.world.Find("HealthyGamingNoticeCanvas"), nullptr);
}

}  // namespace
