/*
 * Drives the lobby's airdrop chest through waiting, falling, lying on the ground and being tapped,
 * on a simulated clock. The fixture builds a world and a canvas, Make sets the real time and
 * creates the chest, and the tests then step frames and read its state, alpha and position. The
 * static sNextShowTime carries the due time from one chest to the next, so a wait depends on the
 * clock value given to Make. A derived fixture repeats the fall and the tap with other assets.
 */
#include "game/lobby/GameSceneAirdropGiftbox.h"

#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

std::filesystem::path Fixture() {
    return std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "tests" / "fixtures" / "airdrop";
}

class AirdropTest : public ::testing::Test {
protected:
    explicit AirdropTest(std::filesystem::path assets = GameTestWorld::RepoAssets())
        : host(std::move(assets)) {}

    GameSceneAirdropGiftbox* Make(double realTime) {
        host.world.clock().SetRealTime(realTime);
        chest = GameSceneAirdropGiftbox::Create(&ui.rect());
        return chest;
    }
    RectTransform& rect() const { return dynamic_cast<RectTransform&>(chest->transform()); }
    float Alpha() const { return chest->object().GetComponent<CanvasGroup>()->alpha(); }
    /// Frames until the fall starts; the first frame of the fall has moved the chest a little.
    void UntilDropping() {
        // 200 frames are about 3.3 s at 60 frames a second, longer than the one-second minimum
        // wait, so a chest that is already due gets there and a stuck one fails below instead of
        // looping forever.
        for (int i = 0; i < 200 && !chest->IsDropping(); ++i)
            host.Frames(1);
        ASSERT_TRUE(chest->IsDropping());
    }
    void TapChest() {
        const Vec2 at = RectTransformUtility::WorldToScreenPoint(std::nullopt, chest->transform().position());
        ui.events->PointerDown(at);
        ui.events->PointerUp(at);
        host.Frames(1);
    }

    GameTestWorld host;
    GameCanvas ui{host.world};
    GameSceneAirdropGiftbox* chest = nullptr;
};

TEST_F(AirdropTest, TheFirstDropIsDueTwoMinutesAfterStartUpAtLeastASecondAfterCreation) {
    struct Case {
        double openedAt;
        double wait;
    };
    // The start is the later of sNextShowTime and creation plus 1 s: opened at 30 it is max(120,
    // 31) = 120, a wait of 90; opened at 200 it is max(120, 201) = 201, a wait of 1.
    for (const Case& c : {Case{30, 90}, Case{200, 1}}) {
        SCOPED_TRACE(c.openedAt);
        GameSceneAirdropGiftbox::sNextShowTime = 120;
        Make(c.openedAt);
        host.world.clock().setTimeScale(0);  // real time: a paused game does not hold the chest
        host.Seconds(c.wait - 0.1);
        EXPECT_TRUE(chest->IsWaiting());
        EXPECT_EQ(Alpha(), 0);
        host.Seconds(0.2);
        EXPECT_TRUE(chest->IsDropping());
        EXPECT_EQ(Alpha(), 1);
        host.world.Destroy(&chest->object());
        host.world.clock().setTimeScale(1);
        host.Frames(1);
    }
}

TEST_F(AirdropTest, FallsOntoItsLandingPointAndATapWaitsTwoMinutesAgain) {
    Make(200);
    UntilDropping();
    const float startY = rect().anchoredPosition().y;
    EXPECT_NEAR(startY, 960 + 400, 6) << "400 units above the parent's top edge";
    const float x = rect().anchoredPosition().x;
    EXPECT_LE(std::abs(x), 540 - 80);
    SceneObject* top = &chest->transform().FindDepthFirst("giftTop")->object();
    EXPECT_TRUE(top->activeSelf());
    host.Seconds(6.1);
    EXPECT_FALSE(chest->IsDropping());
    auto& body = dynamic_cast<RectTransform&>(*chest->transform().FindDepthFirst("BX"));
    // The root stops where its own y plus the body's offset gives -550, so a body 30 units above
    // the root would leave the root at -580.
    EXPECT_NEAR(rect().anchoredPosition().y + body.anchoredPosition().y, -550, 1e-2) << "the body lands on L";
    EXPECT_NEAR(rect().anchoredPosition().x, -body.anchoredPosition().x, 1e-2);
    EXPECT_FALSE(top->activeSelf()) << "the lid goes once landed";
    host.Seconds(5);
    EXPECT_EQ(Alpha(), 1) << "stays until tapped";

    int taps = 0;
    chest->onClick.Add([&] { ++taps; });
    const double tappedAt = host.world.clock().realtimeSinceStartup();
    TapChest();
    EXPECT_EQ(taps, 1);
    EXPECT_NEAR(GameSceneAirdropGiftbox::sNextShowTime, tappedAt + 120, 0.1);
    EXPECT_EQ(Alpha(), 0);
    EXPECT_TRUE(top->activeSelf());
    TapChest();
    EXPECT_EQ(taps, 1) << "a waiting chest takes no touch";

    // The due time outlives the chest: a new one (the lobby opened again) waits for it.
    host.world.Destroy(&chest->object());
    host.Seconds(60);
    Make(host.world.clock().realtimeSinceStartup());
    // 60 s without a chest and 59.5 s with one make 119.5 s since the tap, just short of the 120
    // s; the next second passes it.
    host.Seconds(59.5);
    EXPECT_TRUE(chest->IsWaiting());
    host.Seconds(1);
    EXPECT_TRUE(chest->IsDropping());
}

TEST_F(AirdropTest, HidingWhileFallingStartsAgainFromTheTopWhenDue) {
    Make(200);
    host.Seconds(3);
    ASSERT_TRUE(chest->IsDropping());
    chest->Hide();
    EXPECT_FALSE(chest->object().activeSelf());
    EXPECT_FALSE(chest->IsDropping());
    host.Seconds(2);
    // At 205 s the chest is past the due time it first fell at, yet Show gives it a new wait of
    // about a second, so 0.9 s later it is still waiting.
    chest->Show();
    EXPECT_TRUE(chest->IsWaiting());
    EXPECT_EQ(Alpha(), 0);
    host.Seconds(0.9);
    EXPECT_TRUE(chest->IsWaiting());
    UntilDropping();
    EXPECT_NEAR(rect().anchoredPosition().y, 1360, 6) << "from the top again";

    auto* skeleton = chest->GetComponentInChildren<SkeletonAnimation2D>(true);
    ASSERT_TRUE(skeleton);
    EXPECT_TRUE(skeleton->unscaledTime());
    EXPECT_EQ(skeleton->currentAnimation(0), "idle");
}

class BareAirdropTest : public AirdropTest {
protected:
    BareAirdropTest() : AirdropTest(Fixture()) {}
};

TEST_F(BareAirdropTest, AChestWithoutBodyLidOrAnimationStillFallsAndTaps) {
    Make(200);
    // About one second of waiting and up to 6.1 s of falling; without a body there is no offset to
    // subtract, so the root's own y ends at -550.
    host.Seconds(1.1 + 6.1);
    EXPECT_NEAR(rect().anchoredPosition().y, -550, 1e-2) << "the root itself lands on L";
    int taps = 0;
    chest->onClick.Add([&] { ++taps; });
    TapChest();
    EXPECT_EQ(taps, 1);
}

}  // namespace
