/*
 * Takes the application object through start-up, focus changes and language choice inside a
 * scripted test world. The start-up tests advance the clock in frames or seconds and check when
 * the notice, the gate, the hub and the next scene appear. The focus tests use a subclass that
 * records reminder calls instead of passing them on. Where a test changes a static setting that
 * start-up reads, it does so after the world is built and before the application object exists.
 */
#include "game/app/GameApplication.h"
#include "game/app/shell/OnlineTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/kit/Sound2D.h"
#include "game/app/kit/WaittingDialog.h"
#include "game/data/ConfigManager.h"
#include "game/data/GameManager.h"
#include "game/startup/HealthyGamingNoticePanel.h"
#include "game/startup/ZelvoStartupGate.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

// Built from the source directory fixed at compile time, so the tests find their assets from
// whatever folder they are run in.
std::filesystem::path AppAssets() {
    return std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "tests/game/app/assets";
}

/// Records the reminder calls the active variant drops.
class RecordingApp : public GameApplication {
public:
    // Holds "clear" or "add " plus the text for each call, in call order. The delay is dropped, so
    // the tests check order and wording but not times.
    std::vector<std::string> calls;
    void AddLocalNotification(const std::string& text, float) override { calls.push_back("add " + text); }
    void ClearAllLocalNotifications() override { calls.push_back("clear"); }
};

HealthyGamingNoticePanel* Notice(World& world) {
    return world.FindObjectOfType<HealthyGamingNoticePanel>(true);
}

