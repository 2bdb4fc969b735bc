#pragma once
#include "engine/ui/LayoutGroup.h"

/// Children in a row or a column, sized from their layout sources when the group
/// controls their size, with the surplus shared by flexible (or force-expanded) children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return mSpacing; }
    void setSpacing(float v) { mSpacing = v; }
    bool childForceExpandWidth() const { return mForceExpand[0]; }
    void setChildForceExpandWidth(bool v) { mForceExpand[0] = v; }
    bool childForceExpandHeight() const { return mForceExpand[1]; }
    void setChildForceExpandHeight(bool v) { mForceExpand[1] = v; }
    bool childControlWidth() const { return mControl[0]; }
    void setChildControlWidth(bool v) { mControl[0] = v; }
    bool childControlHeight() const { return mControl[1]; }
    void setChildControlHeight(bool v) { mControl[1] = v; }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

    float mSpacing = 0.0f;
    bool mForceExpand[2] = {true, true};
    bool mControl[2] = {true, true};
};
