#pragma once
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec2.h"
#include "engine/ui/CameraView.h"

#include "engine/ui/Graphic.h"

/// What a pointer raycast hit: the graphic, its object and where.
struct RaycastResult {
    Ref<SceneObject> object;
    Ref<Graphic> graphic;
    Vec2 screenPosition;  // pixels, origin bottom-left
    int sortingOrder = 0;
    int depth = 0;
    bool IsValid() const { return bool(object); }
};

/// The primary pointer's state, passed to every pointer handler.
struct PointerEventData {
    Vec2 position;                     // pixels, origin bottom-left
    Vec2 delta;                        // pixels since the previous event
    Vec2 pressPosition;                // where the current press began
    Vec2 scrollDelta;                  // wheel steps for scroll events
    int button = 0;                    // 0 primary
    Ref<SceneObject> pointerEnter;     // the object under the pointer that took enter
    Ref<SceneObject> pointerPress;     // the object that took the down (or the click)
    Ref<SceneObject> rawPointerPress;  // what was hit at the down, handler or not
    Ref<SceneObject> pointerDrag;      // the object that takes drags of this press
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::optional<CameraView> pressEventCamera;  // none for overlay canvases
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // a handler may clear it in its potential-drag call
    bool used = false;
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
};
