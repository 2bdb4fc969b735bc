// The lobby's gift chest played as a person would, headless over the shipped assets and the
// desktop simulation: the chest falls two minutes after start-up, a tap opens the free gems and
// the placeholder ad pays them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/host/HostWorld.h"
#include "engine/host/SafeAreaInsets.h"
#include "engine/input/Input.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/data/GameManager.h"
#include "game/lobby/GameSceneAirdropGiftbox.h"
#include "game/lobby/GemGetPanel.h"
#include "game/race/GameScene.h"
#include "platform/events/AnalyticsFileReader.h"
#include "platform/events/FileEventLog.h"
#include "support/GameHost.h"
#include "support/TempFolder.h"

namespace {

void Tap(World& world, const Transform& target) {
    const auto& rect = static_cast<const RectTransform&>(target);
    Vec3 corners[4];
    rect.GetWorldCorners(corners);
    const Vec2 at = RectTransformUtility::WorldToScreenPoint(std::nullopt, (corners[0] + corners[2]) * 0.5f);
    std::printf("tap %s at %f %f\n", target.object().name().c_str(), at.x, at.y);
    for (InputEventType type : {InputEventType::PointerDown, InputEventType::PointerUp}) {
        InputEvent event;
        event.type = type;
        event.position = at;
        world.Service<Input>().Push(event);
    }
}

int AirdropPayments(const std::filesystem::path& data) {
    int n = 0;
    for (const AnalyticsRecord& r : AnalyticsFileReader::Read(data / FileEventLog::sFileName))
        if (r.event == "gt_get_coins" && r.parameters &&
            r.parameters->value("method", "") == "reward_gem_airdrop")
            ++n;
    return n;
}

}  // namespace

TEST(LobbyGiftWholeFlow, TheChestFallsATapOpensTheFreeGemsAndTheAdPaysThem) {
    TempFolder data;
    GameHost host(data.path());
    // The window host's pointer path and a phone's screen, as the executable sets them up.
    PrepareHostWorld(host.world);
    ApplyHostScreen(host.world, 1080, 1920, SafeAreaInsets());
    // Close to the first drop before the lobby opens: the chest's wait is set when it is made.
    host.world.clock().AdvanceRealTime(110.0);
    ASSERT_TRUE(host.StartToGameScene());
    GameSceneAirdropGiftbox* chest = nullptr;
    for (GameSceneAirdropGiftbox* found : host.world.FindObjectsOfType<GameSceneAirdropGiftbox>(true))
        chest = found;
    ASSERT_NE(chest, nullptr);
    Ref<GameSceneAirdropGiftbox> ref = chest;
    for (int i = 0; i < 60 * 30 && !chest->IsDropping(); ++i)
        host.Frames(1);
    ASSERT_TRUE(chest->IsDropping()) << "the chest falls near two minutes after start-up";
    host.Frames(int(6.2 * 60));
    ASSERT_FALSE(chest->IsDropping()) << "landed";

    const int gems = GameManager::gem();
    Tap(host.world, chest->transform().FindDescendant("BX") ? *chest->transform().FindDescendant("BX")
                                                            : chest->transform());
    host.Frames(2);
    const double tappedAt = host.world.clock().realtimeSinceStartup();
    SceneObject* popupHost = host.world.Find("AdRewardGiftHost");
    ASSERT_NE(popupHost, nullptr) << "the tap opens the free gems";
    GemGetPanel* panel = popupHost->GetComponent<GemGetPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(GameSceneAirdropGiftbox::sNextShowTime, tappedAt + 120.0, 1.0);
    SceneObject* home = nullptr;
    for (GameScene* scene : host.world.FindObjectsOfType<GameScene>(true))
        home = scene->ccHomePage();
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->activeSelf());

    host.Frames(40);  // the popup's entrance
    Ref<GemGetPanel> open = panel;
    Tap(host.world, panel->view()->action->transform());
    for (int i = 0; i < 60 * 10 && open; ++i)
        host.Frames(1);
    EXPECT_FALSE(open) << "the finished ad closes the popup";
    EXPECT_EQ(GameManager::gem(), gems + 60);
    EXPECT_EQ(AirdropPayments(data.path()), 1);
    EXPECT_TRUE(home->activeSelf()) << "the home page is back";
    ASSERT_TRUE(ref);
    EXPECT_TRUE(chest->IsWaiting()) << "and the next drop is due";
}
