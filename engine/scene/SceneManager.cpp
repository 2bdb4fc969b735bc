/*
 * Loads and unloads scenes by name, limited to those in the build list. Both kinds of load find
 * the build index, read the file, build the scene unloaded with Prepare, then reveal and wake it
 * with Finish. LoadScene does this in one call, while LoadSceneAsync spreads it over work posted
 * to the world's main queue and reports through a shared state. Scenes are kept as handles across
 * steps that may unload them, and looked up again afterwards.
 */
#include "engine/scene/SceneManager.h"

#include <fstream>
#include <sstream>

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateBuilder.h"

namespace {
// Binary mode keeps the bytes as they are on disk. An empty file gives an empty string rather than
// nullopt, since only the input stream's bad state is tested after the copy.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}
}  // namespace

SceneManager::SceneManager(World& world) : mWorld(world) {
    world.Service<ComponentRegistry>();
}

// Posted work may still be queued when the manager goes; clearing the flag makes PostToNextFrame's
// wrapper drop it instead of calling into a destroyed object.
SceneManager::~SceneManager() {
    *mAlive = false;
}

const std::vector<std::string>& SceneManager::buildList() {
    if (mBuildList) return *mBuildList;
    // Filled in before the file is read, so a missing or malformed file leaves an empty list that
    // is cached too: the warning comes once and the file isn't tried again.
    mBuildList.emplace();
    const std::filesystem::path file = mWorld.Service<Resources>().assetRoot() / "BuildList.json";
    const std::optional<std::string> text = ReadText(file);
    if (!text) {
        Log::Warning("[Scene] no build list at {}; no scene can load", file.string());
        return *mBuildList;
    }
    std::string error;
    const nlohmann::json doc = JsonRecord::ParseOrNull(*text, &error);
    const auto scenes = doc.is_object() ? doc.find("scenes") : doc.end();
    if (!error.empty() || !doc.is_object() || scenes == doc.end() || !scenes->is_array()) {
        Log::Warning("[Scene] build list {} must be {{\"scenes\": [names]}}{}{}", file.string(),
                     error.empty() ? "" : ": ", error);
        return *mBuildList;
    }
    // Skipped entries take no index: ["A", 5, "B"] gives A index 0 and B index 1.
    for (const nlohmann::json& name : *scenes) {
        if (name.is_string())
            mBuildList->push_back(name.get<std::string>());
        else
            Log::Warning("[Scene] build list {}: an entry is not a scene name; skipped", file.string());
    }
    return *mBuildList;
}

// Calling this before the first use of the list means BuildList.json is never read, as buildList()
// only loads when nothing is set.
void SceneManager::setBuildList(std::vector<std::string> names) {
    mBuildList = std::move(names);
}

// With a duplicated name the first position wins.
int SceneManager::BuildIndexOf(std::string_view name) {
    const auto& list = buildList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return int(i);
    return -1;
}

std::optional<nlohmann::json> SceneManager::ReadSceneFile(const std::string& name) {
    const std::filesystem::path file = mWorld.Service<Resources>().assetRoot() / "Scenes" / (name + ".json");
    const std::optional<std::string> text = ReadText(file);
    if (!text) {
        Log::Warning("[Scene] scene \"{}\": can't read {}", name, file.string());
        return std::nullopt;
    }
    std::string error;
    nlohmann::json doc = JsonRecord::ParseOrNull(*text, &error);
    // Only the syntax is checked here; the document's shape is left to the TemplateBuilder.
    if (!error.empty()) {
        Log::Warning("[Scene] scene \"{}\": not valid JSON: {}", name, error);
        return std::nullopt;
    }
    return doc;
}

