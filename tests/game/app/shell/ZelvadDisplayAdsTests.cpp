/*
 * Drives the static ZelvadDisplayAds controller inside a GameTestWorld and judges it by the calls
 * a scripted bridge records, the events the shell tracks and the callbacks that run. A test makes
 * a request, advances frames or seconds, emits bridge events by token and then compares the new
 * calls. Emitted events are queued until a frame handles them, so their effects are checked after
 * one, while hiding and refusing are checked with no frame in between. Reading the call log uses
 * it up, so the order of the NewCalls checks matters. The last test runs the same operations with
 * no controller enabled.
 */
#include "game/app/shell/ZelvadDisplayAds.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"
#include "game/app/shell/ZelvadNativeSlot.h"
#include "game/data/GameManager.h"
#include "game/data/tables/MainTemplate.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

constexpr int64_t sBannerSpace = 3100000301;  // the shipped configuration's ids
constexpr int64_t sNativeResultSpace = 3100000201;
constexpr int64_t sNativeReviveSpace = 3100000202;
constexpr int64_t sResultInterSpace = 3100000103;

/// The controller over the shipped configuration, the scripted bridge and an ad SDK that is
/// ready, on a 1080 × 1920 screen at k = 1.5 (so 83 × k = 124.5).
class DisplayAdsTest : public ::testing::Test {
protected:
    DisplayAdsTest() {
        // The SDK is marked ready before the controller is enabled, because display ads wait for
        // it and the first frame is expected to reach the bridge.
        t.ads->SetInitialized(true);
        // k is the dpi divided by 160, here 240 / 160 = 1.5.
        t.world.Service<Screen>().setDpi(240.0f);
        GameManager::setConfig(std::make_shared<MainTemplate>());
        ZelvadDisplayAds::EnableAfterStartup();
        lobby = t.world.CreateObject("Lobby");
    }

    /// The bridge calls since the last look, by method (and token where it has one).
    std::vector<std::string> NewCalls() {
        std::vector<std::string> out;
        const auto& calls = t.display->calls();
        // Starts at the first call not yet returned, so two reads in a row give the new calls and
        // then an empty list.
        for (size_t i = mSeen; i < calls.size(); ++i) {
            const auto& c = calls[i];
            // A token of 0 counts as none: initialize and preloadNative come out bare, a banner
            // with token 1 as "showBanner 1".
            out.push_back(c.token ? c.method + " " + std::to_string(c.token) : c.method);
        }
        mSeen = calls.size();
        return out;
    }
    /// Frames until the bridge gets `method`; the seconds it took, or -1 within `limit`.
    double SecondsUntil(const std::string& method, double limit) {
        // Unscaled time keeps the measurement independent of the game's time scale.
        const float start = t.world.clock().unscaledTime();
        // Counts a frame as 1/60 s, so a limit of 10 runs at most 600 frames. At least one frame
        // passes before a match, so the answer is never exactly 0.
        for (int i = 0; i < int(limit * 60); ++i) {
            t.Frames(1);
            // The match is by prefix, so "showBanner" finds any token. The frame's whole batch is
            // used up even when the match returns early, so a later NewCalls sees none of it.
            for (const std::string& c : NewCalls())
                if (c.rfind(method, 0) == 0) return t.world.clock().unscaledTime() - start;
        }
        return -1;
    }
    // Names of the tracked events in order, each followed by its result field if it has one, as in
    // "gt_ad_show_end success". An event may come without fields, hence the null check before
    // looking inside.
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& e : t.shell->events)
            names.push_back(e.first + (e.second && e.second->contains("result")
                                           ? " " + (*e.second)["result"].get<std::string>()
                                           : std::string()));
        return names;
    }
    // Allows the banner and lets one frame start the bridge and request it. The start-up calls are
    // then thrown away, so a test begins with banner token 1 in use and an empty list of new
    // calls.
    void StartBanner() {
        ZelvadDisplayAds::SetBannerAllowed(true, lobby);
        t.Frames(1);
        NewCalls();
    }

    // Declared before the canvas, which is built from its world; members are destroyed in reverse,
    // so the canvas also goes first.
    GameTestWorld t{GameTestWorld::Hub()};
    GameCanvas ui{t.world};
    SceneObject* lobby = nullptr;
    // How many entries of the bridge's call log NewCalls has already returned.
    size_t mSeen = 0;
};

