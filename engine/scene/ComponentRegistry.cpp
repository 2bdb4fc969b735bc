/*
 * Keeps the tables that scene building and cloning look things up in: component types by name or
 * type, handlers for extra node blocks and copiers for transform subclasses. Registering replaces
 * an existing match in place and otherwise appends. Adding a type marks the name index stale and
 * moves the generation on; the next look-up by name rebuilds the index.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectTemplate.h"

const RegisteredField* RegisteredComponent::FindField(std::string_view fieldName) const {
    for (const RegisteredField& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

ComponentRegistry::ComponentRegistry(World& world) {
    // Templates name component types, so "any" loads must know templates as soon as types do.
    Resources& resources = world.Service<Resources>();
    if (!resources.HasLoader<ObjectTemplate>()) ObjectTemplate::RegisterLoader(resources);
}

RegisteredComponent& ComponentRegistry::Add(std::string name, const ComponentType& type,
                                            std::function<std::unique_ptr<Component>()> create) {
    mByNameStale = true;
    ++mGeneration;
    for (auto& existing : mTypes) {
        // The same name or the same type counts as a match. The entry is overwritten where it
        // stands, so its address holds, but its fields start empty and must be declared again.
        if (existing->name != name && existing->type != &type) continue;
        if (existing->type != &type)
            Log::Warning("[Scene] component name \"{}\" moves from {} to another type", name,
                         DemangledTypeName(*existing->type->info));
        *existing = RegisteredComponent{std::move(name), &type, std::move(create), {}};
        return *existing;
    }
    mTypes.push_back(std::make_unique<RegisteredComponent>(
        RegisteredComponent{std::move(name), &type, std::move(create), {}}));
    return *mTypes.back();
}

const RegisteredComponent* ComponentRegistry::Find(std::string_view name) const {
    if (mByNameStale) {
        mByName.clear();
        for (const auto& t : mTypes)
            mByName.try_emplace(t->name, t.get());
        mByNameStale = false;
    }
    const auto it = mByName.find(name);
    return it == mByName.end() ? nullptr : it->second;
}

const RegisteredComponent* ComponentRegistry::Find(const ComponentType& type) const {
    // The second test matches two ComponentType objects that describe the same C++ class; either
    // may lack info.
    for (const auto& t : mTypes)
        if (t->type == &type || (t->type->info && type.info && *t->type->info == *type.info)) return t.get();
    return nullptr;
}

void ComponentRegistry::SetBlockHandler(std::string key, BlockHandler handler) {
    for (auto& [k, h] : mBlockHandlers)
        if (k == key) {
            h = std::move(handler);
            return;
        }
    // A new key can move the vector, so a pointer from FindBlockHandler should not be kept across
    // registrations.
    mBlockHandlers.emplace_back(std::move(key), std::move(handler));
}

const ComponentRegistry::BlockHandler* ComponentRegistry::FindBlockHandler(std::string_view key) const {
    for (const auto& [k, h] : mBlockHandlers)
        if (k == key) return &h;
    return nullptr;
}

void ComponentRegistry::SetTransformCopier(std::type_index type, TransformCopier copier) {
    for (auto& [t, c] : mTransformCopiers)
        if (t == type) {
            c = std::move(copier);
            return;
        }
    mTransformCopiers.emplace_back(type, std::move(copier));
}

const ComponentRegistry::TransformCopier* ComponentRegistry::FindTransformCopier(std::type_index type) const {
    // The type must match exactly: a class derived from a registered transform is not found.
    for (const auto& [t, c] : mTransformCopiers)
        if (t == type) return &c;
    return nullptr;
}
