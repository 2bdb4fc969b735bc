/*
 * Checks how SceneManager loads and unloads scenes, at once or over several frames, and what that
 * does to the world's objects, active scene and cached resources. The fixture points the world at
 * a folder of small scenes and registers the components they use. Asynchronous operations are
 * handles that move on only while frames run, so those tests call Frame in a loop with an upper
 * limit and then look at the handle.
 */
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "support/LogCapture.h"

namespace {

class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() : scenes(world.Service<SceneManager>()) {
        world.Service<Resources>().setAssetRoot(MOTOBRAWL_FIXTURES_DIR "/scene-assets");
        RegisterTestComponents(world);
        CreationLog().clear();
    }
    // One step of a sixtieth of a second.
    void Frame() { world.RunFrame(1.0 / 60); }

    World world;
    SceneManager& scenes;
};

/// Waits for a scene operation the way game code does.
class Waiter final : public Component {
public:
    // Has to be assigned before the component starts, as the routine waits for whatever handle is
    // here at that time.
    SceneOperation operation;
    bool resumed = false;
    void OnStart() override { StartRoutine(Wait()); }
    Routine Wait() {
        co_await WaitFor(operation);
        resumed = true;
    }
};

TEST_F(SceneManagerTest, ReadsTheBuildList) {
    // The list is taken as written: Broken and Missing are in it although neither can be loaded.
    // The position is the build index, so Menu is 0 and Game is 1; an unknown name gives -1.
    EXPECT_EQ(scenes.buildList(), (std::vector<std::string>{"Menu", "Game", "Broken", "Missing"}));
    EXPECT_EQ(scenes.BuildIndexOf("Game"), 1);
    EXPECT_EQ(scenes.BuildIndexOf("Nope"), -1);
    Scene* game = scenes.LoadScene("Game");
    ASSERT_TRUE(game);
    EXPECT_EQ(game->buildIndex(), 1);
}

TEST_F(SceneManagerTest, SingleLoadReplacesEverythingButKeptObjects) {
    ASSERT_TRUE(scenes.LoadScene("Menu"));
    EXPECT_EQ(world.activeScene().name(), "Menu");
    EXPECT_EQ(world.activeScene().roots().size(), 3u);
    SceneObject* keeper = world.CreateObject("Keeper");
    world.KeepAcrossLoads(keeper);
    const Ref<SceneObject> kept(keeper);
    // A Ref turns false when its object is destroyed, so the test can ask about the camera after
    // the load without touching a dead pointer.
    const Ref<SceneObject> camera(world.Find("Camera"));
    ASSERT_TRUE(camera);
    std::vector<std::string> unloaded;
    // Collects names and not scenes, since a scene is gone soon after the callback.
    const EventToken token = world.onSceneUnloaded.Add([&](const Scene& s) { unloaded.push_back(s.name()); });

    Scene* game = scenes.LoadScene("Game", SceneLoadMode::Single);
    ASSERT_TRUE(game);
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Menu"}));
    EXPECT_FALSE(camera);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(scenes.IsSceneLoaded("Menu"));
    EXPECT_TRUE(scenes.IsSceneLoaded("Game"));
    EXPECT_EQ(&world.activeScene(), game);
    EXPECT_EQ(world.FindScene("Untitled"), nullptr) << "no placeholder scene is left behind";
    // Inactive roots stay asleep; active ones woke.
    EXPECT_EQ(CreationLog().back(), "track");
    // The second root of Game is inactive in its file, and loading must leave it so.
    EXPECT_FALSE(game->roots()[1]->activeSelf());
    // New objects go to the active scene.
    EXPECT_EQ(&world.CreateObject("Fresh")->scene(), game);
    // The callback writes to a vector local to this test, while the world lives on until the
    // fixture is destroyed.
    world.onSceneUnloaded.Remove(token);
}

