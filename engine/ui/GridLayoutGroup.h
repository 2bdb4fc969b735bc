/*
 * Declares a layout group that arranges its children in equal cells, with settings for size,
 * spacing, start corner, fill direction and a column or row constraint. The input overrides report
 * the space needed, and both layout overrides share one private placement method.
 */
#pragma once
#include "engine/ui/LayoutGroup.h"

// The order matters, since SetCells computes the side from the value: LowerRight is 3, giving 1
// for right and 1 for lower.
enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

/// Children in cells of one size, filled row by row (or column by column) from a corner.
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize() const { return mCellSize; }
    void setCellSize(Vec2 v) { mCellSize = v; }
    Vec2 spacing() const { return mSpacing; }
    void setSpacing(Vec2 v) { mSpacing = v; }
    GridCorner startCorner() const { return mStartCorner; }
    void setStartCorner(GridCorner c) { mStartCorner = c; }
    GridAxis startAxis() const { return mStartAxis; }
    void setStartAxis(GridAxis a) { mStartAxis = a; }
    GridConstraint constraint() const { return mConstraint; }
    void setConstraint(GridConstraint c) { mConstraint = c; }
    /// Columns or rows for the fixed constraints; at least 1.
    int constraintCount() const { return mConstraintCount; }
    void setConstraintCount(int n) { mConstraintCount = n < 1 ? 1 : n; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    friend void RegisterUiComponents(World& world);
    void SetCells();

    Vec2 mCellSize{100.0f, 100.0f};
    Vec2 mSpacing;
    GridCorner mStartCorner = GridCorner::UpperLeft;
    GridAxis mStartAxis = GridAxis::Horizontal;
    GridConstraint mConstraint = GridConstraint::Flexible;
    // Not used by a flexible grid. The setter keeps it at 1 or more because it serves as a
    // divisor.
    int mConstraintCount = 2;
};
