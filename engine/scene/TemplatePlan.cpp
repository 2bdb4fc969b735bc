/*
 * Turns a template's parsed JSON into a tree of nodes that later building can walk without
 * searching for keys again. Compile notes the registry and its generation, then CompileNode works
 * down through the children and hands each component list to CompileComponents. A bad entry does
 * not end the work: its message is stored in the plan and its neighbours are still read. Nodes
 * hold raw pointers into the JSON and to registered types and fields, so a plan is usable while
 * that JSON lives and Fits still holds.
 */
#include "engine/scene/TemplatePlan.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TemplateBuilder.h"

// An unset parent path marks a template root, which is "." whatever its name. The dot is dropped
// below it: parent "." with "Arm" gives "Arm", and parent "Arm" with "Hand" gives "Arm/Hand".
std::string TemplatePlan::Join(const std::optional<std::string>& parentPath, const std::string& name) {
    if (!parentPath) return ".";
    if (parentPath->empty()) return name;
    if (*parentPath == ".") return name;
    return *parentPath + "/" + name;
}

std::shared_ptr<const TemplatePlan> TemplatePlan::Compile(const nlohmann::json& root,
                                                          std::string_view defaultName,
                                                          const ComponentRegistry& registry) {
    auto plan = std::make_shared<TemplatePlan>();
    plan->mRegistry = &registry;
    // Taken before the nodes are compiled, so a registration made in between would leave the plan
    // out of date instead of seeming to fit.
    plan->mGeneration = registry.generation();
    CompileNode(plan->mRoot, root, std::nullopt, defaultName, registry, 0);
    return plan;
}

// Type and field pointers, and the "unknown type" messages too, were settled by lookups in one
// registry at one generation. Both must match, or a plan could miss a type registered since.
bool TemplatePlan::Fits(const ComponentRegistry& registry) const {
    return &registry == mRegistry && registry.generation() == mGeneration;
}

void TemplatePlan::CompileNode(Node& out, const nlohmann::json& node,
                               const std::optional<std::string>& parentPath, std::string_view defaultName,
                               const ComponentRegistry& registry, int depth) {
    // Set ahead of the early returns, so cut-off, nested and non-object nodes have them as well.
    out.json = &node;
    out.parentPath = parentPath;
    // This also ends the recursion. The root is depth 0 and a node at exactly sMaxDepth is still
    // compiled in full; its children stop here and stay Kind::Plain, whatever they hold.
    if (depth > TemplateBuilder::sMaxDepth) return;
    if (!node.is_object()) {
        out.kind = Node::Kind::NotAnObject;
        return;
    }
    const nlohmann::json* nameValue = nullptr;
    const nlohmann::json* activeValue = nullptr;
    const nlohmann::json* tagValue = nullptr;
    const nlohmann::json* transformValue = nullptr;
    const nlohmann::json* componentsValue = nullptr;
    const nlohmann::json* childrenValue = nullptr;
    // The values are collected first and handled afterwards in a fixed order. nlohmann::json walks
    // an object's keys sorted by default, so "children" turns up before "name", yet the children
    // need the path made from that name.
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json* value = &*it;
        if (key == "name")
            nameValue = value;
        else if (key == "active")
            activeValue = value;
        else if (key == "layer")
            out.layerValue = value;
        else if (key == "tag")
            tagValue = value;
        else if (key == "transform")
            transformValue = value;
        else if (key == "components")
            componentsValue = value;
        else if (key == "children")
            childrenValue = value;
        else if (key == "template")
            out.kind = Node::Kind::Nested;
        else
            out.otherKeys = true;
    }
    // The loop may already have set layerValue or otherKeys on a nested node; its name, path and
    // remaining values stay at their defaults.
    if (out.kind == Node::Kind::Nested) return;  // its template is looked up for each instance

    out.name = std::string(defaultName);
    // A name of the wrong type is reported on any node, but a missing one only below the root,
    // because a root normally takes defaultName. A root with "name": 5 keeps defaultName and gets
    // the "must be a string" message.
    if (nameValue && nameValue->is_string())
        out.name = nameValue->get<std::string>();
    else if (nameValue || parentPath)
        out.nameWarning = nameValue ? "\"name\" must be a string" : "has no \"name\"";
    const std::string path = Join(parentPath, out.name);
    out.path = path;

    if (activeValue) {
        if (activeValue->is_boolean())
            out.active = activeValue->get<bool>();
        else
            out.activeWarning =
                std::string("\"active\": expected bool, found ") + FieldCodec::KindOf(*activeValue);
    }
    // Plain layer numbers are decoded once; names and bad values take the per-instance read, which
    // knows the layer names registered by then and gives the messages.
    if (const nlohmann::json* v = out.layerValue) {
        int64_t n = -1;
        // is_number_integer is true for unsigned numbers as well, so they are tested first and
        // compared before the cast to a signed type. A float such as 3.0 matches neither branch
        // and leaves n at -1.
        if (v->is_number_unsigned())
            n = v->get<uint64_t>() < 32 ? int64_t(v->get<uint64_t>()) : -1;
        else if (v->is_number_integer())
            n = v->get<int64_t>();
        // Clearing layerValue marks the layer as decoded: 5 gives layer 5 and a null layerValue,
        // while 32, -1 or "Water" leave layer at -1 and layerValue pointing at the JSON.
        if (n >= 0 && n < 32) {
            out.layer = int(n);
            out.layerValue = nullptr;
        }
    }
    if (tagValue) {
        if (tagValue->is_string())
            out.tag = tagValue->get<std::string>();
        else
            out.tagWarning = std::string("\"tag\": expected string, found ") + FieldCodec::KindOf(*tagValue);
    }
    if (transformValue) {
        if (!transformValue->is_object()) {
            out.transform.push_back({TransformStep::Kind::Warning, Vec3(),
                                     std::string("\"transform\": expected object, found ") +
                                         FieldCodec::KindOf(*transformValue)});
        } else {
            for (const auto& [key, value] : transformValue->items()) {
                // Each key yields one step, which starts as Kind::Warning. The branches that
                // continue early therefore set nothing but the text, and the message keeps its
                // place among the placements.
                TransformStep step;
                if (key != "position" && key != "rotation" && key != "scale") {
                    step.warning = "\"transform\": unknown key \"" + key + "\"; ignored";
                    out.transform.push_back(std::move(step));
                    continue;
                }
                std::string error;
                if (!FieldCodec::Read(value, step.value, error)) {
                    step.warning = "\"transform\" \"" + key + "\": " + error;
                    out.transform.push_back(std::move(step));
                    continue;
                }
                // Other keys were turned away above, so the last case can only be "scale".
                step.kind = key == "position"   ? TransformStep::Kind::Position
                            : key == "rotation" ? TransformStep::Kind::Rotation
                                                : TransformStep::Kind::Scale;
                out.transform.push_back(std::move(step));
            }
        }
    }
    if (componentsValue) CompileComponents(out, *componentsValue, registry);
    if (childrenValue) {
        if (!childrenValue->is_array()) {
            out.childrenWarning =
                std::string("\"children\": expected array, found ") + FieldCodec::KindOf(*childrenValue);
        } else {
            // Sized once before the loop: CompileNode fills each child through a reference, which
            // a growing vector would invalidate.
            out.children.resize(childrenValue->size());
            // Children have a parent path, so one without a name is called "Node" and also gets
            // the missing name warning. Below "Arm" its path is "Arm/Node".
            for (size_t i = 0; i < childrenValue->size(); ++i)
                CompileNode(out.children[i], (*childrenValue)[i], path, "Node", registry, depth + 1);
        }
    }
}

