// The lobby's daily features from the start-up on, headless over the real assets: each popup is
// opened under the lobby's popup layer the way its button will open it (the home page hidden
// first, shown again when it closes) and pressed through the pointer as a player would.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/shell/CustomButton.h"
#include "game/data/ChallengeManager.h"
#include "game/data/GameManager.h"
#include "game/data/GameSaveEpoch.h"
#include "game/data/TaskManager.h"
#include "game/data/TaskNode.h"
#include "game/data/tables/TaskTemplate.h"
#include "game/lobby/ChallengeLevelsInfo.h"
#include "game/lobby/ChallengePanel.h"
#include "game/lobby/ChallengePopupView.h"
#include "game/lobby/DailySignInView.h"
#include "game/lobby/SigninPanel.h"
#include "game/lobby/TaskDisplayView.h"
#include "game/lobby/TaskPanel.h"
#include "game/race/GameScene.h"
#include "game/race/GameSceneLevelInfo.h"
#include "support/GameHost.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/Touch.h"

namespace {

// The assertion ends this helper only, not the test that called it: a target without a
// RectTransform records a fatal failure and gets no press, while the caller goes on. The two
// frames after the press give the UI time to act on it before the caller checks anything.
void Tap(GameHost& host, SceneObject& target) {
    ASSERT_NE(dynamic_cast<RectTransform*>(&target.transform()), nullptr);
    Touch::Tap(host.world, target.transform());
    host.Frames(2);
}

// Objects already marked for destruction are skipped, so a popup that is closing does not count as
// open. Null stands for no match and for two or more alike, which is why callers that need the
// object assert on the result first.
template <class T> T* Only(World& world) {
    std::vector<T*> found;
    for (T* each : world.FindObjectsOfType<T>(true))
        if (!each->object().IsDestroying()) found.push_back(each);
    return found.size() == 1 ? found.front() : nullptr;
}

// Adds one for each image whose object is named "RewardFly". Unlike Only, it also counts icons
// that are already being destroyed.
size_t Flies(World& world) {
    size_t n = 0;
    for (Image* icon : world.FindObjectsOfType<Image>(true))
        n += icon->object().name() == "RewardFly";
    return n;
}

/// One run of the executable's host over the data folder, up to the lobby.
struct Lobby {
    // Construction and Start are separate steps so that a test can set the clock and write saved
    // values in between, before the game reads them.
    explicit Lobby(const TempFolder& data) : host(data.path()) { host.UsePhoneScreen(); }
    // Null when the start-up fails or when there is not exactly one live GameScene after two more
    // frames.
    GameScene* Start() {
        if (!host.StartToGameScene()) return nullptr;
        host.Frames(2);
        return Only<GameScene>(host.world);
    }
    /// Opens a popup as its lobby button will, then lets its entrance play.
    template <class Panel, class Make> Panel* Open(GameScene& scene, Make make) {
        scene.HideBottomUI();
        // The close callback can outlive the scene, so it holds a Ref, which turns false once its
        // object is destroyed, and not the bare reference.
        Ref<GameScene> self = &scene;
        make(scene.ccPopupLayerTransform(), [self] {
            if (self) self->ShowBottomUI();
        });
        host.Frames(40);
        // Null here means the popup did not open, so each caller asserts on it before touching a
        // button.
        return Only<Panel>(host.world);
    }

    GameHost host;
};

}  // namespace

