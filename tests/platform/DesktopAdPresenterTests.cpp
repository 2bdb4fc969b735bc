/*
 * Drives the simulated desktop ads through their on-screen placeholders, using a pointer rather
 * than direct calls into the simulation. A show request goes to the ads or display service, a few
 * frames bring it to the screen, and the presenter's nodes are then looked up by path, measured in
 * pixels and clicked. What a press caused is read from two recorders, one for rewarded ads and one
 * for bridge events. The clock is moved by hand to get through the countdown. The last test does
 * without the fixture, so that world and services can be destroyed together.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PlatformTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ads/DesktopAdMediationSdk.h"
#include "platform/common/MemoryKeyValueStore.h"
#include "platform/common/Platform.h"
#include "platform/sim/DesktopPlatform.h"
#include "platform/sim/DesktopScreen.h"
#include "platform/simui/DesktopAdPresenter.h"
#include "platform/simui/InstallDesktopAdPresenter.h"

namespace {
constexpr double sFrame = 1.0 / 60;

SimulationOptions Headless() {
    SimulationOptions options;
    options.headless = true;  // answers on the next frame; the countdown still runs once a presenter is up
    return options;
}

/// The desktop simulation with the presenter installed, on the headless screen's 1080 × 1920 pixels.
class DesktopAdPresenterTest : public ::testing::Test {
protected:
    // The simulation is built before the presenter is installed into the same world, and the
    // services are initialised last. Their answers arrive on a later frame, so one frame runs here
    // and a test body starts with the ads ready to load.
    DesktopAdPresenterTest() {
        services = DesktopPlatform::Build(world, {Headless(), store, {}});
        presenter = &InstallDesktopAdPresenter(world);
        bridgeEvents = std::make_shared<RecordingBridgeCallback>();
        services.display->Initialize(bridgeEvents);
        services.ads->Initialize({42, "m", Secret("k"), false}, nullptr, nullptr);
        Frames(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.RunFrame(sFrame);
    }

    // Two frames take the request from the call to the placeholder on screen. The listener is
    // handed back so that a test can read its log after further frames or presses.
    std::shared_ptr<RecordingListener> ShowRewarded() {
        auto listener = std::make_shared<RecordingListener>();
        services.ads->LoadAndShowRewarded({7, "u", "r", 1, "x"}, listener);
        Frames(2);
        return listener;
    }

    SceneObject* Node(const char* path) {
        Transform* t = presenter->transform().Find(path);
        return t ? &t->object() : nullptr;
    }
    bool Shown(const char* path) {
        SceneObject* o = Node(path);
        return o && o->activeInHierarchy();
    }
    std::string Label(const char* path) {
        SceneObject* o = Node(path);
        Text* text = o ? o->GetComponentInChildren<Text>(true) : nullptr;
        return text ? text->text() : "<none>";
    }

    /// Pixel rectangle (origin bottom-left) the node covers on screen.
    Rect ScreenRect(SceneObject& o) {
        Canvas::ForceUpdateCanvases(world);
        Vec3 corners[4];
        // Corner 0 is the bottom left and corner 2 the top right, so their difference is the size:
        // corners at (90, 700) and (990, 1200) give 900 × 500.
        o.UseTransform<RectTransform>().GetWorldCorners(corners);
        return Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y);
    }

    // Press and release at one pixel, handled before this returns. ASSERT leaves just the helper,
    // not the test that called it, and needs a void function.
    void ClickAt(Vec2 pixel) {
        EventSystem* events = EventSystem::Current(world);
        ASSERT_NE(events, nullptr);
        events->PointerDown(pixel);
        events->PointerUp(pixel);
    }
    void Click(const char* path) {
        SceneObject* o = Node(path);
        ASSERT_NE(o, nullptr) << path;
        ClickAt(ScreenRect(*o).Center());
    }

    // The world is declared first, so it is there before the constructor body builds the services
    // and is destroyed after the members below have been released.
    World world;
    std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
    PlatformServices services;
    std::shared_ptr<RecordingBridgeCallback> bridgeEvents;
    DesktopAdPresenter* presenter = nullptr;
};
}  // namespace

TEST_F(DesktopAdPresenterTest, RewardedCountsDownAndPaysOnlyOnceFinishIsEnabled) {
    auto listener = ShowRewarded();
    ASSERT_TRUE(Shown("Fullscreen"));
    EXPECT_EQ(Label("Fullscreen/Title"), "广告");
    EXPECT_EQ(Label("Fullscreen/Status"), "5 秒后可领取奖励");
    EXPECT_TRUE(Shown("Fullscreen/Finish"));
    EXPECT_TRUE(Shown("Fullscreen/CloseEarly"));
    EXPECT_FALSE(Shown("Fullscreen/Close"));
    EXPECT_FALSE(Node("Fullscreen/Finish")->GetComponent<Button>()->IsInteractable());

    Click("Fullscreen/Finish");
    Frames(1);
    EXPECT_EQ(listener->log, (std::vector<std::string>{"shown"}))
        << "a disabled finish neither pays nor falls through to the ad's body";
    EXPECT_TRUE(Shown("Fullscreen"));

    // 5 − 2.2 leaves 2.8 seconds, a little less with the frames already run, and rounding up shows
    // 3.
    world.clock().AdvanceRealTime(2.2);
    Frames(1);
    EXPECT_EQ(Label("Fullscreen/Status"), "3 秒后可领取奖励") << "whole seconds left, rounded up";

    world.clock().AdvanceRealTime(DesktopAdMediationSdk::sCountdownSeconds);
    Frames(1);
    EXPECT_EQ(Label("Fullscreen/Status"), "可以领取奖励");
    EXPECT_TRUE(Node("Fullscreen/Finish")->GetComponent<Button>()->IsInteractable());
    // No frame runs between this click and the checks: reward, close and hiding all happen inside
    // the press.
    Click("Fullscreen/Finish");
    EXPECT_EQ(listener->log, (std::vector<std::string>{"shown", "verified:1", "closed"}));
    EXPECT_FALSE(Shown("Fullscreen"));
}

TEST_F(DesktopAdPresenterTest, CloseEarlyClosesWithoutRewardAndTheBodyIsAClick) {
    auto listener = ShowRewarded();
    ClickAt({540, 1200});  // the backdrop, clear of every button
    Click("Fullscreen/CloseEarly");
    EXPECT_EQ(listener->log, (std::vector<std::string>{"shown", "clicked", "closed"}));
    EXPECT_FALSE(Shown("Fullscreen"));

    // Nothing left to press: the game's interface underneath gets the pointer again.
    EXPECT_EQ(EventSystem::Current(world)->RaycastAll({540, 1200}).size(), 0u);
}

TEST_F(DesktopAdPresenterTest, InterstitialWaitsForItsCloseButton) {
    services.display->ShowInterstitial(12, 5);
    // Without a presenter the headless simulation shows and closes an interstitial within six
    // frames. The same wait here ends with the ad still open, which shows that closing now depends
    // on the button.
    Frames(6);
    ASSERT_TRUE(Shown("Fullscreen"));
    EXPECT_EQ(Label("Fullscreen/Title"), "广告");
    EXPECT_TRUE(Shown("Fullscreen/Close"));
    EXPECT_FALSE(Shown("Fullscreen/Finish"));
    EXPECT_FALSE(Shown("Fullscreen/CloseEarly"));
    EXPECT_EQ(bridgeEvents->log, (std::vector<std::string>{"5 inter_shown 0"})) << "nobody closes it for us";

    Click("Fullscreen/Close");
    Frames(1);
    EXPECT_EQ(bridgeEvents->log, (std::vector<std::string>{"5 inter_shown 0", "5 inter_closed 0"}));
    EXPECT_FALSE(Shown("Fullscreen"));
}

TEST_F(DesktopAdPresenterTest, SurfacesLandOnTheBridgeRectsAndTakeTaps) {
    struct Case {
        const char* why;
        bool isNative;
        BridgeRect rect;
        const char* click;
    };
    const Case cases[] = {
        {"banner along the bottom edge", false, {43.2f, 6, 993.6f, 83, 1080, 1920}, "1 banner_click 0"},
        {"native ad in the middle", true, {90, 700, 900, 500, 1080, 1920}, "1 native_click 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.isNative)
            services.display->ShowNative(11, 1, c.rect);
        else
            services.display->ShowBanner(11, 1, c.rect);
        Frames(2);
        bridgeEvents->log.clear();

        SceneObject* surface = Node("Surfaces/Surface");
        ASSERT_TRUE(surface && surface->activeInHierarchy());
        const Rect r = ScreenRect(*surface);
        EXPECT_NEAR(r.x, c.rect.x, 0.01f);
        EXPECT_NEAR(r.y, c.rect.y, 0.01f);
        EXPECT_NEAR(r.width, c.rect.width, 0.01f);
        EXPECT_NEAR(r.height, c.rect.height, 0.01f);

        // For the banner this is (540, 91), two pixels above its top edge at 89, and the next one
        // is (45.2, 8), just inside the corner. A single logged click therefore means the miss was
        // not reported.
        ClickAt({c.rect.x + c.rect.width / 2, c.rect.y + c.rect.height + 2});  // just above it
        ClickAt({c.rect.x + 2, c.rect.y + 2});
        Frames(1);
        EXPECT_EQ(bridgeEvents->log, (std::vector<std::string>{c.click}));

        if (c.isNative)
            services.display->HideNative(1);
        else
            services.display->HideBanner(1);
        EXPECT_FALSE(surface->activeInHierarchy());
    }
}

TEST_F(DesktopAdPresenterTest, MovedSurfaceFollowsItsNewRect) {
    services.display->ShowBanner(11, 1, {0, 0, 1080, 160, 1080, 1920});
    // false picks the banner with token 1 rather than a native ad. 1760 + 160 is 1920, so it jumps
    // from the bottom edge to the top, and no frame runs before it is measured.
    services.display->SetRect(false, 1, {0, 1760, 1080, 160, 1080, 1920});
    const Rect r = ScreenRect(*Node("Surfaces/Surface"));
    EXPECT_NEAR(r.y, 1760, 0.01f);
    EXPECT_NEAR(r.height, 160, 0.01f);
}

TEST_F(DesktopAdPresenterTest, SurvivesSceneLoadsAndDetachesWhenDestroyed) {
    EXPECT_EQ(&InstallDesktopAdPresenter(world), presenter) << "installing twice keeps the first";
    Scene& old = world.activeScene();
    // The new scene becomes active before the old one is unloaded, so the world is not left
    // without an active scene. The presenter and the event system must outlast the unload.
    world.SetActiveScene(world.CreateScene("Next"));
    world.UnloadScene(old);
    Frames(1);
    ASSERT_NE(world.FindObjectOfType<DesktopAdPresenter>(), nullptr);
    EXPECT_TRUE(world.Service<DesktopScreen>().HasPresenter());
    EXPECT_NE(EventSystem::Current(world), nullptr);

    // From here on the presenter pointer dangles, so the helpers that look up nodes by path can no
    // longer be used; ShowRewarded needs the services alone.
    world.DestroyImmediate(&presenter->object());
    EXPECT_FALSE(world.Service<DesktopScreen>().HasPresenter());
    // With nobody to press, the simulation presses for the player again.
    auto listener = ShowRewarded();
    Frames(2);
    EXPECT_EQ(listener->log, (std::vector<std::string>{"shown", "verified:1", "closed"}));
}

TEST(DesktopAdPresenter, WorldTearsDownWithAdsOnScreen) {
    // As the app runs it: the services live in the world and go after its objects.
    auto world = std::make_unique<World>();
    Platform::Of(*world).Install(
        DesktopPlatform::Build(*world, {Headless(), std::make_shared<MemoryKeyValueStore>(), {}}));
    InstallDesktopAdPresenter(*world);
    Platform& platform = Platform::Of(*world);
    platform.display().Initialize(std::make_shared<RecordingBridgeCallback>());
    platform.ads().Initialize({42, "m", Secret("k"), false}, nullptr, nullptr);
    world->RunFrame(sFrame);
    platform.display().ShowBanner(11, 1, {0, 0, 1080, 160, 1080, 1920});
    auto listener = std::make_shared<RecordingListener>();
    platform.ads().LoadAndShowRewarded({7, "u", "r", 1, "x"}, listener);
    world->RunFrame(sFrame);
    world->RunFrame(sFrame);
    ASSERT_TRUE(world->Service<DesktopScreen>().state().fullscreen);
    // The platform reference dies with the world, while the local pointer keeps the listener
    // alive, so its log can still be read. No closed event is expected from a teardown.
    world.reset();  // the services hide their placeholders as they go; nobody may draw them then
    EXPECT_EQ(listener->log, (std::vector<std::string>{"shown"}));
}
