/*
 * Runs scene changes that go through a covering transition scene. GotoScene records the target in
 * NextScene and raises Loading; the target is then loaded under the cover, which fades out and
 * removes itself, and Loading drops again. HoldForPresentation keeps the cover up after the target
 * is ready. These three are static and shared by all the tests, so a test that raises the hold
 * also lowers it.
 */
#include "game/app/shell/LoadingScene.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameApplication.h"
#include "game/app/shell/LoadingSceneFade.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

// A running application (its notice goes with the first scene change, so no gate
// starts) over the test scenes, starting in "Plain".
class TransitionTest : public ::testing::Test {
protected:
    TransitionTest() {
        GameApplication::StartupScene = "";
        t.world.Service<SceneManager>().LoadScene("Plain");
        GameApplication::Instance();
    }
    Scene* Loaded(const char* name) { return t.world.Service<SceneManager>().FindLoadedScene(name); }
    // Steps frames until Loading drops, then one more so that objects destroyed at a frame's end
    // are really gone. The cap keeps a stuck transition from hanging the run, which is why callers
    // check Loading themselves afterwards.
    void RunUntilIdle(int maxFrames = 120) {
        for (int i = 0; i < maxFrames && LoadingScene::Loading; ++i)
            t.Frames(1);
        t.Frames(1);
    }

    LogCapture log;
    GameTestWorld t{std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "tests/game/app/assets"};
};

TEST_F(TransitionTest, TwoRequestsInOneFrameMakeOneTransition) {
    LoadingScene::GotoScene("GameScene", "LoadingScene");
    // Ignored, because the first request has already raised Loading; NextScene keeps the first
    // target.
    LoadingScene::GotoScene("Plain", "LoadingScene");
    EXPECT_TRUE(LoadingScene::Loading);
    EXPECT_EQ(LoadingScene::NextScene, "GameScene");
    RunUntilIdle();
    EXPECT_FALSE(LoadingScene::Loading);
    EXPECT_EQ(t.world.activeScene().name(), "GameScene");
    EXPECT_EQ(Loaded("Plain"), nullptr);
    EXPECT_EQ(t.world.FindObjectOfType<LoadingScene>(true), nullptr) << "the transition removed itself";
    EXPECT_NE(dynamic_cast<GameApplication*>(QZApplication::Current()), nullptr);
}

TEST_F(TransitionTest, HoldKeepsTheTransitionUntilReleasedEvenAtTimeScaleZero) {
    t.world.clock().setTimeScale(0.0f);
    LoadingScene::HoldForPresentation = true;
    LoadingScene::GotoScene("GameScene", "LoadingScene");
    // Far more frames than a normal change is given to load in, all at time scale zero, so what
    // still keeps Loading up is the hold.
    t.Frames(60);
    EXPECT_TRUE(LoadingScene::Loading);
    EXPECT_EQ(t.world.activeScene().name(), "GameScene") << "the target is built under the cover";
    LoadingScene::HoldForPresentation = false;
    RunUntilIdle();
    EXPECT_FALSE(LoadingScene::Loading);
}

TEST_F(TransitionTest, UnknownTargetKeepsTheOldScene) {
    LoadingScene::GotoScene("Nowhere", "LoadingScene");
    RunUntilIdle();
    EXPECT_FALSE(LoadingScene::Loading);
    // The old scene may go only once a new one has come, or the game would be left with no scene.
    EXPECT_NE(Loaded("Plain"), nullptr);
}

TEST_F(TransitionTest, GoingToTheCurrentSceneReloadsIt) {
    // The name is the same before and after a reload; the handle tells one load of a scene from
    // the next.
    const int before = Loaded("Plain")->handle();
    LoadingScene::GotoScene("Plain", "LoadingScene");
    RunUntilIdle();
    ASSERT_NE(Loaded("Plain"), nullptr);
    EXPECT_NE(Loaded("Plain")->handle(), before);
}

TEST_F(TransitionTest, ATransitionSceneThatCannotServeNeverLocksLoading) {
    for (const char* transition : {"Missing", "NoCover"}) {
        SCOPED_TRACE(transition);
        LoadingScene::GotoScene("GameScene", transition);
        RunUntilIdle();
        EXPECT_FALSE(LoadingScene::Loading);
        // Gives the direct load some frames to complete before the active scene is read.
        t.Frames(5);
        EXPECT_EQ(t.world.activeScene().name(), "GameScene") << "loaded directly";
        EXPECT_TRUE(log.Contains("[LoadingScene] transition scene"));
        LoadingScene::GotoScene("Plain", "LoadingScene");
        RunUntilIdle();
        EXPECT_EQ(t.world.activeScene().name(), "Plain") << "later changes still work";
    }
}

TEST_F(TransitionTest, CoverFadesInOverThePersistentCanvasAndOutAfterTheHold) {
    // Sets by hand the state that GotoScene would leave behind, since this test builds the cover
    // itself and loads no transition scene.
    LoadingScene::Loading = true;
    LoadingScene::NextScene = "GameScene";
    LoadingScene::HoldForPresentation = true;
    SceneObject* root = t.world.CreateObject("Cover");
    // Kept inactive while it is put together, so the fade wakes at SetActive(true) with its image
    // already assigned.
    root->SetActive(false);
    root->UseTransform<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    SceneObject* imageObject = t.world.CreateObject("Image", &root->transform());
    imageObject->UseTransform<RectTransform>();
    auto* image = imageObject->AddComponent<Image>();
    image->setColor(Color(0, 0, 0, 0));
    auto* fade = root->AddComponent<LoadingSceneFade>();
    fade->setImage(image);
    // The cover is destroyed at the end, and the Ref lets the test see that without touching a
    // dead image.
    Ref<Image> cover(image);
    root->SetActive(true);

    EXPECT_EQ(canvas->sortingOrder(), 32000);
    // Nine frames land inside the fade-in; forty more complete it and leave time for the target to
    // load.
    t.Frames(9);
    EXPECT_GT(cover->color().a, 0.0f);
    EXPECT_LT(cover->color().a, 1.0f);
    t.Frames(40);
    EXPECT_FLOAT_EQ(cover->color().a, 1.0f);
    EXPECT_EQ(t.world.activeScene().name(), "GameScene");
    ASSERT_TRUE(cover) << "the cover outlives the single-mode load";
    LoadingScene::HoldForPresentation = false;
    t.Frames(2);
    EXPECT_LT(cover->color().a, 1.0f) << "fading out from the frame after the hold";
    EXPECT_TRUE(LoadingScene::Loading);
    // Enough frames for the fade-out to end, which destroys the cover and releases Loading
    // together.
    t.Frames(20);
    EXPECT_FALSE(cover);
    EXPECT_FALSE(LoadingScene::Loading);
}

}  // namespace
