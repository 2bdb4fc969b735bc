#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutUtility.h"

void ContentSizeFitter::OnCreate() { object().UseTransform<RectTransform>(); }

void ContentSizeFitter::Fit(int axis) {
    if (mFit[axis] == FitMode::Unconstrained) return;
    RectTransform& rt = object().UseTransform<RectTransform>();
    const RectAxis a = RectAxis(axis);
    const float size = mFit[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, a)
                                                      : LayoutUtility::GetPreferredSize(rt, a);
    rt.SetSizeWithCurrentAnchors(a, size);
}
