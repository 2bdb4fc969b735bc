/*
 * Tracks hover and press from pointer events and turns them, with the interactable state, into a
 * tint on the target graphic. The handlers and setInteractable() apply the tint at once, and
 * LateUpdate() applies it again, which also picks up colours set in between.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

void Selectable::OnCreate() {
    object().UseTransform<RectTransform>();
    if (!mTargetGraphic) mTargetGraphic = object().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyState();
}

void Selectable::OnDisable() {
    // Cleared because the flags would otherwise survive until the next enable and show a stale
    // press.
    mPressed = false;
    mHovered = false;
    if (Graphic* g = mTargetGraphic.Get()) g->setTint(Color::White());
}

void Selectable::LateUpdate(float) {
    ApplyState();
}

void Selectable::setInteractable(bool v) {
    mInteractable = v;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return mInteractable && isActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(transform());
}

void Selectable::setTargetGraphic(Graphic* g) {
    // The old graphic would otherwise keep its last tint, since ApplyState() only reaches the
    // current one.
    if (Graphic* old = mTargetGraphic.Get()) old->setTint(Color::White());
    mTargetGraphic = g;
    ApplyState();
}

void Selectable::ApplyState() {
    Graphic* g = mTargetGraphic.Get();
    if (!g || mTransition != SelectionTransition::ColorTint) return;
    Color c = mColors.normalColor;
    // The order decides: disabled wins over pressed, and pressed over hovered. A press dragged off
    // the widget shows the normal colour, as IsPressed() also needs the hover.
    if (!IsInteractable())
        c = mColors.disabledColor;
    else if (IsPressed())
        c = mColors.pressedColor;
    else if (mHovered)
        c = mColors.highlightedColor;
    g->setTint(c * mColors.colorMultiplier);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    mHovered = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    mHovered = false;
    ApplyState();
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != 0) return;
    mPressed = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != 0) return;
    mPressed = false;
    ApplyState();
}
