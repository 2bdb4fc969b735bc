/*
 * Exercises the shell component from outside: its immediate answers to ad and identity requests,
 * sharing, analytics, reminder times, random text and incoming native messages. The fixture puts a
 * recording subclass into a test world, and the tests compare what reaches callbacks, the log, the
 * scripted device and the event list. The clock and the random pick are set by the tests, so
 * results are exact. The last test works without the fixture because it needs two worlds, one
 * after the other, on the same data folder.
 */
#include "game/app/shell/QZApplicationImp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/render/Texture.h"
#include "game/app/shell/ABTestManager.h"
#include "game/data/GameManager.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

/// The active chain, recording what the variant itself drops.
class RecordingShell : public QZApplicationImp {
public:
    struct Reminder {
        std::string text;
        float waitSecond;
    };
    std::vector<Reminder> reminders;
    // Overrides the virtual call through which the base class schedules a reminder, so a batch
    // made by AddCommonLocalNotifications lands here in call order.
    void AddLocalNotification(const std::string& text, float waitSecond) override {
        reminders.push_back({text, waitSecond});
    }
};

class ShellTest : public ::testing::Test {
protected:
    // Declared ahead of the world so that it captures messages from the world's construction on
    // and is destroyed after it. The shell comes last because its initializer uses t.
    LogCapture log;
    GameTestWorld t;
    RecordingShell* shell = t.world.CreateObject("Shell")->AddComponent<RecordingShell>();
};

TEST_F(ShellTest, ActiveAnswers) {
    // Collects the answers in call order. The callbacks hold a reference to this vector, and
    // comparing it right after the calls shows that they ran before the calls returned.
    std::vector<std::string> got;
    shell->ShowIncentivizedAd([&](bool ok) { got.push_back(ok ? "reward true" : "reward false"); }, 5.0f);
    shell->ShowIncentivizedAd([&](bool ok) { got.push_back(ok ? "reward true" : "reward false"); });
    shell->ShowIncentivizedAdForTag(
        "t", [&](bool ok) { got.push_back(ok ? "reward true" : "reward false"); }, 5.0f);
    shell->ShowIncentivizedAdForTag("t",
                                    [&](bool ok) { got.push_back(ok ? "reward true" : "reward false"); });
    shell->ShowInterstitialAd([&] { got.push_back("interstitial"); });
    shell->ShowInterstitialAdForTag("t", [&] { got.push_back("interstitial"); });
    // Without a callback these two calls must still work, and they add nothing to the list.
    shell->ShowInterstitialAd();
    shell->ShowInterstitialAdForTag("t");
    shell->DealRealNameVerified([&](QZApplication::RealNameVerifiedResult r) {
        got.push_back(r == QZApplication::RealNameVerifiedResult::SuccForAdult ? "adult" : "other");
    });
    shell->InitAvidlyAdConfigWithGameAccountId("id", true, 0, [&] { got.push_back("avidly"); });
    shell->RequestAppTrackingTransparencyAuthorization([&] { got.push_back("att"); });
    // Eleven ad and identity calls leave nine entries, as the two interstitial calls without a
    // callback are silent. Rewarded ads answer false, while interstitials still call back so that
    // the caller can go on.
    const std::vector<std::string> expected{"reward false", "reward false", "reward false",
                                            "reward false", "interstitial", "interstitial",
                                            "adult",        "avidly",       "att"};
    EXPECT_EQ(got, expected) << "every answer comes at once";

    EXPECT_EQ(shell->channel(), QZApplication::Channel::AndroidPlain);
    // Pins the number behind the enumerator, so inserting a channel ahead of it fails here.
    EXPECT_EQ(int(shell->channel()), 8);
    EXPECT_EQ(shell->appTag(), "android_share");
    EXPECT_FALSE(shell->IsBannerVisible());
    EXPECT_EQ(shell->GetBannerHeight(), 0);
    EXPECT_EQ(shell->deviceInfo(), "{}");
    EXPECT_EQ(shell->FacebookUserId(), "none");
    EXPECT_EQ(shell->udid(), "scripted-device");
    EXPECT_FALSE(shell->IsIncentivizedAdAvailable());
    EXPECT_FALSE(shell->IsInterstitialAdAvailable());
    EXPECT_FALSE(shell->appTrackingTransparencyEnable());
    EXPECT_FALSE(shell->leaderboardSupported());
    EXPECT_FALSE(shell->CanRateInGame());

    shell->Share("hello", "/tmp/x.png");
    shell->SendEmail("s", "r", "b");
    EXPECT_TRUE(log.Contains("hello -  /tmp/x.png"));
    EXPECT_TRUE(log.Contains("SendEmail: subject:s  recipients:r emailBody:b"));
    // Checked before and after QuitApp, to show that this call, and not the sharing or mail above,
    // makes the request.
    EXPECT_FALSE(t.device->quitRequested());
    shell->QuitApp();
    EXPECT_TRUE(t.device->quitRequested());
}

