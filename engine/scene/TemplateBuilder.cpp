/*
 * Turns template plans and scene JSON into object trees. Build and BuildScene open a scope, make
 * the nodes depth first, and only then resolve the node references that field readers left in that
 * scope. Template trees run through BuildPlanned from a prepared plan and scene trees through
 * BuildNode from raw JSON; both hand a node that places another template to BuildNested, which
 * opens a scope of its own. mScopes and mExpanding are stacks: their innermost entries decide the
 * label of a warning, where a reference is looked up and which templates may still be nested, so
 * pushes and pops must stay paired.
 */
#include "engine/scene/TemplateBuilder.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/ObjectTemplate.h"

namespace {
// Must match the keys NodeMembers picks out. A key handled there but absent here would be reported
// as unknown by ReadOtherKeys; one listed only here would be skipped without a word.
constexpr const char* sNodeKeys[] = {"name", "active", "layer", "tag", "transform", "components", "children"};
// A nested node takes fewer keys than a plain one: "layer", "tag", "components" or "children" on
// it are warned about and ignored, since the nested template supplies them.
constexpr const char* sNestedKeys[] = {"template", "name", "active", "transform", "overrides"};

template <size_t N> bool IsOneOf(const std::string& key, const char* const (&keys)[N]) {
    return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; });
}

// Null when the key is absent. A key present with a JSON null still gives a pointer, so callers
// see a value of the wrong type rather than a missing one. The pointer looks into the object and
// is good only while that JSON lives unchanged.
const nlohmann::json* Member(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

/// A plain node's members, found in one walk over its keys: every instance of every template
/// reads them, and a look-up per key costs more than the walk.
struct NodeMembers {
    const nlohmann::json* name = nullptr;
    const nlohmann::json* active = nullptr;
    const nlohmann::json* layer = nullptr;
    const nlohmann::json* tag = nullptr;
    const nlohmann::json* transform = nullptr;
    const nlohmann::json* components = nullptr;
    const nlohmann::json* children = nullptr;
    bool nested = false;  // has "template"
    bool others = false;  // has a key none of the above

    // Needs an object, because key() throws on iterators of other JSON types; BuildNode checks
    // this first. The members point into the node and copy nothing.
    explicit NodeMembers(const nlohmann::json& node) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            const nlohmann::json* value = &*it;
            if (key == "name")
                name = value;
            else if (key == "active")
                active = value;
            else if (key == "layer")
                layer = value;
            else if (key == "tag")
                tag = value;
            else if (key == "transform")
                transform = value;
            else if (key == "components")
                components = value;
            else if (key == "children")
                children = value;
            else if (key == "template")
                nested = others = true;
            else
                others = true;
        }
    }
};
}  // namespace

// The world and both services are held by reference, so the builder must not be used after they
// are gone.
TemplateBuilder::TemplateBuilder(World& world)
    : mWorld(world), mRegistry(world.Service<ComponentRegistry>()), mResources(world.Service<Resources>()) {}

namespace {
std::string Join(const std::optional<std::string>& parentPath, const std::string& name) {
    return TemplatePlan::Join(parentPath, name);
}
}  // namespace

// The label comes from the innermost scope. That is why BuildNested closes the nested scope before
// it reads its overrides: their warnings then name the outer file, where the bad text stands.
void TemplateBuilder::Warn(const std::string& path, const std::string& message) const {
    if (mScopes.empty()) {
        Log::Warning("[Scene] template: node \"{}\": {}", path, message);
        return;
    }
    const Scope& scope = mScopes.back();
    Log::Warning("[Scene] {} \"{}\": node \"{}\": {}", scope.isScene ? "scene" : "template", scope.name, path,
                 message);
}

