#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

/// Named nodes of one layout, each found below its root by name (QZUtils'
/// FindObjectByNameInAllChildren order) and held by weak handle: a node destroyed since, or not
/// there when last asked, is looked up again on the next ask, so a rebuilt layout is found afresh.
/// Main thread only.
class NodeCache {
public:
    /// A node a layout cannot do without, found by name anywhere below its root, and the
    /// component it must carry (empty: any node). Panels list theirs for the asset checker.
    struct Required {
        const char* name;
        const char* component;
    };

    /// Keeps its handle in the caller's own field (controllers that name each node once).
    static SceneObject* Resolve(Ref<SceneObject>& cache, const SceneObject& root, std::string_view name);
    /// A component of the named node, its handle kept beside the node's.
    template <class T>
    static T* ResolveComponent(Ref<T>& cache, Ref<SceneObject>& node, const SceneObject& root,
                               std::string_view name) {
        if (!cache)
            if (SceneObject* found = Resolve(node, root, name)) cache = found->GetComponent<T>();
        return cache.Get();
    }

    /// Keyed form, for layouts whose nodes are asked for by name.
    SceneObject* Find(const SceneObject& root, std::string_view name);
    template <class T> T* FindComponent(const SceneObject& root, std::string_view name) {
        SceneObject* node = Find(root, name);
        return node ? node->GetComponent<T>() : nullptr;
    }
    /// The named node; throws InvalidOperation "<who> missing node \"<name>\"" when the layout
    /// lacks it.
    SceneObject& Require(const SceneObject& root, std::string_view name, std::string_view who);
    /// What is held for `name`, without looking: null when nothing is, or it is gone. For callers
    /// that must not search a layout that may be coming apart (a destroy callback, say).
    SceneObject* Cached(std::string_view name) const;
    /// Holds `node` for `name`, as when a layout swaps a node for a new one of the same name while
    /// the old one lives on.
    void Remember(std::string_view name, SceneObject* node) { mNodes[std::string(name)] = node; }

private:
    std::unordered_map<std::string, Ref<SceneObject>> mNodes;
};
