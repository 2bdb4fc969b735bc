#pragma once
#include <unordered_map>

#include "engine/core/EngineObject.h"
#include "engine/core/Ref.h"

/// Originals to their copies while a subtree is cloned, so references inside the
/// subtree land on the clone and references outside it stay as they were.
class CloneMap {
public:
    void Add(const EngineObject& original, EngineObject& copy) { mCopies[&original] = &copy; }
    EngineObject* Find(const EngineObject* original) const {
        const auto it = mCopies.find(original);
        return it == mCopies.end() ? nullptr : it->second;
    }
    template <class T> Ref<T> Remap(const Ref<T>& ref) const {
        T* target = ref.Get();
        if (!target) return {};
        if (EngineObject* copy = Find(target)) return Ref<T>(dynamic_cast<T*>(copy));
        return ref;
    }

private:
    std::unordered_map<const EngineObject*, EngineObject*> mCopies;
};
