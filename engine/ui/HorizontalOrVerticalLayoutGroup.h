#pragma once
#include "engine/ui/LayoutGroup.h"

/// Children in a row or a column, sized from their layout sources when the group
/// controls their size, with the surplus shared by flexible (or force-expanded) children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return mSpacing; }
    void setSpacing(float v) { mSpacing = v; }
    bool childForceExpandWidth() const { return mForceExpandWidth; }
    void setChildForceExpandWidth(bool v) { mForceExpandWidth = v; }
    bool childForceExpandHeight() const { return mForceExpandHeight; }
    void setChildForceExpandHeight(bool v) { mForceExpandHeight = v; }
    bool childControlWidth() const { return mControlWidth; }
    void setChildControlWidth(bool v) { mControlWidth = v; }
    bool childControlHeight() const { return mControlHeight; }
    void setChildControlHeight(bool v) { mControlHeight = v; }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    friend void RegisterUiComponents(World& world);
    bool ForceExpand(int axis) const { return axis == 0 ? mForceExpandWidth : mForceExpandHeight; }
    bool Controls(int axis) const { return axis == 0 ? mControlWidth : mControlHeight; }
    void GetChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

    float mSpacing = 0.0f;
    // One member per axis, so templates can name each of them.
    bool mForceExpandWidth = true;
    bool mForceExpandHeight = true;
    bool mControlWidth = true;
    bool mControlHeight = true;
};