SceneObject* TemplateBuilder::Build(const ObjectTemplate& objectTemplate, Transform* parent,
                                    bool& rootActive) {
    // Entered before any node is made, so a node inside this template that nests the same path is
    // already caught by BuildNested.
    mExpanding.push_back(objectTemplate.path());
    mScopes.push_back(Scope{objectTemplate.path(), false, {}, {}, {}});
    SceneObject* root = BuildTemplateRoot(objectTemplate, parent, 0, &rootActive);
    // The root is stored before Resolve because Locate starts from it, and the scope is popped
    // after Resolve because Warn still needs its label.
    mScopes.back().root = Ref<SceneObject>(root);
    Resolve(mScopes.back());
    mScopes.pop_back();
    mExpanding.pop_back();
    return root;
}

// Bad parts cost only themselves: an unknown key is skipped, a root that can't be built is left
// out, and a document without "roots" gives an empty list with no warning.
std::vector<std::pair<Ref<SceneObject>, bool>> TemplateBuilder::BuildScene(const nlohmann::json& document,
                                                                           std::string_view sceneName) {
    std::vector<std::pair<Ref<SceneObject>, bool>> out;
    mScopes.push_back(Scope{sceneName, true, {}, {}, {}});
    if (!document.is_object()) {
        Log::Warning("[Scene] scene \"{}\": the file must hold an object with \"roots\"", sceneName);
    } else {
        for (const auto& [key, value] : document.items())
            if (key != "roots")
                Log::Warning("[Scene] scene \"{}\": unknown key \"{}\"; ignored", sceneName, key);
        const nlohmann::json* roots = Member(document, "roots");
        if (roots && !roots->is_array())
            Log::Warning("[Scene] scene \"{}\": \"roots\" must be an array; the scene is empty", sceneName);
        if (roots && roots->is_array()) {
            for (const nlohmann::json& node : *roots) {
                bool active = true;
                SceneObject* root = BuildNode(node, nullptr, std::string(), 0, &active, "Node");
                if (!root) continue;
                out.emplace_back(Ref<SceneObject>(root), active);
                // The scene's lookup list is filled beside the result, since a scene has no single
                // root from which Locate could search.
                mScopes.back().sceneRoots.emplace_back(root);
            }
        }
    }
    // Runs after the last root is made, so a field in the first root may name a node in the last
    // one.
    Resolve(mScopes.back());
    mScopes.pop_back();
    return out;
}

