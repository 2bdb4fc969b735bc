/*
 * Tests the account login from the game's side, with a scripted SDK giving the answers. A login
 * initialises the SDK if needed, asks for a cached account, prompts only when that yields none,
 * and ends as an account, a failure or a cancellation. LoginHost runs the gateway's coroutine, and
 * LoginNow moves frames until it ends and returns the result.
 */
#include "game/startup/ZelvoAccountGateway.h"

#include <gtest/gtest.h>

#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

using Answer = ScriptedAccountSdk::AccountAnswer;

// Runs logins on a component, as the gate does: the gateway has no object of its own.
class LoginHost : public Component {
public:
    // Held by value, so destroying the component destroys the gateway too; the last test relies on
    // this.
    ZelvoAccountGateway gateway;
    ZelvoAccountGateway::LoginResult result;
    int finished = 0;

    void Login() { StartRoutine(Run()); }

private:
    Routine Run() {
        // The result is written through a reference, so it is a member that lives as long as the
        // routine, not a local of the caller.
        co_await gateway.LoginAsync(result);
        ++finished;
    }
};

class GatewayTest : public ::testing::Test {
protected:
    LoginHost& host() { return *mHost.Get(); }
    ZelvoAccountGateway::LoginResult LoginNow() {
        const int before = host().finished;
        host().Login();
        // Allows twenty frames, then gives up so that a login that hangs fails instead of looping.
        // The result is returned as a copy, so a second login does not change the first one's.
        for (int i = 0; i < 20 && host().finished == before; ++i)
            t.Frames(1);
        EXPECT_GT(host().finished, before) << "the login did not end";
        return host().result;
    }

    LogCapture log;
    GameTestWorld t;
    Ref<LoginHost> mHost = t.world.CreateObject("Host")->AddComponent<LoginHost>();
};

TEST_F(GatewayTest, InitialisesOnceWithTheGamesOptionsAndKeepsTheTokenOutOfTheLog) {
    const auto first = LoginNow();
    ASSERT_EQ(first.outcome, ZelvoAccountGateway::LoginResult::Outcome::Account);
    EXPECT_EQ(first.account->openId, "scripted-open-id");
    const auto second = LoginNow();
    EXPECT_EQ(second.outcome, ZelvoAccountGateway::LoginResult::Outcome::Account);
    EXPECT_EQ(t.account->CallCount("Initialize"), 1u) << "a second login does not initialise again";

    const AccountOptions& options = *t.account->lastOptions();
    EXPECT_EQ(options.clientId.Reveal(), "qh3mdl8xwa2unb5rte");
    // Only the length is compared here, so the token's text does not appear in the test.
    EXPECT_EQ(options.clientToken.Reveal().size(), 40u);
    EXPECT_EQ(options.region, AccountRegion::CN);
    EXPECT_EQ(options.preferredLanguage, AccountLanguage::zh_Hans);
    EXPECT_FALSE(options.enableLog);
    EXPECT_EQ(options.screenOrientation, 0);
    EXPECT_FALSE(options.publicKey.has_value());
    EXPECT_FALSE(options.gameVersion.has_value());
    ASSERT_EQ(t.account->lastModules().size(), 1u);
    EXPECT_FALSE(t.account->lastModules()[0].useAgeRange);
    EXPECT_TRUE(t.account->lastModules()[0].showSwitchAccount);

    // Shows that the gateway did log something, so the search below cannot pass merely because the
    // log is empty.
    EXPECT_TRUE(log.Contains("[Zelvo] Mobile assemblies: "));
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find(options.clientToken.Reveal()), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(options.clientId.Reveal()), std::string::npos) << line.text;
    }
}

TEST_F(GatewayTest, CachedAccountWithAnOpenIdSkipsThePrompt) {
    t.account->ScriptCurrentAccount(Answer::WithOpenId("cached-player"));
    const auto result = LoginNow();
    ASSERT_EQ(result.outcome, ZelvoAccountGateway::LoginResult::Outcome::Account);
    EXPECT_EQ(result.account->openId, "cached-player");
    EXPECT_EQ(t.account->CallCount("Login"), 0u);
}

TEST_F(GatewayTest, FailingCachedQueryWarnsAndPrompts) {
    // A failing cache query is not a failed login: it is logged with the SDK's message, and the
    // player is prompted as if nothing were stored.
    t.account->ScriptCurrentAccount(Answer::Fail("store locked"));
    const auto result = LoginNow();
    EXPECT_TRUE(log.Contains("[Zelvo] Cached account unavailable: store locked"));
    EXPECT_EQ(t.account->CallCount("Login public_profile"), 1u);
    EXPECT_EQ(result.outcome, ZelvoAccountGateway::LoginResult::Outcome::Account);
}

TEST_F(GatewayTest, AccountWithoutOpenIdFails) {
    // The SDK reports success here, but an account that cannot be identified must not count as
    // one, so the gateway turns it into a failure with its own message.
    t.account->ScriptLogin(Answer::WithOpenId(""));
    const auto result = LoginNow();
    EXPECT_EQ(result.outcome, ZelvoAccountGateway::LoginResult::Outcome::Failed);
    EXPECT_EQ(result.error, "Zelvo 未返回有效的玩家账号。");
}

TEST_F(GatewayTest, CancelIsToldApartFromFailure) {
    // A separate outcome lets the caller treat a player who backs out differently from an error.
    t.account->ScriptLogin(Answer::Cancel());
    EXPECT_EQ(LoginNow().outcome, ZelvoAccountGateway::LoginResult::Outcome::Cancelled);
}

TEST_F(GatewayTest, ThrowingInitialisationFailsWithItsMessageAndLeavesNoCallback) {
    // The exception must not escape through the coroutine; its text becomes the result's error,
    // and the init callback is taken off on this path as well.
    t.account->ScriptInit(ScriptedAccountSdk::InitAnswer::Throw("sdk exploded"));
    const auto result = LoginNow();
    EXPECT_EQ(result.outcome, ZelvoAccountGateway::LoginResult::Outcome::Failed);
    EXPECT_EQ(result.error, "sdk exploded");
    EXPECT_EQ(t.account->initCallbackCount(), 0u);
}

TEST_F(GatewayTest, DestroyedGatewayTakesItsInitCallbackOff) {
    // The SDK never answers, so the login stays suspended with its callback registered. Login is
    // called directly because LoginNow would report a login that did not end.
    t.account->ScriptInit(ScriptedAccountSdk::InitAnswer::Silent());
    host().Login();
    t.Frames(3);
    EXPECT_EQ(t.account->initCallbackCount(), 1u);
    // From here on host() must not be used, as the component it refers to is gone.
    t.world.DestroyImmediate(&host().object());
    t.Frames(1);  // its memory goes at the end of the frame
    EXPECT_EQ(t.account->initCallbackCount(), 0u);
    // Delivers the answer held back since the start. A callback still registered would reach into
    // the destroyed gateway.
    t.account->ReleaseHeld();  // a late answer finds nobody
    t.Frames(2);
}

}  // namespace
