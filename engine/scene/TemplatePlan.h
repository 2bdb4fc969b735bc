#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vec3.h"

class ComponentRegistry;
struct RegisteredComponent;
struct RegisteredField;

/// An object template read once into what each instance needs: node names and paths, the
/// component types found by name, the fields found on their types and the placements decoded,
/// with every message a bad entry gives already written. Building an instance then walks this
/// instead of the JSON, in the same order and with the same messages. Values that a field reads
/// (and anything that depends on other templates or on resources) are still read per instance,
/// from the template's JSON, which the template keeps alive as long as its plan.
/// A plan fits the registry it was made against until a type or a field is registered there.
class TemplatePlan final {
public:
    /// One "fields" entry of a component.
    struct Field {
        const RegisteredField* field = nullptr;  // null: the type has no such field, see `warning`
        const std::string* key = nullptr;        // the field's name as written
        const nlohmann::json* value = nullptr;
        std::string warning;
    };
    /// One key of a component entry after "type", in the file's order.
    struct ComponentStep {
        enum class Kind { Enabled, Fields, Warning };
        Kind kind = Kind::Warning;
        bool enabled = true;
        std::vector<Field> fields;
        std::string warning;
    };
    struct Component {
        const RegisteredComponent* type = nullptr;  // null: nothing is made, see `warning`
        std::string warning;
        std::vector<ComponentStep> steps;
    };
    struct TransformStep {
        enum class Kind { Position, Rotation, Scale, Warning };
        Kind kind = Kind::Warning;
        Vec3 value;
        std::string warning;
    };
    struct Node {
        enum class Kind { Plain, Nested, NotAnObject };
        Kind kind = Kind::Plain;
        const nlohmann::json* json = nullptr;
        /// Unset for a template root.
        std::optional<std::string> parentPath;

        std::string name;
        std::string path;
        std::optional<std::string> nameWarning;
        bool active = true;
        std::optional<std::string> activeWarning;
        int layer = -1;  // decoded; -1 with `layerValue` set: read it per instance
        const nlohmann::json* layerValue = nullptr;  // names and bad values
        std::optional<std::string> tag;
        std::optional<std::string> tagWarning;
        std::vector<TransformStep> transform;
        bool otherKeys = false;  // block handlers and unknown keys, read per instance
        std::optional<std::string> componentsWarning;
        std::vector<Component> components;
        std::optional<std::string> childrenWarning;
        std::vector<Node> children;
    };

    /// `defaultName` names a root without a "name" (the template's file name).
    static std::shared_ptr<const TemplatePlan>
    Compile(const nlohmann::json& root, std::string_view defaultName, const ComponentRegistry& registry);

    bool Fits(const ComponentRegistry& registry) const;
    /// A node's path in messages and references: "." for a template root, else below its parent.
    static std::string Join(const std::optional<std::string>& parentPath, const std::string& name);
    const Node& root() const { return mRoot; }

private:
    /// `depth` counts from the template's root: nodes past the builder's nesting limit are never
    /// built, so only what the cut-off message needs is kept of them.
    static void CompileNode(Node& out, const nlohmann::json& node,
                            const std::optional<std::string>& parentPath, std::string_view defaultName,
                            const ComponentRegistry& registry, int depth);
    static void CompileComponents(Node& out, const nlohmann::json& list, const ComponentRegistry& registry);

    Node mRoot;
    const ComponentRegistry* mRegistry = nullptr;
    uint64_t mGeneration = 0;
};