// Two runs share one data folder. The first plays sign-in, tasks and challenge in a row on the
// same scene, so each popup must leave the home page ready for the next; the second only reads
// back what was saved.
TEST(LobbyDailyWholeFlow, SignInTasksAndAChallengeRunFromTheLobby) {
    TempFolder data;
    LogCapture log;
    {
        Lobby lobby(data);
        // The clock is set before the start-up, one minute short of midnight, so the first claim
        // falls on 10 May and the next day is a short advance away.
        lobby.host.world.wallClock().SetFixed(LocalDateTime{2026, 5, 10, 23, 59, 0, 0});
        Prefs::SetInt(GameSaveEpoch::EpochKey, GameSaveEpoch::RequiredEpoch);
        Prefs::SetInt("gamePlayTimes", 1);
        // Exactly the price of one run, so the flag count must be 0 once the challenge is paid
        // for.
        Prefs::SetInt("flag", ChallengeManager::cost());
        Prefs::Save();
        GameScene* scene = lobby.Start();
        ASSERT_NE(scene, nullptr);
        World& world = lobby.host.world;

        // The first day's coins, claimed a minute before midnight.
        auto openSignin = [&] {
            return lobby.Open<SigninPanel>(*scene, [](Transform* layer, std::function<void()> closed) {
                SigninPanel::Create(layer, std::move(closed), nullptr);
            });
        };
        const int32_t coins = GameManager::coin();
        SigninPanel* signin = openSignin();
        ASSERT_NE(signin, nullptr);
        EXPECT_FALSE(scene->ccHomePage()->activeSelf());
        // The button is pressed, not the claim method called, so the path from pointer to wallet
        // is covered as well.
        Tap(lobby.host, signin->modernView()->collect()->object());
        EXPECT_EQ(GameManager::coin(), coins + 200);
        lobby.host.Frames(40);
        EXPECT_EQ(Only<SigninPanel>(world), nullptr) << "a coin day closes the popup";
        EXPECT_TRUE(scene->ccHomePage()->activeSelf());
        EXPECT_GT(Flies(world), 0u) << "the coins fly into the wallet once the menu is back";

        signin = openSignin();
        ASSERT_NE(signin, nullptr);
        // The wall clock is fixed, so the frames run so far have not moved it: from 23:59:00 to
        // midnight is still one minute.
        EXPECT_EQ(signin->modernView()->countdownTime()->text(), "00:01:00");
        EXPECT_FALSE(signin->modernView()->collect()->object().activeSelf());
        // 61 seconds from 23:59:00 gives 00:00:01 on the next day, just past the boundary. The 70
        // frames that follow are a little over a second at 60 frames a second, time for the open
        // popup to notice.
        world.wallClock().AdvanceSeconds(61);
        lobby.host.Frames(70);
        EXPECT_TRUE(signin->modernView()->collect()->object().activeSelf()) << "day 2 is due after midnight";
        // Closed without collecting, so day 2 stays unclaimed and the second run expects a count
        // of 1, not 2.
        Tap(lobby.host, signin->modernView()->close()->object());
        lobby.host.Frames(30);
        EXPECT_EQ(Only<SigninPanel>(world), nullptr);

        // A task finished in the race is paid by the popup's first frame.
        const std::shared_ptr<TaskNode> task = TaskManager::Instance()->taskNodes().front();
        task->CompleteImmediate();
        // Read after the task is completed and before the popup opens, so the difference below is
        // what the popup itself paid.
        const int32_t gems = GameManager::gem();
        TaskPanel* tasks = lobby.Open<TaskPanel>(*scene, [](Transform* layer, std::function<void()> closed) {
            TaskPanel::Create(layer, std::move(closed));
        });
        ASSERT_NE(tasks, nullptr);
        EXPECT_EQ(task->state(), TaskNode::State::getted);
        EXPECT_EQ(GameManager::gem(), gems + task->taskTemplate()->gemRewardCount);
        Tap(lobby.host, tasks->view()->confirm()->object());
        lobby.host.Frames(30);
        EXPECT_EQ(Only<TaskPanel>(world), nullptr);
        EXPECT_TRUE(scene->ccHomePage()->activeSelf());

        // A challenge run for the flags: the race scene comes back in challenge mode with its strip.
        ChallengePanel* challenge =
            lobby.Open<ChallengePanel>(*scene, [](Transform* layer, std::function<void()> closed) {
                ChallengePanel::Create(layer, std::move(closed), nullptr);
            });
        ASSERT_NE(challenge, nullptr);
        Tap(lobby.host, challenge->modernView()->action()->object());
        EXPECT_EQ(GameManager::flag(), 0);
        EXPECT_EQ(ChallengeManager::instance().state(), ChallengeManager::State::challenging);
        GameSceneLevelInfo* hud = nullptr;
        // Waits at most 600 frames for the reload. The old scene pointer is only compared by
        // address here, never read, because its object may already be gone; a display is accepted
        // only once a different GameScene stands alone.
        for (int frame = 0; frame < 60 * 10 && !hud; ++frame) {
            lobby.host.Frames(1);
            GameScene* reloaded = Only<GameScene>(world);
            if (reloaded && reloaded != scene) hud = Only<GameSceneLevelInfo>(world);
        }
        ASSERT_NE(hud, nullptr) << "the scene reloads";
        EXPECT_EQ(GameScene::sceneMode, GameScene::SceneMode::challenge);
        EXPECT_NE(hud->object().GetComponentInChildren<ChallengeLevelsInfo>(true), nullptr);
        // Written out before the host goes, so that the next run finds the claim in the data
        // folder.
        Prefs::Save();
    }
    {
        Lobby again(data);
        ASSERT_NE(again.Start(), nullptr);
        EXPECT_EQ(GameManager::signinTimes(), 1) << "the claim is kept";
    }
    // The capture was made before both runs, so an error logged in either of them fails the test.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}