TEST_F(ShellTest, SharingATextureWritesItAsPngAndSharesThatPath) {
    Texture picture(3, 2);
    picture.Fill(Color(1.0f, 0.0f, 0.0f, 1.0f));
    // One blue pixel on red, placed off centre, makes position testable. If the rows were flipped
    // on the way to the file, the blue would be at (2, 0) and the blue channel read at (2, 1)
    // would be 0.
    picture.SetPixel(2, 1, Color(0.0f, 0.0f, 1.0f, 1.0f));
    const std::filesystem::path expected = t.dataFolder() / "temp_share_image.png";
    shell->Share("look", picture);
    EXPECT_TRUE(log.Contains("look -  " + expected.string()));
    std::ifstream in(expected, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto written = Texture::FromEncoded(bytes);
    // A null result must end the test here, because the following checks dereference it.
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->width(), 3);
    EXPECT_EQ(written->GetPixel(2, 1).b, 1.0f);

    // The file name is fixed, so a second share overwrites the first: the width read back goes
    // from 3 to 1. This overload takes no text, which leaves nothing before the dash.
    Texture smaller(1, 1);
    shell->Share(smaller);
    EXPECT_TRUE(log.Contains(" -  " + expected.string()));
    EXPECT_EQ(Texture::LoadFile(expected.string())->width(), 1) << "the next share replaces the file";
}

TEST_F(ShellTest, AnalyticsShapes) {
    shell->AnalyticsCustom("withMap", std::optional<EventParameters>(EventParameters{{"a", 1}}));
    shell->AnalyticsCustom("keyValue", "k", EventParameters("v"));
    shell->AnalyticsCustomSingleParam("single", EventParameters(3));
    shell->AnalyticsCustom("nameOnly");
    shell->AnalyticsCustomWithEventToken("token", "secret-token");
    // Holds a reference to the host's list, so it also sees later additions. The size check below
    // must stay an ASSERT, since the lines after it index up to 4.
    const auto& events = t.events->events();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].parameters->dump(), R"({"a":1})");
    EXPECT_EQ(events[1].parameters->dump(), R"({"k":"v"})");
    // A lone value is wrapped in an object under the key "value", whereas the key and value
    // overload above uses the key it was given.
    EXPECT_EQ(events[2].parameters->dump(), R"({"value":3})");
    EXPECT_FALSE(events[3].parameters.has_value()) << "no map, not an empty one";
    EXPECT_EQ(events[4].name, "token");
    EXPECT_FALSE(events[4].parameters.has_value()) << "the token is dropped";

    // Makes the event host throw on the next event. The shell must catch this and turn it into one
    // warning, so a failed write never reaches the caller; the event is lost and the count stays
    // at 5.
    t.events->ThrowOnce("disk full");
    shell->AnalyticsCustom("lost");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("[ZelvoEvent] disk full"));
    EXPECT_EQ(t.events->events().size(), 5u);
}

