/*
 * Drives GameManager's ad gates against a fake shell that records requests, tips and tracked
 * events instead of showing ads. InitAdsControlInformation builds a record per placement tag from
 * the remote values and sets the day's remaining plays in Prefs; the play calls consult these
 * records before they ask the shell. The records are static and read the remote values when they
 * are built, so a test sets those values first and runs the init again after a change. An ad stays
 * open until the test itself calls interstitialDone or rewardedDone.
 */
#include "game/data/GameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "game/data/tables/MainTemplate.h"
#include "support/GameTestWorld.h"

namespace {

using P = eTrack_ad_position_type;

TEST(GameManagerAds, TagNamesAndPositionTypesFollowTheFixedTable) {
    struct Row {
        const char* name;
        P type;
    };
    // Rows stand in the numeric order of eAdsTag, since row i is compared with eAdsTag(i). A tag
    // inserted in the middle needs its row at the same place.
    const Row rows[] = {
        {"none", P::lottery},
        {"banner_game", P::lottery},
        {"native_end", P::lottery},
        {"native_continue", P::lottery},
        {"inter_end", P::unlockLevel},
        {"inter_challenge_end", P::unlockLevel},
        {"inter_newyear_end", P::lottery},
        {"reward_game_continue", P::revive},
        {"reward_game_result_getfree", P::multipleRewards},
        {"reward_shop_motor", P::unlockItem},
        {"reward_shop_weapon", P::unlockItem},
        {"reward_trial_motor", P::unlockItem},
        {"reward_trial_weapon", P::unlockItem},
        {"reward_gem_getfree", P::getPower},
        {"reward_gem_airdrop", P::getPower},
        {"reward_signin_getfree", P::multipleRewards},
        {"reward_complete_task", P::skip},
        {"reward_refresh_task", P::skip},
        {"reward_game_bonus_result_getfree", P::multipleRewards},
        {"reward_shop_weapon_upgrade", P::upgrade},
        {"reward_home_weapon_upgrade", P::upgrade},
        {"reward_shop_motor_upgrade", P::upgrade},
        {"reward_home_motor_upgrade", P::upgrade},
        {"reward_change_motor", P::unlockItem},
        {"reward_change_weapon", P::unlockItem},
        {"reward_shield", P::unlockItem},
        {"reward_challenge_continue", P::revive},
        {"reward_game_result_lottery_addtimes", P::lottery},
        {"reward_game_result_lottery_playagain", P::revive},
        {"reward_newyear_challenge", P::lottery},
        {"reward_newyear_continue", P::lottery},
    };
    // Keeps the loop from reading past the table: with one more tag and no row for it, the test
    // stops here.
    ASSERT_EQ(std::size(rows), size_t(sAdsTagCount));
    for (int i = 0; i < sAdsTagCount; ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(AdsTagName(eAdsTag(i)), rows[i].name);
        EXPECT_EQ(GameManager::AdsTag2AdType(eAdsTag(i)), rows[i].type);
    }
    // The 31 tags are numbered 0 to 30, so 31 is the first value without a name and gives an empty
    // string.
    EXPECT_EQ(AdsTagName(eAdsTag(31)), "");

    const char* descriptions[] = {"抽奖", "复活",     "多倍奖励", "体力获取", "解锁物品", "解锁关卡",
                                  "加速", "升级物品", "跳过",     "保留进度", "每日任务", "分享"};
    // Position types start at 1, hence the v - 1: type 2, revive, reads "复活". The behaviours
    // further down start at 0 and need no shift.
    for (int v = 1; v <= 12; ++v)
        EXPECT_EQ(GameManager::AdType2Description(P(v)), descriptions[v - 1]) << v;
    const char* behaviours[] = {"gt_ad_button_show", "gt_ad_button_click", "gt_ad_click", "gt_ad_show",
                                "gt_ad_show_end"};
    for (int v = 0; v <= 4; ++v)
        EXPECT_EQ(TrackEnumName(eTrackAdBehavior(v)), behaviours[v]);
}

TEST(GameManagerAds, RecordsReadTheirRemoteKeysAndRefillTodaysAllowance) {
    GameTestWorld t{GameTestWorld::Hub()};
    // This text and an underscore go in front of each remote key. Where a test leaves it unset,
    // the keys begin with the bare underscore, as in "_inter_end_open".
    t.shell->abt = "v1.2.0.3";
    t.shell->remote = {{"v1.2.0.3_reward_shield_open", false},
                       {"v1.2.0.3_reward_shield_maxTimes", 7},
                       {"v1.2.0.3_inter_end_cdSeconds", 30},
                       {"v1.2.0.3_inter_end_openLevel", 2}};
    // The counter's key is the record's name followed by the day number, so each day has a counter
    // of its own.
    const std::string shieldDay = "v1.2.0.3_reward_shield" + std::to_string(GameManager::nowDay());
    // Written before the init so that the refill can be seen: the value has to go from 1 to 7, and
    // would stay 1 if the init kept what it found.
    Prefs::SetInt(shieldDay, 1);  // one play left from earlier today

    GameManager::InitAdsControlInformation();
    ASSERT_EQ(GameManager::AdsCIs.size(), size_t(sAdsTagCount));
    const AdsControlInformation& shield = GameManager::AdsCIs.at(eAdsTag::reward_shield);
    EXPECT_EQ(shield.name, "v1.2.0.3_reward_shield");
    EXPECT_FALSE(shield.open);
    EXPECT_EQ(shield.maxTimes, 7);
    EXPECT_EQ(shield.days(), shieldDay);
    EXPECT_EQ(Prefs::GetInt(shieldDay), 7) << "every start refills the day";
    // Only the cooldown and the open level have remote keys for this tag, so the other two show
    // the defaults: open, with 99999 plays.
    const AdsControlInformation& inter = GameManager::AdsCIs.at(eAdsTag::inter_end);
    EXPECT_TRUE(inter.open);
    EXPECT_EQ(inter.maxTimes, 99999);
    EXPECT_EQ(inter.cdSeconds, 30);
    EXPECT_EQ(inter.openLevel, 2);
    EXPECT_EQ(GameManager::AdsCIs.at(eAdsTag::none).name, "v1.2.0.3_none");
}

/// The hub over a shell double that stands in for the ad layer.
class InterstitialGate : public ::testing::Test {
protected:
    // Sets up everything but the time. The clock is not moved, so a test that wants an
    // interstitial has to let more than 60 s pass first, and the records exist only once this has
    // run.
    void Start(int levels) {
        Prefs::SetInt("gamePlayTimes", levels);
        t.shell->adLayer = true;
        t.shell->interstitialAllowed = true;
        GameManager::setConfig(std::make_shared<MainTemplate>());
        GameManager::InitAdsControlInformation();
    }
    // gtest builds a new fixture for each test, so each one gets its own world and shell.
    GameTestWorld t{GameTestWorld::Hub()};
};

TEST(GameManagerAds, EachInterstitialConditionRefusesOnItsOwn) {
    struct Case {
        const char* why;
        double seconds;
        int levels;
        void (*prepare)(FakeShell&);
        bool offered;
    };
    auto none = [](FakeShell&) {};
    // The first row passes every gate and each later one changes a single thing, so a refusal can
    // only come from that change. The cooldown has to be exceeded: 60 s is refused and 61 s
    // passes. The level bound is inclusive: 5 is enough and 4 is not.
    const Case cases[] = {
        {"offered after the cooldown", 61, 5, none, true},
        {"59 s is within the cooldown", 59, 5, none, false},
        {"exactly 60 s is not past it", 60, 5, none, false},
        {"4 levels are too few", 61, 4, none, false},
        {"a closed placement", 61, 5,
         [](FakeShell& s) {
             s.remote = {{"_inter_end_open", false}};
         },
         false},
        {"no plays left today", 61, 5,
         [](FakeShell& s) {
             s.remote = {{"_inter_end_maxTimes", 0}};
         },
         false},
        {"the ad layer refuses", 61, 5, [](FakeShell& s) { s.interstitialAllowed = false; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new world per case gives the clock and the shell's recorded lists a fresh start, so
        // the sizes below count this case alone.
        GameTestWorld host{GameTestWorld::Hub()};
        Prefs::SetInt("gamePlayTimes", c.levels);
        host.shell->adLayer = true;
        host.shell->interstitialAllowed = true;
        // Has to come before the init, which copies the remote values into the records; a key set
        // later would go unnoticed.
        c.prepare(*host.shell);
        GameManager::setConfig(std::make_shared<MainTemplate>());
        GameManager::InitAdsControlInformation();
        host.Seconds(c.seconds);
        const AdsControlInformation& info = GameManager::AdsCIs.at(eAdsTag::inter_end);
        // Read per case because the starting allowance differs: it is 0 in the row without plays
        // and 99999 by default.
        const int before = info.dayRemainTimes();
        int calls = 0;
        GameManager::PlayInterstitialAd(eAdsTag::inter_end, [&calls] { ++calls; });
        EXPECT_EQ(host.shell->interstitials.size(), c.offered ? 1u : 0u);
        // A refusal runs the callback at once, so the caller can carry on. An offered ad holds it
        // back until interstitialDone, which this test never calls, hence 0.
        EXPECT_EQ(calls, c.offered ? 0 : 1);
        // An interstitial costs its play when it is handed to the shell, not when it ends; a
        // rewarded video is charged only on success.
        EXPECT_EQ(info.dayRemainTimes(), c.offered ? before - 1 : before);
        // A refused ad is still tracked, as an end event with result "failed", and it has to be
        // the last event sent.
        if (!c.offered) {
            ASSERT_FALSE(host.shell->events.empty());
            EXPECT_EQ(host.shell->events.back().first, "gt_ad_show_end");
            EXPECT_EQ(host.shell->events.back().second->at("result"), "failed");
        }
    }
}

TEST_F(InterstitialGate, TheCooldownRunsFromTheEndOfTheLastOne) {
    Start(5);
    t.Seconds(61);
    int calls = 0;
    GameManager::PlayInterstitialAd(eAdsTag::inter_challenge_end, [&calls] { ++calls; });
    // The tag is translated for the ad layer: inter_challenge_end asks for ChallengeEnd, and
    // inter_end further down for NormalEnd.
    ASSERT_EQ(t.shell->interstitials, std::vector<ZelvadOpportunity>{ZelvadOpportunity::ChallengeEnd});
    EXPECT_EQ(GameManager::sLastPlayAdsTag, eAdsTag::inter_challenge_end);
    EXPECT_EQ(calls, 0);
    t.Seconds(10);  // on screen meanwhile
    // Taken just before the ad is closed, so it can be compared with the stamp that closing
    // leaves.
    const float closedAt = t.world.clock().unscaledTime();
    t.shell->interstitialDone();
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(GameManager::sLastInterstitialAdTime, closedAt) << "stamped when it ended";

    // 59 s after the close is already 69 s after the request, so a cooldown counted from the start
    // would let this ad through. Two more seconds make 61 and open the gate.
    t.Seconds(59);
    // No callback is given, so the refusal path has to cope with having nothing to run.
    GameManager::PlayInterstitialAd(eAdsTag::inter_end, nullptr);
    EXPECT_EQ(t.shell->interstitials.size(), 1u) << "59 s after the close";
    t.Seconds(2);
    GameManager::PlayInterstitialAd(eAdsTag::inter_end, nullptr);
    ASSERT_EQ(t.shell->interstitials.size(), 2u) << "61 s after the close";
    EXPECT_EQ(t.shell->interstitials[1], ZelvadOpportunity::NormalEnd);
}

TEST_F(InterstitialGate, RewardedSuccessUsesAPlayAndFailuresToastAndKeepIt) {
    // No levels played and no time passed: both would stop an interstitial, but neither holds back
    // a rewarded video.
    Start(0);
    const AdsControlInformation& info = GameManager::AdsCIs.at(eAdsTag::reward_gem_airdrop);
    std::vector<bool> results;
    auto play = [&] {
        GameManager::PlayRewardsVideoAds(eAdsTag::reward_gem_airdrop, [&](bool r) { results.push_back(r); });
    };

    // The request reaches the shell, but the result stays open until the shell reports how the
    // video ended.
    play();
    ASSERT_EQ(t.shell->rewarded, std::vector<eAdsTag>{eAdsTag::reward_gem_airdrop});
    EXPECT_TRUE(results.empty());
    // Success takes one play, 99999 to 99998, and shows no tip.
    t.shell->rewardedDone(true);
    EXPECT_EQ(info.dayRemainTimes(), 99998);
    EXPECT_TRUE(t.shell->tips.empty());

    // A reason given by the shell is shown as the tip. After the reset there is none, and the
    // built-in text appears instead.
    t.shell->rewardedMessage = "广告加载超时，请稍后重试。";
    play();
    t.shell->rewardedDone(false);
    t.shell->rewardedMessage.reset();
    play();
    t.shell->rewardedDone(false);
    EXPECT_EQ(info.dayRemainTimes(), 99998) << "failures keep the play";
    EXPECT_EQ(results, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(t.shell->tips,
              (std::vector<std::string>{"广告加载超时，请稍后重试。", "暂无可播放的广告，请稍后再试。"}));

    t.shell->remote = {{"_reward_gem_airdrop_open", false}};
    // The closed flag takes effect only through a new init, since the records hold what they read
    // the last time.
    GameManager::InitAdsControlInformation();
    play();
    EXPECT_EQ(t.shell->tips.back(), "该奖励暂未开放。");
    EXPECT_EQ(results.back(), false);
    // Three plays reached the shell before the placement was closed; the fourth is turned down
    // without asking it.
    EXPECT_EQ(t.shell->rewarded.size(), 3u) << "a closed placement asks for nothing";
}

TEST(GameManagerAds, TwoDailyRewardedPlaysLastUntilTheNextStart) {
    // Lives outside the lambda so that both runs use the same stored Prefs. The second run
    // therefore starts from a used-up day, and its play must come from the refill and not from an
    // empty store.
    TempFolder store;
    auto run = [&store](int videos) {
        GameTestWorld t{GameTestWorld::Hub(true, store.path())};
        t.shell->adLayer = true;
        t.shell->remote = {{"_reward_signin_getfree_maxTimes", 2}};
        GameManager::InitAdsControlInformation();
        std::vector<bool> results;
        for (int i = 0; i < videos; ++i) {
            // Cleared before each request, so a refused one leaves it null. Otherwise the previous
            // completion would run again and report a success that never took place.
            t.shell->rewardedDone = nullptr;
            GameManager::PlayRewardsVideoAds(eAdsTag::reward_signin_getfree,
                                             [&](bool r) { results.push_back(r); });
            if (t.shell->rewardedDone) t.shell->rewardedDone(true);
        }
        return std::make_pair(results, t.shell->tips);
    };
    // With a maximum of 2, the first two plays succeed and bring the counter to 0; the third is
    // refused with its own tip and never reaches the shell.
    const auto [first, firstTips] = run(3);
    EXPECT_EQ(first, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(firstTips, std::vector<std::string>{"今日领取次数已用完，请明天再来。"});
    const auto [second, secondTips] = run(1);
    EXPECT_EQ(second, std::vector<bool>{true}) << "a new start gives the day's allowance back";
}

TEST(GameManagerAds, WithoutAnAdLayerEveryGateAnswersAtOnce) {
    // Two ways to be without ads: no shell at all, and a shell whose adLayer flag is left unset.
    for (bool withShell : {false, true}) {
        SCOPED_TRACE(withShell ? "a shell that does not answer" : "no shell");
        GameTestWorld t{GameTestWorld::Hub(withShell)};
        // 9 levels and the 61 s below meet the gate's own conditions, so the refusal comes from
        // the missing ad layer alone.
        Prefs::SetInt("gamePlayTimes", 9);
        GameManager::setConfig(std::make_shared<MainTemplate>());
        GameManager::InitAdsControlInformation();
        t.Seconds(61);
        int interstitial = 0;
        std::vector<bool> rewarded;
        GameManager::PlayInterstitialAd(eAdsTag::inter_end, [&] { ++interstitial; });
        GameManager::PlayRewardsVideoAds(eAdsTag::reward_gem_getfree, [&](bool r) { rewarded.push_back(r); });
        // The same calls without callbacks, and the banner and native calls, only have to return
        // without failing.
        GameManager::PlayInterstitialAd(eAdsTag::inter_end, nullptr);
        GameManager::PlayRewardsVideoAds(eAdsTag::reward_gem_getfree, nullptr);
        GameManager::ShowNativeAd(eAdsTag::native_end, nullptr);
        GameManager::HideNativeAd(nullptr);
        GameManager::ShowBanner();
        // One answer each from the calls that passed a callback. The allowance checked below stays
        // at 99999, so a refusal costs nothing.
        EXPECT_EQ(interstitial, 1);
        EXPECT_EQ(rewarded, std::vector<bool>{false});
        EXPECT_FALSE(GameManager::CanPlayRewardsVideoAds(eAdsTag::reward_gem_getfree));
        EXPECT_EQ(GameManager::AdsCIs.at(eAdsTag::inter_end).dayRemainTimes(), 99999);
        // Without a shell there is nowhere to read tips from, so the check is limited to the other
        // round.
        if (withShell) {
            EXPECT_EQ(t.shell->tips.back(), "暂无可播放的广告，请稍后再试。");
        }
    }
}

TEST(GameManagerAds, AClickIsTrackedForTheLastTagWithTheFieldsInOrder) {
    GameTestWorld t{GameTestWorld::Hub()};
    GameManager::setConfig(std::make_shared<MainTemplate>());
    GameManager::Init();
    // The shell's click signal carries no tag, so the event is filled from the tag remembered
    // last.
    GameManager::RememberLastAdsTag(eAdsTag::reward_game_continue);
    // Drops whatever was tracked during setup, so the size check below counts the click alone.
    t.shell->events.clear();
    t.shell->clicked.Raise();
    ASSERT_EQ(t.shell->events.size(), 1u);
    EXPECT_EQ(t.shell->events[0].first, "gt_ad_click");
    const EventParameters& fields = *t.shell->events[0].second;
    // Looking fields up by name would not show their order, so the keys are collected by
    // iteration. Sorted keys would put "ad_position" first, while the event has to start with
    // "ad_type".
    std::vector<std::string> keys;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        keys.push_back(it.key());
    // Guards begin() + 4 in the next check, which would be out of range with fewer keys.
    ASSERT_GE(keys.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 4),
              (std::vector<std::string>{"ad_type", "rit_id", "ad_position", "ad_position_type"}));
    EXPECT_EQ(fields["ad_type"], "rv");
    EXPECT_EQ(fields["rit_id"], "") << "no placement ids without the ad layer";
    EXPECT_EQ(fields["ad_position"], "reward_game_continue");
    EXPECT_EQ(fields["ad_position_type"], "复活");
    // Fields that don't apply to a click are left out altogether, not sent empty.
    EXPECT_FALSE(fields.contains("result"));
    EXPECT_FALSE(fields.contains("sdk_code"));
}

}  // namespace
