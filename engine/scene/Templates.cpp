/*
 * Makes a tree of objects from a template or a live original and switches its root on as the last
 * step. Each route passes `active` to the builder or cloner, and Wake reads it once the tree is
 * complete.
 */
#include "engine/scene/Templates.h"

#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/scene/TemplateBuilder.h"

namespace {
// A parent's own world takes precedence over the current one.
World& WorldOf(const Transform* parent) {
    return parent ? parent->object().world() : World::Current();
}

SceneObject* Wake(SceneObject* root, bool active) {
    // One activation for the finished tree: parents before children, components in order.
    if (root && active) root->SetActive(true);
    return root;
}
}  // namespace

std::shared_ptr<ObjectTemplate> Templates::Load(std::string_view path) {
    return World::Current().Service<Resources>().Load<ObjectTemplate>(path);
}

SceneObject* Templates::Instantiate(std::string_view path, Transform* parent) {
    // Loads from the same world that the overload below builds in; the local pointer holds the
    // template until the build is over.
    const auto objectTemplate = WorldOf(parent).Service<Resources>().Load<ObjectTemplate>(path);
    return objectTemplate ? Instantiate(*objectTemplate, parent) : nullptr;
}

SceneObject* Templates::Instantiate(const ObjectTemplate& objectTemplate, Transform* parent) {
    bool active = true;
    TemplateBuilder builder(WorldOf(parent));
    SceneObject* root = builder.Build(objectTemplate, parent, active);
    return Wake(root, active);
}

SceneObject* Templates::Instantiate(const SceneObject& original, Transform* parent) {
    bool active = true;
    ObjectCloner cloner(WorldOf(parent));
    SceneObject* root = cloner.Clone(original, parent, active);
    return Wake(root, active);
}