void TemplatePlan::CompileComponents(Node& out, const nlohmann::json& list,
                                     const ComponentRegistry& registry) {
    if (!list.is_array()) {
        out.componentsWarning =
            std::string("\"components\": expected array, found ") + FieldCodec::KindOf(list);
        return;
    }
    for (const nlohmann::json& entry : list) {
        // Added before any check, so a refused entry still takes its place in the list, with its
        // warning and no steps.
        Component& component = out.components.emplace_back();
        // The condition below tests is_object first and end second, so typeIt is read only when a
        // "type" was found.
        const auto typeIt = entry.is_object() ? entry.find("type") : entry.end();
        if (!entry.is_object() || typeIt == entry.end() || !typeIt->is_string()) {
            component.warning = "a component entry needs a \"type\" text; skipped";
            continue;
        }
        const std::string& typeName = typeIt->get_ref<const std::string&>();
        component.type = registry.Find(typeName);
        if (!component.type) {
            component.warning = "unknown component type \"" + typeName + "\"; skipped";
            continue;
        }
        const RegisteredComponent& type = *component.type;
        // Steps follow the order in which the entry's keys are walked, and "type" adds none. An
        // entry with "enabled", "fields" and "type" gives two steps, Enabled and then Fields.
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const std::string& key = it.key();
            const nlohmann::json& value = *it;
            if (key == "type") continue;
            ComponentStep& step = component.steps.emplace_back();
            if (key == "enabled") {
                if (value.is_boolean()) {
                    step.kind = ComponentStep::Kind::Enabled;
                    step.enabled = value.get<bool>();
                } else {
                    step.warning = "component \"" + typeName + "\" \"enabled\": expected bool, found " +
                                   FieldCodec::KindOf(value);
                }
            } else if (key == "fields") {
                if (!value.is_object()) {
                    step.warning = "component \"" + type.name + "\" \"fields\": expected object, found " +
                                   FieldCodec::KindOf(value);
                    // The step keeps Kind::Warning, since its kind is changed only after this
                    // check.
                    continue;
                }
                step.kind = ComponentStep::Kind::Fields;
                for (auto f = value.begin(); f != value.end(); ++f) {
                    Field& field = step.fields.emplace_back();
                    // key() refers to the string stored in the JSON object, not to a temporary, so
                    // the address stays good after the iterator moves on.
                    field.key = &f.key();
                    field.value = &*f;
                    // An unknown field keeps its entry with a null pointer and a message, and the
                    // fields around it are unaffected. Values are not decoded here.
                    field.field = type.FindField(f.key());
                    if (!field.field)
                        field.warning =
                            "component \"" + type.name + "\" has no field \"" + f.key() + "\"; ignored";
                }
            } else {
                step.warning = "component \"" + typeName + "\": unknown key \"" + key + "\"; ignored";
            }
        }
    }
}
