#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

class Component;
class Collision;
class Collider;

/// Callbacks a component type may take part in; a type joins a phase list only
/// when it overrides that phase's callback, so the others cost nothing per frame.
enum class Phase : uint32_t {
    None = 0,
    Update = 1u << 0,
    LateUpdate = 1u << 1,
    FixedUpdate = 1u << 2,
    Collision = 1u << 3,
    Trigger = 1u << 4,
};

constexpr Phase operator|(Phase a, Phase b) {
    return Phase(uint32_t(a) | uint32_t(b));
}
constexpr Phase& operator|=(Phase& a, Phase b) {
    return a = a | b;
}
constexpr bool HasPhase(Phase set, Phase p) {
    return (uint32_t(set) & uint32_t(p)) != 0;
}

/// One entry per component class, made on first use.
struct ComponentType {
    std::string name;  // registered name, or the demangled C++ name
    const std::type_info* info = nullptr;
    Phase phases = Phase::None;
    /// Lower runs first in update, late update and physics step; equal orders
    /// run in the order the components started.
    int order = 0;
    /// Which cast targets instances of this type convert to, and at what offset
    /// from the Component subobject; filled by ComponentCast.
    struct CastEntry {
        const void* target;
        bool isA;
        std::ptrdiff_t offset;
    };
    mutable std::vector<CastEntry> castCache;
};

std::string DemangledTypeName(const std::type_info& info);

template <class T>
concept HasUpdateOrder = requires {
    { T::sUpdateOrder } -> std::convertible_to<int>;
};

/// A type whose per-frame callback is driven by its own engine area (an animator
/// advanced by the animation stage) declares `static constexpr Phase sExcludedPhases`.
template <class T>
concept HasExcludedPhases = requires {
    { T::sExcludedPhases } -> std::convertible_to<Phase>;
};

template <class T> Phase PhasesOf() {
    using Tick = void (Component::*)(float);
    using CollisionHook = void (Component::*)(const Collision&);
    using TriggerHook = void (Component::*)(Collider&);
    Phase p = Phase::None;
    if constexpr (!std::is_same_v<decltype(&T::Update), Tick>) p |= Phase::Update;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Tick>) p |= Phase::LateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Tick>) p |= Phase::FixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHook> ||
                  !std::is_same_v<decltype(&T::OnCollisionStay), CollisionHook> ||
                  !std::is_same_v<decltype(&T::OnCollisionExit), CollisionHook>)
        p |= Phase::Collision;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>)
        p |= Phase::Trigger;
    if constexpr (HasExcludedPhases<T>) p = Phase(uint32_t(p) & ~uint32_t(T::sExcludedPhases));
    return p;
}

/// The type entry of T; `order` comes from `static constexpr int sUpdateOrder`
/// when the class declares one, and a registry may change it before use.
template <class T> ComponentType& ComponentTypeOf() {
    static ComponentType type = [] {
        ComponentType t;
        t.info = &typeid(T);
        t.name = DemangledTypeName(typeid(T));
        t.phases = PhasesOf<T>();
        if constexpr (HasUpdateOrder<T>) t.order = T::sUpdateOrder;
        return t;
    }();
    return type;
}
