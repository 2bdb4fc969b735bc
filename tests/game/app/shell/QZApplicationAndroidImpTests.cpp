/*
 * Checks the Android shell against a registry that records calls to Java and plays back prepared
 * answers. Outward, shell methods become static calls on the bridge class, with some held back by
 * the ad and taptic switches or by the channel. Inward, the registry sends named messages to the
 * "__qzapplication__" object, and these complete pending ad and verification requests. Several
 * callbacks also depend on scaled time, so the tests step the host's clock between messages.
 */
#include "game/app/shell/QZApplicationAndroidImp.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/InvalidOperation.h"
#include "engine/core/NotImplemented.h"
#include "platform/common/Platform.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

using Call = JavaClassRegistry::Call;
constexpr const char* UBridge = QZApplicationAndroidImp::UBridgeClass;
constexpr const char* AppActivity = QZApplicationAndroidImp::AppActivityClass;

class AndroidShellTest : public ::testing::Test {
protected:
    JavaClassRegistry& java() { return Platform::Of(t.world).java(); }
    /// The calls since the last look, then forgets them.
    std::vector<Call> Take() {
        // Copied before the clear, so the caller's list stays valid.
        std::vector<Call> calls = java().calls();
        java().ClearCalls();
        return calls;
    }
    static std::vector<std::string> Methods(const std::vector<Call>& calls) {
        std::vector<std::string> methods;
        for (const Call& c : calls)
            methods.push_back(c.method);
        return methods;
    }
    // Requires that the receiving object exists, not that it knows the message: an unknown name
    // still counts as delivered. The assertion returns from this helper alone, so the calling test
    // goes on after a failure.
    void Message(const std::string& name, const std::string& text = {}) {
        ASSERT_TRUE(java().SendMessage("__qzapplication__", name, text));
    }

    LogCapture log;
    GameTestWorld t;
    QZApplicationAndroidImp* shell = t.world.CreateObject("Shell")->AddComponent<QZApplicationAndroidImp>();
};

// Arguments are compared as JavaValue, which is why the expected calls spell out int32_t, int64_t
// and std::string instead of leaving the type to the literal.
bool SameCall(const Call& a, const Call& b) {
    return a.className == b.className && a.method == b.method && a.args == b.args;
}