TEST_F(DisplayAdsTest, TheFirstBannerRequestAndItsGeometry) {
    t.world.Service<Screen>().SetSize(1080, 1920);
    ZelvadDisplayAds::SetBannerAllowed(true, lobby);
    t.Frames(1);
    EXPECT_EQ(NewCalls(),
              (std::vector<std::string>{"initialize", "preloadNative", "preloadNative", "showBanner 1"}))
        << "the frame that starts the bridge goes on to its first decision";
    const auto banner = t.display->CallsOf("showBanner").back();
    EXPECT_EQ(banner.spaceId, sBannerSpace);
    // The side margins are 4% of the width: 1080 × 0.04 = 43.2, which leaves 1080 - 2 × 43.2 =
    // 993.6 for the banner. The height is 83 × 1.5 = 124.5 and the offset of 9 is 6 × 1.5.
    const BridgeRect expected{43.2f, 9.0f, 993.6f, 124.5f, 1080.0f, 1920.0f};
    for (auto [got, want] :
         {std::pair(banner.rect.x, expected.x), std::pair(banner.rect.y, expected.y),
          std::pair(banner.rect.width, expected.width), std::pair(banner.rect.height, expected.height),
          std::pair(banner.rect.screenWidth, expected.screenWidth),
          std::pair(banner.rect.screenHeight, expected.screenHeight)})
        EXPECT_NEAR(got, want, 1e-3f);
    EXPECT_EQ(t.display->CallsOf("preloadNative")[0].spaceId, sNativeResultSpace);
    EXPECT_EQ(t.display->CallsOf("preloadNative")[1].spaceId, sNativeReviveSpace);
    EXPECT_EQ(ZelvadDisplayAds::BannerReservedPixels(), 0.0f) << "nothing laid out yet";

    // Space is reserved only once the banner has loaded: its height plus 18, twice the 9 px
    // offset, which makes 142.5.
    t.display->Emit(1, "banner_loaded");
    t.Frames(1);
    EXPECT_FLOAT_EQ(ZelvadDisplayAds::BannerReservedPixels(), 124.5f + 18.0f);

    // A height above the 124.5 minimum changes only the reserved space, to 200 + 18 = 218; the
    // bridge gets no new rectangle over the 20 frames.
    t.display->Emit(1, "banner_height", 200);
    t.Frames(20);
    EXPECT_EQ(NewCalls(), std::vector<std::string>()) << "a taller measured banner keeps its height";
    EXPECT_FLOAT_EQ(ZelvadDisplayAds::BannerReservedPixels(), 200.0f + 18.0f);
    // Both heights are handled in the same frame and lead to a single setRect. The 100 lies under
    // the minimum, so the rectangle is sent with 124.5.
    t.display->Emit(1, "banner_height", 0);
    t.display->Emit(1, "banner_height", 100);
    t.Frames(1);
    EXPECT_EQ(NewCalls(), std::vector<std::string>{"setRect 1"});
    EXPECT_FLOAT_EQ(t.display->CallsOf("setRect").back().rect.height, 124.5f);
    EXPECT_FALSE(t.display->CallsOf("setRect").back().isNative);

    // No frame runs between this call and the checks, so both the hide and the release of the
    // space must happen inside the call itself.
    ZelvadDisplayAds::SetBannerAllowed(false, lobby);
    EXPECT_EQ(NewCalls(), std::vector<std::string>{"hideBanner 1"}) << "forbidding hides at once";
    EXPECT_EQ(ZelvadDisplayAds::BannerReservedPixels(), 0.0f);
}