// Makes one node from raw JSON, then its children by recursion. BuildPlanned does the same steps
// in the same order from a plan, so a change to the format's behaviour belongs in both. A null
// return means nothing was made for this node; bad members only warn and leave the rest standing.
SceneObject* TemplateBuilder::BuildNode(const nlohmann::json& node, Transform* parent,
                                        const std::optional<std::string>& parentPath, int depth,
                                        bool* rootActive, std::string_view defaultName) {
    // The root has depth 0, so depths 0 to 64 are built and a node at depth 65 is dropped together
    // with everything below it.
    if (depth > sMaxDepth) {
        Warn(parentPath.value_or("."),
             "nodes nest deeper than " + std::to_string(sMaxDepth) + " levels; cut off");
        return nullptr;
    }
    if (!node.is_object()) {
        Warn(Join(parentPath, "?"),
             std::string("a node must be an object, found ") + FieldCodec::KindOf(node) + "; skipped");
        return nullptr;
    }
    const NodeMembers members(node);
    // Leaves before the name is read, because a nested node without a name takes the template's
    // own instance name instead of defaultName.
    if (members.nested) return BuildNested(node, parent, parentPath, depth, rootActive);

    std::string name(defaultName);
    // A missing or non-string name warns and keeps defaultName. The test on parentPath asks
    // whether the optional holds a value, not whether the text is empty, so a scene root with its
    // "" path is warned about too.
    const nlohmann::json* nameValue = members.name;
    if (nameValue && nameValue->is_string())
        name = nameValue->get<std::string>();
    else if (nameValue || parentPath)  // a template root may take its file's name
        Warn(Join(parentPath, name), nameValue ? "\"name\" must be a string" : "has no \"name\"");
    const std::string path = Join(parentPath, name);

    SceneObject* object = mWorld.CreateObject(name, parent);
    if (rootActive) object->SetActive(false);  // nothing wakes until the tree is complete
    bool active = true;
    if (const nlohmann::json* v = members.active) {
        if (v->is_boolean())
            active = v->get<bool>();
        else
            Warn(path, std::string("\"active\": expected bool, found ") + FieldCodec::KindOf(*v));
    }
    // A root's flag goes to the caller, as setting it here would wake a half-built tree. A child
    // has a null rootActive and takes its flag at once; the inactive root above it keeps it
    // asleep.
    if (rootActive)
        *rootActive = active;
    else
        object->SetActive(active);

    if (const nlohmann::json* v = members.layer) ReadLayer(*object, *v, path);
    if (const nlohmann::json* v = members.tag) {
        if (v->is_string())
            object->setTag(v->get<std::string>());
        else
            Warn(path, std::string("\"tag\": expected string, found ") + FieldCodec::KindOf(*v));
    }
    if (const nlohmann::json* v = members.transform) ReadTransform(*object, *v, path);
    // Block handlers ("rect") and unknown keys are rare: most nodes have nothing more to walk.
    if (members.others) ReadOtherKeys(*object, node, path);
    // Comes before the children exist, so a field that names a node further down can't be looked
    // up yet; its reader defers it to the scope.
    if (const nlohmann::json* v = members.components) AddComponents(*object, *v, path);
    if (const nlohmann::json* v = members.children) {
        if (!v->is_array()) {
            Warn(path, std::string("\"children\": expected array, found ") + FieldCodec::KindOf(*v));
        } else {
            const Ref<SceneObject> self(object);
            for (const nlohmann::json& child : *v) {
                // Tested before each child, because object->transform() on the next line needs the
                // object to be still there.
                if (!self) break;
                BuildNode(child, &object->transform(), path, depth + 1, nullptr, "Node");
            }
        }
    }
    return object;
}

// Handles what NodeMembers lumped together as others. It walks all the node's keys again and
// passes over those the caller has already read.
void TemplateBuilder::ReadOtherKeys(SceneObject& object, const nlohmann::json& node,
                                    const std::string& path) {
    for (const auto& [key, value] : node.items()) {
        if (IsOneOf(key, sNodeKeys)) continue;
        // The registry is asked before the "rect" case, so a registered "rect" handler takes the
        // block and the special message appears only without one. A handler reports failure by
        // returning false with its reason in error.
        if (const ComponentRegistry::BlockHandler* handler = mRegistry.FindBlockHandler(key)) {
            std::string error;
            if (!(*handler)(object, value, error)) Warn(path, "\"" + key + "\": " + error);
        } else if (key == "rect") {
            Warn(path, "\"rect\" needs rect transforms, which nothing has registered; ignored");
        } else {
            Warn(path, "unknown key \"" + key + "\"; ignored");
        }
    }
}

// The depth goes on from the caller's instead of starting again at 0, so templates nested in one
// another count toward the same sMaxDepth as plain children.
SceneObject* TemplateBuilder::BuildTemplateRoot(const ObjectTemplate& objectTemplate, Transform* parent,
                                                int depth, bool* rootActive) {
    // Held for the build: a plan points into the template's JSON.
    const std::shared_ptr<const TemplatePlan> plan = objectTemplate.plan(mRegistry);
    return BuildPlanned(plan->root(), parent, depth, rootActive);
}