TEST_F(AndroidShellTest, OperationsBecomeTheBridgesStaticCalls) {
    // Both switches have to be on, since ShowBanner and TapticImpact make no call while theirs is
    // off.
    shell->setCanAdsByRemote(true);
    shell->setIsTapticImpactOpened(true);
    struct Case {
        const char* what;
        // Held as a function so that the operation runs inside the loop, between two looks at the
        // calls, and not while the table is being built.
        std::function<void()> run;
        Call expected;
    };
    const Case cases[] = {
        {"debugger", [&] { shell->ShowAdDebugger(); }, {UBridge, "ShowAdDebugger", {}}},
        {"banner", [&] { shell->ShowBanner(true); }, {UBridge, "ShowBanner", {true, std::string("Banner")}}},
        {"banner with tag",
         [&] { shell->ShowBanner(false, "b"); },
         {UBridge, "ShowBanner", {false, std::string("b")}}},
        {"hide banner", [&] { shell->HideBanner(); }, {UBridge, "HideBanner", {}}},
        {"native",
         [&] { shell->ShowNativeAd(120); },
         {UBridge, "ShowNativeAd", {std::string("NativeAd"), int32_t(120)}}},
        {"hide native", [&] { shell->HideNativeAd(); }, {UBridge, "HideNativeAd", {}}},
        {"email",
         [&] { shell->SendEmail("s", "r", "b"); },
         {UBridge, "SendEmail", {std::string("s"), std::string("r"), std::string("b")}}},
        {"key value",
         [&] { shell->SetKeyValue2NativeCode("k", "v"); },
         {UBridge, "SetKeyValue2NativeCode", {std::string("k"), std::string("v")}}},
        {"quit", [&] { shell->QuitApp(); }, {UBridge, "QuitApp", {}}},
        {"rate", [&] { shell->RateByUrl(); }, {UBridge, "RateByUrl", {}}},
        {"taptic",
         [&] { shell->TapticImpact(QZApplication::TapticImpactType::Medium); },
         {UBridge, "TapticImpactMedium", {}}},
        {"share",
         [&] { shell->Share("t", "/p.png"); },
         {UBridge, "Share", {std::string("t"), std::string("/p.png")}}},
        {"single param",
         [&] { shell->AnalyticsCustomSingleParam("e", EventParameters(3)); },
         {UBridge, "AnalyticsCustomSingleParam", {std::string("e"), std::string("3")}}},
        {"real name info",
         [&] { shell->GetRealNameVerifiedInfo(); },
         {UBridge, "GetRealNameVerifiedInfo", {}}},
        {"anti-addiction",
         [&] { shell->RegisterAntiAddictionService(); },
         {UBridge, "RegisterAntiAddictionService", {}}},
        {"score",
         [&] { shell->ReportScoreToLeaderboard(int64_t(1) << 40, "board"); },
         {UBridge, "ReportScoreToLeaderboard", {int64_t(1) << 40, std::string("board")}}},
        {"login", [&] { shell->Login(); }, {UBridge, "Login", {}}},
        {"pasteboard",
         [&] { shell->WriteText2Pasteboard("x"); },
         {UBridge, "WritePasteboard", {std::string("x")}}},
        {"udid", [&] { shell->udid(); }, {UBridge, "GetUDID", {}}},
        {"device", [&] { shell->deviceInfo(); }, {UBridge, "GetDeviceInformation", {}}},
        {"tag", [&] { shell->appTag(); }, {UBridge, "GetTag", {}}},
    };
    // Discards calls made during setup, so that each case sees its own.
    Take();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.run();
        const std::vector<Call> calls = Take();
        // One operation makes exactly one call; an extra query to the bridge would fail here as
        // well.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_TRUE(SameCall(calls[0], c.expected)) << calls[0].className << "." << calls[0].method;
    }

    // What the bridge does not take part in.
    shell->ManuallyInitializeAds(QZApplication::AdsType::QZ_APPLOVING_ADS);
    shell->GA_ProgressEvent(QZApplication::GAProgressionStatus::Start, "a", "b", "c");
    shell->RateInGame();
    shell->RegisterLocalNotification();
    shell->AddLocalNotification("come back", 30);
    shell->ClearAllLocalNotifications();
    // With the switch off the impact is dropped in the shell and the bridge hears nothing of it.
    shell->setIsTapticImpactOpened(false);
    shell->TapticImpact(QZApplication::TapticImpactType::Heavy);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(log.Contains("未提供内评价"));
    EXPECT_TRUE(log.Contains("AddLocalNotification:come back  wait:30s"));
    EXPECT_TRUE(log.Contains("ClearAllLocalNotifications"));
    // These throw instead of quietly doing nothing, so shared code must not reach them on this
    // shell.
    EXPECT_THROW(shell->FacebookLogin(nullptr), NotImplemented);
    EXPECT_THROW(shell->FacebookUserId(), NotImplemented);
}

