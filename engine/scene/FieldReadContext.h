#pragma once
#include <functional>
#include <string>

class Component;
class Resources;
class SceneObject;

/// What a field reader may ask of the template being built.
class FieldReadContext {
public:
    /// Sets the field once the target is known; false with `error` when the node
    /// lacks what the field wants (a component of its type).
    using Assign = std::function<bool(Component& owner, SceneObject& target, std::string& error)>;

    virtual ~FieldReadContext() = default;
    /// Node paths are resolved after the whole tree is built, so a field may point at a
    /// node that comes later. "." is the template root; "A/B" a path below it.
    virtual void DeferNodeReference(Component& owner, std::string nodePath, Assign assign) = 0;
    virtual Resources& resources() = 0;
};