TEST(GameApplicationStart, ColdStartShowsTheNoticeThenGatesThenLoadsTheGameScene) {
    // The same frame numbers are expected with time running and with a time scale of 0, so the
    // notice and the gate must not depend on scaled time.
    for (const float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        LogCapture log;
        GameTestWorld t(AppAssets());
        t.world.clock().setTimeScale(timeScale);
        // Set before the listener is added, so the count below sees only the change made during
        // creation.
        GameManager::setNeedRealNameVerified(true);
        int verifiedChanges = 0;
        GameManager::onRealNameVerifiedStateChanged.Add([&] { ++verifiedChanges; });
        ASSERT_NE(t.world.Service<SceneManager>().LoadScene("Boot"), nullptr);
        GameApplication* app = GameApplication::Instance();
        EXPECT_EQ(app->object().name(), "__qzapplication__");
        // The creation callback clears the verification flag; the hub itself waits for the gate.
        EXPECT_FALSE(GameManager::needRealNameVerified());
        EXPECT_EQ(verifiedChanges, 1);
        EXPECT_FALSE(Prefs::HasKey("game_save_epoch"));
        EXPECT_EQ(t.world.FindObjectsOfType<GameApplication>(true).size(), 1u);
        // Held as a Ref so that it can be tested after the notice is destroyed; a plain pointer
        // would dangle by the end of the test.
        Ref<HealthyGamingNoticePanel> notice = Notice(t.world);
        ASSERT_TRUE(notice);
        const CanvasGroup* group = notice->object().GetComponent<CanvasGroup>();
        // The notice is still invisible after 17 frames and fully opaque after 37, so the whole
        // fade-in lies between the two checks.
        t.Frames(17);
        EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
        t.Frames(20);
        EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

        // The gate appears at 3.0 s, with the notice still up; the scripted platform then passes.
        int gateFrame = -1;
        int noticeGoneFrame = -1;
        // Begins at frame 37 and stops at the frame of entry, so the frame limit matters only when
        // the gate never lets the player in.
        for (int i = 0; i < 200 && noticeGoneFrame < 0; ++i) {
            t.Frames(1);
            if (gateFrame < 0 && t.world.FindObjectOfType<ZelvoStartupGate>()) {
                gateFrame = t.world.clock().frameCount();
                EXPECT_TRUE(notice) << "the notice stays behind the gate";
            }
            ZelvoStartupGate* gate = t.world.FindObjectOfType<ZelvoStartupGate>();
            if (gate && gate->entered()) {
                noticeGoneFrame = t.world.clock().frameCount();
                // In this frame the notice may be destroyed or merely inactive; that it is really
                // destroyed is checked after the game scene has loaded.
                EXPECT_TRUE(!notice || !notice->object().activeInHierarchy()) << "gone in the frame of entry";
                // The hub started in the frame of entry, before the game scene loads.
                EXPECT_EQ(Prefs::GetInt("game_save_epoch"), 4);
                EXPECT_TRUE(Prefs::HasKey("firstLaunchTicks"));
                EXPECT_TRUE(Prefs::HasKey("abtest_v1.0.0"));
                EXPECT_EQ(t.events->Named("gt_init_info").size(), 1u);
                // Entry and scene change are separate steps: the hub has already written its state
                // while the earlier scene is still active.
                EXPECT_NE(t.world.activeScene().name(), "GameScene");
                // Then both ad controllers, on objects that outlive the scene, the rewarded one first.
                const auto& roots = t.world.persistentScene().roots();
                // Gives the position among the persistent roots, or -1 when the name is missing.
                const auto at = [&roots](const char* name) {
                    for (size_t r = 0; r < roots.size(); ++r)
                        if (roots[r]->name() == name) return int(r);
                    return -1;
                };
                // Needed as well as the order check: a missing rewarded object would give -1, and
                // any position of the other one would pass as later.
                EXPECT_GE(at("ZelvadRewardAds"), 0);
                EXPECT_GT(at("ZelvadDisplayAds"), at("ZelvadRewardAds"));
            } else {
                EXPECT_TRUE(t.events->Named("gt_init_info").empty()) << "the hub waits for the gate";
            }
        }
        // 3.0 s at 60 frames a second is frame 180; one more is allowed for rounding in the summed
        // time.
        EXPECT_GE(gateFrame, 180);
        EXPECT_LE(gateFrame, 181);
        // Still -1 if the loop ran out of frames, which would make the checks that follow
        // meaningless.
        ASSERT_GT(noticeGoneFrame, 0);
        t.Frames(5);
        EXPECT_EQ(t.world.activeScene().name(), "GameScene");
        EXPECT_FALSE(notice);
        EXPECT_FLOAT_EQ(t.world.clock().timeScale(), 1.0f);
        // Shell set-up: portrait, quality 2, persistent, the play-time counter.
        EXPECT_EQ(Platform::Of(t.world).screen().orientation(), RequestedOrientation::Portrait);
        EXPECT_EQ(Platform::Of(t.world).screen().qualityLevel(), 2);
        EXPECT_EQ(&GameApplication::Instance()->object().scene(), &t.world.persistentScene());
        EXPECT_NE(GameApplication::Instance()->GetComponent<OnlineTime>(), nullptr);
        EXPECT_FALSE(t.world.Service<Input>().multiTouchEnabled());
        // Walks the components in the order they were added, keeping the index of each of the two
        // that matter.
        int soundAt = -1, counterAt = -1, index = 0;
        for (const auto& component : GameApplication::Instance()->object().components()) {
            if (dynamic_cast<Sound2D*>(component.get())) soundAt = index;
            if (dynamic_cast<OnlineTime*>(component.get())) counterAt = index;
            ++index;
        }
        EXPECT_GE(soundAt, 0);
        EXPECT_LT(soundAt, counterAt) << "the sound player is added before the online-time counter";
    }
}

TEST(GameApplicationStart, InstanceBeforeTheBootObjectGivesOneNoticeAndOneGate) {
    LogCapture log;
    GameTestWorld t(AppAssets());
    GameApplication* early = GameApplication::Instance();
    ASSERT_NE(early, nullptr);
    // Loading additively keeps the early object's scene in place, so the boot scene's own
    // application object meets one that already exists and has to give way.
    t.world.Service<SceneManager>().LoadScene("Boot", SceneLoadMode::Additive);
    t.Frames(1);
    EXPECT_EQ(GameApplication::Instance(), early);
    EXPECT_EQ(t.world.FindObjectsOfType<GameApplication>(true).size(), 1u);
    EXPECT_TRUE(log.Contains("[GameApplication] an application object already exists"));
    EXPECT_EQ(t.world.FindObjectsOfType<HealthyGamingNoticePanel>(true).size(), 1u);
    // Goes past the 3.0 s mark at which a gate appears, so a second notice would have had time to
    // bring up a second gate.
    t.Seconds(3.2);
    EXPECT_EQ(t.world.FindObjectsOfType<ZelvoStartupGate>(true).size(), 1u);
}