TEST_F(AndroidShellTest, AvailabilityAsksTheBridgeOnlyWhileAdsAreAllowed) {
    // The bridge would say yes to all three questions, so a no further down must come from the
    // shell's own switch.
    java().SetAnswer(UBridge, "IsInterstitialAdAvailableForTag", true);
    java().SetAnswer(UBridge, "IsIncentivizedAdAvailableForTag", true);
    java().SetAnswer(UBridge, "IsNativeAdReady", true);
    Take();
    shell->setCanAdsByRemote(false);
    EXPECT_FALSE(shell->IsInterstitialAdAvailable());
    EXPECT_FALSE(shell->IsIncentivizedAdAvailable());
    EXPECT_FALSE(shell->IsNativeAdReady());
    shell->ShowBanner(true);
    int interstitials = 0;
    // With ads switched off the callback runs inside the call, so a game flow that waits for the
    // ad is not left hanging.
    shell->ShowInterstitialAd([&] { ++interstitials; });
    EXPECT_EQ(interstitials, 1) << "completes at once";
    EXPECT_TRUE(Take().empty());
    // The rewarded ad ignores the switch: its request goes to the bridge even though availability
    // was just denied.
    shell->ShowIncentivizedAd([](bool) {});
    EXPECT_EQ(Methods(Take()), std::vector<std::string>{"ShowIncentivizedAdForTag"}) << "asked all the same";

    shell->setCanAdsByRemote(true);
    EXPECT_TRUE(shell->IsInterstitialAdAvailable());
    EXPECT_TRUE(shell->IsIncentivizedAdAvailableForTag("t"));
    EXPECT_TRUE(shell->IsNativeAdReady());
    const std::vector<Call> calls = Take();
    ASSERT_EQ(calls.size(), 3u);
    // The call without a tag passes "Interstitial" as its default.
    EXPECT_EQ(calls[0].args, std::vector<JavaValue>{std::string("Interstitial")});
    EXPECT_EQ(calls[1].args, std::vector<JavaValue>{std::string("t")});

    shell->ShowInterstitialAdForTag("i", [&] { ++interstitials; });
    // One callback is pending at a time. The close adds 10 to the earlier 1, giving 11; had the
    // replaced callback run too, the count would be 12.
    shell->ShowInterstitialAdForTag("i", [&] { interstitials += 10; });  // replaces the first
    EXPECT_EQ(interstitials, 1) << "waits for the close";
    Message("callback_didHideAdWithTag");
    EXPECT_EQ(interstitials, 11);
    // The callback is let go once it has run, so a repeated message finds nothing to call.
    Message("callback_didHideAdWithTag");
    EXPECT_EQ(interstitials, 11) << "once";
}

TEST_F(AndroidShellTest, AnalyticsMapsGoFlat) {
    Take();
    shell->AnalyticsCustom("none");
    EventParameters two = EventParameters::object();
    two["a"] = 1;
    two["b"] = "x";
    shell->AnalyticsCustom("two", std::optional<EventParameters>(two));
    shell->AnalyticsCustom("empty", std::optional<EventParameters>(EventParameters::object()));
    shell->AnalyticsCustom("one", "k", EventParameters(true));
    shell->AnalyticsCustomWithEventToken("tok", "abc");
    const std::vector<Call> calls = Take();
    // Five operations make six calls, because the one with a token first sends the plain event and
    // then the token.
    ASSERT_EQ(calls.size(), 6u);
    // No parameters travel as an empty JavaValue, whereas an empty map travels as an empty string.
    EXPECT_EQ(calls[0].args, (std::vector<JavaValue>{std::string("none"), std::monostate()}));
    // Keys and values are joined in turn by the same separator, so {a: 1, b: "x"} becomes a, 1, b,
    // x with "#%#" between them.
    EXPECT_EQ(calls[1].args, (std::vector<JavaValue>{std::string("two"), std::string("a#%#1#%#b#%#x")}));
    EXPECT_EQ(calls[2].args, (std::vector<JavaValue>{std::string("empty"), std::string()}));
    EXPECT_EQ(calls[3].args, (std::vector<JavaValue>{std::string("one"), std::string("k#%#true")}));
    EXPECT_EQ(calls[4].args, (std::vector<JavaValue>{std::string("tok"), std::monostate()}));
    EXPECT_TRUE(SameCall(
        calls[5], {UBridge, "AnalyticsCustomWithEventToken", {std::string("tok"), std::string("abc")}}));
}