TEST_F(ShellTest, ReminderDelaysFollowTheLocalHour) {
    struct Case {
        int hour, minute;
        float morrow, firstNoon, firstEvening;
    };
    // From 23:30, 22.5 hours lead to 22:00 the next day, 36.5 hours to 12:00 two days on and 66.5
    // hours to 18:00 three days on. From 03:00 the times are 22:00 the same day, 12:00 the next
    // day and 18:00 two days on. From 10:00 the first reminder is exactly one day later, followed
    // by 12:00 two days on and 18:00 three days on.
    const Case cases[] = {
        {23, 30, 22.5f * 3600, 36.5f * 3600, 66.5f * 3600},
        {3, 0, 19.0f * 3600, 33.0f * 3600, 39.0f * 3600 + 86400},
        {10, 0, 24.0f * 3600, 26.0f * 3600 + 86400, 32.0f * 3600 + 2 * 86400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour);
        t.world.wallClock().SetFixed(LocalDateTime{2024, 5, 10, c.hour, c.minute, 0, 0});
        // The same shell serves all rows, so the earlier batch has to go before the count of seven
        // can hold.
        shell->reminders.clear();
        shell->AddCommonLocalNotifications("m", "n", "e");
        ASSERT_EQ(shell->reminders.size(), 7u);
        EXPECT_FLOAT_EQ(shell->reminders[0].waitSecond, c.morrow);
        EXPECT_FLOAT_EQ(shell->reminders[1].waitSecond, c.firstNoon);
        // Entry 0 stands alone, entries 1 to 3 are the noon series in steps of 172800 seconds, and
        // the evening series starts at entry 4, its last reminder four days after its first.
        EXPECT_FLOAT_EQ(shell->reminders[2].waitSecond, c.firstNoon + 2 * 86400);
        EXPECT_FLOAT_EQ(shell->reminders[3].waitSecond, c.firstNoon + 4 * 86400);
        EXPECT_FLOAT_EQ(shell->reminders[4].waitSecond, c.firstEvening);
        EXPECT_FLOAT_EQ(shell->reminders[6].waitSecond, c.firstEvening + 4 * 86400);
        EXPECT_EQ(shell->reminders[0].text, "m");
        EXPECT_EQ(shell->reminders[1].text, "n");
        EXPECT_EQ(shell->reminders[6].text, "e");
    }
    // Whole seconds: a part second is dropped.
    t.world.wallClock().SetFixed(LocalDateTime{2024, 5, 10, 3, 0, 0, 500});
    shell->reminders.clear();
    shell->AddCommonLocalNotifications("m", "n", "e");
    EXPECT_FLOAT_EQ(shell->reminders[0].waitSecond, 19.0f * 3600 - 1);
}

