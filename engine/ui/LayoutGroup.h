#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/text/TextSettings.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectTransform.h"

/// Space kept free inside a layout group's rect, in units.
struct RectPadding {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

/// Base of the layout groups: places the active children that do not ignore layout.
class LayoutGroup : public Component, public LayoutSource, public LayoutController {
public:
    const RectPadding& padding() const { return mPadding; }
    void setPadding(const RectPadding& p) { mPadding = p; }
    /// Where the children sit when they take less room than the group has.
    TextAnchor childAlignment() const { return mChildAlignment; }
    void setChildAlignment(TextAnchor a) { mChildAlignment = a; }

    RectTransform& rectTransform() const;
    void CalculateLayoutInputHorizontal() override;

    float minWidth() const override { return mTotalMin[0]; }
    float preferredWidth() const override { return mTotalPreferred[0]; }
    float flexibleWidth() const override { return mTotalFlexible[0]; }
    float minHeight() const override { return mTotalMin[1]; }
    float preferredHeight() const override { return mTotalPreferred[1]; }
    float flexibleHeight() const override { return mTotalFlexible[1]; }

    void OnCreate() override;

protected:
    const std::vector<RectTransform*>& rectChildren() const { return mRectChildren; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    /// Offset of a block of `required` units inside the padded rect on an axis, by the alignment.
    float GetStartOffset(int axis, float required) const;
    float AlignmentOnAxis(int axis) const;
    /// Places a child along an axis: position from the group's top or left edge, and size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

private:
    friend void RegisterUiComponents(World& world);
    RectPadding mPadding;
    TextAnchor mChildAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> mRectChildren;  // refreshed each layout pass; valid during it only
    float mTotalMin[2] = {0, 0};
    float mTotalPreferred[2] = {0, 0};
    float mTotalFlexible[2] = {0, 0};
};