TEST_F(DisplayAdsTest, BannerFailuresBackOffThenPauseUntilTheLobbyAllowsItAgain) {
    LogCapture log;
    // Each showBanner is now answered with an error, so every retry counts as one more failure.
    t.display->DefaultReplies("showBanner", {{"banner_error", 3, "no fill"}});
    StartBanner();
    // The wait doubles from 2 s to 4 s. The tolerance of 0.3 s leaves room for the frames in which
    // the error is handled and the retry is sent.
    EXPECT_NEAR(SecondsUntil("showBanner", 10), 2.0, 0.3);
    EXPECT_NEAR(SecondsUntil("showBanner", 10), 4.0, 0.3);
    // Searches 3600 frames, far beyond the 8 s that another doubling would give, to tell a pause
    // from a longer wait.
    EXPECT_EQ(SecondsUntil("showBanner", 60), -1) << "the third failure pauses banner supply";
    EXPECT_TRUE(log.Contains("[ZelvadDisplay] Banner retry scheduled in 2s; failures=1"));
    EXPECT_TRUE(log.Contains("[ZelvadDisplay] Banner retry scheduled in 4s; failures=2"));
    EXPECT_TRUE(log.Contains("[ZelvadDisplay] Banner supply paused after repeated failures without fill."));

    ZelvadDisplayAds::BeginRound();
    ZelvadDisplayAds::SetBannerAllowed(true, lobby);
    // The scripted failure is removed before frames run again, so the banner requested in them is
    // not refused.
    t.display->DefaultReplies("showBanner", {});
    EXPECT_NEAR(SecondsUntil("showBanner", 10), 0.0, 0.05)
        << "allowing clears the pause; the back-off had run out";
}

TEST_F(DisplayAdsTest, APopupHidesTheBannerAtOnceAndItsCloseBringsANewOne) {
    StartBanner();
    t.display->Emit(1, "banner_loaded");
    t.Frames(1);
    SceneObject& popup = ui.MakeImage("Popup", nullptr, {800, 1200}).object();
    // Observing an open popup is enough to take the banner down; the bridge call is expected
    // before the next frame.
    ZelvadDisplayAds::ObservePopup(&popup);
    EXPECT_EQ(NewCalls(), std::vector<std::string>{"hideBanner 1"});
    EXPECT_EQ(ZelvadDisplayAds::BannerReservedPixels(), 0.0f);
    // Token 1 was given up with the hide, so this event must neither bring the banner back nor be
    // tracked as a show.
    t.display->Emit(1, "banner_shown");  // late, for the hidden surface
    t.Frames(30);
    EXPECT_EQ(NewCalls(), std::vector<std::string>())
        << "no banner while a popup is open, stale events change nothing";
    EXPECT_TRUE(t.shell->events.empty());

    // Deactivating the object is the only sign of the close that the controller gets. The new
    // banner has token 2, which keeps late events for token 1 apart from it.
    popup.SetActive(false);
    t.Frames(1);
    EXPECT_EQ(NewCalls(), std::vector<std::string>{"showBanner 2"});
}

TEST_F(DisplayAdsTest, TheNativeAdShowsOnlyOnTheTopPopup) {
    SceneObject& result = ui.MakeImage("Result", nullptr, {800, 1200}).object();
    // Showing a native ad also puts a ZelvadNativeSlot on the popup, which is looked up below.
    ZelvadDisplayAds::ShowNative(eAdsTag::native_continue, &result.transform());
    t.Frames(1);
    EXPECT_EQ(NewCalls(),
              (std::vector<std::string>{"initialize", "preloadNative", "preloadNative", "showNative 1"}));
    EXPECT_EQ(t.display->CallsOf("showNative").back().spaceId, sNativeReviveSpace);
    ZelvadNativeSlot* slot = result.GetComponent<ZelvadNativeSlot>();
    ASSERT_TRUE(slot);
    t.display->Emit(1, "native_loaded");
    t.display->Emit(1, "native_shown");
    // The repeated event stands for a bridge that reports the same surface twice; the show must
    // still be tracked once.
    t.display->Emit(1, "native_shown");
    t.Frames(1);
    EXPECT_TRUE(slot->reserved());
    EXPECT_EQ(EventNames(), std::vector<std::string>{"gt_ad_show"}) << "tracked once per surface";
    EXPECT_EQ(GameManager::sLastPlayAdsTag, eAdsTag::native_continue);

    SceneObject& above = ui.MakeImage("Above", nullptr, {600, 600}).object();
    // The new popup becomes the top one, so the ad below it is hidden within this call and its
    // reserved space released.
    ZelvadDisplayAds::ObservePopup(&above);
    EXPECT_EQ(NewCalls(), std::vector<std::string>{"hideNative 1"});
    EXPECT_FALSE(slot->reserved()) << "the space goes back with the surface";
    t.Frames(30);
    EXPECT_EQ(NewCalls(), std::vector<std::string>());
    // With the popup above gone, the result popup is on top again and gets a new surface under
    // token 2 rather than the old one back.
    above.SetActive(false);
    t.Frames(1);
    EXPECT_EQ(NewCalls(), std::vector<std::string>{"showNative 2"});

    // An error hides the surface and dismisses the slot. The 30 frames show that no showNative 3
    // follows, so this popup stays without an ad.
    t.display->Emit(2, "native_error", 7);
    t.Frames(30);
    EXPECT_EQ(NewCalls(), std::vector<std::string>{"hideNative 2"});
    EXPECT_TRUE(slot->Dismissed) << "no second native ad for this popup";
}