TEST(GameApplicationStart, MissingNoticeCreatesTheGateInsideTheCreationCallback) {
    LogCapture log;
    GameTestWorld t(std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "tests/game/startup");
    // No frame runs between this call and the checks, so the gate must be created inside the call
    // itself.
    GameApplication::Instance();
    EXPECT_NE(t.world.FindObjectOfType<ZelvoStartupGate>(), nullptr);
    EXPECT_EQ(Notice(t.world), nullptr);
}

TEST(GameApplicationStart, ApplicationDestroyedBeforeTheNoticeEndsStartsNoGate) {
    GameTestWorld t(AppAssets());
    GameApplication* app = GameApplication::Instance();
    // Leaves the notice unfinished. The 3 s that follow bring the total to 4 s, well past the
    // moment the gate would have appeared.
    t.Seconds(1.0);
    t.world.Destroy(&app->object());
    t.Seconds(3.0);
    EXPECT_EQ(t.world.FindObjectOfType<ZelvoStartupGate>(true), nullptr);
}

TEST(GameApplicationStart, EmptyStartupSceneLoadsNothing) {
    GameTestWorld t(AppAssets());
    t.world.Service<SceneManager>().LoadScene("Plain");
    GameApplication::StartupScene = "";
    GameApplication::Instance();
    // Long enough for the gate to appear at 3.0 s and be passed, so an unchanged scene means that
    // nothing was loaded and not that it was too early.
    t.Seconds(3.5);
    ASSERT_TRUE(t.world.FindObjectOfType<ZelvoStartupGate>()->entered());
    EXPECT_EQ(t.world.activeScene().name(), "Plain");
}

TEST(GameApplicationStart, TheOlderPathPlaysTheSplashThenGoesToTheFirstSceneThroughTheTransition) {
    LogCapture log;
    GameTestWorld t;
    // With an account service that never answers, the gate is not passed, so the hub start seen
    // below can only come from the callback.
    t.account->ScriptInit(ScriptedAccountSdk::InitAnswer::Silent());  // the usual path waits at its gate
    GameApplication::StartupScene = "Empty";
    ASSERT_NE(t.world.Service<SceneManager>().LoadScene("Boot"), nullptr);
    GameApplication* app = GameApplication::Instance();
    app->SetRemoteJsonDataForTests(nlohmann::json{{"difference_showhealthtips", false},
                                                  {"difference_showpatents", false},
                                                  {"difference_showprivacyagree", false}});
    // One handler listens to both notices. Whichever arrives first must start the hub, and the
    // second must find the handler gone.
    app->onGetRemoteParamsCompleted.Add(app, &GameApplication::OnCloudParamsCallback);
    app->onGetRemoteParamsError.Add(app, &GameApplication::OnCloudParamsCallback);
    WaittingDialog::Show();
    t.Frames(1);

    app->onGetRemoteParamsCompleted.Raise();
    EXPECT_EQ(t.events->Named("gt_init_info").size(), 1u) << "the hub starts at once";
    app->onGetRemoteParamsError.Raise();
    EXPECT_EQ(t.events->Named("gt_init_info").size(), 1u) << "it took itself off every notice";
    t.Seconds(0.5);
    EXPECT_EQ(WaittingDialog::instance(), nullptr) << "the waiting dialog faded out";

    // Together with the 0.5 s above this makes 2.8 s since the callback.
    t.Seconds(2.3);
    EXPECT_EQ(t.world.activeScene().name(), "Boot") << "the splash's logos still show";
    bool transition = false;
    // Looks for the transition scene after each single frame, because it is loaded only on the way
    // and would be missed by a check at the end.
    for (int i = 0; i < 120 && t.world.activeScene().name() != "Empty"; ++i) {
        t.Frames(1);
        transition = transition || t.world.Service<SceneManager>().IsSceneLoaded("LoadingScene");
    }
    EXPECT_TRUE(transition);
    EXPECT_EQ(t.world.activeScene().name(), "Empty");
}

