// The end of a run played as a person would, from the start-up on, headless over the shipped
// assets and the desktop simulation: a death and the free revive, a second death and the decline,
// a finish and its result, and a bonus level's gems.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/shell/ZelvadDisplayAds.h"
#include "game/data/ChallengeManager.h"
#include "game/data/GameManager.h"
#include "game/data/GameSaveEpoch.h"
#include "game/data/TaskManager.h"
#include "game/data/TaskNode.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/data/tables/TaskTemplate.h"
#include "game/lobby/TaskPanel.h"
#include "game/race/GameScene.h"
#include "game/race/GameSceneChallengeContinuePanel.h"
#include "game/race/GameSceneChallengeResultPanel.h"
#include "game/race/GameSceneContinuePanel.h"
#include "game/race/GameSceneGemResultPanel.h"
#include "game/race/GameSceneResultPanel.h"
#include "game/riders/MotorcycleHost.h"
#include "platform/events/AnalyticsFileReader.h"
#include "platform/events/FileEventLog.h"
#include "support/GameHost.h"
#include "support/GameSceneTestAccess.h"
#include "support/TempFolder.h"
#include "support/Touch.h"

namespace {
using Access = GameSceneTestAccess;

/// A touch held in the lower third until the vehicle has gone a metre, then let go.
void Ride(GameHost& host, GameScene& scene) {
    const Vec2 at(540, 600);
    Touch::Push(host.world, InputEventType::PointerDown, at);
    host.Frames(1);
    MotorcycleHost* bike = Access::host(scene);
    const float from = bike ? bike->transform().position().z : 0.0f;
    host.Until(10, [&] {
        MotorcycleHost* now = Access::host(scene);
        return !now || now->transform().position().z > from + 1.0f;
    });
    Touch::Push(host.world, InputEventType::PointerUp, at);
    host.Frames(1);
}

/// The scene's vehicle dies where it is, as a deadly obstacle kills it.
void Crash(GameScene& scene) {
    MotorcycleHost* bike = Access::host(scene);
    ASSERT_NE(bike, nullptr);
    bike->Death(0.0f);
    scene.TriggerFailed("obstacle");
}

/// "name result/method" of the end-of-run events in the analytics file, in order.
std::vector<std::string> EndEvents(const std::filesystem::path& data) {
    std::vector<std::string> out;
    for (const AnalyticsRecord& r : AnalyticsFileReader::Read(data / FileEventLog::sFileName)) {
        if (!r.parameters) continue;
        if (r.event == "gt_end_play") out.push_back("gt_end_play " + r.parameters->value("result", ""));
        if (r.event == "gt_revive") out.push_back("gt_revive " + r.parameters->value("method", ""));
        if (r.event == "gt_get_coins" &&
            r.parameters->value("method", "").find("_result") != std::string::npos)
            out.push_back("gt_get_coins " + r.parameters->value("coin_type", ""));
        if (r.event == "gt_get_coins" && r.parameters->value("method", "") == "complete_level")
            out.push_back("gt_get_coins flag");
    }
    return out;
}

/// A daily task the run completed opens its popup first; the player closes it.
void CloseTaskPopups(World& world) {
    for (TaskPanel* panel : world.FindObjectsOfType<TaskPanel>(true))
        panel->ClosePanel();
}

}  // namespace

