#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldService.h"

class CloneMap;
class FieldReadContext;
class SceneObject;
class World;
template <class C> class ComponentTypeBuilder;

/// One serialised field of a registered component type.
struct RegisteredField {
    using Read =
        std::function<bool(Component&, const nlohmann::json&, FieldReadContext&, std::string& error)>;
    using Copy = std::function<void(const Component& from, Component& to, const CloneMap&)>;
    std::string name;
    Read read;
    Copy copy;
};

/// A component type templates can name: how to make one and its fields.
struct RegisteredComponent {
    std::string name;
    const ComponentType* type = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<RegisteredField> fields;

    const RegisteredField* FindField(std::string_view fieldName) const;
};

/// The world's table of component types that templates, scenes and clones can make.
/// Each area and game folder registers its types from a start-up function it calls
/// (never from static initialisers: static libraries drop unreferenced objects).
class ComponentRegistry final : public WorldService {
public:
    /// Handles a node block other than the built-in keys (the UI's "rect"); false with
    /// `error` for a bad block.
    using BlockHandler =
        std::function<bool(SceneObject& node, const nlohmann::json& block, std::string& error)>;

    /// Gives a clone the values of a transform subclass the scene area doesn't know (the UI's
    /// rect transform): swaps the copy's plain transform, which already has the original's
    /// local placement, for the subclass and copies the rest.
    using TransformCopier = std::function<void(const Transform& original, SceneObject& copy)>;

    explicit ComponentRegistry(World& world);

    /// Names the type (its ComponentType takes the name) and returns a builder for its fields.
    /// Registering a name again replaces the entry.
    template <class C> ComponentTypeBuilder<C> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, C>, "components derive from Component");
        static_assert(!std::is_base_of_v<Transform, C>, "transforms are set by the node's transform block");
        static_assert(std::is_default_constructible_v<C>, "templates make components with no arguments");
        ComponentType& type = ComponentTypeOf<C>();
        type.name = name;
        RegisteredComponent& entry = Add(std::move(name), type, [] { return std::make_unique<C>(); });
        return ComponentTypeBuilder<C>(entry, mGeneration);
    }

    const RegisteredComponent* Find(std::string_view name) const;
    /// Moves on whenever a type or a field is registered, so what was looked up before can tell.
    uint64_t generation() const { return mGeneration; }
    const RegisteredComponent* Find(const ComponentType& type) const;
    const std::vector<std::unique_ptr<RegisteredComponent>>& types() const { return mTypes; }

    void SetBlockHandler(std::string key, BlockHandler handler);
    const BlockHandler* FindBlockHandler(std::string_view key) const;

    /// `type` is the transform subclass's typeid; setting it again replaces the copier.
    void SetTransformCopier(std::type_index type, TransformCopier copier);
    const TransformCopier* FindTransformCopier(std::type_index type) const;

private:
    RegisteredComponent& Add(std::string name, const ComponentType& type,
                             std::function<std::unique_ptr<Component>()> create);

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };

    std::vector<std::unique_ptr<RegisteredComponent>> mTypes;  // stable addresses for builders
    // Every node of every template names its component types: looked up by name, not by a walk
    // over all types. Rebuilt on the first look-up after a registration; the first of equal names wins.
    mutable std::unordered_map<std::string, const RegisteredComponent*, NameHash, std::equal_to<>> mByName;
    mutable bool mByNameStale = true;
    uint64_t mGeneration = 0;
    std::vector<std::pair<std::string, BlockHandler>> mBlockHandlers;
    std::vector<std::pair<std::type_index, TransformCopier>> mTransformCopiers;
};

#include "engine/scene/ComponentTypeBuilder.h"