TEST_F(SceneManagerTest, SceneReferencesStartAtARootName) {
    ASSERT_TRUE(scenes.LoadScene("Menu"));
    SceneObject* player = world.Find("Player");
    ASSERT_TRUE(player);
    Probe* probe = player->GetComponent<Probe>();
    // The reference leads from one root to a child of another, so it can be resolved only when all
    // roots of the scene exist.
    EXPECT_EQ(probe->mTarget.Get(), world.Find("Camera/Rig"));
    // The target was already there when the creation callback ran, not filled in afterwards.
    EXPECT_TRUE(probe->mTargetSetAtCreate);
    // Nested templates in a scene take their instance name.
    SceneObject* bike = world.Find("ParkedBike");
    ASSERT_TRUE(bike);
    EXPECT_EQ(bike->GetComponent<Probe>()->mSpinner.Get(),
              bike->transform().Find("FrontWheel/Hub")->object().GetComponent<Spinner>());
    // The player comes before the parked bike, and within the bike the root before its parts. Both
    // wheels are active, hence two hub entries.
    EXPECT_EQ(CreationLog(),
              (std::vector<std::string>{"player", "root", "body", "spinner:Hub", "spinner:Hub"}));
}

TEST_F(SceneManagerTest, AsyncAdditiveLoadShowsProgressOverSeveralFrames) {
    ASSERT_TRUE(scenes.LoadScene("Menu"));
    Scene& menu = world.activeScene();
    SceneObject* host = world.CreateObject("Host");
    Waiter* waiter = host->AddComponent<Waiter>();
    SceneOperation op = scenes.LoadSceneAsync("Game", SceneLoadMode::Additive);
    // The waiter holds a copy of the handle; both copies follow the same operation. It is set
    // before the first frame, in which the component starts.
    waiter->operation = op;
    EXPECT_FALSE(op.IsDone());
    EXPECT_FALSE(op.IsFailed());
    EXPECT_EQ(op.progress(), 0.0f);

    std::vector<float> progress;
    int frames = 0;
    // The limit makes a load that never finishes fail at the assertion below instead of hanging
    // the test.
    while (!op.IsDone() && frames < 10) {
        EXPECT_EQ(world.Find("Track"), nullptr) << "nothing shows before the load finishes";
        EXPECT_TRUE(std::find(CreationLog().begin(), CreationLog().end(), "track") == CreationLog().end());
        Frame();
        ++frames;
        progress.push_back(op.progress());
    }
    ASSERT_TRUE(op.IsDone());
    // Finishing in one or two frames would mean the work isn't spread out as intended.
    EXPECT_GE(frames, 3);
    // Progress may stand still between two frames but must never go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_LT(progress.front(), 1.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    ASSERT_TRUE(op.scene());
    EXPECT_EQ(op.scene()->name(), "Game");
    EXPECT_TRUE(scenes.IsSceneLoaded("Menu")) << "additive keeps the loaded scenes";
    EXPECT_EQ(&world.activeScene(), &menu) << "and the active scene";
    EXPECT_TRUE(world.Find("Track"));
    EXPECT_TRUE(waiter->resumed) << "a routine waiting for the operation goes on in the frame it finished";
}

TEST_F(SceneManagerTest, AsyncSingleLoadUnloadsTheOthersWhenItFinishes) {
    ASSERT_TRUE(scenes.LoadScene("Menu"));
    // No mode is given, and the checks below show that this means a single load.
    SceneOperation op = scenes.LoadSceneAsync("Game");
    // One frame starts the work but doesn't finish it, so the old scene must still be there.
    Frame();
    EXPECT_TRUE(scenes.IsSceneLoaded("Menu")) << "the old scene stays while the new one builds";
    for (int i = 0; i < 5 && !op.IsDone(); ++i)
        Frame();
    ASSERT_TRUE(op.IsDone());
    EXPECT_FALSE(scenes.IsSceneLoaded("Menu"));
    EXPECT_EQ(world.activeScene().name(), "Game");
}

