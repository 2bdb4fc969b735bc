/*
 * Declares the left-to-right group as four layout overrides on top of the shared row-or-column
 * base class.
 */
#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

/// Children left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};
