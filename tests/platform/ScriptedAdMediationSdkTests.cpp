/*
 * Covers the ad double's two flows: rewarded videos, whose steps reach a listener as frames pass,
 * and initialisation, which ends in a success or a failure callback. Answers are scripted before
 * the call that uses them, and nothing reaches a listener until a frame runs or held steps are
 * released.
 */
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "engine/core/World.h"
#include "platform/ads/ScriptedAdMediationSdk.h"

namespace {
constexpr double sFrame = 1.0 / 60;
using Sdk = ScriptedAdMediationSdk;
}  // namespace

TEST(ScriptedAdMediationSdk, VideoStepsArriveInOrderOneFrameApart) {
    World world;
    Sdk sdk;
    sdk.ScriptVideo(Sdk::VideoAnswer::Rewarded());
    // A video built by hand: shown as usual, then an error that no number of frames delivers, only
    // ReleaseHeld.
    sdk.ScriptVideo(
        Sdk::VideoAnswer{}.Then(Sdk::Step::Shown()).Then(Sdk::Step::Error("3001"), AnswerTiming::Never()));
    auto first = std::make_shared<RecordingListener>();
    sdk.LoadAndShowRewarded({7, "u", "r", 1, "x"}, first);
    EXPECT_TRUE(first->log.empty());
    world.RunFrame(sFrame);
    EXPECT_EQ(first->log, std::vector<std::string>{"shown"});
    world.RunFrame(sFrame);
    world.RunFrame(sFrame);
    // The reward is verified before the video closes, so code that waits for the close already
    // knows the outcome.
    EXPECT_EQ(first->log, (std::vector<std::string>{"shown", "verified:1", "closed"}));

    auto second = std::make_shared<RecordingListener>();
    sdk.LoadAndShowRewarded({8, "u", "r", 1, "y"}, second);
    for (int i = 0; i < 3; ++i)
        world.RunFrame(sFrame);
    EXPECT_EQ(second->log, std::vector<std::string>{"shown"});
    sdk.ReleaseHeld();
    EXPECT_EQ(second->log.back(), "error:3001");
    EXPECT_EQ(sdk.requests().at(1).spaceId, 8);
}

TEST(ScriptedAdMediationSdk, AnswersForAGoneListenerLandNowhere) {
    World world;
    Sdk sdk;
    auto listener = std::make_shared<RecordingListener>();
    // Nothing is scripted here, so the default answer is what plays out.
    sdk.LoadAndShowRewarded({7, "u", "r", 1, "x"}, listener);
    std::weak_ptr<RecordingListener> weak = listener;
    // Drops the test's only strong reference while steps are still due. If the SDK kept the
    // listener alive, weak would not have expired at the end.
    listener.reset();
    for (int i = 0; i < 4; ++i)
        world.RunFrame(sFrame);  // would crash under the sanitizers if it were called
    EXPECT_TRUE(weak.expired());
}

TEST(ScriptedAdMediationSdk, InitialisationOutcomes) {
    World world;
    Sdk sdk;
    sdk.ScriptInit(Sdk::InitAnswer::FailWithoutError());
    sdk.ScriptInit(Sdk::InitAnswer::Unsuccessful());
    sdk.ScriptInit(Sdk::InitAnswer::Throw());
    std::vector<std::string> got;
    // Success has two levels: this callback can run with r.success false, so callers must check
    // the flag as well.
    auto ok = [&](const AdInitResult& r) { got.push_back(r.success ? "ok" : "unsuccessful"); };
    auto fail = [&](const std::optional<AdError>& e) { got.push_back(e ? "fail:" + e->code : "fail:none"); };
    sdk.Initialize({1, "m", Secret("k"), false}, ok, fail);
    sdk.Initialize({1, "m", Secret("k"), false}, ok, fail);
    // The exception leaves the call itself and neither callback runs, which is why four calls give
    // three entries in got. The call is still counted in initCalls.
    EXPECT_THROW(sdk.Initialize({1, "m", Secret("k"), false}, ok, fail), std::runtime_error);
    sdk.Initialize({1, "m", Secret("k"), false}, ok, fail);  // the default: success
    world.RunFrame(sFrame);
    EXPECT_EQ(got, (std::vector<std::string>{"fail:none", "unsuccessful", "ok"}));
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(sdk.initCalls().size(), 4u);
}
