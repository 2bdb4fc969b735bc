/*
 * Gathers the children a layout group places and supplies the arithmetic for placing them. The
 * horizontal input pass refills the child list; totals stored per axis feed the size getters, and
 * alignment and padding become start positions. Axis 0 is horizontal, 1 vertical.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/ComponentCast.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutUtility.h"

void LayoutGroup::OnCreate() {
    object().UseTransform<RectTransform>();
}

RectTransform& LayoutGroup::rectTransform() const {
    return object().UseTransform<RectTransform>();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Emptied first, since raw pointers from an earlier pass may no longer be valid.
    mRectChildren.clear();
    RectTransform& self = rectTransform();
    for (size_t i = 0; i < self.childCount(); ++i) {
        auto* child = ComponentCast<RectTransform>(self.GetChild(i));
        if (!child || !child->object().activeInHierarchy() || LayoutUtility::IgnoresLayout(*child)) continue;
        mRectChildren.push_back(child);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    mTotalMin[axis] = min;
    mTotalPreferred[axis] = preferred;
    mTotalFlexible[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = int(mChildAlignment);
    // The anchor value is read as a 3 by 3 grid, row by row: 5 gives column 2, so 1.0 across, and
    // row 1, so 0.5 down.
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float required) const {
    const float size = rectTransform().rect().Size()[axis];
    const float pad =
        axis == 0 ? float(mPadding.left + mPadding.right) : float(mPadding.top + mPadding.bottom);
    const float available = size - pad;
    const float surplus = available - required;
    const float start = axis == 0 ? float(mPadding.left) : float(mPadding.top);
    // Width 200, padding 10 and 10, required 100, alignment 0.5: surplus 80, start 10 + 40 = 50.
    // If the children need more than the room, surplus is negative and alignments above 0 start
    // before the padding edge.
    return start + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Positions run from the parent's left edge (x) and top edge (y).
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child.rect().Size()[axis]);
}
