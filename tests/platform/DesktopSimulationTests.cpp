/*
 * Checks what the desktop simulation answers for its command-line choices of login, compliance and
 * ad outcome. A case gets a fresh world and store, parses its arguments into options, builds the
 * services from them, then makes a call and steps frames until the answer is due. Answers come
 * through callbacks, tasks or recorders on a later frame, so several tests look once before the
 * first frame and again after it. Except in the countdown test, no presenter is attached and ads
 * play to their end unaided. The last test scans the captured log for the credentials it passed
 * in.
 */
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "engine/core/World.h"
#include "platform/ads/DesktopAdMediationSdk.h"
#include "platform/common/MemoryKeyValueStore.h"
#include "platform/sim/DesktopPlatform.h"
#include "platform/sim/DesktopScreen.h"
#include "platform/sim/SimulationOptions.h"
#include "support/LogCapture.h"

namespace {
constexpr double sFrame = 1.0 / 60;

/// The desktop simulation as the app builds it: headless, from command-line arguments.
struct Sim {
    // Arguments are applied in order to one set of options. A rejected argument is reported with
    // EXPECT, because ASSERT cannot return from a constructor, and the build goes on with the
    // options parsed so far.
    explicit Sim(const std::vector<std::string>& args) {
        SimulationOptions options;
        options.headless = true;
        for (const auto& a : args) {
            std::string error;
            EXPECT_EQ(SimulationOptions::ParseArgument(a, options, error),
                      SimulationOptions::FlagResult::Handled)
                << a << ": " << error;
        }
        services = DesktopPlatform::Build(world, {options, store, {}});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.RunFrame(sFrame);
    }
    DesktopScreen& screen() { return world.Service<DesktopScreen>(); }

    World world;
    std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
    PlatformServices services;
};

// Both fields are filled in; leaving both empty, as a default AccountOptions does, makes
// initialisation fail with code 1001.
AccountOptions Credentials() {
    AccountOptions o;
    o.clientId = Secret("id-for-tests");
    o.clientToken = Secret("token-for-tests");
    return o;
}
}  // namespace

