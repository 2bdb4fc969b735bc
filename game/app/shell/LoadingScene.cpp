#include "game/app/shell/LoadingScene.h"

#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/app/shell/QZApplication.h"

const bool LoadingScene::sResetRegistered = HostStatics::Add([] {
    LoadingScene::Loading = false;
    LoadingScene::NextScene.clear();
    LoadingScene::HoldForPresentation = false;
});

void LoadingScene::GotoScene(const std::string& nextSceneName, const std::string& loadingSceneName) {
    (void)sResetRegistered;
    if (Loading) return;
    Loading = true;
    NextScene = nextSceneName;
    sRequestTaken = false;
    // Watched from the application object, which outlives every scene, so a transition
    // scene that cannot load never leaves the flag set for good.
    QZApplication* app = QZApplication::Current();
    if (!app) {
        Log::Warning("[LoadingScene] no application object to watch the transition; loading \"{}\" directly",
                     nextSceneName);
        Loading = false;
        World::Current().Service<SceneManager>().LoadSceneAsync(nextSceneName, SceneLoadMode::Single);
        return;
    }
    app->StartRoutine(WatchTransitionScene(loadingSceneName, nextSceneName));
}

Routine LoadingScene::WatchTransitionScene(std::string loadingSceneName, std::string nextSceneName) {
    World& world = World::Current();
    SceneOperation load =
        world.Service<SceneManager>().LoadSceneAsync(loadingSceneName, SceneLoadMode::Additive);
    co_await WaitFor(load);
    if (!load.IsFailed() && sRequestTaken) co_return;
    Log::Warning("[LoadingScene] transition scene \"{}\" {}; loading \"{}\" directly", loadingSceneName,
                 load.IsFailed() ? "could not load" : "has no LoadingScene component", nextSceneName);
    Loading = false;
    World::Current().Service<SceneManager>().LoadSceneAsync(nextSceneName, SceneLoadMode::Single);
}

void LoadingScene::OnCreate() {
    // Survives the single-mode load below, which unloads the transition scene too.
    world().KeepAcrossLoads(&object());
    sRequestTaken = true;
    Enter([this] { StartRoutine(Transition()); });
}

Routine LoadingScene::Transition() {
    SceneOperation load = world().Service<SceneManager>().LoadSceneAsync(NextScene, SceneLoadMode::Single);
    if (load.IsDone() && load.IsFailed()) {
        Exit([this] { Finish(); });
        co_return;
    }
    while (!load.IsDone())
        co_await NextFrame();
    while (HoldForPresentation)
        co_await NextFrame();
    Exit([this] { Finish(); });
}

void LoadingScene::Finish() {
    // The flag clears only once the cover is gone, so a caller can start the next change at once.
    world().DestroyImmediate(&object());
    Loading = false;
}
