#pragma once
#include <memory>
#include <string_view>

#include "engine/scene/ObjectTemplate.h"

class SceneObject;
class Transform;

/// Making objects from templates. The instance keeps the template's local placement
/// (under `parent` when given, else at the active scene's root) and takes the
/// template's name. Creation callbacks of the whole tree run after it is built, in
/// tree order, with references already pointing into the new instance. Calls without
/// a parent use the current world.
class Templates {
public:
    /// Null, with the store's warning, when nothing loads at the path.
    static std::shared_ptr<ObjectTemplate> Load(std::string_view path);
    /// Null when no template loads at the path: nothing is made.
    static SceneObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    static SceneObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);
    /// A copy of a live subtree, as if it were a template.
    static SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
};