TEST_F(AndroidShellTest, TheChannelIsAskedOnceInAnyCaseAndAnUnknownOneIsAnError) {
    java().SetAnswer(UBridge, "GetChannel", std::string("bogus"));
    // The failed lookup must not be remembered, or the valid answer set next would never be asked
    // for.
    EXPECT_THROW(shell->channel(), InvalidOperation);
    java().SetAnswer(UBridge, "GetChannel", std::string("publisherandroid"));
    Take();
    // The answer is all lower case and still matches, so letter case does not count.
    EXPECT_EQ(shell->channel(), QZApplication::Channel::PublisherAndroid) << "nothing was cached";
    java().SetAnswer(UBridge, "GetChannel", std::string("GooglePlay"));
    EXPECT_EQ(shell->channel(), QZApplication::Channel::PublisherAndroid);
    // Two reads of channel() since the last look, but one question to the bridge: the second came
    // from the stored value, which is also why "GooglePlay" had no effect.
    EXPECT_EQ(Take().size(), 1u);
}

TEST_F(AndroidShellTest, TheAdConfigurationBelongsToThePublisherEditionAlone) {
    java().SetAnswer(UBridge, "GetChannel", std::string("AndroidPlain"));
    int called = 0;
    shell->InitAvidlyAdConfigWithGameAccountId("acc", true, 1, [&] { ++called; });
    // A usable answer is in place, so the empty result comes from the channel check and not from a
    // silent bridge.
    java().SetAnswer(AppActivity, "GetAvidlyAdConfigWithPlacementID", std::string(R"({"a":"1"})"));
    EXPECT_TRUE(shell->GetAvidlyAdConfigWithPlacementID("p").empty());
    t.Seconds(2);
    EXPECT_EQ(called, 0) << "never called off the publisher edition";
    // Both operations needed the channel, yet it was asked for once, and neither went on to
    // AppActivity.
    EXPECT_EQ(Methods(Take()), std::vector<std::string>{"GetChannel"});

    // A fresh shell asks for its edition again: this one is on the publisher edition.
    t.world.DestroyImmediate(&shell->object());
    // The channel is cached per shell, so changing the answer is not enough. The shell member
    // points to a destroyed object from here on; the rest of the test uses this one.
    auto* publisher = t.world.CreateObject("Shell")->AddComponent<QZApplicationAndroidImp>();
    JavaClassRegistry& bridge = java();
    bridge.SetAnswer(UBridge, "GetChannel", std::string("PublisherAndroid"));
    publisher->InitAvidlyAdConfigWithGameAccountId("acc", true, 1, [&] { ++called; });
    ASSERT_FALSE(bridge.calls().empty());
    // The parameters left out of the call reach Java as two empty strings and -1.
    EXPECT_TRUE(SameCall(bridge.calls().back(), {AppActivity,
                                                 "InitAvidlyAdConfigWithGameAccountId",
                                                 {std::string("acc"), true, int32_t(1), std::string(),
                                                  std::string(), int32_t(-1)}}));
    // The callback is due after 1 s: not yet at 0.5 s, done by 1.1 s.
    t.Seconds(0.5);
    EXPECT_EQ(called, 0);
    t.Seconds(0.6);
    EXPECT_EQ(called, 1) << "one scaled second later";

    struct Answer {
        const char* text;
        std::map<std::string, std::string> expected;
    };
    // Strings are taken as they are and other values as their JSON text, so 2 becomes "2" and a
    // nested object stays JSON. Empty text, an array and broken JSON give an empty map without
    // throwing.
    const Answer answers[] = {
        {R"({"a":"x","n":2,"o":{"k":true}})", {{"a", "x"}, {"n", "2"}, {"o", R"({"k":true})"}}},
        {"", {}},
        {"[1,2]", {}},
        {"{broken", {}},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.text);
        bridge.SetAnswer(AppActivity, "GetAvidlyAdConfigWithPlacementID", std::string(a.text));
        EXPECT_EQ(publisher->GetAvidlyAdConfigWithPlacementID("p"), a.expected);
    }
}

