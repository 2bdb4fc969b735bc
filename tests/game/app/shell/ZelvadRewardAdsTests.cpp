/*
 * Plays rewarded videos through ZelvadRewardAds against a scripted SDK and checks the earned flag,
 * the message for the player, the tracked events and the requests sent. A refused Show calls back
 * at once with false, while an accepted one holds the full-screen token shared with
 * ZelvadDisplayAds until the video closes, fails or times out. RewardHost sets the configuration,
 * enables both controllers and collects the results in order. A test that scripts the SDK's start
 * has to do so before enabling them.
 */
#include "game/app/shell/ZelvadRewardAds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "game/app/shell/ZelvadDisplayAds.h"
#include "game/data/GameManager.h"
#include "game/data/tables/MainTemplate.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using Sdk = ScriptedAdMediationSdk;

/// Both ad controllers over the shipped configuration and the scripted doubles.
struct RewardHost {
    // Passing false for enable leaves both controllers off, so that a test can script the SDK's
    // initialisation before calling Enable itself.
    explicit RewardHost(GameTestWorld::Setup setup = GameTestWorld::Hub(), bool enable = true)
        : t(std::move(setup)) {
        GameManager::setConfig(std::make_shared<MainTemplate>());
        if (enable) Enable();
    }
    void Enable() {
        ZelvadRewardAds::EnableAfterStartup();
        ZelvadDisplayAds::EnableAfterStartup();
    }
    /// Starts a video; its results land in `results`.
    void Show(eAdsTag tag) {
        // The callback keeps a pointer to this host, so the host must stay alive and in place
        // while a video is pending.
        ZelvadRewardAds::Show(tag, [this](bool earned) { results.push_back(earned); });
    }
    // "(none)" stands for no message at all, which keeps it apart from an empty one.
    std::string Message() const { return ZelvadRewardAds::LastMessage().value_or("(none)"); }
    /// The full-screen token is free (taking it and giving it back).
    bool TokenFree() {
        // Probes by taking the token. If a video or interstitial holds it, the attempt fails and
        // changes nothing; otherwise it is given straight back, so the check leaves the state as
        // it was.
        if (!ZelvadDisplayAds::BeginRewarded()) return false;
        ZelvadDisplayAds::RewardedFinished(false);
        return true;
    }
    std::vector<std::string> AdEvents() const {
        std::vector<std::string> names;
        for (const auto& [name, fields] : t.shell->events) {
            // Other events may be tracked in the same world; only those whose names begin with
            // gt_ad are compared.
            if (name.rfind("gt_ad", 0) != 0) continue;
            names.push_back(name +
                            (fields->contains("result") ? " " + (*fields)["result"].get<std::string>() : ""));
        }
        return names;
    }

    GameTestWorld t;
    std::vector<bool> results;
};

