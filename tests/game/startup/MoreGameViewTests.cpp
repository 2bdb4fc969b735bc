/*
 * Takes a promoted campaign through its whole life against a scripted host: it is fetched, shown
 * as a splash or native view, tapped and closed, while the tests read back requests, opened
 * addresses, video plays and counts. ReadyHost brings the manager to the point where one group has
 * its campaign, so most tests start at the show call. Showing puts the group in its displaying
 * state and counts a play; closing sets it back to waiting and starts another fetch. State changes
 * are checked straight after the call that makes them, but requests need a few frames first.
 */
#include "game/startup/MoreGameView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VideoPlayer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/startup/MoreGameGroup.h"
#include "game/startup/MoreGameViewNative.h"
#include "game/startup/MoreGameViewSplash.h"
#include "platform/device/ScriptedVideoSource.h"
#include "support/MoreGameHost.h"

namespace {

// Callers use the result at once, so the name must exist somewhere under the view's object.
SceneObject* Node(Component& view, const char* name) {
    return MoreGameView::FindAll(&view.object(), name);
}

// The body is overwritten on each match, so the latest request to the endpoint wins; with no match
// the result is an empty string.
std::string ReportBody(const MoreGameHost& host, const std::string& endpoint) {
    std::string body;
    for (const HttpRequest& r : host.http->requests())
        if (r.url == MoreGameHost::Api(endpoint)) body = r.body;
    return body;
}

// One site whose campaign is ready; every later fetch gets the same campaign again.
struct ReadyHost : MoreGameHost {
    explicit ReadyHost(const std::string& format = "Splash", int videoWidth = 720, int videoHeight = 1280) {
        // Installed before a view opens, so that the script can record what the view plays; a size
        // of 0 by 0 stands for a video that never gets a picture.
        video = ScriptedVideoSource::Install(t.world, videoWidth, videoHeight);
        manager = &LaunchOneSite(Ad(format), Ad(format));
        // The manager's list owns this link; the raw pointer is only for looking at the group, and
        // at(0) throws if the launch produced no site.
        group = manager->adGroups().at(0).second.Get();
    }
    std::shared_ptr<ScriptedVideoSource::Script> video;
    MoreGameManager* manager = nullptr;
    MoreGameGroup* group = nullptr;
};

TEST(MoreGameViewSplash, DisplaysOnceCountsTheDisplayReportsItAndPlaysTheVideo) {
    ReadyHost host;
    ASSERT_TRUE(MoreGameManager::IsSplashReady());
    int displays = 0;
    MoreGameView::onDisplay.Add([&](MoreGameGroup&) { ++displays; });
    MoreGameViewSplash* view = MoreGameManager::ShowSplash(nullptr);
    ASSERT_TRUE(view);
    EXPECT_EQ(MoreGameViewSplash::active.Get(), view);
    EXPECT_EQ(host.group->state, MoreGameState::Displaying);
    // The play is counted as the splash opens, not when it closes.
    EXPECT_EQ(Prefs::GetInt(host.group->playTimesKey()), 1);
    EXPECT_EQ(displays, 1);
    EXPECT_EQ(view->group(), host.group);

    EXPECT_EQ(MoreGameManager::ShowSplash(nullptr), nullptr) << "one splash at a time";
    EXPECT_EQ(host.group->playTimes(), 1) << "and nothing more counted";
    EXPECT_FALSE(MoreGameManager::IsNativeReady());

    ASSERT_EQ(host.video->plays.size(), 1u);
    EXPECT_EQ(host.video->plays[0].url, "https://cdn.promo.test/v.mp4");
    EXPECT_TRUE(host.video->plays[0].loop);
    EXPECT_EQ(host.video->plays[0].width, 1080) << "the player's rect in whole pixels";
    EXPECT_EQ(host.video->plays[0].height, 1920);
    const RawImage* raw = Node(*view, "VideoPlayer")->GetComponent<RawImage>();
    EXPECT_EQ(raw->renderedTexture(), view->videoTexture());
    EXPECT_EQ(raw->color(), Color::White());

    // The report goes out during the frames after the show, and one display must make exactly one
    // request.
    host.t.Frames(2);
    EXPECT_EQ(host.RequestsTo("display"), 1u);
    EXPECT_EQ(ReportBody(host, "display"), R"({"siteId":11,"adId":31,"deviceInfo":{}})");
    ASSERT_TRUE(host.t.world.Service<SceneManager>().LoadScene("Empty"));
    host.t.Frames(2);
    EXPECT_TRUE(MoreGameViewSplash::active) << "a splash outlives a scene load";
}

TEST(MoreGameViewSplash, CloseShowsAfterTheDelayInRealTimeAtThePicturesCorner) {
    struct Case {
        int width, height;
        Vec2 position;
    };
    // The picture is fitted into 1080x1920 and Close sits 40 units in from its top right corner.
    // 720x1280 scales by 1.5 and fills the screen, giving -40, -40. 1280x720 becomes 1080x607.5,
    // leaving a bar of (1920 - 607.5) / 2 = 656.25 above it, so y is -(656.25 + 40) = -696.25.
    const Case cases[] = {{720, 1280, {-40, -40}}, {1280, 720, {-40, -696.25f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ReadyHost host("Splash", c.width, c.height);
        MoreGameViewSplash* view = MoreGameManager::ShowSplash(nullptr);
        ASSERT_TRUE(view);
        SceneObject* close = Node(*view, "Close");
        // With scaled time stopped, a delay counted in game time would never end. The waits of 4.9
        // s and then 0.2 s fall on either side of the five seconds.
        host.t.world.clock().setTimeScale(0);
        host.t.Seconds(4.9);
        EXPECT_FALSE(close->activeSelf());
        host.t.Seconds(0.2);
        ASSERT_TRUE(close->activeSelf()) << "five seconds of real time, though the game is paused";
        const Vec2 at = dynamic_cast<RectTransform&>(close->transform()).anchoredPosition();
        EXPECT_NEAR(at.x, c.position.x, 0.01f);
        EXPECT_NEAR(at.y, c.position.y, 0.01f);
    }

    // Eight seconds is well past the delay, so only the missing picture can be holding the button
    // back.
    ReadyHost silent("Splash", 0, 0);
    MoreGameViewSplash* view = MoreGameManager::ShowSplash(nullptr);
    silent.t.Seconds(8);
    EXPECT_FALSE(Node(*view, "Close")->activeSelf()) << "not before the video has a picture";
}

TEST(MoreGameViewSplash, ATapOpensTheStorePageAndReportsEachClick) {
    ReadyHost host;
    MoreGameViewSplash* view = MoreGameManager::ShowSplash(nullptr);
    ASSERT_TRUE(view);
    Button* video = Node(*view, "VideoPlayer")->GetComponent<Button>();
    // Both taps come within one frame, and each must open the page and send its own report;
    // repeated taps are not merged.
    video->onClick.Raise();
    video->onClick.Raise();
    host.t.Frames(2);
    EXPECT_EQ(host.t.device->openedUrls(),
              (std::vector<std::string>{"https://store.promo.test/app", "https://store.promo.test/app"}));
    EXPECT_EQ(host.RequestsTo("click"), 2u);
    EXPECT_EQ(ReportBody(host, "click"), R"({"siteId":11,"adId":31,"deviceInfo":{}})");

    // The address is the server's: anything but a web page is not opened, yet the tap counts.
    host.group->material->url = "file:///etc/passwd";
    // The view is already open when the address changes, so this also shows that the tap reads the
    // group's material at that moment and not a copy taken on display.
    video->onClick.Raise();
    host.t.Frames(2);
    EXPECT_EQ(host.t.device->openedUrls().size(), 2u);
    EXPECT_EQ(host.t.device->refusedUrls(), std::vector<std::string>{"file:///etc/passwd"});
    EXPECT_EQ(host.RequestsTo("click"), 3u);
}

TEST(MoreGameViewSplash, CloseDestroysTheViewCallsBackAndTheGroupFetchesAfresh) {
    ReadyHost host;
    int closed = 0;
    MoreGameViewSplash* view = MoreGameManager::ShowSplash([&] { ++closed; });
    ASSERT_TRUE(view);
    // Holding a share of the texture keeps it alive after the view is gone, so its return to the
    // pool can still be checked.
    const std::shared_ptr<RenderTexture> texture = view->videoTexture();
    EXPECT_TRUE(texture->inUse());
    host.t.Seconds(5.2);
    SceneObject* close = Node(*view, "Close");
    ASSERT_TRUE(close->activeSelf());
    // Counted just before the tap, so that the launch's own fetches do not blur the one that
    // closing starts.
    const size_t fetches = host.RequestsTo("adList");
    close->GetComponent<Button>()->onClick.Raise();
    // No frame has run since the tap: the callback, the cleared active view, the released texture
    // and the waiting state all happen inside the click. Only the new fetch needs the frames
    // below.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(MoreGameViewSplash::active);
    EXPECT_FALSE(texture->inUse()) << "the temporary texture goes back to the pool";
    EXPECT_EQ(host.group->state, MoreGameState::Waiting);
    host.t.Frames(3);
    EXPECT_EQ(host.RequestsTo("adList"), fetches + 1);
    EXPECT_TRUE(MoreGameManager::IsSplashReady()) << "the same campaign, under its limit";
}

TEST(MoreGameViewSplash, ACampaignShowsThreeTimesALocalDayAndAgainAfterMidnight) {
    ReadyHost host;
    // A fixed wall clock keeps the local date at 31 December however many frames run, so the limit
    // can lift only when the test moves the date. The move also crosses a year, where both month
    // and day numbers drop.
    host.t.world.wallClock().SetFixed(LocalDateTime{2026, 12, 31, 23, 0, 0, 0});
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        MoreGameViewSplash* view = MoreGameManager::ShowSplash(nullptr);
        ASSERT_TRUE(view);
        // Closes directly, without the five second wait for the button; the frames after it let
        // the next fetch bring the campaign back.
        view->Close();
        host.t.Frames(3);
    }
    EXPECT_FALSE(MoreGameManager::IsSplashReady()) << "the fourth waits for the next day";
    host.t.Seconds(10);
    EXPECT_FALSE(MoreGameManager::IsSplashReady());
    // With waits of 2, 4 and 8 s the retries come at about 2, 6 and 14 s. The first two fall in
    // the ten seconds above and still see the old day; the one at 14 s falls in the next twenty
    // and sees the new day.
    host.t.world.wallClock().SetFixed(LocalDateTime{2027, 1, 1, 0, 1, 0, 0});
    host.t.Seconds(20);  // the retries wait 2, 4, 8, 16 s
    ASSERT_TRUE(MoreGameManager::IsSplashReady());
    EXPECT_TRUE(MoreGameManager::ShowSplash(nullptr));
}

TEST(MoreGameViewNative, ShowsTheCreativeInTheCallersLayoutAndHides) {
    ReadyHost host("Native", 1280, 720);
    ASSERT_TRUE(MoreGameManager::IsNativeReady("home"));
    // A campaign in the native format makes only the native side ready, so the splash call has
    // nothing to show.
    EXPECT_FALSE(MoreGameManager::IsSplashReady());
    EXPECT_EQ(MoreGameManager::ShowSplash(nullptr), nullptr);
    Canvas* canvas =
        Canvas::CreateOverlay(host.t.world, "Layout", 0, {1080, 1920}, ScreenMatchMode::MatchWidthOrHeight);
    MoreGameViewNative* view = MoreGameManager::ShowNative(&canvas->transform());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->object().transform().parent(), &canvas->transform());
    EXPECT_EQ(view->FindComponent<Text>("Title")->text(), "Moto Rush");
    EXPECT_EQ(view->FindComponent<Text>("Description")->text(), "Ride and race");
    EXPECT_EQ(host.video->plays.at(0).width, 860);
    // As with the splash, a second native view is refused while the first is up.
    EXPECT_EQ(MoreGameManager::ShowNative(&canvas->transform()), nullptr);
    host.t.Frames(1);
    EXPECT_TRUE(view->FindComponent<VideoPlayer>("VideoPlayer")->texture());

    view->object().GetComponent<Button>()->onClick.Raise();
    host.t.Frames(2);
    EXPECT_EQ(host.t.device->openedUrls().size(), 1u);
    EXPECT_EQ(host.RequestsTo("click"), 1u);

    // The view leaves the caller's canvas within this call, before a frame runs, and the canvas
    // itself stays.
    MoreGameManager::HideNative();
    EXPECT_FALSE(MoreGameViewNative::active);
    EXPECT_EQ(canvas->transform().childCount(), 0u);
    // Hiding also sends the group to fetch again, and it is ready once that answer is in.
    host.t.Frames(3);
    ASSERT_TRUE(MoreGameManager::IsNativeReady());

    // In the caller's own node, which the view's Close then destroys.
    SceneObject* own = host.t.world.CreateObject("Card", &canvas->transform());
    // The node gets a rect transform before it is handed over, as UI layout needs one.
    own->UseTransform<RectTransform>();
    MoreGameViewNative* inNode = MoreGameManager::ShowNativeInNode(own);
    ASSERT_TRUE(inNode);
    // The view is a component on the caller's own object here, not a child of it, which is why
    // closing it takes the whole node away.
    EXPECT_EQ(&inNode->object(), own);
    // One play from ShowNative above and one from this call: both ways in share the group's count.
    EXPECT_EQ(host.group->playTimes(), 2);
    inNode->Close();
    EXPECT_FALSE(own->IsAlive());
}

TEST(MoreGameView, AViewWithoutACreativeOpensAndReportsNothing) {
    MoreGameHost host;
    int clicks = 0;
    MoreGameView::onClick.Add([&](MoreGameGroup&) { ++clicks; });
    // Added by hand instead of through the manager, so the view has no group; PresentStore must
    // then stop before it raises the click event or opens an address.
    MoreGameViewNative* view = host.t.world.CreateObject("Bare")->AddComponent<MoreGameViewNative>();
    view->PresentStore();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(host.t.device->openedUrls().empty());
    EXPECT_EQ(MoreGameManager::ShowNativeInNode(nullptr), nullptr);
}

TEST(MoreGameView, FindLooksAtDirectChildrenFirstThenEachSubtreeInOrder) {
    MoreGameHost host;
    World& world = host.t.world;
    SceneObject* root = world.CreateObject("Root");
    SceneObject* a = world.CreateObject("A", &root->transform());
    // A is created before the direct Target, so a plain depth-first walk would reach this deeper
    // node first. The expected result from the root is the direct child, which proves that a whole
    // level of children is checked before any subtree is entered.
    SceneObject* deep = world.CreateObject("Target", &a->transform());
    SceneObject* direct = world.CreateObject("Target", &root->transform());
    EXPECT_EQ(MoreGameView::Find(root, "Target"), direct);
    EXPECT_EQ(MoreGameView::FindAll(root, "Target"), direct);
    EXPECT_EQ(MoreGameView::FindAll(a, "Target"), deep);
    EXPECT_EQ(MoreGameView::Find(root, "Root"), nullptr) << "never the parent itself";
    EXPECT_EQ(MoreGameView::Find(nullptr, "Target"), nullptr);
}

}  // namespace