TEST_F(DisplayAdsTest, ABridgeThatCannotStartIsNeverCalledAgain) {
    LogCapture log;
    // The scripted bridge throws from initialize. The exception must stay inside the controller,
    // which records the failure and does not try again.
    t.display->ThrowOnInitialize("no bridge class");
    ZelvadDisplayAds::SetBannerAllowed(true, lobby);
    t.Frames(60);
    int completions = 0;
    // The interstitial cannot be shown, yet its callback must run once, or a caller that waits for
    // it to continue would be stuck.
    ZelvadDisplayAds::ShowInterstitial(ZelvadOpportunity::Result, [&] { ++completions; });
    SceneObject& popup = ui.MakeImage("Result", nullptr, {800, 1200}).object();
    ZelvadDisplayAds::ShowNative(eAdsTag::native_end, &popup.transform());
    t.Frames(60);
    // Banner, interstitial and native were all asked for over 120 frames, and the single
    // initialize is still the only call.
    EXPECT_EQ(NewCalls(), std::vector<std::string>{"initialize"});
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(log.Contains("[ZelvadDisplay] Bridge unavailable: std::runtime_error"));
    EXPECT_FALSE(log.Contains("no bridge class")) << "the type, not the message";
}

TEST_F(DisplayAdsTest, ABridgeErrorTurnsDisplayAdsOffAndFinishesThePendingInterstitial) {
    LogCapture log;
    StartBanner();
    int completions = 0;
    ZelvadDisplayAds::ShowInterstitial(ZelvadOpportunity::Result, [&] { ++completions; });
    // Tokens are counted for each kind of ad, so banner and interstitial both have 1 here; the
    // event names keep them apart.
    EXPECT_EQ(NewCalls(), (std::vector<std::string>{"hideBanner 1", "showInterstitial 1"}))
        << "a full-screen ad takes the banner down first";
    // Token 0 names no surface: the error concerns the bridge as a whole. Besides switching
    // display ads off, it has to complete the interstitial that is still loading.
    t.display->Emit(0, "bridge_error", -1, "boom");
    t.Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(log.Contains(
        "[ZelvadDisplay] Native display operation failed; display ads disabled for this session."));
    EXPECT_FALSE(ZelvadDisplayAds::CanRequestInterstitial(ZelvadOpportunity::NormalEnd));
    ZelvadDisplayAds::SetBannerAllowed(true, lobby);
    t.Frames(60);
    EXPECT_EQ(NewCalls(), std::vector<std::string>());
}