TEST(EndOfRunWholeFlow, ACrashARevivedRideADeclineAndAWonLevel) {
    TempFolder data;
    int level = 0;
    int bonus = -1;
    {
        GameHost host(data.path());
        host.UsePhoneScreen();
        ASSERT_TRUE(host.StartToGameScene());
        host.Frames(2);
        GameScene* scene = host.scene();
        ASSERT_NE(scene, nullptr);
        level = ThemeManager::Instance().playTimes();
        for (int n = level + 1; n < level + 40 && bonus < 0; ++n)
            if (ThemeManager::Instance().LevelAt(n)->type == LevelType::bonus) bonus = n;
        const int failures = ThemeManager::Instance().currentLevelfailedTimes();
        Ride(host, *scene);

        // 1. The first crash ever: the world slows and stops behind a free revive.
        Crash(*scene);
        GameSceneContinuePanel* offer = nullptr;
        ASSERT_TRUE(host.Until(3, [&] {
            CloseTaskPopups(host.world);
            return offer = host.HostedBy<GameSceneContinuePanel>("DefeatSettlementHost");
        }));
        EXPECT_FALSE(offer->modernView->Resolve("ActionArea/AdReviveButton/AdIcon")->object().activeSelf());
        ASSERT_TRUE(host.Until(3, [&] { return host.world.clock().timeScale() == 0.0f; }))
            << "the world stops";
        EXPECT_FALSE(offer->modernView->skip->object().activeSelf()) << "no decline on the free revive";
        const Vec3 wreck = Access::deadHost(*scene)->transform().position();
        // The revive offer's interstitial comes first; the ring holds under it.
        ASSERT_TRUE(host.Until(30, [] { return !ZelvadDisplayAds::IsFullscreenBusy(); }));
        EXPECT_GT(offer->modernRemaining, 9.0f) << "the ring held while the interstitial showed";
        Touch::Tap(host.world, offer->modernView->action->transform());
        host.Frames(2);
        MotorcycleHost* bike = Access::host(*scene);
        ASSERT_NE(bike, nullptr);
        EXPECT_NEAR(bike->transform().position().z, wreck.z, 0.05f) << "a new vehicle at the wreck";
        Ride(host, *scene);
        EXPECT_GT(bike->transform().position().z, wreck.z + 1.0f) << "it rides on after the touch";
        EXPECT_EQ(EndEvents(data.path()), (std::vector<std::string>{"gt_end_play fail", "gt_revive noads"}));

        // 2. The next crash costs an ad; after 2 s of real time the decline leads to the lobby.
        Crash(*scene);
        ASSERT_TRUE(host.Until(3, [&] {
            CloseTaskPopups(host.world);
            return offer = host.HostedBy<GameSceneContinuePanel>("DefeatSettlementHost");
        }));
        EXPECT_TRUE(offer->modernView->Resolve("ActionArea/AdReviveButton/AdIcon")->object().activeSelf());
        ASSERT_TRUE(host.Until(2.5, [&] { return offer->modernView->skip->object().activeSelf(); }));
        Ref<GameScene> before = scene;
        Touch::Tap(host.world, offer->modernView->skip->transform());
        ASSERT_TRUE(host.Until(10, [&] {
            return !before && host.scene() && host.world.activeScene().name() == "GameScene";
        })) << "the lobby reloads";
        host.Frames(2);
        scene = host.scene();
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(scene->ccHomePage()->activeSelf());
        EXPECT_EQ(ThemeManager::Instance().playTimes(), level) << "the same level";
        EXPECT_EQ(ThemeManager::Instance().currentLevelfailedTimes(), failures + 2);

        // 3. A won level: the claim with the ad pays once, and a second later the next level loads.
        Ride(host, *scene);
        scene->OnGameCompleted();  // the map's finish, which its own tests cover
        GameSceneResultPanel* result = nullptr;
        ASSERT_TRUE(host.Until(5, [&] {
            CloseTaskPopups(host.world);
            return result = host.HostedBy<GameSceneResultPanel>("CoinSettlementHost");
        }));
        host.Frames(40);  // the entrance
        const int coins = GameManager::coin();
        const int flags = GameManager::flag();
        const int owed = result->mCoinRewardsCount * result->mMultiple;
        Touch::Tap(host.world, result->view->action->transform());
        ASSERT_TRUE(host.Until(5, [&] { return result->claimed; }));
        Touch::Tap(host.world, result->view->action->transform());
        Touch::Tap(host.world, result->view->skip->transform());
        host.Frames(2);
        EXPECT_EQ(GameManager::coin(), coins + owed);
        EXPECT_EQ(GameManager::flag(), flags + 1);
        Ref<GameScene> finished = scene;
        ASSERT_TRUE(host.Until(10, [&] { return !finished && host.scene(); })) << "the next level loads";
        EXPECT_EQ(ThemeManager::Instance().playTimes(), level + 1);
        const std::vector<std::string> events = EndEvents(data.path());
        ASSERT_GE(events.size(), 3u);
        EXPECT_EQ(
            std::vector<std::string>(events.end() - 3, events.end()),
            (std::vector<std::string>{"gt_get_coins coin", "gt_get_coins flag", "gt_end_play success"}));
    }

    // 4. A fresh host on the same data: the free revive stays taken; a bonus level pays its gems.
    ASSERT_GE(bonus, 0);
    GameHost host(data.path());
    host.UsePhoneScreen();
    EXPECT_EQ(Prefs::GetInt(GameSceneContinuePanel::sFirstContinueKey, 1), 0);
    Prefs::SetInt("gamePlayTimes", bonus);
    Prefs::Save();
    ASSERT_TRUE(host.StartToGameScene());
    host.Frames(2);
    GameScene* scene = host.scene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(Access::level(*scene)->type, LevelType::bonus);
    Ride(host, *scene);
    scene->OnGameCompleted();
    GameSceneGemResultPanel* gems = nullptr;
    ASSERT_TRUE(host.Until(5, [&] {
        CloseTaskPopups(host.world);
        return gems = host.HostedBy<GameSceneGemResultPanel>("DiamondSettlementHost");
    }));
    host.Frames(40);
    const int before = GameManager::gem();
    const int owed = gems->mGemCount * 2;
    Touch::Tap(host.world, gems->view->action->transform());
    ASSERT_TRUE(host.Until(5, [&] { return gems->claimed; }));
    Touch::Tap(host.world, gems->view->skip->transform());
    host.Frames(2);
    EXPECT_EQ(GameManager::gem(), before + owed);
}

