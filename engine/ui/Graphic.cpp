/*
 * Supplies the default mesh and hit test for graphics, both based on the rect in local space.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

void Graphic::OnCreate() {
    object().UseTransform<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
    return object().UseTransform<RectTransform>();
}

Canvas* Graphic::canvas() const {
    // Starts at the graphic's own object, so a canvas beside it counts as the nearest.
    for (Transform* t = &transform(); t; t = t->parent())
        for (Canvas* c : t->object().ComponentsOf<Canvas>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

void Graphic::PopulateMesh(UiMesh& mesh) {
    // One quad covers the whole rect with the full 0 to 1 texture range. It carries mColor alone;
    // the tint is not applied here.
    mesh.AddQuad(rectTransform().rect(), Rect(0, 0, 1, 1), mColor);
}

bool Graphic::Raycast(Vec2 screenPoint, const std::optional<CameraView>& camera) {
    Vec2 local;
    // A point that cannot be converted into the rect's space is a miss, and local is not read.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, camera,
                                                                  local))
        return false;
    const Rect r = rectTransform().rect();
    // Edges count as inside on all four sides: a tap on a button's border still hits it.
    if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax()) return false;
    // The hook runs last, so overrides receive only points within the rect, edges included.
    return AcceptsLocalPoint(local);
}