// The counterpart of BuildNode for a node whose values were checked when the plan was made.
// Problems found then are kept in the plan as texts and given here, so each build repeats them
// under the label of the current scope.
SceneObject* TemplateBuilder::BuildPlanned(const TemplatePlan::Node& node, Transform* parent, int depth,
                                           bool* rootActive) {
    using Kind = TemplatePlan::Node::Kind;
    if (depth > sMaxDepth) {
        Warn(node.parentPath.value_or("."),
             "nodes nest deeper than " + std::to_string(sMaxDepth) + " levels; cut off");
        return nullptr;
    }
    if (node.kind == Kind::NotAnObject) {
        Warn(Join(node.parentPath, "?"),
             std::string("a node must be an object, found ") + FieldCodec::KindOf(*node.json) + "; skipped");
        return nullptr;
    }
    if (node.kind == Kind::Nested) return BuildNested(*node.json, parent, node.parentPath, depth, rootActive);

    const std::string& path = node.path;
    if (node.nameWarning) Warn(path, *node.nameWarning);
    SceneObject* object = mWorld.CreateObject(node.name, parent);
    if (rootActive) object->SetActive(false);  // nothing wakes until the tree is complete
    if (node.activeWarning) Warn(path, *node.activeWarning);
    if (rootActive)
        *rootActive = node.active;
    else
        object->SetActive(node.active);

    // A layer of 0 or more is ready to set. A negative one with a layerValue was left open by the
    // plan, so ReadLayer works it out now, by name or number, and warns if it can't.
    if (node.layer >= 0)
        object->setLayer(node.layer);
    else if (node.layerValue)
        ReadLayer(*object, *node.layerValue, path);
    if (node.tag)
        object->setTag(*node.tag);
    else if (node.tagWarning)
        Warn(path, *node.tagWarning);
    if (!node.transform.empty()) {
        Transform& t = object->transform();
        // The steps run in the plan's order, and a bad entry is a warning step among the others,
        // so it doesn't stop the position, rotation or scale that follows it.
        for (const TemplatePlan::TransformStep& step : node.transform) {
            switch (step.kind) {
            case TemplatePlan::TransformStep::Kind::Position:
                t.setLocalPosition(step.value);
                break;
            case TemplatePlan::TransformStep::Kind::Rotation:
                t.setLocalEulerAngles(step.value);
                break;
            case TemplatePlan::TransformStep::Kind::Scale:
                t.setLocalScale(step.value);
                break;
            case TemplatePlan::TransformStep::Kind::Warning:
                Warn(path, step.warning);
                break;
            }
        }
    }
    // Block handlers take raw JSON, so this part reads the node's source again rather than planned
    // values.
    if (node.otherKeys) ReadOtherKeys(*object, *node.json, path);
    if (node.componentsWarning) Warn(path, *node.componentsWarning);
    AddPlannedComponents(*object, node);
    if (node.childrenWarning) {
        Warn(path, *node.childrenWarning);
    } else if (!node.children.empty()) {
        // The same guard as in BuildNode: the parent is checked again before each child hangs
        // under its transform.
        const Ref<SceneObject> self(object);
        for (const TemplatePlan::Node& child : node.children) {
            if (!self) break;
            BuildPlanned(child, &object->transform(), depth + 1, nullptr);
        }
    }
    return object;
}

// Replays the plan's component entries in order. An entry without a type stands for one that
// couldn't be planned and carries only its warning, so the components after it are still added.
void TemplateBuilder::AddPlannedComponents(SceneObject& object, const TemplatePlan::Node& node) {
    const std::string& path = node.path;
    for (const TemplatePlan::Component& entry : node.components) {
        if (!entry.type) {
            Warn(path, entry.warning);
            continue;
        }
        const RegisteredComponent& type = *entry.type;
        Component* component = object.AddComponent(type.create(), *type.type);
        // The component is already on the object when its steps run, so a bad step costs one
        // setting and not the component.
        for (const TemplatePlan::ComponentStep& step : entry.steps) {
            switch (step.kind) {
            case TemplatePlan::ComponentStep::Kind::Enabled:
                component->setEnabled(step.enabled);
                break;
            case TemplatePlan::ComponentStep::Kind::Warning:
                Warn(path, step.warning);
                break;
            case TemplatePlan::ComponentStep::Kind::Fields:
                for (const TemplatePlan::Field& field : step.fields) {
                    if (!field.field) {
                        Warn(path, field.warning);
                        continue;
                    }
                    // Set before the read because the reader gets this builder as its context: if
                    // it calls DeferNodeReference, the message texts are made from these three
                    // pointers. Where() below uses them as well.
                    mNode = &path;
                    mTypeName = &type.name;
                    mFieldKey = field.key;
                    std::string error;
                    if (!field.field->read(*component, *field.value, *this, error))
                        Warn(path, Where() + ": " + error + "; kept its default");
                }
                // The pointers lead to data owned by the plan and the node, so they are dropped
                // once the fields are read.
                mNode = mTypeName = mFieldKey = nullptr;
                break;
            }
        }
    }
}