TEST(EndOfRunWholeFlow, AChallengeDeathRevivedForAVideoThenAWonChallengeLevel) {
    TempFolder data;
    GameHost host(data.path());
    host.UsePhoneScreen();
    ASSERT_TRUE(host.StartToGameScene());
    host.Frames(2);
    // The lobby's challenge popup starts a run this way (its own tests tap it).
    Ref<GameScene> lobby = host.scene();
    ChallengeManager::instance().Start();
    GameScene::Enter(GameScene::SceneMode::challenge);
    ASSERT_TRUE(host.Until(10, [&] { return !lobby && host.scene(); })) << "the challenge level loads";
    host.Frames(2);
    GameScene* scene = host.scene();
    ASSERT_NE(scene, nullptr);
    Ride(host, *scene);

    // 1. A death: the revive offer with the level strip and the continues left.
    Ref<MotorcycleHost> wrecked = Access::host(*scene);
    Crash(*scene);
    GameSceneChallengeContinuePanel* offer = nullptr;
    ASSERT_TRUE(host.Until(5, [&] {
        CloseTaskPopups(host.world);
        const auto found = host.world.FindObjectsOfType<GameSceneChallengeContinuePanel>(true);
        return offer = found.empty() ? nullptr : found.front();
    }));
    EXPECT_EQ(QZUtils::FindComponent<Text>(&offer->object(), "challengeTimes")->text(), "还有3次继续机会");
    ASSERT_TRUE(host.Until(30, [] { return !ZelvadDisplayAds::IsFullscreenBusy(); }));
    host.Frames(30);  // the entrance
    Touch::Tap(host.world, offer->Named("continue").transform());
    ASSERT_TRUE(host.Until(20, [&] {
        MotorcycleHost* now = Access::host(*scene);
        return now && now != wrecked.Get();
    })) << "the video ends and a new vehicle stands at the wreck";
    EXPECT_EQ(ChallengeManager::instance().remainingTimes(), 2);
    int revives = 0;
    for (const AnalyticsRecord& r : AnalyticsFileReader::Read(data.path() / FileEventLog::sFileName))
        if (r.event == "gt_challenge_revive" && r.parameters) {
            ++revives;
            EXPECT_EQ(r.parameters->value("remainTimes", -1), 2);
        }
    EXPECT_EQ(revives, 1);

    // 2. The level won: the result, and its button loads the next challenge level.
    Ride(host, *scene);
    scene->OnGameCompleted();
    GameSceneChallengeResultPanel* result = nullptr;
    ASSERT_TRUE(host.Until(5, [&] {
        CloseTaskPopups(host.world);
        const auto found = host.world.FindObjectsOfType<GameSceneChallengeResultPanel>(true);
        return result = found.empty() ? nullptr : found.front();
    }));
    EXPECT_EQ(QZUtils::FindComponent<Text>(&result->object(), "title")->text(), "第1关通过！");
    ASSERT_TRUE(host.Until(30, [] { return !ZelvadDisplayAds::IsFullscreenBusy(); }));
    host.Frames(40);
    Ref<GameScene> won = scene;
    Touch::Tap(host.world, result->Named("confirm").transform());
    ASSERT_TRUE(host.Until(10, [&] { return !won && host.scene(); })) << "the next level loads";
    EXPECT_EQ(GameScene::sceneMode, GameScene::SceneMode::challenge);
    EXPECT_EQ(ChallengeManager::instance().levelIndex(), 1);
    EXPECT_EQ(Prefs::GetInt("challengeLevelIndex", -1), 1);
    GameScene::sceneMode = GameScene::SceneMode::normal;
}