TEST_F(SceneManagerTest, BadScenesGiveAnErrorResultAndChangeNothing) {
    // Loaded as a witness: after every failed load it must still be there and still be the active
    // scene.
    ASSERT_TRUE(scenes.LoadScene("Menu"));
    struct Case {
        const char* name;
        const char* fragment;
    };
    const Case cases[] = {
        {"Nowhere", "no scene \"Nowhere\" in the build list"},
        {"Missing", "scene \"Missing\": can't read"},
        {"Broken", "scene \"Broken\": not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // The immediate form reports failure by a null scene and the log; the asynchronous one
        // below carries the error in its handle.
        EXPECT_EQ(scenes.LoadScene(c.name), nullptr);
        EXPECT_TRUE(log.Contains(c.fragment));
        SceneOperation op = scenes.LoadSceneAsync(c.name);
        for (int i = 0; i < 5 && !op.IsDone(); ++i)
            Frame();
        // A failed operation also counts as done, or waiting code would never go on. Callers have
        // to look at IsFailed before they use scene(), which is null here.
        EXPECT_TRUE(op.IsDone());
        EXPECT_TRUE(op.IsFailed());
        EXPECT_FALSE(op.error().empty());
        EXPECT_EQ(op.scene(), nullptr);
        EXPECT_TRUE(scenes.IsSceneLoaded("Menu"));
        EXPECT_EQ(world.activeScene().name(), "Menu");
    }
}

TEST_F(SceneManagerTest, UnloadsByNameNowOrOnTheNextFrame) {
    ASSERT_TRUE(scenes.LoadScene("Menu"));
    ASSERT_TRUE(scenes.LoadScene("Game", SceneLoadMode::Additive));
    EXPECT_TRUE(scenes.SetActiveScene("Game"));
    // An unknown name is refused and Game stays the active scene.
    EXPECT_FALSE(scenes.SetActiveScene("Nope"));
    std::vector<std::string> unloaded;
    world.onSceneUnloaded.Add([&](const Scene& s) { unloaded.push_back(s.name()); });

    SceneOperation op = scenes.UnloadSceneAsync("Game");
    EXPECT_FALSE(op.IsDone());
    // The request alone removes nothing; the scene goes in the next frame.
    EXPECT_TRUE(scenes.IsSceneLoaded("Game"));
    Frame();
    EXPECT_TRUE(op.IsDone());
    EXPECT_FALSE(op.IsFailed());
    EXPECT_FALSE(scenes.IsSceneLoaded("Game"));
    // The active scene was the one unloaded, so the remaining one takes its place.
    EXPECT_EQ(world.activeScene().name(), "Menu");

    EXPECT_TRUE(scenes.UnloadScene("Menu"));
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Game", "Menu"}));
    LogCapture log;
    EXPECT_FALSE(scenes.UnloadScene("Menu"));
    // With nothing to unload, the operation has failed as soon as it is returned; no frame is
    // needed.
    EXPECT_TRUE(scenes.UnloadSceneAsync("Menu").IsFailed());
    // One warning for each of the two refused calls.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST_F(SceneManagerTest, SingleLoadDropsResourcesNobodyHolds) {
    Resources& resources = world.Service<Resources>();
    auto held = resources.Load<TextAsset>("Text/Hello");
    // Nobody keeps the result, so only the cache holds it when the scene is loaded.
    resources.Load<DataAsset>("Data/Config");
    ASSERT_TRUE(scenes.LoadScene("Game"));
    // The same object as before, so the load below the held pointer came from the cache and adds
    // no entry to the count that follows.
    EXPECT_EQ(resources.Load<TextAsset>("Text/Hello").get(), held.get());
    // Only the held text is left: the single load dropped Data/Config without a call to
    // UnloadUnused here.
    EXPECT_EQ(resources.cachedCount(), 1u);
}

}  // namespace
