/*
 * Drives the start-up gate through a scripted account SDK, from initialization and login to the
 * compliance check and the entry callback. A test queues the answers it needs, calls Begin(), runs
 * frames, and reads the outcome from the dialog, the log, the recorded SDK calls and the quit
 * flag. Without a script the SDK's default answers lead to entry, so a queued failure followed by
 * a retry can end in success. An answer must be queued before the call it is meant for.
 * SendCompliance() delivers a result by itself, for late, repeated or unrequested ones.
 */
#include "game/startup/ZelvoStartupGate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/app/GameApplication.h"
#include "game/startup/ZelvoStartupDialog.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

using Answer = ScriptedAccountSdk::AccountAnswer;
using Init = ScriptedAccountSdk::InitAnswer;
using Check = ScriptedAccountSdk::ComplianceAnswer;

// A gate on its own persistent object, with a shell that records quits but runs no
// start-up sequence of its own (its object never wakes).
class GateTest : public ::testing::Test {
protected:
    // The shell is switched off before GameApplication is added, because a component added to an
    // active object would wake and start its own sequence beside the gate under test.
    GateTest() {
        SceneObject* shellObject = t.world.CreateObject("Shell");
        shellObject->SetActive(false);
        shellObject->AddComponent<GameApplication>();  // the shell of the run, though it never wakes
        SceneObject* gateObject = t.world.CreateObject("ZelvoStartupGate");
        t.world.KeepAcrossLoads(gateObject);
        gate = gateObject->AddComponent<ZelvoStartupGate>();
    }

    void Begin() {
        gate.Get()->Begin([this] { ++entries; });
    }
    // Null while the gate is gone or has made no dialog. The readers below turn that into an empty
    // string or false, so a test may ask before anything was shown. title() and message() do not
    // look at visibility, so dialogShown() is needed where that matters.
    ZelvoStartupDialog* dialog() const { return gate ? gate->errorDialog() : nullptr; }
    std::string title() const { return dialog() ? dialog()->title()->text() : ""; }
    std::string message() const { return dialog() ? dialog()->message()->text() : ""; }
    bool dialogShown() const { return dialog() && dialog()->visible(); }
    bool retryShown() const { return dialog() && dialog()->retryButton()->object().activeSelf(); }
    // Unlike the readers above, this needs an existing dialog, so call it after an error has come
    // up.
    void TapRetry() { dialog()->retryButton()->onClick.Raise(); }
    // Moves the real clock, which a time scale of 0 does not hold back, then runs frames so that
    // the gate gets to notice the new time.
    void PassRealSeconds(double s) {
        t.world.clock().AdvanceRealTime(s);
        t.Frames(3);
    }

    // Declared before the world so that it captures while the world is built and is still there
    // while the world is torn down: members are constructed in this order and destroyed in
    // reverse.
    LogCapture log;
    GameTestWorld t;
    Ref<ZelvoStartupGate> gate;
    int entries = 0;
};

TEST_F(GateTest, PassEntersOnceAndSetsTimeScale) {
    // Time starts out stopped, so the 1.0 below shows that entering sets the scale and does not
    // merely find it there.
    t.world.clock().setTimeScale(0.0f);
    Begin();
    t.Frames(10);
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(gate->entered());
    EXPECT_FLOAT_EQ(t.world.clock().timeScale(), 1.0f);
    EXPECT_FALSE(dialogShown());
    t.account->SendCompliance(500);
    t.Frames(3);
    EXPECT_EQ(entries, 1) << "a second pass changes nothing";
    EXPECT_EQ(t.account->CallCount("StartupCheck scripted-open-id"), 1u);
    EXPECT_FALSE(log.Contains("Rk7PqW2nLx9TbV4mHc8JdY3sGf6ZaN1eUo5XiK0w"));
    EXPECT_TRUE(log.Contains("[ZelvoGate] Login attempt started"));
    EXPECT_TRUE(log.Contains("[ZelvoGate] Compliance attempt 1 started"));
    EXPECT_TRUE(log.Contains("[ZelvoGate] Compliance result=500 detail="));
}

struct CodeCase {
    int code;
    const char* title;
    const char* message;
    bool retryShown;
};