TEST(ZelvadRewardAds, EachOutcomeCallsBackOnceAndFreesTheToken) {
    struct Case {
        const char* why;
        Sdk::VideoAnswer answer;
        bool earned;
        const char* message;
        std::vector<std::string> events;
    };
    // A reward counts only if its verification comes before the close, which is why the third case
    // swaps the two and earns nothing. The last two cases never reach the screen, so they track
    // the button click but no show and no end.
    const Case cases[] = {
        {"verified, then closed",
         Sdk::VideoAnswer::Rewarded(),
         true,
         "(none)",
         {"gt_ad_button_click", "gt_ad_show", "gt_ad_show_end success"}},
        {"closed without a verification",
         Sdk::VideoAnswer::ClosedWithoutReward(),
         false,
         "未获得奖励验证，本次未发放奖励。",
         {"gt_ad_button_click", "gt_ad_show", "gt_ad_show_end interrupt"}},
        {"a verification after the close pays nothing",
         Sdk::VideoAnswer{}.Then(Sdk::Step::Shown()).Then(Sdk::Step::Closed()).Then(Sdk::Step::Verified()),
         false,
         "未获得奖励验证，本次未发放奖励。",
         {"gt_ad_button_click", "gt_ad_show", "gt_ad_show_end interrupt"}},
        {"an SDK error before the show",
         Sdk::VideoAnswer::Failing("40020"),
         false,
         "广告加载或播放失败，请稍后重试。",
         {"gt_ad_button_click"}},
        {"the show call throws",
         Sdk::VideoAnswer::Throwing(),
         false,
         "广告加载失败，请稍后重试。",
         {"gt_ad_button_click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new host for each case, so that results, requests and events start empty.
        RewardHost h;
        h.t.ads->ScriptVideo(c.answer);
        h.Show(eAdsTag::reward_gem_airdrop);
        // No frame has run yet, so the token must have been taken inside Show.
        EXPECT_FALSE(h.TokenFree()) << "the video holds the full-screen token";
        h.t.Frames(10);
        EXPECT_EQ(h.results, std::vector<bool>{c.earned});
        EXPECT_EQ(h.Message(), c.message);
        EXPECT_EQ(h.AdEvents(), c.events);
        EXPECT_TRUE(h.TokenFree());
        EXPECT_FALSE(ZelvadDisplayAds::IsFullscreenBusy());
        ASSERT_EQ(h.t.ads->requests().size(), 1u);
        const RewardedRequest& r = h.t.ads->requests()[0];
        EXPECT_EQ(r.spaceId, 3100000403);
        EXPECT_EQ(r.rewardName, "游戏奖励");
        EXPECT_EQ(r.rewardAmount, 1);
        // The request carries the tag's name as extra data.
        EXPECT_EQ(r.extra1, "reward_gem_airdrop");
    }
}

TEST(ZelvadRewardAds, RefusalsSayWhy) {
    RewardHost h;
    h.t.Frames(2);  // the SDK and the bridge are up
    // This tag has no ad space configured, so the request is refused before even the button click
    // is tracked.
    h.Show(eAdsTag::reward_shield);
    EXPECT_EQ(h.results, std::vector<bool>{false});
    EXPECT_EQ(h.Message(), "该广告入口尚未配置，请稍后再试。");
    EXPECT_TRUE(h.t.shell->events.empty()) << "nothing tracked";

    // A silent video stays pending until the test emits its steps, which keeps the first request
    // open while the second is refused.
    h.t.ads->DefaultVideo(Sdk::VideoAnswer::Silent());
    h.Show(eAdsTag::reward_game_continue);
    h.Show(eAdsTag::reward_game_continue);
    EXPECT_EQ(h.results, (std::vector<bool>{false, false}));
    EXPECT_EQ(h.Message(), "广告暂不可用，请稍后再试。") << "one video at a time";
    h.t.Frames(2);
    // The steps take effect as they are emitted: the result is checked without another frame,
    // unlike the queued events of the display bridge.
    h.t.ads->Emit(Sdk::Step::Shown());
    h.t.ads->Emit(Sdk::Step::Verified());
    h.t.ads->Emit(Sdk::Step::Closed());
    EXPECT_EQ(h.results, (std::vector<bool>{false, false, true})) << "the first video was left alone";

    ASSERT_TRUE(ZelvadDisplayAds::CanRequestInterstitial(ZelvadOpportunity::Result));
    ZelvadDisplayAds::ShowInterstitial(ZelvadOpportunity::Result, nullptr);
    // The interstitial holds the token from its request on, so the video is refused even before
    // inter_shown; afterwards the message changes, as the check for availability already fails.
    h.Show(eAdsTag::reward_game_continue);
    EXPECT_EQ(h.Message(), "广告正在展示，请稍后再试。") << "requested, not yet on screen";
    h.t.display->Emit(h.t.display->LastToken("showInterstitial"), "inter_shown");
    h.t.Frames(1);
    h.Show(eAdsTag::reward_game_continue);
    EXPECT_EQ(h.Message(), "广告暂不可用，请稍后再试。") << "on screen: not available at all";
    // In order: the unconfigured tag, the second video, the first video's reward and the two
    // refusals under the interstitial.
    EXPECT_EQ(h.results.size(), 5u);
}

TEST(ZelvadRewardAds, TheInstallIdIsMadeOnceAndSentWithEveryRequest) {
    RewardHost h;
    // Starting the controllers does not create the id; it exists once a video has been requested.
    EXPECT_FALSE(Prefs::HasKey("Zelvad.InstallId"));
    h.Show(eAdsTag::reward_gem_getfree);
    h.t.Frames(10);
    h.Show(eAdsTag::reward_signin_getfree);
    h.t.Frames(10);
    ASSERT_EQ(h.t.ads->requests().size(), 2u);
    const std::string id = Prefs::GetString("Zelvad.InstallId");
    // 32 lower-case hexadecimal digits, without separators.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(h.t.ads->requests()[0].userId, id);
    EXPECT_EQ(h.t.ads->requests()[1].userId, id);
    EXPECT_EQ(h.results, (std::vector<bool>{true, true}));
}

TEST(ZelvadRewardAds, SlowStartsAndSlowVideosTimeOut) {
    {
        SCOPED_TRACE("the SDK never answers its initialisation");
        LogCapture log;
        RewardHost h(GameTestWorld::Hub(), false);
        // Scripted before Enable, since enabling is what starts the SDK.
        h.t.ads->DefaultInit(Sdk::InitAnswer::Silent());  // answered only when released
        h.Enable();
        h.Show(eAdsTag::reward_gem_airdrop);
        // After 29.5 s the request must still be waiting; one more second takes it to 30.5 s and
        // past the limit.
        h.t.Seconds(29.5);
        EXPECT_TRUE(h.results.empty());
        h.t.Seconds(1.0);
        EXPECT_EQ(h.results, std::vector<bool>{false});
        EXPECT_EQ(h.Message(), "广告初始化超时，请稍后重试。");
        EXPECT_TRUE(h.TokenFree());
        // The attempt was given up, so its answer must not bring the SDK up behind the failure
        // already reported.
        h.t.ads->ReleaseHeld();  // the given-up attempt answers at last
        h.t.Frames(2);
        EXPECT_FALSE(log.Contains("[Zelvad] SDK initialization success")) << "a late answer is ignored";
    }
    {
        SCOPED_TRACE("the video never shows");
        RewardHost h;
        h.t.ads->DefaultVideo(Sdk::VideoAnswer::Silent());
        h.Show(eAdsTag::reward_gem_airdrop);
        h.t.Frames(5);
        // The clock jumps without frames and the next frame notices it. The five frames before add
        // less than 0.1 s, so the total stays under 180 s until the last second is added.
        h.t.world.clock().AdvanceRealTime(179.0);
        h.t.Frames(1);
        EXPECT_TRUE(h.results.empty());
        h.t.world.clock().AdvanceRealTime(1.0);
        h.t.Frames(1);
        EXPECT_EQ(h.results, std::vector<bool>{false});
        EXPECT_EQ(h.Message(), "广告加载超时，请稍后重试。");
        EXPECT_TRUE(h.TokenFree());
    }
}

TEST(ZelvadRewardAds, AnUnreadableConfigurationLeavesRewardedAdsOffAndSaysSo) {
    TempFolder root;
    std::filesystem::create_directories(root.path() / "Resources/Ads");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the host reads it.
    std::ofstream(root.path() / "Resources/Ads/ZelvadConfig.json")
        << "{\"mediaId\": \"12\", \"mediaKey\": \"k-7f3a\"}";
    // Capture begins before the host is built, because the configuration error is logged while the
    // controllers are being enabled.
    LogCapture log;
    GameTestWorld::Setup setup = GameTestWorld::Hub();
    setup.assets = root.path();
    RewardHost h(setup);
    EXPECT_TRUE(log.Contains("[Zelvad] Invalid configuration: wrong kind"));
    EXPECT_TRUE(h.t.ads->initCalls().empty()) << "no attempt without credentials";
    EXPECT_FALSE(ZelvadRewardAds::IsAvailable());
    h.Show(eAdsTag::reward_gem_airdrop);
    EXPECT_EQ(h.results, std::vector<bool>{false});
    EXPECT_EQ(h.Message(), "广告配置尚未完成，请稍后再试。");
    h.t.Frames(60);
    EXPECT_TRUE(h.t.display->calls().empty()) << "display ads wait for an SDK that never starts";
    // The configuration holds a key, and reporting the error must not copy its value into any log
    // line.
    for (const auto& line : log.lines())
        EXPECT_EQ(line.text.find("k-7f3a"), std::string::npos) << line.text;
}

}  // namespace
