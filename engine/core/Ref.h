#pragma once
#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/core/EngineObject.h"

/// Weak generational handle to a scene object or component. Tests false from
/// the moment its target is destroyed. Get() is valid for the current call only.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* target) {
        if (target) mHandle = static_cast<const EngineObject*>(target)->handle();
    }
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : Ref(static_cast<const T*>(other.Get())) {}

    explicit operator bool() const { return Get() != nullptr; }

    /// Null once the target has been destroyed. Don't store the result.
    T* Get() const {
        EngineObject* object = ObjectSlots::Find(mHandle.slot, mHandle.generation);
        return object ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const {
        T* p = Get();
        assert(p && "test the Ref first");
        return p;
    }
    T& operator*() const { return *operator->(); }

    /// Same target (or both empty / both gone-from-the-same-slot).
    bool operator==(const Ref& other) const {
        return mHandle.slot == other.mHandle.slot && mHandle.generation == other.mHandle.generation;
    }
    bool operator==(const T* target) const { return Get() == target; }

    void Reset() { mHandle = {}; }

private:
    ObjectSlots::Handle mHandle;
};