// Builds the scene without waking it: the roots come back paired with the active flag that Finish
// applies later.
Scene& SceneManager::Prepare(const nlohmann::json& document, const std::string& name, int buildIndex,
                             Roots& roots) {
    Scene& scene = mWorld.CreateScene(name);
    scene.setBuildIndex(buildIndex);
    scene.setLoaded(false);  // unseen by finds until it wakes
    // Roots are made in the active scene, so the new scene is active while it is built.
    const int previous = mWorld.activeScene().handle();
    mWorld.SetActiveScene(scene);
    TemplateBuilder builder(mWorld);
    roots = builder.BuildScene(document, name);
    // Looked up by handle because the earlier scene may be gone by now, in which case nothing is
    // restored.
    if (Scene* back = mWorld.FindScene(previous)) mWorld.SetActiveScene(*back);
    return scene;
}

// Ordered so that the new scene is visible to finds before its roots wake, and in Single mode the
// old scenes are unloaded before that as well.
void SceneManager::Finish(Scene& scene, const Roots& roots, SceneLoadMode mode) {
    scene.setLoaded(true);
    if (mode == SceneLoadMode::Single) {
        // Active first, so unloading the old active scene doesn't invent a placeholder.
        mWorld.SetActiveScene(scene);
        std::vector<int> others;
        // Handles are gathered first because unloading changes the list being walked. Scenes not
        // yet marked loaded are passed over, so another async load still being built survives this
        // one.
        for (const auto& s : mWorld.scenes())
            if (s.get() != &scene && s.get() != &mWorld.persistentScene() && s->isLoaded())
                others.push_back(s->handle());
        for (int handle : others)
            if (Scene* s = mWorld.FindScene(handle)) mWorld.UnloadScene(*s);
    }
    for (const auto& [root, active] : roots)
        if (SceneObject* o = root.Get(); o && active) o->SetActive(true);
    // Left until the old scenes are unloaded and the new roots are awake, so use is judged by what
    // remains.
    if (mode == SceneLoadMode::Single) mWorld.Service<Resources>().UnloadUnused();
}

Scene* SceneManager::LoadScene(std::string_view name, SceneLoadMode mode) {
    const std::string owned(name);
    const int index = BuildIndexOf(owned);
    if (index < 0) {
        Log::Warning("[Scene] no scene \"{}\" in the build list; nothing loaded", owned);
        return nullptr;
    }
    const std::optional<nlohmann::json> document = ReadSceneFile(owned);
    // Nothing in the world has changed yet, so a scene that can't be read leaves the current ones
    // running.
    if (!document) return nullptr;
    Roots roots;
    Scene& scene = Prepare(*document, owned, index, roots);
    const int handle = scene.handle();
    Finish(scene, roots, mode);
    // Waking the roots can run code that unloads this very scene, so the reference may be stale;
    // the result is then null.
    return mWorld.FindScene(handle);
}

// A failed operation is also done, with progress at 1, so code that waits for either one still
// comes to an end.
std::shared_ptr<SceneOperation::State> SceneManager::Failed(std::string name, std::string error) {
    auto state = std::make_shared<SceneOperation::State>();
    state->sceneName = std::move(name);
    state->done = true;
    state->failed = true;
    state->progress = 1.0f;
    state->error = std::move(error);
    return state;
}

// An unknown name fails at once, in the returned operation. An unreadable file shows up only
// later, when the first step runs.
SceneOperation SceneManager::LoadSceneAsync(std::string_view name, SceneLoadMode mode) {
    const std::string owned(name);
    const int index = BuildIndexOf(owned);
    if (index < 0) {
        Log::Warning("[Scene] no scene \"{}\" in the build list; nothing loaded", owned);
        return SceneOperation(Failed(owned, "no scene \"" + owned + "\" in the build list"));
    }
    auto load = std::make_shared<PendingLoad>();
    load->state = std::make_shared<SceneOperation::State>();
    load->state->sceneName = owned;
    load->mode = mode;
    load->buildIndex = index;
    // The closure shares ownership of the load, which keeps it alive between steps even if the
    // caller drops the operation.
    PostToNextFrame([this, load] { StepLoad(load); });
    return SceneOperation(load->state);
}