TEST(EndOfRunWholeFlow, ATaskTheWonRaceCompletesIsPaidInItsPopupBeforeTheResult) {
    TempFolder data;
    GameHost host(data.path());
    host.UsePhoneScreen();
    // A save of this format, so the start keeps it: the finish task one race short, two tasks a
    // single short race cannot complete, and no refresh due today.
    Prefs::SetInt(GameSaveEpoch::EpochKey, GameSaveEpoch::RequiredEpoch);
    Prefs::SetString("task_archives", R"([{"key":"1","state":0,"instanceValue":2},)"
                                      R"({"key":"4","state":0,"instanceValue":0},)"
                                      R"({"key":"6","state":0,"instanceValue":0}])");
    Prefs::SetString("task_refresh_time", "999999999999");
    Prefs::Save();
    ASSERT_TRUE(host.StartToGameScene());
    host.Frames(2);
    GameScene* scene = host.scene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(Access::level(*scene)->type, LevelType::normal);
    EXPECT_EQ(host.world.FindObjectOfType<TaskPanel>(), nullptr) << "nothing done yet";
    Ride(host, *scene);
    const int gems = GameManager::gem();
    scene->OnGameCompleted();

    TaskPanel* tasks = nullptr;
    ASSERT_TRUE(host.Until(5, [&] { return tasks = host.world.FindObjectOfType<TaskPanel>(); }));
    EXPECT_EQ(host.HostedBy<GameSceneResultPanel>("CoinSettlementHost"), nullptr) << "the result waits";
    host.Frames(1);
    const std::shared_ptr<TaskNode> pass = TaskManager::Instance()->taskNodes().front();
    EXPECT_EQ(pass->state(), TaskNode::State::getted) << "paid on the popup's first frame";
    EXPECT_EQ(GameManager::gem(), gems + pass->taskTemplate()->gemRewardCount);

    tasks->ClosePanel();
    EXPECT_TRUE(host.Until(2, [&] { return host.HostedBy<GameSceneResultPanel>("CoinSettlementHost"); }))
        << "closing the task popup opens the result";
}