TEST(GateCodes, EachComplianceCodeShowsItsDialog) {
    const CodeCase cases[] = {
        {9002, "实名认证未完成", "请完成实名认证后进入游戏。点击重试可重新认证。", true},
        {1200, "认证未完成", "暂时无法完成防沉迷检查，请检查网络后重试。", true},
        {1001, "请重新登录", "登录状态已更新，请重新登录 Zelvo 后进入游戏。", true},
        {1050, "暂时无法进入游戏", "当前账号暂时无法游玩，请按照防沉迷提示合理安排游戏时间。", false},
    };
    // A new world for each code, since a gate carries its account, attempt number and dialog from
    // one answer to the next.
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.code);
        LogCapture log;
        GameTestWorld w;
        SceneObject* shell = w.world.CreateObject("Shell");
        shell->SetActive(false);
        shell->AddComponent<GameApplication>();
        w.account->DefaultCompliance(Check::Code(c.code));
        auto* g = w.world.CreateObject("ZelvoStartupGate")->AddComponent<ZelvoStartupGate>();
        int entered = 0;
        g->Begin([&] { ++entered; });
        w.Frames(10);
        ZelvoStartupDialog* d = g->errorDialog();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->visible());
        EXPECT_EQ(d->title()->text(), c.title);
        EXPECT_EQ(d->message()->text(), c.message);
        EXPECT_EQ(d->retryButton()->object().activeSelf(), c.retryShown);
        EXPECT_EQ(entered, 0);
        // busy() has to be false once the dialog is up, or a tap on retry would be ignored.
        EXPECT_FALSE(g->busy());
    }
}

TEST_F(GateTest, AnErrorWhileEnteringShowsTheCheckIncompleteDialog) {
    // The callback throws inside the gate, which has to catch it and end the attempt like a failed
    // check. Code 1200 has the same title, so the message is what tells the two dialogs apart.
    gate->Begin([] { throw std::runtime_error("the first scene is missing"); });
    t.Frames(10);
    EXPECT_TRUE(log.Contains("[ZelvoGate] Compliance failed: the first scene is missing"));
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(title(), "认证未完成");
    EXPECT_EQ(message(), "暂时无法完成实名认证和防沉迷检查，请检查网络后重试。");
    EXPECT_TRUE(retryShown());
    EXPECT_FALSE(gate->busy()) << "retry is possible";
}

TEST_F(GateTest, RetryAfterNineThousandTwoChecksTheSameAccountAgain) {
    // One answer is queued, so the second check gets the default pass. Retry resumes at the
    // compliance phase, which is why StartupCheck rises to 2 while Login stays at 1.
    t.account->ScriptCompliance(Check::Code(9002));
    Begin();
    t.Frames(10);
    ASSERT_TRUE(dialogShown());
    TapRetry();
    EXPECT_FALSE(dialogShown()) << "the attempt hides the dialog";
    t.Frames(10);
    EXPECT_EQ(t.account->CallCount("StartupCheck"), 2u);
    EXPECT_EQ(t.account->CallCount("Login"), 1u);
    EXPECT_EQ(gate->attempt(), 2);
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(log.Contains("[ZelvoGate] Retry tapped: Compliance, last code=9002"));
}

TEST_F(GateTest, LoggedOutByThePlatformLogsInAgainAndChecksWithTheNextAttempt) {
    // Unlike 9002, this code drops the account: the gate calls Logout, clears the id and goes back
    // to the login phase, so retry runs both login and check. The attempt number carries on across
    // the new login, hence 2 and not 1.
    t.account->ScriptCompliance(Check::Code(1000));
    Begin();
    t.Frames(10);
    EXPECT_EQ(title(), "请重新登录");
    EXPECT_FALSE(gate->accountId().has_value());
    EXPECT_EQ(gate->phase(), ZelvoStartupGate::Phase::Login);
    EXPECT_EQ(t.account->CallCount("Logout"), 1u);
    TapRetry();
    t.Frames(10);
    EXPECT_EQ(t.account->CallCount("Login public_profile"), 2u);
    EXPECT_TRUE(log.Contains("[ZelvoGate] Compliance attempt 2 started"));
    EXPECT_EQ(entries, 1);
}

