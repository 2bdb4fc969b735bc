// The race from the start-up on: the executable's host and platform simulation, headless, with
// the pointer and the back key played the way a person would.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/ui/Screen.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/Sound2D.h"
#include "game/data/GameManager.h"
#include "game/race/GameSceneLevelInfo.h"
#include "game/race/PausePanel.h"
#include "support/GameHost.h"
#include "support/GameSceneTestAccess.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/Touch.h"

TEST(RaceWholeFlow, StartSteerIdlePauseResumeAndQuit) {
    TempFolder data;
    LogCapture log;
    GameHost host(data.path());
    host.UsePhoneScreen();
    const Screen& screen = host.world.Service<Screen>();
    GameScene* scene = host.StartToLobby();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(GameSceneTestAccess::presented(*scene));
    EXPECT_FALSE(host.world.Service<SceneManager>().IsSceneLoaded("LoadingScene")) << "no cover";
    MotorcycleHost* bike = GameSceneTestAccess::host(*scene);
    ASSERT_NE(bike, nullptr);
    Transform& at = bike->transform();
    EXPECT_NEAR(at.position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(at.position().z, 0.0f, 0.05f);

    // Press and hold: the race starts and the vehicle drives off.
    const Vec2 press(screen.width() / 2.0f, screen.height() / 3.0f);
    Touch::Push(host.world, InputEventType::PointerDown, press);
    host.Frames(90);
    ASSERT_TRUE(GameSceneTestAccess::playing(*scene));
    EXPECT_FALSE(scene->ccHomePage()->activeSelf());
    const float driven = at.position().z;
    EXPECT_GT(driven, 5.0f);

    // A quarter of the screen to the right, over a quarter of a second: the vehicle follows.
    const float startX = at.position().x;
    for (int i = 1; i <= 15; ++i) {
        Touch::Push(host.world, InputEventType::PointerMove,
                    press + Vec2(screen.width() / 4.0f * float(i) / 15.0f, 0.0f));
        host.Frames(1);
    }
    EXPECT_NEAR(bike->targetX - startX, 4.0f, 0.5f);
    host.Frames(90);
    EXPECT_GT(at.position().x, startX + 1.0f);

    // Let go: idle drive, still rolling on.
    Touch::Push(host.world, InputEventType::PointerUp, press + Vec2(screen.width() / 4.0f, 0.0f));
    host.Frames(1);
    EXPECT_TRUE(bike->idlingDrive);
    const float released = at.position().z;
    host.Frames(30);
    EXPECT_GT(at.position().z, released);

    // The HUD's pause button; tapping it freezes everything.
    host.Frames(60);
    auto huds = host.world.FindObjectsOfType<GameSceneLevelInfo>(true);
    ASSERT_EQ(huds.size(), 1u);
    Touch::Tap(host.world,
               QZUtils::FindObjectByNameInAllChildren(&huds[0]->object(), "PauseButton")->transform());
    host.Frames(2);
    ASSERT_TRUE(GameSceneTestAccess::frozen(*scene));
    EXPECT_EQ(host.world.clock().timeScale(), 0.0f);
    const float paused = at.position().z;
    host.Frames(60);
    EXPECT_FLOAT_EQ(at.position().z, paused);

    // The popup's settings: the sound switch stores at the tap, the slider dragged past its right
    // end on release, and the riding vehicle steers with the new sensitivity at once.
    auto panels = host.world.FindObjectsOfType<PausePanel>(true);
    ASSERT_EQ(panels.size(), 1u);
    host.Frames(60);  // the entrance, on real time
    SceneObject& popup = panels[0]->object();
    Touch::Tap(host.world, QZUtils::FindObjectByNameInAllChildren(&popup, "SoundToggle")->transform());
    host.Frames(2);
    EXPECT_TRUE(Sound2D::IsSoundEffectMute());
    EXPECT_EQ(Prefs::GetInt("IsSoundEffectMute", 0), 1);
    SceneObject& slider = *QZUtils::FindObjectByNameInAllChildren(&popup, "SensitivitySlider");
    const Vec2 from = Touch::On(slider.transform());
    Touch::Push(host.world, InputEventType::PointerDown, from);
    host.Frames(1);
    for (int i = 1; i <= 10; ++i) {
        Touch::Push(host.world, InputEventType::PointerMove,
                    from + Vec2(screen.width() * 0.06f * float(i), 0.0f));
        host.Frames(1);
    }
    Touch::Push(host.world, InputEventType::PointerUp, from + Vec2(screen.width() * 0.6f, 0.0f));
    host.Frames(1);
    EXPECT_FLOAT_EQ(GameManager::sensitivityFactor(), 1.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("SensitivityFactor", -1), 1.0f);
    EXPECT_FLOAT_EQ(bike->mcf_horizontal_sensitivity, GameManager::sensitivityValue());
    EXPECT_EQ(host.world.clock().timeScale(), 0.0f) << "still frozen";

    // Continue closes the popup; the next touch brings the race back.
    Touch::Tap(host.world,
               QZUtils::FindObjectByNameInAllChildren(&panels[0]->object(), "ContinueButton")->transform());
    host.Frames(2);
    EXPECT_TRUE(host.world.FindObjectsOfType<PausePanel>(true).empty());
    EXPECT_TRUE(GameSceneTestAccess::frozen(*scene));
    Touch::Push(host.world, InputEventType::PointerDown, press);
    host.Frames(30);
    EXPECT_FALSE(GameSceneTestAccess::frozen(*scene));
    EXPECT_FLOAT_EQ(host.world.clock().timeScale(), 1.0f);
    host.Frames(60);
    EXPECT_GT(at.position().z, paused + 1.0f);
    Touch::Push(host.world, InputEventType::PointerUp, press);

    // The back key ends the run.
    EXPECT_FALSE(host.world.quitRequested());
    Touch::Push(host.world, InputEventType::BackDown);
    Touch::Push(host.world, InputEventType::BackUp);
    host.Frames(2);
    EXPECT_TRUE(host.world.quitRequested());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}
