/*
 * Measures and places children in a line, for rows and columns alike; axis 0 is x, axis 1 is y,
 * and isVertical gives the direction of the line. CalcAlongAxis combines the children's sizes into
 * the group's totals. SetChildrenAlongAxis reads the totals of the same axis to share out the real
 * size, so they must be calculated first.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Maths.h"
#include "engine/ui/LayoutUtility.h"

// A child whose size is not controlled reports its current size as both minimum and preferred.
// Force expand raises the flexible share to at least 1 even then, which widens the child's cell
// but not the child.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    if (!Controls(axis)) {
        min = preferred = child.rect().Size()[axis];
        flexible = 0.0f;
    } else {
        const RectAxis a = RectAxis(axis);
        min = LayoutUtility::GetMinSize(child, a);
        preferred = LayoutUtility::GetPreferredSize(child, a);
        flexible = LayoutUtility::GetFlexibleSize(child, a);
    }
    if (ForceExpand(axis)) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float pad =
        axis == 0 ? float(padding().left + padding().right) : float(padding().top + padding().bottom);
    float totalMin = pad;
    float totalPreferred = pad;
    float totalFlexible = 0.0f;
    // True when the axis runs across the line: x for a column, y for a row. Sizes then combine by
    // maximum instead of by sum.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + mSpacing;
            totalPreferred += preferred + mSpacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !rectChildren().empty()) {
        // The loop adds a spacing after each child, so the last is removed: two children of 50
        // with spacing 10 total 110 plus padding.
        totalMin -= mSpacing;
        totalPreferred -= mSpacing;
    }
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = rectTransform().rect().Size()[axis];
    const float pad =
        axis == 0 ? float(padding().left + padding().right) : float(padding().top + padding().bottom);
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    if (alongOtherAxis) {
        const float inner = size - pad;
        for (RectTransform* child : rectChildren()) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, min, preferred, flexible);
            // A flexible child may fill the inner size, others stop at their preferred size. With
            // inner 200, minimum 50 and preferred 80, the result is 200 or 80. The inner max calls
            // keep the upper bound from dropping below the minimum, as clamp requires.
            const float required =
                std::clamp(inner, min, flexible > 0.0f ? std::max(min, size) : std::max(min, preferred));
            const float start = GetStartOffset(axis, required);
            if (Controls(axis)) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float offsetInCell = (required - child->rect().Size()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? float(padding().left) : float(padding().top);
    const float totalMin = axis == 0 ? minWidth() : minHeight();
    const float totalPreferred = axis == 0 ? preferredWidth() : preferredHeight();
    const float totalFlexible = axis == 0 ? flexibleWidth() : flexibleHeight();
    float flexibleMultiplier = 0.0f;
    const float surplus = size - totalPreferred;
    if (surplus > 0.0f) {
        // With no flexible child the surplus only shifts the whole line by its alignment.
        // Otherwise it is split by weight: a surplus of 90 over weights 1 and 2 adds 30 and 60.
        if (totalFlexible == 0.0f)
            pos = GetStartOffset(axis, totalPreferred - pad);
        else
            flexibleMultiplier = surplus / totalFlexible;
    }
    // Between the two totals, children grow evenly from minimum to preferred: totals of 100 and
    // 200 in a size of 150 give 0.5. Below the minimum it stays 0, so the children overflow. Equal
    // totals skip the division by zero.
    float minMaxLerp = 0.0f;
    if (totalMin != totalPreferred)
        minMaxLerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        const float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
        if (Controls(axis)) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            // An uncontrolled child keeps its size and is aligned within its cell: a child of 60
            // in a cell of 100 at alignment 0.5 moves by 20.
            const float offsetInCell = (childSize - child->rect().Size()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        pos += childSize + mSpacing;
    }
}
