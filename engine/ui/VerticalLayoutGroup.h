/*
 * Declares the layout work as four overrides: an input calculation and a placement step for each
 * axis.
 */
#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

/// Children top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};