TEST_F(DisplayAdsTest, InterstitialsOncePerOccasionAndRound) {
    // Lets the bridge start first and drops its start-up calls, so that only the interstitial's
    // own calls are compared below.
    t.Frames(1);
    NewCalls();
    std::vector<std::string> done;
    ZelvadDisplayAds::ShowInterstitial(ZelvadOpportunity::Result, [&] { done.push_back("first"); });
    EXPECT_EQ(NewCalls(), std::vector<std::string>{"showInterstitial 1"});
    EXPECT_EQ(t.display->CallsOf("showInterstitial").back().spaceId, sResultInterSpace);
    EXPECT_FALSE(ZelvadDisplayAds::CanRequestInterstitial(ZelvadOpportunity::NormalEnd))
        << "one full-screen ad";
    // Rewarded videos and interstitials share one full-screen token, so the request just made
    // already blocks a rewarded video, although nothing is on screen yet.
    EXPECT_FALSE(ZelvadDisplayAds::BeginRewarded());
    t.display->Emit(1, "inter_shown");
    t.display->Emit(1, "inter_click");
    t.display->Emit(1, "inter_closed");
    // The first close has ended token 1, so the second must neither run the callback again nor
    // track another end.
    t.display->Emit(1, "inter_closed");  // late
    t.Frames(1);
    EXPECT_EQ(done, std::vector<std::string>{"first"});
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"gt_ad_show", "gt_ad_click", "gt_ad_show_end success"}));
    EXPECT_EQ((*t.shell->events[0].second)["ad_position"], "Result");

    // The occasion was used up in this round. The callback still runs, inside the call and without
    // a frame, so the caller can go on.
    ZelvadDisplayAds::ShowInterstitial(ZelvadOpportunity::Result, [&] { done.push_back("again"); });
    EXPECT_EQ(done.back(), "again") << "refused at once in the same round";
    EXPECT_EQ(NewCalls(), std::vector<std::string>());
    // Use is remembered for each occasion: Result is spent while NormalEnd is still free.
    EXPECT_TRUE(ZelvadDisplayAds::CanRequestInterstitial(ZelvadOpportunity::NormalEnd));
    ZelvadDisplayAds::BeginRound();
    EXPECT_TRUE(ZelvadDisplayAds::CanRequestInterstitial(ZelvadOpportunity::Result));
    // An empty callback is accepted. The token is 2, since a new round frees the occasions without
    // restarting the count.
    ZelvadDisplayAds::ShowInterstitial(ZelvadOpportunity::Result, nullptr);
    EXPECT_EQ(NewCalls(), (std::vector<std::string>{"preloadNative", "preloadNative", "showInterstitial 2"}))
        << "a round preloads the natives; full-screen tokens count on";
}

