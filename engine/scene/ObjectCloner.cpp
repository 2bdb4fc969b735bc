/*
 * Copies a live object tree in two passes. CopyNode first walks the tree, making objects and
 * components and recording each original with its copy in mMap and mPairs; Clone then copies the
 * registered fields, using the finished map to redirect references. Neither record is cleared
 * here, so use a new cloner for each Clone, and keep the originals alive until it returns.
 */
#include "engine/scene/ObjectCloner.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"

ObjectCloner::ObjectCloner(World& world) : mWorld(world), mRegistry(world.Service<ComponentRegistry>()) {}

SceneObject* ObjectCloner::Clone(const SceneObject& original, Transform* parent, bool& rootActive) {
    rootActive = original.activeSelf();
    SceneObject* root = CopyNode(original, parent, true);
    // Fields last, so every reference into the subtree finds its copy.
    for (const auto& [from, to] : mPairs) {
        // Not checked for null: CopyNode adds a pair only after finding the component's type in
        // this same registry.
        const RegisteredComponent* type = mRegistry.Find(from->type());
        for (const RegisteredField& field : type->fields)
            field.copy(*from, *to, mMap);
    }
    return root;
}

SceneObject* ObjectCloner::CopyNode(const SceneObject& original, Transform* parent, bool isRoot) {
    // Listed before the copy exists: the copy may be going under the original itself.
    std::vector<const SceneObject*> children;
    // If the copy of A goes under A, reading the children later would list the copy among them and
    // the walk would start copying its own output.
    for (size_t i = 0; i < original.transform().childCount(); ++i)
        children.push_back(&original.transform().GetChild(i)->object());
    SceneObject* copy = mWorld.CreateObject(original.name(), parent);
    // Only the root is forced inactive; nodes below keep their own flag. The caller wakes the root
    // later, using rootActive.
    copy->SetActive(isRoot ? false : original.activeSelf());
    copy->setLayer(original.layer());
    copy->setTag(original.tag());
    const Transform& from = original.transform();
    {
        Transform& plain = copy->transform();
        plain.setLocalPosition(from.localPosition());
        plain.setLocalRotation(from.localRotation());
        plain.setLocalScale(from.localScale());
    }
    // Compares the exact dynamic type, so a class derived from Transform needs a registered
    // copier. Without one, the placement set above is all that carries over.
    if (typeid(from) != typeid(Transform)) {
        if (const ComponentRegistry::TransformCopier* copier = mRegistry.FindTransformCopier(typeid(from)))
            (*copier)(from, *copy);
        else
            Log::Warning("[Scene] cloning \"{}\": its {} is copied as a plain transform", original.name(),
                         from.type().name);
    }
    // The copier may have swapped the transform: map and parent to the one the copy keeps.
    Transform& to = copy->transform();
    mMap.Add(original, *copy);
    mMap.Add(from, to);

    for (const auto& owned : original.components()) {
        const Component* c = owned.get();
        // The transform is listed among the components but was handled above; copying it here
        // would add a second one.
        if (!c || c == &from || !c->IsAlive()) continue;
        const RegisteredComponent* type = mRegistry.Find(c->type());
        if (!type) {
            Log::Warning("[Scene] cloning \"{}\": component type {} isn't registered; not copied",
                         original.name(), c->type().name);
            continue;
        }
        Component* made = copy->AddComponent(type->create(), *type->type);
        made->setEnabled(c->enabled());
        mMap.Add(*c, *made);
        mPairs.emplace_back(c, made);
    }
    for (const SceneObject* child : children)
        CopyNode(*child, &to, false);
    return copy;
}
