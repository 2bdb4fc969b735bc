#pragma once
#include <vector>

#include "engine/scene/CloneMap.h"

class Component;
class ComponentRegistry;
class SceneObject;
class Transform;
class World;

/// Copies a live subtree: names, active flags, layers, tags, local placement and
/// the registered fields of registered components. References into the subtree
/// point into the copy; references outside it are kept.
class ObjectCloner {
public:
    explicit ObjectCloner(World& world);

    /// The copy's root, inactive; `rootActive` gets the original's own active flag.
    SceneObject* Clone(const SceneObject& original, Transform* parent, bool& rootActive);

private:
    SceneObject* CopyNode(const SceneObject& original, Transform* parent, bool isRoot);

    World& mWorld;
    ComponentRegistry& mRegistry;
    CloneMap mMap;
    std::vector<std::pair<const Component*, Component*>> mPairs;
};