// Places another template as one node: checks the entry, builds the template in its own scope,
// then applies this instance's name, active flag, transform and field overrides. The early returns
// for a bad entry come before anything is pushed or made.
SceneObject* TemplateBuilder::BuildNested(const nlohmann::json& node, Transform* parent,
                                          const std::optional<std::string>& parentPath, int depth,
                                          bool* rootActive) {
    // operator[] on a const JSON object needs the key to exist. BuildNode comes here only after
    // NodeMembers has seen "template".
    const nlohmann::json& templatePath = node["template"];
    const nlohmann::json* nameValue = Member(node, "name");
    // Empty when the name is missing, not a string or "". In all three cases the object keeps the
    // name its template gives it.
    const std::string given =
        nameValue && nameValue->is_string() ? nameValue->get<std::string>() : std::string();
    if (!templatePath.is_string()) {
        Warn(Join(parentPath, given.empty() ? "?" : given),
             "\"template\" must be a resource path text; skipped");
        return nullptr;
    }
    const std::string& source = templatePath.get_ref<const std::string&>();
    const std::shared_ptr<ObjectTemplate> nested = mResources.Load<ObjectTemplate>(source);
    if (!nested) {
        Warn(Join(parentPath, given.empty() ? source : given),
             "nested template \"" + source + "\" does not load; skipped");
        return nullptr;
    }
    const std::string path = Join(parentPath, given.empty() ? nested->instanceName() : given);
    if (nameValue && !nameValue->is_string()) Warn(path, "\"name\" must be a string");
    // Holds the templates open on the way down to this node, not all those built so far. If A
    // nests B and B nests A, the list is A, B when the second A is met, and that node is skipped.
    // Two B nodes side by side under A are fine, because the first is popped before the second
    // begins.
    if (std::find(mExpanding.begin(), mExpanding.end(), nested->path()) != mExpanding.end()) {
        Warn(path, "template \"" + nested->path() + "\" nests itself; skipped");
        return nullptr;
    }
    for (const auto& [key, value] : node.items())
        if (!IsOneOf(key, sNestedKeys))
            Warn(path, "unknown key \"" + key + "\" on a nested template; ignored");

    // The nested template's own references are relative to its own root.
    mExpanding.push_back(nested->path());
    mScopes.push_back(Scope{nested->path(), false, {}, {}, {}});
    SceneObject* object = BuildTemplateRoot(*nested, parent, depth + 1, rootActive);
    mScopes.back().root = Ref<SceneObject>(object);
    // The template's own references are settled before the overrides are read. An override of the
    // same reference is deferred to the outer scope and assigned when that one resolves, so it
    // comes later and wins.
    Resolve(mScopes.back());
    mScopes.pop_back();
    mExpanding.pop_back();
    // Checked only after both pops, so a template that makes nothing still leaves the stacks as
    // they were.
    if (!object) return nullptr;

    // Per-instance overrides, read in the outer template's terms.
    if (!given.empty()) object->setName(given);
    // Replaces the flag the template's root has just set, through the same route: into *rootActive
    // for the root of the whole build, directly on the object for a node further down.
    if (const nlohmann::json* v = Member(node, "active")) {
        if (!v->is_boolean())
            Warn(path, std::string("\"active\": expected bool, found ") + FieldCodec::KindOf(*v));
        else if (rootActive)
            *rootActive = v->get<bool>();
        else
            object->SetActive(v->get<bool>());
    }
    // Only the keys present are written. With just "position" given, the rotation and scale from
    // the template stay.
    if (const nlohmann::json* v = Member(node, "transform")) ReadTransform(*object, *v, path);
    if (const nlohmann::json* v = Member(node, "overrides")) ApplyOverrides(*object, *v, path);
    return object;
}

