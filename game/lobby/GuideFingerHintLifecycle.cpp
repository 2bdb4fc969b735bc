#include "game/lobby/GuideFingerHintLifecycle.h"

#include "game/lobby/GuideSpotlightView.h"

void GuideFingerHintLifecycle::Bind(Transform* target) {
    mTarget = target;
}

void GuideFingerHintLifecycle::OnDisable() {
    HideSpotlight();
}

void GuideFingerHintLifecycle::OnDestroy() {
    HideSpotlight();
}

void GuideFingerHintLifecycle::HideSpotlight() {
    // Hiding the spotlight disables its children, this one among them: do not hide again.
    if (!GuideSpotlightView::IsHiding()) GuideSpotlightView::Hide();
}