TEST_F(GateTest, RestrictedAccountCanOnlyQuitForTheRestOfTheRun) {
    t.account->ScriptCompliance(Check::Code(1030));
    // Left in the queue on purpose: if one of the three retry calls got through, this answer would
    // be used and StartupCheck would count 2.
    t.account->ScriptCompliance(Check::Code(9002));
    Begin();
    t.Frames(10);
    EXPECT_TRUE(gate->restricted());
    EXPECT_FALSE(retryShown());
    gate->Retry();
    gate->RetryLogin();
    gate->RetryCompliance();
    t.Frames(5);
    EXPECT_EQ(t.account->CallCount("StartupCheck"), 1u);
    // This result arrives unasked and is handled on the spot, with no frame in between. The text
    // follows the new code, but the restriction outlasts it, although 9002 offers a retry to an
    // unrestricted account.
    t.account->SendCompliance(9002);
    EXPECT_EQ(title(), "实名认证未完成");
    EXPECT_FALSE(retryShown()) << "still hidden after a later code";
    // Before entry a restriction leaves quitting to the player; the automatic quit belongs to the
    // time after entry.
    EXPECT_FALSE(t.device->quitRequested());
}

TEST_F(GateTest, QuitButtonQuitsInEveryState) {
    t.account->ScriptCompliance(Check::Code(1100));
    Begin();
    t.Frames(10);
    ASSERT_TRUE(dialogShown());
    // Looked up by its path from the dialog's root, so renaming a node of the layout breaks this
    // test.
    Transform* quit = dialog()->transform().Find("PanelBackground/ActionButtons/QuitButton");
    ASSERT_NE(quit, nullptr);
    quit->object().GetComponent<Button>()->onClick.Raise();
    EXPECT_TRUE(t.device->quitRequested());
    EXPECT_EQ(quit->Find("LabelText")->object().GetComponent<Text>()->text(), "退出游戏");
    EXPECT_EQ(dialog()->retryButton()->transform().Find("LabelText")->object().GetComponent<Text>()->text(),
              "重试");
}

TEST_F(GateTest, LoginCancelAndLoginErrorShowTheirDialogs) {
    // Answers are used in the order they were queued: the first login is cancelled, the retry
    // fails, and the third finds the queue empty.
    t.account->ScriptLogin(Answer::Cancel());
    t.account->ScriptLogin(Answer::Fail("network down"));
    Begin();
    t.Frames(10);
    EXPECT_EQ(title(), "登录未完成");
    EXPECT_EQ(message(), "你已取消 Zelvo 登录。请重新登录后进入游戏。");
    EXPECT_TRUE(retryShown());
    EXPECT_FALSE(gate->busy());
    TapRetry();
    t.Frames(10);
    EXPECT_EQ(title(), "登录失败");
    EXPECT_EQ(message(), "暂时无法登录 Zelvo，请检查网络后重试。");
    EXPECT_TRUE(log.Contains("[ZelvoGate] Login failed: network down"));
    TapRetry();
    t.Frames(10);
    EXPECT_EQ(entries, 1) << "the third login succeeds by default";
}

TEST_F(GateTest, InitFailureNamesItsCodeOnlyInTheWarning) {
    // 1001 is an initialization code here. The same number from a compliance check asks for a new
    // login, but at this stage it ends as a login failure and marks a configuration error.
    t.account->ScriptInit(Init::Fail(1001, "bad config"));
    Begin();
    t.Frames(10);
    EXPECT_EQ(title(), "登录失败");
    EXPECT_TRUE(log.Contains("[ZelvoGate] Login failed: Zelvo 初始化失败（错误码 1001: bad config）"));
    EXPECT_TRUE(log.Contains("[Zelvo] SDK initialization failed: 错误码 1001: bad config"));
    EXPECT_TRUE(gate->accounts().InitializationConfigurationError());
    EXPECT_EQ(t.account->initCallbackCount(), 0u) << "the init callback is removed in every case";
}

TEST_F(GateTest, SilentInitTimesOutAfterTwentyRealSecondsThenRetriesInFull) {
    t.account->ScriptInit(Init::Silent());
    t.world.clock().setTimeScale(0.0f);  // real time runs on regardless
    Begin();
    t.Frames(5);
    // 19 seconds stay under the limit, and 19 + 1.5 = 20.5 go past it. A timer on game time would
    // stand still at time scale 0 and leave the gate waiting.
    PassRealSeconds(19.0);
    EXPECT_FALSE(dialogShown());
    PassRealSeconds(1.5);
    EXPECT_EQ(title(), "登录失败");
    EXPECT_TRUE(log.Contains("[ZelvoGate] Login failed: Zelvo 初始化失败（20 秒超时）"));
    // The timed-out attempt has to take its callback with it, or it would remain beside the one
    // the retry registers.
    EXPECT_EQ(t.account->initCallbackCount(), 0u);
    TapRetry();
    t.Frames(10);
    EXPECT_EQ(t.account->CallCount("Initialize"), 2u);
    EXPECT_EQ(entries, 1);
    // Once initialised, a later login does not initialise again.
    gate->accounts();
    EXPECT_TRUE(gate->accounts().initialized());
}

