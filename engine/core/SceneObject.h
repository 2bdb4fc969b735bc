#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/ComponentType.h"
#include "engine/core/EngineObject.h"
#include "engine/core/Transform.h"

class Scene;
class World;

/// A node of a scene: name, active flag, layer, tag, a transform and components.
/// The world owns every object; code keeps Ref<SceneObject>.
class SceneObject final : public EngineObject {
public:
    ~SceneObject() override;

    const std::string& name() const { return mName; }
    void setName(std::string name) { mName = std::move(name); }

    bool activeSelf() const { return mActiveSelf; }
    bool activeInHierarchy() const { return mActiveInHierarchy; }
    /// Runs enable/disable (and first creation) callbacks across the subtree.
    void SetActive(bool active);

    int layer() const { return mLayer; }
    void setLayer(int layer);
    const std::string& tag() const { return mTag; }
    void setTag(std::string tag) { mTag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return mTag == tag; }

    Transform& transform() const { return *mTransform; }
    /// The scene this object's root lives in.
    Scene& scene() const;
    World& world() const { return *mWorld; }
    /// Scheduled for destruction (at the end of the frame or later) or already destroyed.
    bool IsDestroying() const { return mDestroyQueued || !IsAlive(); }

    /// Creates T, runs OnCreate at once (or when the object first becomes active)
    /// and OnEnable when live. Several of one type may sit on one object.
    template <class T, class... A> T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        static_assert(!std::is_base_of_v<Transform, T>, "use UseTransform for transform kinds");
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned), ComponentTypeOf<T>());
        return raw;
    }
    /// For factories that know the type only at run time (templates).
    Component* AddComponent(std::unique_ptr<Component> component, const ComponentType& type);

    /// Swaps the transform for a subclass (a rect transform), keeping pose, parent and children.
    template <class T> T& UseTransform() {
        if (auto* existing = ComponentCast<T>(mTransform)) return *existing;
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        ReplaceTransform(std::move(owned), ComponentTypeOf<T>());
        return ref;
    }

    template <class T> T* GetComponent() const {
        for (const auto& c : mComponents)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->mDestroying) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : mComponents)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->mDestroying) out.push_back(t);
        return out;
    }
    /// Components of type T without building a list, for hot loops. Indexes the
    /// live component list, so a component added meanwhile is visited too.
    template <class T> class ComponentRange {
    public:
        class Iterator {
        public:
            Iterator(const std::vector<std::unique_ptr<Component>>* list, size_t i) : mList(list), mIndex(i) {
                Skip();
            }
            T* operator*() const { return ComponentCast<T>((*mList)[mIndex].get()); }
            Iterator& operator++() {
                ++mIndex;
                Skip();
                return *this;
            }
            bool operator!=(const Iterator& o) const { return mIndex < mList->size() && mIndex != o.mIndex; }

        private:
            void Skip() {
                while (mIndex < mList->size()) {
                    const Component* c = (*mList)[mIndex].get();
                    if (c && !c->mDestroying && ComponentCast<T>(c)) return;
                    ++mIndex;
                }
            }
            const std::vector<std::unique_ptr<Component>>* mList;
            size_t mIndex;
        };
        explicit ComponentRange(const std::vector<std::unique_ptr<Component>>& list) : mList(&list) {}
        Iterator begin() const { return Iterator(mList, 0); }
        Iterator end() const { return Iterator(mList, size_t(-1)); }

    private:
        const std::vector<std::unique_ptr<Component>>* mList;
    };
    template <class T> ComponentRange<T> ComponentsOf() const { return ComponentRange<T>(mComponents); }

    /// This object first, then up the parents; inactive objects only when asked.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = mTransform; t; t = t->parent()) {
            const SceneObject& o = t->object();
            if (!includeInactive && !o.activeInHierarchy()) continue;
            if (T* found = o.GetComponent<T>()) return found;
        }
        return nullptr;
    }
    /// This object first, then its descendants depth first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !mActiveInHierarchy) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (size_t i = 0; i < mTransform->childCount(); ++i)
            if (T* found = mTransform->GetChild(i)->object().GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    /// All components, the transform first; a slot is null from a component's
    /// destruction until the end of the frame. Don't keep the pointers.
    const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }

private:
    friend class World;
    friend class Transform;

    SceneObject(World& world, std::string name, Scene* scene);

    void Attach(std::unique_ptr<Component> component, const ComponentType& type);
    void ReplaceTransform(std::unique_ptr<Transform> transform, const ComponentType& type);

    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !mActiveInHierarchy) return;
        for (T* t : GetComponents<T>())
            out.push_back(t);
        for (size_t i = 0; i < mTransform->childCount(); ++i)
            mTransform->GetChild(i)->object().CollectInChildren<T>(out, includeInactive);
    }

    World* mWorld;
    Scene* mScene;  // the scene of this object's root; kept in step by the world
    std::string mName;
    std::string mTag = "Untagged";
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = false;
    bool mDestroyQueued = false;
    Transform* mTransform = nullptr;  // owned in mComponents[0]
    std::vector<std::unique_ptr<Component>> mComponents;
    size_t mWorldIndex = 0;  // position in the world's object list
};

template <class T> T* Component::GetComponent() const {
    return mObject->GetComponent<T>();
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return mObject->GetComponentInParent<T>(includeInactive);
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return mObject->GetComponentInChildren<T>(includeInactive);
}
