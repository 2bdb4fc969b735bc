/*
 * Shows how the account double plays back login, initialisation and compliance answers. Each call
 * takes the next scripted answer, and timing decides whether it arrives after some frames, from
 * another thread, or only when released. Tests therefore script first, call next, and then run
 * frames or join threads before checking.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/World.h"
#include "platform/account/ScriptedAccountSdk.h"

namespace {
constexpr double sFrame = 1.0 / 60;
using Answer = ScriptedAccountSdk::AccountAnswer;
}  // namespace

TEST(ScriptedAccountSdk, ScriptedAnswersRunInOrderThenTheDefault) {
    World world;
    ScriptedAccountSdk sdk;
    sdk.ScriptLogin(Answer::Cancel());
    sdk.ScriptLogin(Answer::Fail("network down"));
    // An empty open ID is still a successful login: the task has a result, and its openId is "".
    sdk.ScriptLogin(Answer::WithOpenId(""));
    sdk.DefaultLogin(Answer::WithOpenId("open-7"));

    std::vector<Task<std::optional<Account>>> tasks;
    for (int i = 0; i < 4; ++i)
        tasks.push_back(sdk.Login({"public_profile"}));
    // One frame is enough to finish all four logins, the unscripted fourth with the default
    // answer.
    world.RunFrame(sFrame);
    EXPECT_TRUE(tasks[0].IsCancelled()) << "cancellation stays apart from failure";
    EXPECT_TRUE(tasks[1].IsFailed());
    EXPECT_EQ(tasks[1].Error(), "network down");
    EXPECT_EQ(tasks[2].Result()->openId, "");
    EXPECT_EQ(tasks[3].Result()->openId, "open-7");
    EXPECT_EQ(sdk.CallCount("Login public_profile"), 4u);
}

TEST(ScriptedAccountSdk, InitialisationAnswersReachOnlyCallbacksStillRegistered) {
    World world;
    ScriptedAccountSdk sdk;
    // Each Initialize below uses up one of these: a failure two frames later, silence, then an
    // exception.
    sdk.ScriptInit(ScriptedAccountSdk::InitAnswer::Fail(1001, "bad config", AnswerTiming::AfterFrames(2)));
    sdk.ScriptInit(ScriptedAccountSdk::InitAnswer::Silent());
    sdk.ScriptInit(ScriptedAccountSdk::InitAnswer::Throw("no SDK"));

    std::vector<std::string> got;
    sdk.Initialize({}, {ComplianceOptions{}});
    // Registered after Initialize but before the answer is due, so it still hears it: nothing on
    // frame one, "1001bad config" on frame two.
    const int token = sdk.AddInitCallback(
        {[&] { got.push_back("ok"); },
         [&](int code, const std::string& m) { got.push_back(std::to_string(code) + m); }});
    world.RunFrame(sFrame);
    EXPECT_TRUE(got.empty());
    world.RunFrame(sFrame);
    EXPECT_EQ(got, std::vector<std::string>{"1001bad config"});

    sdk.Initialize({}, {});  // never answers, until released late
    world.RunFrame(sFrame);
    // The callback goes before the held answer is released; the other way round, the answer could
    // still reach it.
    sdk.RemoveInitCallback(token);
    sdk.ReleaseHeld();
    EXPECT_EQ(got.size(), 1u) << "a late answer finds no callback";
    EXPECT_THROW(sdk.Initialize({}, {}), std::runtime_error);
    ASSERT_TRUE(sdk.lastOptions());
    EXPECT_EQ(sdk.lastModules().size(), 0u);
}

TEST(ScriptedAccountSdk, ComplianceCanArriveTwiceLateOrFromAnotherThread) {
    World world;
    ScriptedAccountSdk sdk;
    std::mutex mutex;
    std::vector<int> codes;
    // Atomic, and codes is guarded by the mutex, because one answer arrives on a second thread.
    std::atomic<int> offMain{0};
    const auto main = std::this_thread::get_id();
    sdk.RegisterComplianceCallback([&](int code, const std::string&) {
        if (std::this_thread::get_id() != main) ++offMain;
        std::lock_guard lock(mutex);
        codes.push_back(code);
    });
    sdk.ScriptCompliance(ScriptedAccountSdk::ComplianceAnswer::Code(9002, AnswerTiming::NextFrame().Twice()));
    sdk.ScriptCompliance(ScriptedAccountSdk::ComplianceAnswer::Silent());
    sdk.ScriptCompliance(ScriptedAccountSdk::ComplianceAnswer::Code(500, AnswerTiming::FromThread()));

    sdk.StartupCheck("open-1");
    sdk.StartupCheck("open-1");
    world.RunFrame(sFrame);
    // Both entries come from the first check, whose answer is sent twice; the second check stays
    // silent.
    EXPECT_EQ(codes, (std::vector<int>{9002, 9002}));
    sdk.StartupCheck("open-1");
    // Joining makes sure the thread's answer is in codes before it is read here without the lock.
    sdk.JoinThreads();
    EXPECT_EQ(codes.back(), 500);
    EXPECT_EQ(offMain.load(), 1);
    // Reaches the callback with no StartupCheck behind it, so the call count below stays at three.
    sdk.SendCompliance(1050);  // unasked, after entry
    EXPECT_EQ(codes.back(), 1050);
    EXPECT_EQ(sdk.CallCount("StartupCheck open-1"), 3u);
}
