#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/core/WorldService.h"
#include "engine/scene/SceneOperation.h"

class Scene;
class SceneObject;
class World;

enum class SceneLoadMode {
    Single,    // every other scene unloads; objects kept across loads stay; the new scene becomes active
    Additive,  // added beside the loaded scenes; the active scene stays
};

/// Scene changes over the world's scenes. A scene is a file <asset root>/Scenes/NAME.json
/// in the template format, named in the build list (<asset root>/BuildList.json,
/// {"scenes": [...]}, first scene first). Loading builds the whole scene before any
/// creation callback runs, then wakes it in tree order.
class SceneManager final : public WorldService {
public:
    explicit SceneManager(World& world);
    ~SceneManager() override;

    /// Read from the asset root on first use unless set.
    const std::vector<std::string>& buildList();
    void setBuildList(std::vector<std::string> names);
    /// -1 for a scene that is not in the build list.
    int BuildIndexOf(std::string_view name);

    /// Now. Null, after a "[Scene]" warning, for a scene not in the build list or a file
    /// that can't be read; nothing changes then.
    Scene* LoadScene(std::string_view name, SceneLoadMode mode = SceneLoadMode::Single);
    /// Over the next frames: the file is read, the scene built, then woken (single mode
    /// unloads the others at that point). A bad name gives an operation that is already
    /// done and failed.
    SceneOperation LoadSceneAsync(std::string_view name, SceneLoadMode mode = SceneLoadMode::Single);
    /// False, after a warning, when no scene of that name is loaded.
    bool UnloadScene(std::string_view name);
    /// Done on the next frame; failed at once when no scene of that name is loaded.
    SceneOperation UnloadSceneAsync(std::string_view name);

    bool IsSceneLoaded(std::string_view name) const;
    /// The first loaded scene of that name (never the scene of objects kept across loads).
    Scene* FindLoadedScene(std::string_view name) const;
    /// False when no loaded scene has that name.
    bool SetActiveScene(std::string_view name);

private:
    using Roots = std::vector<std::pair<Ref<SceneObject>, bool>>;
    struct PendingLoad {
        std::shared_ptr<SceneOperation::State> state;
        SceneLoadMode mode = SceneLoadMode::Single;
        int buildIndex = -1;
        int step = 0;
        nlohmann::json document;
        int sceneHandle = 0;
        Roots roots;
    };

    std::optional<nlohmann::json> ReadSceneFile(const std::string& name);
    /// A new scene, not yet loaded, holding the built roots, all inactive.
    Scene& Prepare(const nlohmann::json& document, const std::string& name, int buildIndex, Roots& roots);
    void Finish(Scene& scene, const Roots& roots, SceneLoadMode mode);
    void StepLoad(const std::shared_ptr<PendingLoad>& load);
    void PostToNextFrame(std::function<void()> work);
    static std::shared_ptr<SceneOperation::State> Failed(std::string name, std::string error);

    World& mWorld;
    std::optional<std::vector<std::string>> mBuildList;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);  // posted work checks it
};
