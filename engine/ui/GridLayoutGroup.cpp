/*
 * Measures and places children in a grid whose cells share one size. The two input methods turn
 * the child count into columns and rows and report the space these take. The two layout methods
 * both run SetCells, which works out the counts again from the current rect and places each child
 * on both axes. A flexible grid derives its rows from the rect's width, so the width has to be
 * settled before the vertical input is calculated.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
// Integer division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. Zero children
// give 0.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = int(rectChildren().size());
    int minColumns = 1;
    // A flexible grid prefers a nearly square shape: 10 children ask for 4 columns, while one
    // column remains the minimum.
    int preferredColumns = int(std::ceil(std::sqrt(float(n))));
    if (mConstraint == GridConstraint::FixedColumnCount) {
        minColumns = preferredColumns = mConstraintCount;
    } else if (mConstraint == GridConstraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, mConstraintCount);
    }
    const float pad = float(padding().left + padding().right);
    // Each column is counted with a spacing, so the last one is taken back: 3 columns of 100 with
    // spacing 10 give 330 - 10 = 320 plus padding.
    SetLayoutInputForAxis(pad + (mCellSize.x + mSpacing.x) * float(minColumns) - mSpacing.x,
                          pad + (mCellSize.x + mSpacing.x) * float(preferredColumns) - mSpacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = int(rectChildren().size());
    int rows = 1;
    if (mConstraint == GridConstraint::FixedColumnCount) {
        rows = CeilDiv(n, mConstraintCount);
    } else if (mConstraint == GridConstraint::FixedRowCount) {
        rows = mConstraintCount;
    } else {
        const float width = rectTransform().rect().width;
        const float pad = float(padding().left + padding().right);
        // One extra spacing makes up for the last column having none, and 0.001 absorbs rounding.
        // An inner width of 320 with cells of 100 and spacing 10 gives 330.001 / 110, so 3
        // columns.
        const int columns =
            std::max(1, int(std::floor((width - pad + mSpacing.x + 0.001f) / (mCellSize.x + mSpacing.x))));
        rows = CeilDiv(n, columns);
    }
    const float pad = float(padding().top + padding().bottom);
    const float h = pad + (mCellSize.y + mSpacing.y) * float(rows) - mSpacing.y;
    SetLayoutInputForAxis(h, h, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCells();
}

void GridLayoutGroup::SetLayoutVertical() {
    SetCells();
}

void GridLayoutGroup::SetCells() {
    const auto& children = rectChildren();
    const int n = int(children.size());
    if (n == 0) return;
    const Rect r = rectTransform().rect();
    int countX = 1;
    int countY = 1;
    if (mConstraint == GridConstraint::FixedColumnCount) {
        countX = mConstraintCount;
        countY = CeilDiv(n, countX);
    } else if (mConstraint == GridConstraint::FixedRowCount) {
        countY = mConstraintCount;
        countX = CeilDiv(n, countY);
    } else {
        const float padX = float(padding().left + padding().right);
        const float padY = float(padding().top + padding().bottom);
        countX = mCellSize.x + mSpacing.x <= 0.0f
                     ? INT_MAX
                     : std::max(1, int(std::floor((r.width - padX + mSpacing.x + 0.001f) /
                                                  (mCellSize.x + mSpacing.x))));
        countY = mCellSize.y + mSpacing.y <= 0.0f
                     ? INT_MAX
                     : std::max(1, int(std::floor((r.height - padY + mSpacing.y + 0.001f) /
                                                  (mCellSize.y + mSpacing.y))));
    }
    // The corner's value holds two flags: modulo 2 is the right side and division by 2 the lower
    // side.
    const int cornerX = int(mStartCorner) % 2;
    const int cornerY = int(mStartCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (mStartAxis == GridAxis::Horizontal) {
        perMainAxis = countX;
        // The counts are cut to the cells in use, so that alignment moves the filled block and not
        // the empty capacity. With room for 5 columns, 3 children use 3 columns and 1 row.
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, CeilDiv(n, perMainAxis));
    } else {
        perMainAxis = countY;
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, CeilDiv(n, perMainAxis));
    }
    const Vec2 required(float(actualX) * mCellSize.x + float(actualX - 1) * mSpacing.x,
                        float(actualY) * mCellSize.y + float(actualY - 1) * mSpacing.y);
    const Vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (mStartAxis == GridAxis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors the index for a right-hand start: with 3 columns, column 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*children[size_t(i)], 0, start.x + (mCellSize.x + mSpacing.x) * float(x),
                          mCellSize.x);
        SetChildAlongAxis(*children[size_t(i)], 1, start.y + (mCellSize.y + mSpacing.y) * float(y),
                          mCellSize.y);
    }
}
