/*
 * Checks where layout groups and fitters put rects and how large they make them, against sums
 * worked out by hand. A test builds a small tree through the fixture, sets up one group or fitter,
 * lays it out and compares the resulting rects. Later changes to text, axis, mode or active state
 * are followed by another Layout() or an immediate rebuild before sizes are read again. Y points
 * up and a Rect starts at its lower-left corner, so distances from a top edge are subtracted.
 */
#include "UiFixture.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

class LayoutTest : public UiFixture {
protected:
    /// The child's rect in its parent's space.
    static Rect InParent(const RectTransform& child) {
        // rect() is measured from the pivot, and localPosition() says where that pivot lies in the
        // parent, so the sum is the lower-left corner there. With a centred pivot, a 100 × 40
        // child at (-190, 25) gives (-190 - 50, 25 - 20) = (-240, 5). Rotation and scale are left
        // out, so use it on unturned, unscaled children.
        const Rect r = child.rect();
        return Rect(child.localPosition().x + r.x, child.localPosition().y + r.y, r.width, r.height);
    }
    // The 10 × 10 start size differs from every preferred size in use, so a child the group failed
    // to size would show up. The default flexibleW of -1 means no share of the surplus: A is made
    // with it and stays 100 wide.
    RectTransform& Child(RectTransform& parent, const char* name, float preferredW, float preferredH,
                         float flexibleW = -1) {
        RectTransform& rt = MakeRect(name, &parent, {10, 10});
        auto* e = rt.object().AddComponent<LayoutElement>();
        e->setPreferredWidth(preferredW);
        e->setPreferredHeight(preferredH);
        e->setFlexibleWidth(flexibleW);
        return rt;
    }
};

}  // namespace

TEST_F(LayoutTest, HorizontalGroupSharesSurplusByFlexibility) {
    Layout();
    RectTransform& row = MakeRect("Row", nullptr, {500, 100});
    auto* group = row.object().AddComponent<HorizontalLayoutGroup>();
    group->setPadding({10, 10, 5, 5});
    group->setSpacing(20);
    // With force-expand off, the surplus is shared by flexible width alone and A keeps its
    // preferred 100 × 40.
    group->setChildForceExpandWidth(false);
    group->setChildForceExpandHeight(false);
    RectTransform& a = Child(row, "A", 100, 40);
    RectTransform& b = Child(row, "B", 100, 40, 1);
    RectTransform& c = Child(row, "C", 50, 60, 3);
    Layout();
    // 480 inner - 40 spacing - 250 preferred = 190 surplus: B gets a quarter, C three.
    EXPECT_EQ(InParent(a), Rect(-250 + 10, 50 - 5 - 40, 100, 40));
    EXPECT_NEAR(InParent(b).width, 100 + 47.5f, 1e-3f);
    EXPECT_NEAR(InParent(c).width, 50 + 142.5f, 1e-3f);
    EXPECT_NEAR(InParent(c).xMax(), 250 - 10, 1e-3f);
    // The group's own preference ignores the 500 the row really has: 20 of padding, two gaps of 20
    // and 250 of children make 310.
    EXPECT_NEAR(group->preferredWidth(), 20 + 40 + 250, 1e-3f);
    // An inactive child takes no room.
    b.object().SetActive(false);
    Layout();
    // B's gap goes with it: A ends at -140, so C starts at -120.
    EXPECT_NEAR(InParent(c).x, InParent(a).xMax() + 20, 1e-3f);
}

TEST_F(LayoutTest, VerticalGroupWithAlignmentAndNoControl) {
    Layout();
    RectTransform& column = MakeRect("Column", nullptr, {300, 400});
    auto* group = column.object().AddComponent<VerticalLayoutGroup>();
    // Without control the group only positions the children, so their widths of 100 and 200
    // survive.
    group->setChildControlWidth(false);
    group->setChildControlHeight(false);
    group->setChildForceExpandHeight(false);
    group->setChildAlignment(TextAnchor::MiddleCenter);
    group->setSpacing(10);
    RectTransform& a = MakeRect("A", &column, {100, 50});
    RectTransform& b = MakeRect("B", &column, {200, 50});
    Layout();
    // 110 of height, centred in 400; each child centred horizontally at its own size.
    EXPECT_EQ(InParent(a), Rect(-50, 55 - 50, 100, 50));
    // The block spans 55 to -55: A takes 55 to 5, the gap 5 to -5, B the rest.
    EXPECT_EQ(InParent(b), Rect(-100, -55, 200, 50));
}