// Takes a layer name or a number. Any failure warns and leaves the object's layer as it was.
void TemplateBuilder::ReadLayer(SceneObject& object, const nlohmann::json& value, const std::string& path) {
    if (value.is_string()) {
        const int layer = Layers::FromName(value.get_ref<const std::string&>());
        if (layer < 0)
            Warn(path, "\"layer\": no layer is named \"" + value.get<std::string>() + "\"");
        else
            object.setLayer(layer);
        return;
    }
    int layer = 0;
    std::string error;
    // The range is checked apart from the read, since any whole number can be read but only 0 up
    // to sCount - 1 is a layer.
    if (!FieldCodec::Read(value, layer, error))
        Warn(path, "\"layer\": " + error);
    else if (layer < 0 || layer >= Layers::sCount)
        Warn(path, "\"layer\": " + std::to_string(layer) + " is outside 0..31");
    else
        object.setLayer(layer);
}

// Each key stands alone: a bad "rotation" is reported and skipped while "position" and "scale"
// still apply. For a nested template this runs on top of values already set.
void TemplateBuilder::ReadTransform(SceneObject& object, const nlohmann::json& block,
                                    const std::string& path) {
    if (!block.is_object()) {
        Warn(path, std::string("\"transform\": expected object, found ") + FieldCodec::KindOf(block));
        return;
    }
    Transform& t = object.transform();
    for (const auto& [key, value] : block.items()) {
        Vec3 v;
        std::string error;
        if (key != "position" && key != "rotation" && key != "scale") {
            Warn(path, "\"transform\": unknown key \"" + key + "\"; ignored");
            continue;
        }
        // Read into a local first, so a value that fails halfway never reaches the transform.
        if (!FieldCodec::Read(value, v, error)) {
            Warn(path, "\"transform\" \"" + key + "\": " + error);
            continue;
        }
        if (key == "position")
            t.setLocalPosition(v);
        else if (key == "rotation")
            t.setLocalEulerAngles(v);
        else
            t.setLocalScale(v);
    }
}

