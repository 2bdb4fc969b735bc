/*
 * Covers the GameManager state behind guide steps, gift packs, remote values and the rating
 * prompt, by looking at what ends up in Prefs and what reaches the fake shell. Days are set
 * through a fixed wall clock, so a test can cross into a new day when it needs to. The rating
 * tests depend on one more order: the prompt is asked for before the win is added to
 * gamePlayTimes, so the stored count is one behind the wins.
 */
#include "game/data/GameManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/time/WallClock.h"
#include "support/GameTestWorld.h"

namespace {

// Only the day varies. Noon keeps the dates well clear of midnight.
LocalDateTime Day(int day) {
    LocalDateTime when;
    when.year = 2025;
    when.month = 3;
    when.day = day;
    when.hour = 12;
    return when;
}

TEST(GameManagerGuide, StepsAreStoredInvertedAndTrackedOnEveryWrite) {
    GameTestWorld t{GameTestWorld::Hub()};
    struct Step {
        const char* key;
        bool (*read)();
        void (*write)(bool);
        int guideId;
        const char* guideName;
    };
    const Step steps[] = {
        {"guideFirstTrial", &GameManager::guideFirstTrial, &GameManager::setGuideFirstTrial, 1, "trialstick"},
        {"guideFirstTrialGet", &GameManager::guideFirstTrialGet, &GameManager::setGuideFirstTrialGet, 2,
         "getstick"},
        {"guideFirstBuy", &GameManager::guideFirstBuy, &GameManager::setGuideFirstBuy, 3, "buystick"},
        {"guideFirstUse", &GameManager::guideFirstUse, &GameManager::setGuideFirstUse, 4, "usestick"},
        {"guideFirstUpgrade", &GameManager::guideFirstUpgrade, &GameManager::setGuideFirstUpgrade, 5,
         "upgradestick"},
        {"guideFirstClickChallenge", &GameManager::guideFirstClickChallenge,
         &GameManager::setGuideFirstClickChallenge, 6, "clickchallenge"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        t.shell->events.clear();
        // The stored value is the opposite of the property: a step still to be shown is true and
        // stored as 0, a finished one is false and stored as 1. A missing key therefore reads as
        // true.
        EXPECT_TRUE(s.read()) << "a fresh store shows every step";
        s.write(false);
        // The default of -1 tells a key that was never written from a stored 0 or 1.
        EXPECT_EQ(Prefs::GetInt(s.key, -1), 1);
        EXPECT_FALSE(s.read());
        s.write(false);  // unchanged, still tracked
        s.write(true);
        EXPECT_EQ(Prefs::GetInt(s.key, -1), 0);
        EXPECT_TRUE(s.read());
        // Three writes, three events: the second write changed nothing and the third turned the
        // step back on, yet both were tracked.
        ASSERT_EQ(t.shell->events.size(), 3u);
        for (const auto& [name, fields] : t.shell->events) {
            EXPECT_EQ(name, "gt_guide");
            ASSERT_TRUE(fields);
            EXPECT_EQ((*fields)["guide_id"], s.guideId);
            EXPECT_EQ((*fields)["guide_name"], s.guideName);
        }
    }
}

TEST(GameManagerGuide, CopyingTheGroupNumberTracksToastsThenStores) {
    GameTestWorld t{GameTestWorld::Hub()};
    // Supplies the text for @30013, so the tip can be compared with a known word.
    t.texts["StringTemplate"] = "@30013%^%Copied%-%";
    // This one setter also tracks the button and shows the tip, so calling it just to restore a
    // stored flag would do both again.
    GameManager::setQqGiftpackQQGroupNumberHasCopied(true);
    ASSERT_EQ(t.shell->events.size(), 1u);
    EXPECT_EQ(t.shell->events[0].first, "gt_all_button_click");
    EXPECT_EQ((*t.shell->events[0].second)["button_id"], 15);
    EXPECT_EQ((*t.shell->events[0].second)["button_name"], "copyQQ");
    EXPECT_EQ(t.shell->tips, (std::vector<std::string>{"Copied"}));
    EXPECT_TRUE(GameManager::qqGiftpackQQGroupNumberHasCopied());
}

TEST(GameManagerGuide, DailyGiftPackFlagsBelongToTheDayOfTheCall) {
    GameTestWorld t{GameTestWorld::Hub()};
    t.world.wallClock().SetFixed(Day(10));
    GameManager::setDailyAirdropQQGiftpackShowed(true);
    // The day number is part of the key, so nothing has to be reset: on day 11 a key is read that
    // was never written.
    EXPECT_EQ(Prefs::GetInt("dailyAirdropQQGiftpackShowed" + std::to_string(GameManager::nowDay())), 1);
    EXPECT_TRUE(GameManager::dailyAirdropQQGiftpackShowed());
    // The two gift packs keep separate flags; showing one must not use up the other.
    EXPECT_FALSE(GameManager::dailyAirdropATTGiftpackShowed());
    t.world.wallClock().SetFixed(Day(11));
    EXPECT_FALSE(GameManager::dailyAirdropQQGiftpackShowed()) << "a new day shows it again";

    GameManager::setAttGiftpackDisplayTimes(2);
    EXPECT_EQ(GameManager::attGiftpackDisplayTimes(), 2);
    // Any stored value but 1 reads as false, so 2 does not count as received.
    Prefs::SetInt("facebookFansRewardGetted", 2);
    EXPECT_FALSE(GameManager::facebookFansRewardGetted()) << "flags are exactly 1";
}

TEST(GameManagerGuide, RemoteValuesAreAskedAtEveryUse) {
    GameTestWorld t{GameTestWorld::Hub()};
    EXPECT_FALSE(GameManager::ratingsGuide());
    EXPECT_TRUE(GameManager::attAppStoreReview());
    EXPECT_EQ(GameManager::qqGiftpackRewardCount(), 100);
    EXPECT_EQ(GameManager::airdropRewardCount(), 60);
    EXPECT_EQ(GameManager::gameRewardGetfreeMultiple(), 4);
    EXPECT_EQ(GameManager::signinGetfreeMultiple(), 3);
    // Replaced after the defaults were read and with no init in between, so a value stored at
    // first use would fail the next checks.
    t.shell->remote = {
        {"airdropRewardCount", 75}, {"ratingsGuide", true}, {"facebookFansUrl", "https://x.example"}};
    EXPECT_EQ(GameManager::airdropRewardCount(), 75);
    EXPECT_TRUE(GameManager::ratingsGuide());
    EXPECT_EQ(GameManager::facebookFansUrl(), "https://x.example");
    // Text is not converted to a number, and the earlier 75 is not remembered either; the answer
    // is the built-in 60.
    t.shell->remote["airdropRewardCount"] = "many";  // not an int: the default again
    EXPECT_EQ(GameManager::airdropRewardCount(), 60);
}

class GameManagerRating : public ::testing::Test {
protected:
    // Meets the conditions that don't depend on wins, so the tests vary just the count, the day,
    // the channel or the player's answer.
    GameManagerRating() {
        t.shell->remote = {{"ratingsGuide", true}};
        t.shell->shellChannel = GameShell::Channel::GooglePlay;
        t.world.wallClock().SetFixed(Day(1));
    }
    /// Asks as a won race does, before that win is counted; then counts it.
    int WinAndAsk() {
        int calls = 0;
        GameManager::RateInGame([&calls] { ++calls; });
        // The callback has to come whether or not a panel opens, as callers wait for it in both
        // cases.
        EXPECT_EQ(calls, 1) << "exactly one callback per prompt";
        Prefs::SetInt("gamePlayTimes", Prefs::GetInt("gamePlayTimes", 0) + 1);
        // The total opened so far, not whether this call opened one: an unchanged number means no
        // prompt.
        return t.shell->ratePanelsOpened;
    }

    GameTestWorld t{GameTestWorld::Hub()};
};

TEST_F(GameManagerRating, TwoPromptsOnDifferentDaysAfterTheSixthAndTwelfthWins) {
    // The first call sees 4 and counts this win as the 5th, which is too early. The next sees 5,
    // the 6th win, and prompts.
    Prefs::SetInt("gamePlayTimes", 4);
    EXPECT_EQ(WinAndAsk(), 0) << "after the 5th win";
    EXPECT_EQ(WinAndAsk(), 1) << "after the 6th win";
    EXPECT_EQ(Prefs::GetInt("RateInGameTimes"), 1);
    EXPECT_EQ(Prefs::GetInt("LastRateInGameDay"), GameManager::nowDay());
    // The count stands at 6 here and reaches 14. The 12th win falls among these, but the second
    // prompt is held back because the first was on the same day.
    for (int i = 0; i < 8; ++i)
        WinAndAsk();  // up to the 14th win, all on the same day
    EXPECT_EQ(t.shell->ratePanelsOpened, 1);
    t.world.wallClock().SetFixed(Day(2));
    // Set back to 10 so that the win bound is tested without the day bound: the 11th win is
    // refused and the 12th prompts, both on day 2.
    Prefs::SetInt("gamePlayTimes", 10);
    EXPECT_EQ(WinAndAsk(), 1) << "11 wins are not enough for the second";
    EXPECT_EQ(WinAndAsk(), 2) << "after the 12th win, the next day";
    t.world.wallClock().SetFixed(Day(3));
    // A new day and enough wins, but the stored number of prompts is already 2.
    EXPECT_EQ(WinAndAsk(), 2) << "never a third";
    EXPECT_EQ(t.shell->storePageVisits + t.shell->inGameReviews, 0) << "not liked";
}

TEST_F(GameManagerRating, ALikeRatesByChannelAndUsesUpBothPrompts) {
    t.shell->likesTheGame = true;
    Prefs::SetInt("gamePlayTimes", 5);
    EXPECT_EQ(WinAndAsk(), 1);
    // A like moves the number straight from 0 to 2, so the 21st win on a later day brings no
    // second panel.
    EXPECT_EQ(Prefs::GetInt("RateInGameTimes"), 2);
    EXPECT_EQ(t.shell->storePageVisits, 1);
    t.world.wallClock().SetFixed(Day(5));
    Prefs::SetInt("gamePlayTimes", 20);
    EXPECT_EQ(WinAndAsk(), 1);
}

TEST_F(GameManagerRating, TheOverseasIosStoreRatesInTheGameWhenTheShellAllows) {
    t.shell->shellChannel = GameShell::Channel::AppStoreOverseas;
    t.shell->likesTheGame = true;
    Prefs::SetInt("gamePlayTimes", 5);
    EXPECT_EQ(WinAndAsk(), 0) << "CanRateInGame is false";
    // The refused call above still counted its win, so this one asks at the 7th. It prompts all
    // the same: 6 wins are a minimum and not an exact match.
    t.shell->canRateInGame = true;
    EXPECT_EQ(WinAndAsk(), 1);
    EXPECT_EQ(t.shell->inGameReviews, 1);
    EXPECT_EQ(t.shell->storePageVisits, 0);
}

TEST_F(GameManagerRating, TheBuiltInDefaultNeverPrompts) {
    // Removes the ratingsGuide flag set by the constructor, which leaves its default of false. A
    // refused prompt must not write its counter either.
    t.shell->remote = nlohmann::json::object();
    Prefs::SetInt("gamePlayTimes", 5);
    EXPECT_EQ(WinAndAsk(), 0);
    EXPECT_FALSE(Prefs::HasKey("RateInGameTimes"));
}

}  // namespace