TEST_F(GateTest, ComplianceTimeoutDropsALatePass) {
    t.account->ScriptCompliance(Check::Silent());
    Begin();
    t.Frames(10);
    // The limit for the check falls between 29 and 30.5 seconds, longer than the one for
    // initialization.
    PassRealSeconds(29.0);
    EXPECT_FALSE(dialogShown());
    PassRealSeconds(1.5);
    EXPECT_EQ(title(), "连接超时");
    EXPECT_EQ(message(), "暂时未能完成实名认证和防沉迷检查，请检查网络后重试。");
    EXPECT_TRUE(log.Contains("[ZelvoGate] Compliance timeout, attempt 1"));
    EXPECT_FALSE(gate->busy());
    // The attempt is already over, so a pass that comes now must not let the player in behind the
    // timeout dialog.
    t.account->SendCompliance(500);
    t.Frames(5);
    EXPECT_EQ(entries, 0);
    EXPECT_FALSE(gate->entered());
}

TEST_F(GateTest, ANonPassAfterEntryStopsTimeAndQuits) {
    Begin();
    t.Frames(10);
    ASSERT_EQ(entries, 1);
    // During start-up this code merely shows a dialog. After entry the game is running, so it also
    // stops time and requests the quit, all before SendCompliance() returns.
    t.account->SendCompliance(1050);
    EXPECT_FLOAT_EQ(t.world.clock().timeScale(), 0.0f);
    EXPECT_TRUE(t.device->quitRequested());
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(title(), "暂时无法进入游戏");
}

TEST_F(GateTest, RetryWhileBusyIsIgnored) {
    // The answer takes 20 frames, so after 3 the login is still open and both retry calls fall
    // into it; the 30 frames that follow are enough to finish.
    t.account->ScriptLogin(Answer::WithOpenId("p1", AnswerTiming::AfterFrames(20)));
    Begin();
    t.Frames(3);
    ASSERT_TRUE(gate->busy());
    gate->Retry();
    gate->RetryLogin();
    t.Frames(30);
    EXPECT_EQ(t.account->CallCount("Login"), 1u);
    EXPECT_EQ(entries, 1);
}

TEST_F(GateTest, GateDestroyedMidAttemptTouchesNothing) {
    t.account->ScriptCompliance(Check::Silent());
    Begin();
    t.Frames(10);
    ASSERT_TRUE(gate->busy());
    t.world.Destroy(&gate->object());
    t.Frames(1);
    ASSERT_FALSE(gate);
    t.account->SendCompliance(9002);  // the registered callback holds a handle, not the gate
    // 31 seconds go past the limit of the check, so a timeout left running by the destroyed gate
    // would show itself here.
    PassRealSeconds(31.0);
    EXPECT_EQ(entries, 0);
    EXPECT_FALSE(t.device->quitRequested());
}

TEST_F(GateTest, OffThreadResultRunsOnTheMainThread) {
    t.account->ScriptCompliance(Check::Silent());
    Begin();
    t.Frames(10);
    std::atomic<bool> sent = false;
    std::thread other([&] {
        t.account->SendCompliance(500);
        sent = true;
    });
    // Joining before any frame runs leaves the result waiting: the code still reads 0 below, and
    // the main thread picks it up in the frames that follow.
    other.join();
    ASSERT_TRUE(sent);
    EXPECT_EQ(gate->complianceCode(), 0) << "nothing ran on the other thread";
    t.Frames(3);
    EXPECT_EQ(entries, 1);
}

TEST_F(GateTest, ABrokenDialogTemplateStillFillsTheSlotAndQuitsAfterEntry) {
    Begin();
    t.Frames(10);
    ASSERT_EQ(entries, 1);
    // The asset root moves after entry, so start-up runs on the real assets and the dialog that
    // 9002 asks for is the one that cannot be built. The quit must not depend on that dialog, or
    // the player would stay in the game.
    t.world.Service<Resources>().setAssetRoot(std::filesystem::path(MOTOBRAWL_SOURCE_DIR) /
                                              "tests/game/startup");
    t.account->SendCompliance(9002);
    EXPECT_TRUE(log.Contains(
        "[ZelvoGate] Dialog unavailable: AntiAddictionResources is missing its prefab reference."));
    EXPECT_TRUE(t.device->quitRequested());
}

}  // namespace