// The raw JSON counterpart of AddPlannedComponents. Entries without a usable or registered type
// are skipped, and the list goes on.
void TemplateBuilder::AddComponents(SceneObject& object, const nlohmann::json& list,
                                    const std::string& path) {
    if (!list.is_array()) {
        Warn(path, std::string("\"components\": expected array, found ") + FieldCodec::KindOf(list));
        return;
    }
    for (const nlohmann::json& entry : list) {
        // Fetched ahead of the key loop because the component must exist before the other keys
        // apply, and the loop meets "type" last: nlohmann::json keeps object keys sorted, so it
        // yields "enabled", "fields", "type" however the file orders them.
        const nlohmann::json* type = entry.is_object() ? Member(entry, "type") : nullptr;
        if (!type || !type->is_string()) {
            Warn(path, "a component entry needs a \"type\" text; skipped");
            continue;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        const RegisteredComponent* registered = mRegistry.Find(typeName);
        if (!registered) {
            Warn(path, "unknown component type \"" + typeName + "\"; skipped");
            continue;
        }
        Component* component = object.AddComponent(registered->create(), *registered->type);
        for (const auto& [key, value] : entry.items()) {
            if (key == "type") continue;
            if (key == "enabled") {
                if (value.is_boolean())
                    component->setEnabled(value.get<bool>());
                else
                    Warn(path, "component \"" + typeName + "\" \"enabled\": expected bool, found " +
                                   FieldCodec::KindOf(value));
            } else if (key == "fields") {
                ReadFields(*component, *registered, value, path);
            } else {
                Warn(path, "component \"" + typeName + "\": unknown key \"" + key + "\"; ignored");
            }
        }
    }
}

// Serves both a component's own "fields" and those of an override. Fields that are not named, or
// whose read fails, are not reset here, so in an override they keep what the nested template gave
// them.
void TemplateBuilder::ReadFields(Component& component, const RegisteredComponent& type,
                                 const nlohmann::json& fields, const std::string& path) {
    if (!fields.is_object()) {
        Warn(path, "component \"" + type.name + "\" \"fields\": expected object, found " +
                       FieldCodec::KindOf(fields));
        return;
    }
    for (const auto& [key, value] : fields.items()) {
        const RegisteredField* field = type.FindField(key);
        if (!field) {
            Warn(path, "component \"" + type.name + "\" has no field \"" + key + "\"; ignored");
            continue;
        }
        // The reader may defer a reference during the call below, and the failure message needs
        // the same texts, so all three are set first.
        mNode = &path;
        mTypeName = &type.name;
        mFieldKey = &key;
        std::string error;
        if (!field->read(component, value, *this, error))
            Warn(path, Where() + ": " + error + "; kept its default");
    }
    // path and key belong to the caller and the loop, so the pointers must not outlast them. While
    // they are null, Where() gives an empty text.
    mNode = mTypeName = mFieldKey = nullptr;
}

std::string TemplateBuilder::Where() const {
    if (!mTypeName || !mFieldKey) return std::string();
    return "component \"" + *mTypeName + "\" field \"" + *mFieldKey + "\"";
}

// Changes fields of components that the nested template has already made; it adds no nodes or
// components. Each entry names a node relative to the nested root, a component type and the fields
// to set. An entry that fails one of these checks is skipped alone.
void TemplateBuilder::ApplyOverrides(SceneObject& root, const nlohmann::json& list, const std::string& path) {
    if (!list.is_array()) {
        Warn(path, std::string("\"overrides\": expected array, found ") + FieldCodec::KindOf(list));
        return;
    }
    for (const nlohmann::json& entry : list) {
        if (!entry.is_object()) {
            Warn(path, "an override must be an object; skipped");
            continue;
        }
        // An entry without "node" means the nested root itself.
        std::string nodePath = ".";
        if (const nlohmann::json* v = Member(entry, "node")) {
            if (!v->is_string()) {
                Warn(path, "override \"node\" must be a node path text; skipped");
                continue;
            }
            nodePath = v->get<std::string>();
        }
        // The full path, for messages only. With path "Hud/Panel" and node "Icon/Text" it is
        // "Hud/Panel/Icon/Text"; with path "." it is just "Icon/Text"; with node "." it stays
        // "Hud/Panel".
        const std::string where = nodePath == "." ? path : (path == "." ? nodePath : path + "/" + nodePath);
        SceneObject* target = nullptr;
        if (nodePath == "." || nodePath.empty()) {
            target = &root;
        } else if (Transform* t = root.transform().Find(nodePath)) {
            target = &t->object();
        }
        if (!target) {
            Warn(path, "override names node \"" + nodePath + "\", which the nested template lacks; skipped");
            continue;
        }
        const nlohmann::json* componentName = Member(entry, "component");
        if (!componentName || !componentName->is_string()) {
            Warn(where, "an override needs a \"component\" type name; skipped");
            continue;
        }
        const RegisteredComponent* type = mRegistry.Find(componentName->get_ref<const std::string&>());
        Component* component = nullptr;
        // Takes the first live component whose type object is the very one registered under that
        // name, so a second component of the same type on the node can't be reached. An
        // unregistered name leaves component null and ends in the same warning as a missing one.
        if (type)
            for (const auto& c : target->components())
                if (c && c->IsAlive() && &c->type() == type->type) {
                    component = c.get();
                    break;
                }
        if (!component) {
            Warn(where, "override names component \"" + componentName->get<std::string>() +
                            "\", which the node lacks; skipped");
            continue;
        }
        // Unknown keys don't stop the entry. This includes "enabled", which a component entry
        // accepts but an override does not.
        for (const auto& [key, value] : entry.items())
            if (key != "node" && key != "component" && key != "fields")
                Warn(where, "override: unknown key \"" + key + "\"; ignored");
        // The nested scope is closed by now, so a node reference among these fields goes to the
        // outer scope, and its path is read from the outer root.
        if (const nlohmann::json* fields = Member(entry, "fields"))
            ReadFields(*component, *type, *fields, where);
    }
}

// Called by field readers while a field is being read. The texts are copied, since the pointers
// behind them are cleared soon after, and the owner is kept as a Ref so that Resolve can tell if
// it has gone. With no scope open the request is dropped.
void TemplateBuilder::DeferNodeReference(Component& owner, std::string nodePath, Assign assign) {
    if (mScopes.empty()) return;
    mScopes.back().deferred.push_back({Ref<Component>(&owner), std::move(nodePath),
                                       mNode ? *mNode : std::string(), Where(), std::move(assign)});
}

// Finds a node by path from the scope's root or, in a scene, from the root named by the first
// segment. Null when nothing matches.
SceneObject* TemplateBuilder::Locate(const Scope& scope, std::string_view path) const {
    // Strips every leading "./", so "././Gun" becomes "Gun" and "./" becomes empty, which means
    // the root in a template. A lone "." is too short to match and is handled further down.
    while (path.size() >= 2 && path.substr(0, 2) == "./")
        path.remove_prefix(2);
    if (scope.isScene) {
        // For "Player/Gun/Muzzle" the slash is at 6: first is "Player" and Find gets "Gun/Muzzle".
        // Without a slash, first is the whole path and the root itself is the answer.
        const size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (const Ref<SceneObject>& r : scope.sceneRoots) {
            SceneObject* root = r.Get();
            // The first live root of that name settles the search. If the rest of the path is not
            // under it, a later root with the same name is not tried.
            if (!root || root->name() != first) continue;
            if (slash == std::string_view::npos) return root;
            Transform* t = root->transform().Find(path.substr(slash + 1));
            return t ? &t->object() : nullptr;
        }
        return nullptr;
    }
    SceneObject* root = scope.root.Get();
    if (!root) return nullptr;
    // Only template scopes give "." and the empty path this meaning; in a scene they are compared
    // with root names like any other text.
    if (path == "." || path.empty()) return root;
    Transform* t = root->transform().Find(path);
    return t ? &t->object() : nullptr;
}

// Runs once the scope's tree is complete and while the scope is still the innermost, as Warn
// labels messages by it. Each reference is settled on its own, so one failure doesn't hold back
// the rest.
void TemplateBuilder::Resolve(Scope& scope) {
    for (Deferred& d : scope.deferred) {
        Component* owner = d.owner.Get();
        // A component that has gone since its field was read needs no value, so its entry is
        // passed over without a warning.
        if (!owner) continue;
        SceneObject* target = Locate(scope, d.path);
        if (!target) {
            Warn(d.node, d.where + ": no node at \"" + d.path + "\"; left empty");
            continue;
        }
        std::string error;
        // assign may still refuse a node that was found; it then returns false and gives the
        // reason in error.
        if (!d.assign(*owner, *target, error)) Warn(d.node, d.where + ": " + error + "; left empty");
    }
    scope.deferred.clear();
}