TEST_F(AndroidShellTest, ARewardedAdCompletesOnceBothTheCloseAndTheResultCame) {
    struct Case {
        const char* what;
        std::vector<const char*> steps;  // message names, or "wait1" for a scaled second
        std::optional<bool> expected;    // none: not completed yet
    };
    // A close without a result starts a wait, since the result may still be on its way: one second
    // in it is still pending, by three seconds it counts as failed. A result without a close stays
    // pending however long it takes, because the ad may still be on the screen.
    const Case cases[] = {
        {"result then close", {"callback_didCompleteAdWithTag", "callback_didHideAdWithTag"}, true},
        {"failed result then close",
         {"callback_didFailToCompleteAdWithTag", "callback_didHideAdWithTag"},
         false},
        {"close then result", {"callback_didHideAdWithTag", "wait1", "callback_didCompleteAdWithTag"}, true},
        {"result alone", {"callback_didCompleteAdWithTag", "wait1", "wait1", "wait1"}, std::nullopt},
        {"close alone, one second", {"callback_didHideAdWithTag", "wait1"}, std::nullopt},
        {"close alone, past the wait", {"callback_didHideAdWithTag", "wait1", "wait1", "wait1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<bool> results;
        // The lambda refers to a list local to this pass, so the request has to be settled before
        // the pass ends.
        shell->ShowIncentivizedAd([&](bool ok) { results.push_back(ok); });
        for (const char* step : c.steps) {
            if (std::string(step) == "wait1")
                t.Seconds(1);
            else
                Message(step);
        }
        if (c.expected) {
            ASSERT_EQ(results.size(), 1u);
            EXPECT_EQ(results[0], *c.expected);
        } else {
            EXPECT_TRUE(results.empty());
        }
        // Whatever is pending ends here, so the next case starts clean.
        Message("callback_didFailToCompleteAdWithTag");
        Message("callback_didHideAdWithTag");
        t.Seconds(3);
        // For a finished case the extra messages and the wait must add nothing; for a pending one
        // they complete it a single time.
        EXPECT_LE(results.size(), 1u) << "at most once";
    }

    // The wait runs on scaled time: a paused game holds it.
    std::vector<bool> results;
    shell->ShowIncentivizedAdForTag(
        "t", [&](bool ok) { results.push_back(ok); }, 2.0f);
    Message("callback_didHideAdWithTag");
    t.world.clock().setTimeScale(0.0f);
    // Longer than the 2 s wait in real time, but none of it counts at time scale zero.
    t.Seconds(5);
    EXPECT_TRUE(results.empty());
    t.world.clock().setTimeScale(1.0f);
    // 2.5 scaled seconds now outlast the 2 s given in the request, and with no result received it
    // ends as false.
    t.Seconds(2.5);
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(AndroidShellTest, BridgeMessagesReachTheReceiversByName) {
    int shown = 0;
    shell->onBannerWasShowed.Add([&] { ++shown; });
    std::vector<QZApplication::RealNameVerifiedResult> results;
    // A request takes one answer: "1" arrives as SuccForAdult and uses up the callback, so "2" has
    // no one left to tell.
    shell->DealRealNameVerified([&](QZApplication::RealNameVerifiedResult r) { results.push_back(r); });
    Message("callback_bannerWasShowed");
    Message("callback_realNameVerified", "1");
    Message("callback_realNameVerified", "2");  // the request was answered already
    Message("callback_didCompleteAdWithTag");
    Message("callback_noSuchThing");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(results, std::vector<QZApplication::RealNameVerifiedResult>{
                           QZApplication::RealNameVerifiedResult::SuccForAdult});
    // The completion message marks a reward as received even though no rewarded ad was requested
    // here.
    EXPECT_TRUE(shell->HasGettedADRewards());
    EXPECT_TRUE(log.Contains("callback_noSuchThing"));

    t.world.Destroy(&shell->object());
    // Destroy takes effect at the end of the frame, so one frame runs before the receiver is gone.
    t.Frames(1);
    // Sent directly because Message asserts that a receiver exists, and here there must be none.
    EXPECT_FALSE(java().SendMessage("__qzapplication__", "callback_bannerWasShowed"))
        << "gone with the shell";
}

}  // namespace