TEST(GameApplicationFocus, ClearsOnEveryChangeAndSchedulesTheThreeTextsOnLoss) {
    GameTestWorld t(AppAssets());
    auto* app = t.world.CreateObject("App")->AddComponent<RecordingApp>();
    app->setRandomPick([](size_t) { return size_t(0); });
    t.world.BroadcastFocus(true);
    EXPECT_EQ(app->calls, std::vector<std::string>{"clear"});
    app->calls.clear();
    t.world.BroadcastFocus(false);
    // The rows name text keys; the hub turns them into the run's (Chinese) texts.
    const std::string morrow = "add 你的摩托已经加满油，快回来比赛吧！";
    const std::string day357 = "add 新的对手正在等你挑战！";
    const std::string day468 = "add 好久不见！回来领取你的钻石奖励吧。";
    // One clear and then seven reminders: the first text once, and the other two three times each.
    const std::vector<std::string> expected{"clear", morrow, day357, day357, day357, day468, day468, day468};
    EXPECT_EQ(app->calls, expected);

    // The third-day text has a second alternative after "|||"; texts without one stay whole.
    app->setRandomPick([](size_t count) { return count - 1; });
    app->calls.clear();
    t.world.BroadcastFocus(false);
    ASSERT_EQ(app->calls.size(), 8u);
    EXPECT_EQ(app->calls[1], morrow);
    EXPECT_EQ(app->calls[2], "add 赛道想你了，准备好再来一场比赛了吗？");
    EXPECT_EQ(app->calls[5], day468);
}

TEST(GameApplicationFocus, MissingReminderRowWarnsOnceAndLeavesThatTextEmpty) {
    LogCapture log;
    GameTestWorld t(AppAssets());
    // Serves two message rows and refuses every other table. The third-day row is therefore
    // missing, and the text keys have no string table to resolve them.
    ConfigManager::SetTextSource([](const std::string& name) -> std::optional<std::string> {
        if (name == "MessageTemplate")
            return std::string("notify:nextday%^%@16001%-%\nnotify:fourthday%^%@16003%-%");
        return std::nullopt;
    });
    // Must follow the new source, so that tables already read are read again from it.
    ConfigManager::Reset();
    auto* app = t.world.CreateObject("App")->AddComponent<RecordingApp>();
    t.world.BroadcastFocus(false);
    size_t warnings = 0;
    // Each comparison adds 1 when the warning stands at the very start of a line, so the sum is
    // the number of warnings.
    for (const auto& line : log.lines())
        warnings += line.text.find("[GameApplication] MessageTemplate has no row \"notify:thirdday\"") == 0;
    EXPECT_EQ(warnings, 1u);
    // The missing row does not shorten the schedule: its reminders are still added, with nothing
    // after "add ".
    ASSERT_EQ(app->calls.size(), 8u);
    EXPECT_EQ(app->calls[2], "add ");
    EXPECT_EQ(app->calls[5], "add @16003") << "a text the table lacks shows its key";
    // The source is static and would otherwise carry over into the tests that run later.
    ConfigManager::SetTextSource(nullptr);
}

TEST(GameApplicationLanguage, TheHookAnswersChineseWhateverTheSystemSays) {
    GameTestWorld t(AppAssets());
    t.device->SetSystemLanguage("English");
    GameApplication::Instance();
    EXPECT_EQ(ConfigManager::ChooseLanguage(), "chinese");
    // "french" is not taken over as given: the forced language becomes "english", which then wins
    // over the usual Chinese answer.
    GameApplication::Instance()->ApplyCheatLanguage("french");
    EXPECT_EQ(GameApplication::ForcedLanguage, "english");
    EXPECT_EQ(ConfigManager::ChooseLanguage(), "english");
}

}  // namespace