void SceneManager::StepLoad(const std::shared_ptr<PendingLoad>& load) {
    SceneOperation::State& state = *load->state;
    // The step is raised as it is read, so successive calls see 0, 1 and 2: read the file, build
    // the scene, finish. Progress goes 0.3, 0.9, 1.
    switch (load->step++) {
    case 0: {
        std::optional<nlohmann::json> document = ReadSceneFile(state.sceneName);
        // The failure is assigned into the existing state, not swapped in as a new pointer,
        // because the caller's operation shares that object.
        if (!document) {
            *load->state = *Failed(state.sceneName, "scene \"" + state.sceneName + "\" can't be read");
            return;
        }
        load->document = std::move(*document);
        state.progress = 0.3f;
        break;
    }
    case 1: {
        load->sceneHandle = Prepare(load->document, state.sceneName, load->buildIndex, load->roots).handle();
        // Frees the parsed document, which isn't needed once the scene is built.
        load->document = nlohmann::json();
        state.progress = 0.9f;
        break;
    }
    default: {
        // Other code ran since the scene was built and may have unloaded it.
        Scene* scene = mWorld.FindScene(load->sceneHandle);
        if (!scene) {
            Log::Warning("[Scene] scene \"{}\" was unloaded before its load finished", state.sceneName);
            *load->state = *Failed(state.sceneName, "unloaded before the load finished");
            return;
        }
        Finish(*scene, load->roots, load->mode);
        state.sceneHandle = load->sceneHandle;
        state.progress = 1.0f;
        // Set last, so code run by Finish doesn't see the operation as done too early.
        state.done = true;
        return;
    }
    }
    // Reached after the first two steps only; the last step and the failures return above.
    PostToNextFrame([this, load] { StepLoad(load); });
}

bool SceneManager::UnloadScene(std::string_view name) {
    Scene* scene = FindLoadedScene(name);
    if (!scene) {
        Log::Warning("[Scene] no loaded scene \"{}\" to unload", name);
        return false;
    }
    mWorld.UnloadScene(*scene);
    return true;
}

// The name is resolved now but the scene stays loaded until the posted work runs. If it has gone
// by then, the operation still ends as done, not failed.
SceneOperation SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = FindLoadedScene(name);
    if (!scene) {
        Log::Warning("[Scene] no loaded scene \"{}\" to unload", name);
        return SceneOperation(Failed(std::string(name), "no loaded scene \"" + std::string(name) + "\""));
    }
    auto state = std::make_shared<SceneOperation::State>();
    state->sceneName = std::string(name);
    const int handle = scene->handle();
    PostToNextFrame([this, state, handle] {
        if (Scene* s = mWorld.FindScene(handle)) mWorld.UnloadScene(*s);
        state->progress = 1.0f;
        state->done = true;
    });
    return SceneOperation(state);
}

bool SceneManager::IsSceneLoaded(std::string_view name) const {
    return FindLoadedScene(name) != nullptr;
}

// The persistent scene and scenes still being built don't count. If a scene was loaded twice
// additively, the first match in the world's list is returned, so UnloadScene removes one copy per
// call.
Scene* SceneManager::FindLoadedScene(std::string_view name) const {
    for (const auto& s : mWorld.scenes())
        if (s.get() != &mWorld.persistentScene() && s->isLoaded() && s->name() == name) return s.get();
    return nullptr;
}

bool SceneManager::SetActiveScene(std::string_view name) {
    Scene* scene = FindLoadedScene(name);
    if (!scene) return false;
    mWorld.SetActiveScene(*scene);
    return true;
}

void SceneManager::PostToNextFrame(std::function<void()> work) {
    std::weak_ptr<bool> alive = mAlive;
    // Only a weak reference is held, so queued work doesn't prolong the flag's life. The lock
    // fails once the flag is freed, and its value covers the time while the destructor is still
    // running.
    mWorld.mainQueue().Post([alive, work = std::move(work)] {
        if (auto a = alive.lock(); a && *a) work();
    });
}
