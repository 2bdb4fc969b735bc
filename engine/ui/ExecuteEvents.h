#pragma once
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

/// Delivers an event kind (a handler interface H) to objects.
class ExecuteEvents {
public:
    /// True when the object has an enabled component of kind H.
    template <class H> static bool CanHandle(const SceneObject& object) {
        for (H* h : object.GetComponents<H>())
            if (auto* c = dynamic_cast<Component*>(h); c && c->isActiveAndEnabled()) return true;
        return false;
    }

    /// The object itself or its nearest ancestor that can handle H; null when none can.
    template <class H> static SceneObject* GetEventHandler(SceneObject* object) {
        for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
            if (CanHandle<H>(t->object())) return &t->object();
        return nullptr;
    }

    /// Calls f(handler) on every enabled H of the object; false when it has none.
    /// A handler that throws is logged and the others still run.
    template <class H, class F> static bool Execute(SceneObject* object, F&& f) {
        if (!object) return false;
        bool any = false;
        for (H* h : object->GetComponents<H>()) {
            auto* c = dynamic_cast<Component*>(h);
            if (!c || !c->isActiveAndEnabled()) continue;
            any = true;
            try {
                f(*h);
            } catch (const std::exception& e) {
                Log::Error("[UI] event handler on {} failed: {}", object->name(), e.what());
            }
        }
        return any;
    }

    /// Execute on the nearest object (from `object` up) that handles H; returns it or null.
    template <class H, class F> static SceneObject* ExecuteHierarchy(SceneObject* object, F&& f) {
        SceneObject* target = GetEventHandler<H>(object);
        if (target) Execute<H>(target, f);
        return target;
    }
};