TEST_F(LayoutTest, GridWithFixedRowCountFillsColumnsOfThatHeight) {
    Layout();
    RectTransform& grid = MakeRect("Grid", nullptr, {1000, 1000});
    auto* g = grid.object().AddComponent<GridLayoutGroup>();
    g->setCellSize({100, 50});
    g->setSpacing({10, 5});
    g->setConstraint(GridConstraint::FixedRowCount);
    g->setConstraintCount(2);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(&MakeRect("Cell", &grid, {1, 1}));
    auto* fitter = grid.object().AddComponent<ContentSizeFitter>();
    fitter->setHorizontalFit(FitMode::PreferredSize);
    fitter->setVerticalFit(FitMode::PreferredSize);
    Layout();
    // Five cells in two rows: three columns, row by row from the upper left.
    EXPECT_EQ(grid.rect().Size(), Vec2(3 * 100 + 2 * 10, 2 * 50 + 5));
    // These edges stay valid after the axis change below, because five cells in two rows still
    // need three columns.
    const float left = grid.rect().xMin();
    const float top = grid.rect().yMax();
    EXPECT_EQ(InParent(*cells[0]), Rect(left, top - 50, 100, 50));
    EXPECT_EQ(InParent(*cells[2]), Rect(left + 220, top - 50, 100, 50));
    // The fourth cell opens the second row, its bottom at 50 + 5 + 50 = 105 under the top.
    EXPECT_EQ(InParent(*cells[3]), Rect(left, top - 105, 100, 50));

    g->setStartAxis(GridAxis::Vertical);
    Layout();
    EXPECT_EQ(InParent(*cells[1]), Rect(left, top - 105, 100, 50))
        << "column by column: the second cell is below";
}

TEST_F(LayoutTest, ContentSizeFitterFollowsTextPreferredSize) {
    Layout();
    RectTransform& label = MakeRect("Label", nullptr, {400, 10});
    Text* text = label.object().AddComponent<Text>();
    if (!text->ResolveFont()) GTEST_SKIP() << "no font";
    text->setFontSize(40);
    text->setText("Ride\nfaster");
    auto* fitter = label.object().AddComponent<ContentSizeFitter>();
    // Only the height is fitted, so the width must still be 400 at the end.
    fitter->setVerticalFit(FitMode::PreferredSize);
    Layout();
    const float twoLines = label.rect().height;
    EXPECT_NEAR(twoLines, text->preferredHeight(), 1e-3f);
    text->setText("<size=80>Ride</size>\nfaster");
    LayoutRebuilder::ForceRebuildLayoutImmediate(label);
    // Doubling one of two equal lines takes the height from about 2 to 3 line heights, roughly 1.5
    // times; 1.3 leaves room for font metrics.
    EXPECT_GT(label.rect().height, twoLines * 1.3f);
    EXPECT_EQ(label.rect().width, 400.0f);
}

TEST_F(LayoutTest, AspectRatioFitterEnvelopesOrFitsTheParent) {
    Layout();
    RectTransform& parent = MakeRect("Parent", nullptr, {400, 200});
    RectTransform& art = MakeRect("Art", &parent, {10, 10});
    auto* fitter = art.object().AddComponent<AspectRatioFitter>();
    // A square in a 400 × 200 parent tells the modes apart: enveloping follows the longer side,
    // fitting the shorter.
    fitter->setAspectRatio(1.0f);
    struct Case {
        AspectMode mode;
        Vec2 size;
    };
    const Case cases[] = {
        {AspectMode::EnvelopeParent, {400, 400}},
        {AspectMode::FitInParent, {200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        fitter->setAspectMode(c.mode);
        Layout();
        EXPECT_EQ(art.rect().Size(), c.size);
        EXPECT_EQ(art.rect().Center() + Vec2(art.localPosition().x, art.localPosition().y), Vec2(0, 0));
    }
}
