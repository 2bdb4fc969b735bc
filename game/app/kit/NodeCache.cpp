/*
 * Finds scene nodes by name and keeps their handles, so repeated asks skip the tree search while a
 * node lives. Require goes through Find and Find through Resolve, which searches when the handle
 * is empty; Cached reads the map alone.
 */
#include "game/app/kit/NodeCache.h"

#include "engine/core/InvalidOperation.h"
#include "game/app/kit/QZUtils.h"

SceneObject* NodeCache::Resolve(Ref<SceneObject>& cache, const SceneObject& root, std::string_view name) {
    if (!cache)
        if (SceneObject* found = QZUtils::FindObjectByNameInAllChildren(&root, name)) cache = found;
    // Still null after a failed search, so the next call searches again.
    return cache.Get();
}

SceneObject* NodeCache::Find(const SceneObject& root, std::string_view name) {
    auto it = mNodes.find(std::string(name));
    if (it == mNodes.end()) it = mNodes.emplace(std::string(name), Ref<SceneObject>()).first;
    return Resolve(it->second, root, name);
}

SceneObject& NodeCache::Require(const SceneObject& root, std::string_view name, std::string_view who) {
    if (SceneObject* found = Find(root, name)) return *found;
    throw InvalidOperation(std::string(who) + " missing node \"" + std::string(name) + "\"");
}

SceneObject* NodeCache::Cached(std::string_view name) const {
    const auto it = mNodes.find(std::string(name));
    return it != mNodes.end() ? it->second.Get() : nullptr;
}
