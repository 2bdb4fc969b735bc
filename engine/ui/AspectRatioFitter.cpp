/*
 * Resizes an element's rectangle so that its width is mRatio times its height, working either from
 * one of its own axes or from the parent's rectangle.
 */
#include "engine/ui/AspectRatioFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

void AspectRatioFitter::OnCreate() {
    object().UseTransform<RectTransform>();
}

void AspectRatioFitter::UpdateRect() {
    RectTransform& rt = object().UseTransform<RectTransform>();
    switch (mMode) {
    case AspectMode::None:
        return;
    case AspectMode::WidthControlsHeight:
        rt.SetSizeWithCurrentAnchors(RectAxis::Vertical, rt.rect().width / mRatio);
        return;
    case AspectMode::HeightControlsWidth:
        rt.SetSizeWithCurrentAnchors(RectAxis::Horizontal, rt.rect().height * mRatio);
        return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        const Vec2 parent = rt.parentRect().Size();
        // With a ratio of 1, a parent of 200 by 100 gives 100 by 100 when fitting and 200 by 200
        // when enveloping.
        Vec2 size = parent;
        // Fitting shrinks the axis the parent has too much of; enveloping grows the other.
        if ((parent.y * mRatio < parent.x) != (mMode == AspectMode::FitInParent))
            size.y = size.x / mRatio;
        else
            size.x = size.y * mRatio;
        rt.setAnchorMin(Vec2::Zero());
        rt.setAnchorMax(Vec2::One());
        rt.setAnchoredPosition(Vec2::Zero());
        // The anchors now span the parent, so the size is stored as a difference: 100 by 100
        // inside 200 by 100 gives (-100, 0).
        rt.setSizeDelta(size - parent);
        return;
    }
    }
}
