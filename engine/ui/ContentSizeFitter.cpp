/*
 * Resizes the object's own rect along one axis at a time to the minimum or preferred size that
 * LayoutUtility reports.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutUtility.h"

void ContentSizeFitter::OnCreate() {
    object().UseTransform<RectTransform>();
}

void ContentSizeFitter::Fit(int axis) {
    const FitMode fit = axis == 0 ? mHorizontalFit : mVerticalFit;
    // An unconstrained axis keeps the size it already has, so the two axes can be fitted
    // independently.
    if (fit == FitMode::Unconstrained) return;
    RectTransform& rt = object().UseTransform<RectTransform>();
    const RectAxis a = RectAxis(axis);
    const float size =
        fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, a) : LayoutUtility::GetPreferredSize(rt, a);
    rt.SetSizeWithCurrentAnchors(a, size);
}