TEST_F(DisplayAdsTest, InterstitialTimeOuts) {
    t.Frames(1);
    NewCalls();
    int completions = 0;
    ZelvadDisplayAds::ShowInterstitial(ZelvadOpportunity::NormalEnd, [&] { ++completions; });
    // Stays below the 2 s limit for an interstitial that has not shown. The restoring event then
    // restarts the limit: 3.6 s pass in all, but only 1.8 s since the event. The last 0.3 s make
    // it 2.1 s and the ad is abandoned.
    t.Seconds(1.8);
    t.display->Emit(1, "inter_restoring");
    t.Seconds(1.8);
    EXPECT_EQ(completions, 0) << "restoring restarts the 2 s";
    t.Seconds(0.3);
    EXPECT_EQ(NewCalls(), (std::vector<std::string>{"showInterstitial 1", "abandonInterstitial 1"}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(EventNames().back(), "gt_ad_show_end failed");

    ZelvadDisplayAds::ShowInterstitial(ZelvadOpportunity::ChallengeEnd, [&] { ++completions; });
    // From here the ad counts as shown and the longer limit of 90 s applies instead of the 2 s.
    t.display->Emit(2, "inter_shown");
    t.Frames(1);
    EXPECT_TRUE(ZelvadDisplayAds::IsFullscreenBusy());
    // Moves the clock in one jump without running frames; the frame after it is what notices the
    // elapsed time. After 89 s nothing may happen, and the further second reaches 90.
    t.world.clock().AdvanceRealTime(89.0);
    t.Frames(1);
    EXPECT_EQ(completions, 1);
    t.world.clock().AdvanceRealTime(1.0);
    t.Frames(1);
    EXPECT_EQ(NewCalls(), (std::vector<std::string>{"showInterstitial 2", "abandonInterstitial 2"}));
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(ZelvadDisplayAds::IsFullscreenBusy());
    EXPECT_EQ(EventNames().back(), "gt_ad_show_end success") << "it reached the screen";
}

TEST_F(DisplayAdsTest, PopupsOfferTheirInterstitialOnRealTimeAndDropItWhenTheyGo) {
    t.Frames(1);
    NewCalls();
    // Stops game time, as a pause would, to show that the delay before the offer runs on real
    // time.
    t.world.clock().setTimeScale(0.0f);
    SceneObject& popup = ui.MakeImage("Revive", nullptr, {800, 1200}).object();
    ZelvadDisplayAds::ObservePopup(&popup);
    int completions = 0;
    ZelvadDisplayAds::OfferPopupInterstitial(ZelvadOpportunity::NormalRevive, &popup.transform(),
                                             [&] { ++completions; });
    // 0.4 s is short of the 0.45 s delay, and the next 0.1 s takes it to 0.5 s.
    t.Seconds(0.4);
    EXPECT_EQ(NewCalls(), std::vector<std::string>());
    t.Seconds(0.1);
    EXPECT_EQ(NewCalls(), std::vector<std::string>{"showInterstitial 1"}) << "after 0.45 s, at time scale 0";

    ZelvadDisplayAds::AbandonInterstitialIfLoading();  // the popup is destroyed while it loads
    EXPECT_EQ(NewCalls(), std::vector<std::string>{"abandonInterstitial 1"});
    EXPECT_EQ(EventNames().back(), "gt_ad_show_end interrupt");
    // A late event for the abandoned token: it must not make the controller busy again or run the
    // callback.
    t.display->Emit(1, "inter_shown");
    t.Frames(2);
    EXPECT_EQ(completions, 0) << "an abandoned interstitial never completes";
    EXPECT_FALSE(ZelvadDisplayAds::IsFullscreenBusy());

    // The new round frees NormalRevive for a second offer; the read after it drops the preloads
    // that the round causes.
    ZelvadDisplayAds::BeginRound();
    NewCalls();
    ZelvadDisplayAds::OfferPopupInterstitial(ZelvadOpportunity::NormalRevive, &popup.transform(),
                                             [&] { ++completions; });
    // The popup goes within the delay, so the offer is dropped without a callback. This differs
    // from a refused ShowInterstitial, which does call back.
    popup.SetActive(false);
    t.Seconds(1);
    EXPECT_EQ(NewCalls(), std::vector<std::string>());
    EXPECT_EQ(completions, 0) << "a popup that went away gets nothing";
}

TEST_F(DisplayAdsTest, TheFullScreenPauseHoldsTheGameAndTakesEveryTouch) {
    t.Frames(1);
    // A scale other than 1 lets the checks below tell a restored scale from a plain reset.
    t.world.clock().setTimeScale(0.5f);
    float held = 0, other = 0;
    // Carries the id of the game's time-scale tween. Left running under the ad, a tween with that
    // id could move the scale away from 0, so it has to be held even though it uses unscaled time.
    Tweens::To<float>([&] { return held; }, [&](float v) { held = v; }, 1.0f, 1.0f)
        .SetUnscaledTime()
        .SetId(GameManager::sTimeScaleTweenId);
    Tweens::To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetUnscaledTime();
    Image& button = ui.MakeImage("Button", nullptr, {200, 100});

    ZelvadDisplayAds::ShowInterstitial(ZelvadOpportunity::NormalEnd, nullptr);
    t.display->Emit(1, "inter_shown");
    t.Frames(1);
    EXPECT_EQ(t.world.clock().timeScale(), 0.0f);
    EXPECT_TRUE(t.world.Service<Audio>().paused());
    const float heldAt = held;
    t.Seconds(0.3);
    EXPECT_EQ(held, heldAt) << "the time-scale tween waits under the ad";
    EXPECT_GT(other, 0.3f) << "other tweens run on";
    // Brings the canvases up to date, so that the raycast finds the blocker that came with the ad.
    Canvas::ForceUpdateCanvases(t.world);
    const auto hits = ui.events->RaycastAll(ui.ToScreen({0, 0}));
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object->name(), "Block");
    EXPECT_EQ(hits.front().object->transform().parent()->object().name(), "AdInputBlocker");
    EXPECT_EQ(hits.front().sortingOrder, 30000);
    (void)button;

    // The ad is still pending but off screen, so scale and audio go back until it is shown again.
    t.display->Emit(1, "inter_restoring");
    t.Frames(1);
    EXPECT_EQ(t.world.clock().timeScale(), 0.5f) << "off screen: the pause lifts";
    // This second pause must save 0.5 once more, so that the close below restores it.
    t.display->Emit(1, "inter_shown");
    t.Frames(1);
    EXPECT_EQ(t.world.clock().timeScale(), 0.0f);
    t.display->Emit(1, "inter_closed");
    t.Frames(2);
    EXPECT_EQ(t.world.clock().timeScale(), 0.5f) << "the saved scale, not 1";
    EXPECT_FALSE(t.world.Service<Audio>().paused());
    EXPECT_FALSE(t.world.Find("AdInputBlocker"));
    EXPECT_GT(held, heldAt) << "and the tween goes on";

    // A rewarded video's pause, held and lifted twice over.
    t.world.Service<Audio>().setPaused(true);
    ASSERT_TRUE(ZelvadDisplayAds::BeginRewarded());
    ZelvadDisplayAds::RewardedShown();
    // The repeated call must not save again: by now the scale is 0, and saving that would leave
    // the game stopped after the ad.
    ZelvadDisplayAds::RewardedShown();
    EXPECT_EQ(t.world.clock().timeScale(), 0.0f);
    ZelvadDisplayAds::RewardedFinished(true);
    // A second finish finds nothing left to lift and must change neither the scale nor the audio
    // flag.
    ZelvadDisplayAds::RewardedFinished(true);
    EXPECT_EQ(t.world.clock().timeScale(), 0.5f);
    EXPECT_TRUE(t.world.Service<Audio>().paused()) << "the saved audio flag";
    EXPECT_TRUE(ZelvadDisplayAds::BeginRewarded()) << "the token came back";
}

TEST_F(DisplayAdsTest, EventsFromAWorkerThreadAreHandledInOrderOnTheMainThreadNextFrame) {
    t.Frames(1);
    std::vector<std::pair<std::thread::id, std::string>> handled;
    // Keeps the lines logged for token 7 together with the thread that logged them, which shows
    // both where and in which order events are handled.
    const int sink = Log::AddSink([&handled](LogLevel, const std::string& text) {
        if (text.rfind("[ZelvadDisplay] token=7 ", 0) == 0)
            handled.emplace_back(std::this_thread::get_id(), text);
    });
    for (int i = 0; i < 10; ++i) {
        t.display->Emit(7, "inter_progress", i, "m", AnswerTiming::FromThread());
        t.display->JoinThreads();  // one after the other, so arrival order is known
    }
    EXPECT_TRUE(handled.empty()) << "the bridge's thread only queues";
    t.Frames(1);
    // The sink refers to a local variable, and a failed ASSERT leaves the test at once, so it is
    // removed before the first assertion that could do so.
    Log::RemoveSink(sink);
    ASSERT_EQ(handled.size(), 10u);
    // The code of each event is its position in the order of arrival, so handled[3] must hold
    // code=3.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(handled[i].first, std::this_thread::get_id());
        EXPECT_EQ(handled[i].second,
                  "[ZelvadDisplay] token=7 event=inter_progress code=" + std::to_string(i) + " message=m");
    }
}

