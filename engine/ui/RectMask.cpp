/*
 * Lets a pointer position through only when it falls inside the object's own rectangle. The object
 * is switched to a RectTransform at creation, and the accessor asks for the same type.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

void RectMask::OnCreate() {
    object().UseTransform<RectTransform>();
}

RectTransform& RectMask::rectTransform() const {
    return object().UseTransform<RectTransform>();
}

bool RectMask::IsRaycastLocationValid(Vec2 screenPoint, const std::optional<CameraView>& camera) {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, camera);
}