TEST(DesktopSimulation, LoginChoicesGiveTheirOutcomeOnTheNextFrame) {
    struct Case {
        const char* arg;
        bool initAnswers;
        TaskStatus login;
    };
    const Case cases[] = {
        {"--login=ok", true, TaskStatus::Succeeded},
        {"--login=cancel", true, TaskStatus::Cancelled},
        {"--login=error", true, TaskStatus::Failed},
        {"--login=timeout", false, TaskStatus::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        Sim sim({c.arg});
        PlatformServices& p = sim.services;
        World& local = sim.world;

        int initSucceeded = 0;
        // The callback is added after the call here and before it in the tests for code 1001
        // below. Both orders get the answer, since it waits for a frame.
        p.account->Initialize(Credentials(), {ComplianceOptions{}});
        p.account->AddInitCallback({[&] { ++initSucceeded; }, nullptr});
        EXPECT_EQ(initSucceeded, 0) << "never inside the call";
        for (int i = 0; i < 3; ++i)
            local.RunFrame(sFrame);
        EXPECT_EQ(initSucceeded, c.initAnswers ? 1 : 0);
        if (!c.initAnswers) continue;  // the gateway's own 20 s time-out takes over

        // Asked before the login, and both are answered by the same frame. The result has to be
        // empty even in the ok case, where the login itself succeeds on that frame.
        auto current = p.account->CurrentAccount();
        auto login = p.account->Login({"public_profile"});
        EXPECT_FALSE(login.IsDone());
        local.RunFrame(sFrame);
        ASSERT_TRUE(current.IsSucceeded());
        EXPECT_FALSE(current.Result().has_value()) << "a fresh install has no account yet";
        EXPECT_EQ(login.status(), c.login);
        if (c.login == TaskStatus::Succeeded) {
            ASSERT_TRUE(login.Result().has_value());
            EXPECT_FALSE(login.Result()->openId.empty());
        }
    }
}

TEST(DesktopSimulation, LocalAccountIsKeptUntilLogout) {
    Sim sim({"--login=ok"});
    PlatformServices& services = sim.services;
    // This login goes ahead without a call to Initialize; the simulated account does not depend on
    // it.
    auto first = services.account->Login({"public_profile"});
    sim.Frames(1);
    ASSERT_TRUE(first.IsSucceeded());
    const std::string openId = first.Result()->openId;

    auto cached = services.account->CurrentAccount();
    sim.Frames(1);
    ASSERT_TRUE(cached.IsSucceeded() && cached.Result().has_value());
    EXPECT_EQ(cached.Result()->openId, openId);

    services.account->Logout();
    // The question follows the logout with no frame between, and must already find no account.
    auto after = services.account->CurrentAccount();
    sim.Frames(1);
    EXPECT_FALSE(after.Result().has_value());
}

TEST(DesktopSimulation, MissingCredentialsFailInitialisationWithConfigurationCode) {
    Sim sim({});
    PlatformServices& services = sim.services;
    int code = 0;
    services.account->AddInitCallback({nullptr, [&](int c, const std::string&) { code = c; }});
    services.account->Initialize(AccountOptions{}, {});
    sim.Frames(1);
    EXPECT_EQ(code, 1001);
}

TEST(DesktopSimulation, LoginChoicesForAConfigurationErrorAndAnAccountWithoutId) {
    {
        Sim sim({"--login=initfail"});
        int failCode = 0, succeeded = 0;
        sim.services.account->AddInitCallback(
            {[&] { ++succeeded; }, [&](int code, const std::string&) { failCode = code; }});
        sim.services.account->Initialize(Credentials(), {ComplianceOptions{}});
        sim.Frames(2);
        EXPECT_EQ(failCode, 1001)
            << "with the credentials present, the SDK still reports its configuration code";
        EXPECT_EQ(succeeded, 0);
    }
    // A login can succeed and still bring an empty id, so success alone does not tell a caller
    // that there is an account to use.
    Sim sim({"--login=noid"});
    auto current = sim.services.account->CurrentAccount();
    auto login = sim.services.account->Login({"public_profile"});
    sim.Frames(1);
    EXPECT_FALSE(current.Result().has_value());
    ASSERT_TRUE(login.IsSucceeded());
    ASSERT_TRUE(login.Result().has_value());
    EXPECT_TRUE(login.Result()->openId.empty());
}

TEST(DesktopSimulation, LateAndAfterEntryComplianceChoices) {
    struct Case {
        const char* arg;
        std::vector<int> byThirtySeconds;
        std::vector<int> byFortySeconds;
    };
    // The first column is read 2 + 1800 frames after the check, about 30.03 seconds, and the
    // second 600 frames later, at about 40.03. A late answer has to fall between the two, while
    // then: passes with 500 at once and sends its own code inside the first thirty seconds.
    const Case cases[] = {
        {"--compliance=late", {}, {500}},
        {"--compliance=late:9002", {}, {9002}},
        {"--compliance=then:1050", {500, 1050}, {500, 1050}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        Sim sim({c.arg});
        std::vector<int> codes;
        sim.services.account->RegisterComplianceCallback(
            [&](int code, const std::string&) { codes.push_back(code); });
        sim.services.account->StartupCheck("local_1");
        sim.Frames(2);
        if (c.byThirtySeconds.size() == 2) {
            EXPECT_EQ(codes, std::vector<int>{500}) << "the pass comes first";
        }
        sim.Frames(30 * 60);
        EXPECT_EQ(codes, c.byThirtySeconds);
        sim.Frames(10 * 60);
        EXPECT_EQ(codes, c.byFortySeconds);
        sim.services.account->StartupCheck("local_1");
        // 41 seconds is long enough for a late answer to the second check. The late rows go from
        // one code to two and the then: row from two to three, so that row adds one code this
        // time, not two.
        sim.Frames(41 * 60);
        EXPECT_EQ(codes.size(), c.byFortySeconds.size() + 1) << "a retried check answers once more, no more";
    }
}

TEST(DesktopSimulation, ComplianceChoicesAnswerTheCheck) {
    struct Case {
        const char* arg;
        std::optional<int> code;
    };
    const Case cases[] = {{"--compliance=500", 500},
                          {"--compliance=1050", 1050},
                          {"--compliance=9002", 9002},
                          {"--compliance=timeout", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        Sim sim({c.arg});
        PlatformServices& p = sim.services;
        World& local = sim.world;
        std::vector<int> codes;
        p.account->RegisterComplianceCallback([&](int code, const std::string&) { codes.push_back(code); });
        p.account->StartupCheck("local_1");
        EXPECT_TRUE(codes.empty());
        for (int i = 0; i < 5; ++i)
            local.RunFrame(sFrame);
        if (c.code)
            EXPECT_EQ(codes, std::vector<int>{*c.code});
        else
            EXPECT_TRUE(codes.empty());
    }
}

TEST(DesktopSimulation, RewardedChoicesPlayOutWithoutAPresenter) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> expected;
    };
    // Expected logs in order of arrival. A finished ad is verified before it closes, an early
    // close skips the verification, a failure while showing ends with an error and no close, and
    // without a fill nothing is shown at all.
    const Case cases[] = {
        {{"--ads=fill", "--rewarded=finish"}, {"shown", "verified:1", "closed"}},
        {{"--ads=fill", "--rewarded=close"}, {"shown", "closed"}},
        {{"--ads=fill", "--rewarded=fail"}, {"shown", "error:50001"}},
        {{"--ads=nofill"}, {"error:20001"}},
        {{"--ads=error"}, {"error:50000"}},
        {{"--ads=hang"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args.back() : ""));
        Sim sim(c.args);
        PlatformServices& p = sim.services;
        World& local = sim.world;
        bool initialised = false;
        p.ads->Initialize(
            {42, "motobrawl", Secret("k"), false}, [&](const AdInitResult& r) { initialised = r.success; },
            nullptr);
        local.RunFrame(sFrame);
        ASSERT_TRUE(initialised && p.ads->IsInitialized());

        auto listener = std::make_shared<RecordingListener>();
        p.ads->LoadAndShowRewarded({7, "user", "reward", 1, "reward_gem_airdrop"}, listener);
        EXPECT_TRUE(listener->log.empty()) << "never inside the call";
        // Six frames cover loading, showing and the simulated ending, since no presenter is there
        // to press a button.
        for (int i = 0; i < 6; ++i)
            local.RunFrame(sFrame);
        EXPECT_EQ(listener->log, c.expected);
        EXPECT_FALSE(sim.screen().state().fullscreen) << "the placeholder is gone at the end";
    }
}

TEST(DesktopSimulation, DisplayChoicesAnswerBannersAndInterstitials) {
    struct Case {
        const char* arg;
        std::vector<std::string> banner;
        std::vector<std::string> interstitial;
    };
    // Entries read token, event, code: 1 is the banner's token and 5 the interstitial's. No fill
    // is an error event of the ad itself, while a general error comes as a bridge_error with -1.
    const Case cases[] = {
        {"--ads=fill", {"1 banner_loaded 0", "1 banner_shown 0"}, {"5 inter_shown 0", "5 inter_closed 0"}},
        {"--ads=nofill", {"1 banner_error 20001"}, {"5 inter_error 20001"}},
        {"--ads=error", {"1 bridge_error -1"}, {"5 bridge_error -1"}},
        {"--ads=hang", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        Sim sim({c.arg});
        PlatformServices& p = sim.services;
        World& local = sim.world;
        auto events = std::make_shared<RecordingBridgeCallback>();
        p.display->Initialize(events);

        const BridgeRect rect{43.2f, 6, 993.6f, 83, 1080, 1920};
        p.display->ShowBanner(11, 1, rect);
        EXPECT_TRUE(events->log.empty());
        for (int i = 0; i < 3; ++i)
            local.RunFrame(sFrame);
        EXPECT_EQ(events->log, c.banner);
        // A reference to the live list, not a copy: the check after HideBanner sees the surface
        // leave it without another frame.
        const auto& surfaces = sim.screen().state().surfaces;
        // Compared as a string because == on two char pointers would compare addresses.
        if (std::string(c.arg) == "--ads=fill") {
            ASSERT_EQ(surfaces.size(), 1u);
            EXPECT_EQ(surfaces[0].rect, rect);
            p.display->HideBanner(1);
        }
        EXPECT_TRUE(surfaces.empty());

        // One recorder serves both parts, so the banner's events are cleared before the
        // interstitial's are compared.
        events->log.clear();
        p.display->ShowInterstitial(12, 5);
        for (int i = 0; i < 6; ++i)
            local.RunFrame(sFrame);
        EXPECT_EQ(events->log, c.interstitial);
    }
}

TEST(DesktopSimulation, PresenterDrawsTheRewardedCountdownAndGatesFinish) {
    Sim sim({"--ads=fill"});
    PlatformServices& services = sim.services;
    struct Presenter : SimulationPresenter {
        void Present(const SimulationScreenState& s) override {
            last = s;
            ++count;
        }
        SimulationScreenState last;
        int count = 0;
    } presenter;
    DesktopScreen& screen = sim.screen();
    screen.SetPresenter(&presenter);

    services.ads->Initialize({42, "m", Secret("k"), false}, nullptr, nullptr);
    sim.Frames(1);
    auto listener = std::make_shared<RecordingListener>();
    services.ads->LoadAndShowRewarded({7, "u", "r", 1, "x"}, listener);
    sim.Frames(2);
    ASSERT_TRUE(presenter.last.fullscreen);
    EXPECT_EQ(presenter.last.fullscreen->kind, PlaceholderKind::Rewarded);
    EXPECT_FALSE(presenter.last.fullscreen->finishEnabled);
    EXPECT_FALSE(screen.Press(PlaceholderButton::Finish)) << "finish waits for the countdown";
    EXPECT_TRUE(screen.Press(PlaceholderButton::Body));

    // Jumps the clock by the whole countdown, then runs one frame so the new state is worked out
    // and presented.
    sim.world.clock().AdvanceRealTime(DesktopAdMediationSdk::sCountdownSeconds);
    sim.Frames(1);
    EXPECT_TRUE(presenter.last.fullscreen->finishEnabled);
    EXPECT_NEAR(presenter.last.fullscreen->secondsLeft, 0.0, 1e-9);
    EXPECT_TRUE(screen.Press(PlaceholderButton::Finish));
    EXPECT_EQ(listener->log, (std::vector<std::string>{"shown", "clicked", "verified:1", "closed"}));
    // The state handed over has changed although no frame ran, so a press presents its result
    // itself.
    EXPECT_FALSE(presenter.last.fullscreen);
    // The screen holds a plain pointer, and the presenter, declared after the simulation, is
    // destroyed before it. Detaching here keeps the screen from calling a dead object during
    // teardown.
    screen.SetPresenter(nullptr);
}

TEST(DesktopSimulation, CredentialsAppearInNoLogLine) {
    const std::string token = "Rk7PqW2nLx9TbV4mHc8JdY3sGf6ZaN1eUo5XiK0w";
    const std::string clientId = "qh3mdl8xwa2unb5rte";
    const std::string mediaKey = "media-key-5f2c9e";
    // Created before the simulation so that lines written while the services are built are
    // captured as well.
    LogCapture logs;
    Sim sim({"--ads=fill"});
    PlatformServices& services = sim.services;
    AccountOptions options;
    options.clientId = Secret(clientId);
    options.clientToken = Secret(token);
    services.account->Initialize(options, {ComplianceOptions{}});
    services.ads->Initialize({42, "motobrawl", Secret(mediaKey), true}, nullptr, nullptr);
    auto login = services.account->Login({"public_profile"});
    sim.Frames(3);
    // Without this, an empty log would let the loop below pass without checking anything.
    ASSERT_FALSE(logs.lines().empty());
    for (const auto& line : logs.lines()) {
        EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(clientId), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(mediaKey), std::string::npos) << line.text;
    }
}