TEST(ZelvadDisplayAdsAbsent, EveryOperationToleratesAMissingController) {
    // EnableAfterStartup is not called here, so the static functions have no controller to pass
    // requests to.
    GameTestWorld t{GameTestWorld::Hub()};
    int completions = 0;
    ZelvadDisplayAds::ShowInterstitial(ZelvadOpportunity::Result, [&] { ++completions; });
    ZelvadDisplayAds::OfferPopupInterstitial(ZelvadOpportunity::Result, nullptr, [&] { ++completions; });
    // Both callbacks have run without a frame, even for an offer with no popup, so callers need
    // not know whether display ads exist.
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(ZelvadDisplayAds::BeginRewarded()) << "rewarded videos run without display ads";
    EXPECT_FALSE(ZelvadDisplayAds::CanRequestInterstitial(ZelvadOpportunity::Result));
    EXPECT_FALSE(ZelvadDisplayAds::IsFullscreenBusy());
    EXPECT_EQ(ZelvadDisplayAds::BannerReservedPixels(), 0.0f);
    ZelvadDisplayAds::BeginRound();
    ZelvadDisplayAds::SetBannerAllowed(true, nullptr);
    ZelvadDisplayAds::RefreshBanner();
    ZelvadDisplayAds::ShowNative(eAdsTag::native_end, nullptr);
    ZelvadDisplayAds::HideNative(nullptr);
    ZelvadDisplayAds::AbandonInterstitialIfLoading();
    ZelvadDisplayAds::RewardedShown();
    ZelvadDisplayAds::RewardedFinished(false);
    ZelvadDisplayAds::ClearInterstitialSupplyPause();
    ZelvadDisplayAds::ClearNativeSupplyPause();
    ZelvadDisplayAds::ClearBannerSupplyPause();
    ZelvadDisplayAds::SuspendSurfaces();
    // None of the operations above may reach the bridge, not even to initialize it.
    EXPECT_TRUE(t.display->calls().empty());
}

}  // namespace
