/*
 * Limits pointer hits to the rectangle of the masking graphic, not its drawn shape. Without an
 * active, enabled graphic there is no mask, so every point passes.
 */
#include "engine/ui/Mask.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

Graphic* Mask::graphic() const {
    Graphic* g = object().GetComponent<Graphic>();
    return g && g->isActiveAndEnabled() ? g : nullptr;
}

bool Mask::IsRaycastLocationValid(Vec2 screenPoint, const std::optional<CameraView>& camera) {
    Graphic* g = graphic();
    if (!g) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(g->rectTransform(), screenPoint, camera);
}
