#pragma once
#include <cstddef>
#include <type_traits>

#include "engine/core/Component.h"

/// dynamic_cast for components, answered from a per-type cache. Every instance
/// of one component type has the same layout, so the first cast of that type
/// to T asks the runtime once and records the offset; later casts add it.
/// Lookups by base class or interface (GetComponent<Graphic>, layout sources)
/// run in layout and event loops every frame, where dynamic_cast compares type names.
template <class T> T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    static constexpr char sTag = 0;  // one address per T
    const ComponentType& type = c->type();
    for (const auto& entry : type.castCache)
        if (entry.target == &sTag)
            return entry.isA ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + entry.offset) : nullptr;
    T* result = dynamic_cast<T*>(c);
    const std::ptrdiff_t offset = result ? reinterpret_cast<char*>(const_cast<std::remove_cv_t<T>*>(result)) -
                                               reinterpret_cast<char*>(c)
                                         : 0;
    type.castCache.push_back({&sTag, result != nullptr, offset});
    return result;
}

template <class T> const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}