TEST_F(ShellTest, RandomStringSplitsAtEveryTripleBar) {
    struct Case {
        const char* text;
        std::vector<std::string> parts;
    };
    // Bars are matched from the left: in "a||||b" the first three separate and the fourth stays
    // with "b". Empty pieces are kept, so "|||x" has two parts and an empty text has one.
    const Case cases[] = {
        {"a|||b", {"a", "b"}}, {"abc", {"abc"}}, {"a||||b", {"a", "|b"}}, {"", {""}}, {"|||x", {"", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (size_t i = 0; i < c.parts.size(); ++i) {
            // Replaces the random choice with index i, so the loop visits the expected parts in
            // turn. Should the split give too few parts, the pick falls back to 0 and stays in
            // range, and the comparison then fails.
            shell->setRandomPick([i](size_t count) { return i < count ? i : 0; });
            EXPECT_EQ(shell->getRandomString(c.text), c.parts[i]);
        }
    }
}

TEST_F(ShellTest, NativeMessagesRaiseOrWarn) {
    // The listeners turn each event into a short text, so that one table can compare three
    // different event types.
    std::vector<std::string> raised;
    shell->onRealNameVerified.Add([&](QZApplication::RealNameVerifiedResult r) {
        raised.push_back("verified " + std::to_string(int(r)));
    });
    shell->onRealNameVerifiedInfoGetted.Add([&](const QZApplication::RealNameVerifiedModel& m) {
        raised.push_back(std::string("info ") + (m.isRealNameVerified ? "1" : "0") + (m.isAdult ? "1" : "0"));
    });
    shell->onAntiAddictionNotified.Add([&](const QZApplication::AntiAddictionResultModel& m) {
        raised.push_back("anti " + std::to_string(m.remainingTime) + " " +
                         std::to_string(int(m.antiAddictionPolicy)) + " " + std::to_string(int(m.limitType)));
    });
    enum class Receiver { Verified, Info, Anti };
    struct Case {
        Receiver receiver;
        const char* text;
        const char* raised;  // null: a warning instead
    };
    // Fields are separated by "#%#". "1#%#0" means verified but not adult and gives "info 10";
    // "60#%#2#%#1" gives remaining time 60, policy 2 and limit type 1. A missing field or one that
    // is not a number raises no event, while -7 and 42 reach the listener unchanged.
    const Case cases[] = {
        {Receiver::Verified, "-7", "verified -7"},
        {Receiver::Verified, "42", "verified 42"},
        {Receiver::Verified, "yes", nullptr},
        {Receiver::Info, "1#%#0", "info 10"},
        {Receiver::Info, "1", nullptr},
        {Receiver::Anti, "60#%#2#%#1", "anti 60 2 1"},
        {Receiver::Anti, "60#%#2", nullptr},
        {Receiver::Anti, "60#%#x#%#1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        raised.clear();
        // The log is shared by all rows, so a row is judged by the one warning it adds, not by the
        // total.
        const size_t warningsBefore = log.Count(LogLevel::Warning);
        if (c.receiver == Receiver::Verified) shell->callback_realNameVerified(c.text);
        if (c.receiver == Receiver::Info) shell->callback_realNameVerifiedInfoGetted(c.text);
        if (c.receiver == Receiver::Anti) shell->callback_antiAddictionNotified(c.text);
        if (c.raised) {
            EXPECT_EQ(raised, std::vector<std::string>{c.raised});
        } else {
            EXPECT_TRUE(raised.empty());
            EXPECT_EQ(log.Count(LogLevel::Warning), warningsBefore + 1);
        }
    }

    // Showing an ad mutes the game and hiding it restores full volume. The reward flag is checked
    // after the separate completion message.
    int shown = 0;
    shell->onDidShowAd.Add([&] { ++shown; });
    shell->callback_didShowAdWithTag("");
    EXPECT_FLOAT_EQ(t.world.Service<Audio>().volume(), 0.0f);
    EXPECT_EQ(shown, 1);
    shell->callback_didHideAdWithTag("");
    EXPECT_FLOAT_EQ(t.world.Service<Audio>().volume(), 1.0f);
    shell->callback_didCompleteAdWithTag("");
    EXPECT_TRUE(shell->HasGettedADRewards());
    EXPECT_TRUE(log.Contains("NAV-callback_didCompleteAdWithTag"));
}

TEST(ShellState, HapticsSwitchAndOnlineTotalSurviveAFreshHost) {
    // Declared before both worlds, so the folder outlives them and what the first one stored is
    // there for the second.
    TempFolder data;
    {
        GameTestWorld t;
        t.UseDataFolder(data.path());
        auto* shell = t.world.CreateObject("Shell")->AddComponent<QZApplicationImp>();
        EXPECT_TRUE(shell->IsTapticImpactOpened());
        shell->setIsTapticImpactOpened(false);
        t.world.BroadcastFocus(false);  // records the interval
    }
    // The block above has destroyed the first world, so this one starts as a fresh host on the
    // same folder. The switch was on by default there, so reading it as off here shows that the
    // change was kept.
    GameTestWorld t;
    t.UseDataFolder(data.path());
    auto* shell = t.world.CreateObject("Shell")->AddComponent<QZApplicationImp>();
    EXPECT_FALSE(shell->IsTapticImpactOpened());
    // The object was created as "Shell", so the name found here was given to it while the
    // component was being added.
    EXPECT_EQ(shell->object().name(), "__qzapplication__");
    EXPECT_EQ(ABTestManager::abtValue(), "v1.0.0.0");
}

}  // namespace
