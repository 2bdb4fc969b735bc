/*
 * Implements the parts of a scene object that need the world: activation, attaching components and
 * swapping the transform. Ownership sits in the component list, and the world is told after the
 * object's own state has changed.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

SceneObject::SceneObject(World& world, std::string name, Scene* scene)
    : mWorld(&world), mScene(scene), mName(std::move(name)) {}

SceneObject::~SceneObject() = default;

Scene& SceneObject::scene() const {
    return *mScene;
}

void SceneObject::SetActive(bool active) {
    if (mActiveSelf == active || !IsAlive()) return;
    mActiveSelf = active;
    mWorld->RefreshActive(*this);
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("[Scene] layer {} of \"{}\" is outside 0..31; kept {}", layer, mName, mLayer);
        return;
    }
    mLayer = layer;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component, const ComponentType& type) {
    if (!component) return nullptr;
    Component* raw = component.get();
    Attach(std::move(component), type);
    return raw;
}

void SceneObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
    // This reference stays good after the move and when the list grows, since only the owning
    // pointers move.
    Component& c = *component;
    c.mObject = this;
    c.mType = &type;
    mComponents.push_back(std::move(component));
    mWorld->OnComponentAttached(c);
}

void SceneObject::ReplaceTransform(std::unique_ptr<Transform> transform, const ComponentType& type) {
    Transform* old = mTransform;
    transform->mObject = this;
    transform->mType = &type;
    transform->mCreated = true;
    // The new transform takes over the state while the old one is still owned by slot 0.
    transform->TakeOver(*old);
    mTransform = transform.get();
    // The old transform goes the way of any destroyed component: its Refs turn
    // false now, its memory waits for the end of the frame.
    std::unique_ptr<Component> oldOwned = std::move(mComponents[0]);
    // The old owner was moved out first; assigning over it would delete the old transform at once.
    mComponents[0] = std::move(transform);
    mWorld->RetireReplaced(std::move(oldOwned));
}
