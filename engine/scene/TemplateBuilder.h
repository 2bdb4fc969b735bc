#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/FieldReadContext.h"
#include "engine/scene/TemplatePlan.h"

class ComponentRegistry;
class ObjectTemplate;
struct RegisteredComponent;
class Resources;
class SceneObject;
class Transform;
class World;

/// Builds object trees from the template format (templates and scene files).
/// Everything is made under an inactive root, so no creation callback runs until
/// the caller activates the finished tree: then they run in tree order, with every
/// node reference already set. Bad data gives a "[Scene]" warning naming the
/// template, the node path and the field, and the rest still loads.
class TemplateBuilder final : public FieldReadContext {
public:
    /// Trees nested (children or templates) deeper than this are cut off.
    static constexpr int sMaxDepth = 64;

    explicit TemplateBuilder(World& world);

    /// The root (null when the template makes nothing), inactive; `rootActive` gets the
    /// root's own active flag for the caller to apply.
    SceneObject* Build(const ObjectTemplate& objectTemplate, Transform* parent, bool& rootActive);
    /// A scene document's roots, made in the active scene, each inactive and paired with
    /// its own active flag.
    std::vector<std::pair<Ref<SceneObject>, bool>> BuildScene(const nlohmann::json& document,
                                                              std::string_view sceneName);

    void DeferNodeReference(Component& owner, std::string nodePath, Assign assign) override;
    Resources& resources() override { return mResources; }

private:
    struct Deferred {
        Ref<Component> owner;
        std::string path;   // what the field names
        std::string node;   // where the field sits, for messages
        std::string where;  // component and field, for messages
        Assign assign;
    };
    struct Scope {
        // The template's path or the scene's name, alive while its scope is: messages are rare, so
        // the label ("template \"UI/Tips\"") is only written when one is given.
        std::string_view name;
        bool isScene = false;
        Ref<SceneObject> root;
        std::vector<Ref<SceneObject>> sceneRoots;
        std::vector<Deferred> deferred;
    };

    /// `parentPath`: nullopt for a template root ("."), "" for a scene root (its name).
    SceneObject* BuildNode(const nlohmann::json& node, Transform* parent,
                           const std::optional<std::string>& parentPath, int depth, bool* rootActive,
                           std::string_view defaultName);
    SceneObject* BuildNested(const nlohmann::json& node, Transform* parent,
                             const std::optional<std::string>& parentPath, int depth, bool* rootActive);
    /// A template's tree from its plan: what BuildNode does with the template's JSON.
    SceneObject* BuildTemplateRoot(const ObjectTemplate& objectTemplate, Transform* parent, int depth,
                                   bool* rootActive);
    SceneObject* BuildPlanned(const TemplatePlan::Node& node, Transform* parent, int depth, bool* rootActive);
    void AddPlannedComponents(SceneObject& object, const TemplatePlan::Node& node);
    void ReadOtherKeys(SceneObject& object, const nlohmann::json& node, const std::string& path);
    void ReadTransform(SceneObject& object, const nlohmann::json& block, const std::string& path);
    void ReadLayer(SceneObject& object, const nlohmann::json& value, const std::string& path);
    void AddComponents(SceneObject& object, const nlohmann::json& list, const std::string& path);
    void ReadFields(Component& component, const RegisteredComponent& type, const nlohmann::json& fields,
                    const std::string& path);
    void ApplyOverrides(SceneObject& root, const nlohmann::json& list, const std::string& path);
    void Resolve(Scope& scope);
    SceneObject* Locate(const Scope& scope, std::string_view path) const;
    void Warn(const std::string& path, const std::string& message) const;

    World& mWorld;
    ComponentRegistry& mRegistry;
    Resources& mResources;
    std::vector<Scope> mScopes;                // innermost last
    std::vector<std::string_view> mExpanding;  // template paths being built, against self-nesting
    // The node and field being read, kept for deferred messages. Only pointers: most fields never
    // need a message, and building the texts for each one costs more than reading it.
    const std::string* mNode = nullptr;
    const std::string* mTypeName = nullptr;
    const std::string* mFieldKey = nullptr;
    /// "component \"T\" field \"f\"" for the field being read.
    std::string Where() const;
};
