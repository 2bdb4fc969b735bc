// The main menu's fitting into the safe area and its theme progress bar.
#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Maths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "game/app/kit/UiAtlas.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/ZelvadDisplayAds.h"
#include "game/data/Theme.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/data/tables/ThemeTemplate.h"
#include "game/lobby/MainMenuPanel.h"

namespace {
constexpr float sDesignHalfHeight = 960.0f;  // the layout counts the progress area from a 1920-high centre
constexpr float sCardGap = 16.0f;            // canvas units between and above stacked cards
constexpr float sFeatureClearance = 24.0f;   // canvas units between the cards and the lowest feature button
constexpr float sMaxCellWidth = 10.0f;       // canvas units
constexpr float sStackBelowScale = 0.72f;    // side by side under this scale is too small: stack
constexpr float sMaxStackedScale = 0.85f;

Vec2 SizeOf(const RectTransform& rect) {
    const Rect r = rect.rect();
    // Before the first layout pass a stretched rect can still be empty: fall back to its set size.
    return {r.width >= 1.0f ? r.width : rect.sizeDelta().x, r.height >= 1.0f ? r.height : rect.sizeDelta().y};
}

// Anchors and pivot sit at the bottom centre, so the image grows upward from its parent's lower
// edge and a position's y is the height of its foot. Raycasts are off so that these decorations do
// not catch touches.
Image* MakeImage(World& world, const char* name, Transform& parent, Vec2 size, Vec2 position) {
    SceneObject* node = world.CreateObject(name, &parent);
    node->setLayer(parent.object().layer());
    RectTransform& rect = node->UseTransform<RectTransform>();
    rect.setAnchorMin({0.5f, 0.0f});
    rect.setAnchorMax({0.5f, 0.0f});
    rect.setPivot({0.5f, 0.0f});
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    Image* image = node->AddComponent<Image>();
    image->setRaycastTarget(false);
    return image;
}
}  // namespace

// Cells are added and none are removed, so a second call on the same panel would append a second
// row. Without a theme or its template nothing changes; with an empty level list only the two end
// icons are set.
void MainMenuPanel::BuildProgress() {
    const std::shared_ptr<Theme>& theme = ThemeManager::Instance().currentTheme();
    if (!theme || !theme->themeTemplate()) return;
    const ThemeTemplate& row = *theme->themeTemplate();
    At<Image>("ProgressArea/ProgressBar/StartIcon")->setSprite(UiAtlas::GetSprite(row.icon));
    const std::shared_ptr<Theme> next = theme->next();
    const std::string nextIcon = next && next->themeTemplate() ? next->themeTemplate()->icon : std::string();
    At<Image>("ProgressArea/ProgressBar/EndIcon")->setSprite(UiAtlas::GetSprite(nextIcon));

    const int n = int(row.levelList.size());
    if (n == 0) return;

    // A single row filled from the left makes child order equal level order.
    GridLayoutGroup* grid = At<GridLayoutGroup>("ProgressArea/ProgressBar/ProgressGri");
    grid->setConstraint(GridConstraint::FixedRowCount);
    grid->setConstraintCount(1);
    grid->setStartAxis(GridAxis::Horizontal);
    grid->setStartCorner(GridCorner::UpperLeft);
    auto& gridRect = dynamic_cast<RectTransform&>(grid->transform());
    const float width =
        std::max(1.0f, SizeOf(gridRect).x - float(grid->padding().left + grid->padding().right));
    // Cells share the width but stop at the maximum, and the remainder becomes spacing. A width of
    // 600 with 20 levels gives cells of 10 and gaps of 400 / 19, about 21; with 100 levels the
    // cells are 6 and the gaps 0. A single level gets no spacing, which also avoids dividing by
    // zero.
    const float cell = std::min(width / float(n), sMaxCellWidth);
    grid->setCellSize({cell, normalBarHeight});
    grid->setSpacing({n < 2 ? 0.0f : std::max(0.0f, (width - cell * float(n)) / float(n - 1)), 0.0f});

    const int current = ThemeManager::Instance().currentLevelIndexInTheme();
    const float specialHeight = std::max(normalBarHeight, specialBarHeight);
    int bonusCount = 0;
    World& world = object().world();
    for (int i = 0; i < n; ++i) {
        const std::shared_ptr<LevelTemplate>& level = row.levelList[size_t(i)];
        // A null entry keeps its place in the row as a plain bar, so the indices still match the
        // current level index.
        const LevelType type = level ? level->type : LevelType::None;
        const bool special = type == LevelType::bonus || type == LevelType::boss;
        const float height = special ? specialHeight : normalBarHeight;

        // The grid sizes its direct children, so the bar is a child of the cell instead of the
        // cell itself. That lets a bonus or boss bar stand taller than the grid's cell height.
        SceneObject* cellNode = world.CreateObject("ProgressCell_" + std::to_string(i), &gridRect);
        cellNode->setLayer(gridRect.object().layer());
        cellNode->UseTransform<RectTransform>();
        Image* bar = MakeImage(world, "Bar", cellNode->transform(), {cell, height}, Vec2::Zero());
        bar->setColor(i < current    ? Color::FromRgba32(121, 255, 65)
                      : i == current ? Color::FromRgba32(255, 200, 0)
                                     : Color::White());
        if (!special) continue;

        const bool boss = type == LevelType::boss;
        // The icon's foot rests above the bar's top: a height of 64 and a gap of 12 put it at 76.
        // A negative gap counts as 0, so the icon never sinks into the bar.
        Image* icon =
            MakeImage(world, "StageIcon", cellNode->transform(), boss ? bossIconSize : diamondIconSize,
                      {0.0f, height + std::max(stageIconGap, 0.0f)});
        icon->setPreserveAspect(true);
        SpriteHandle sprite;
        if (boss) {
            sprite = bossStageIcon ? bossStageIcon : UiAtlas::GetSprite("home_levelboss");
        } else {
            // Only bonus levels advance the counter, so the two diamond sprites alternate even
            // when boss levels lie between them.
            const SpriteHandle& alternate = bonusCount % 2 == 0 ? diamondStageIcon01 : diamondStageIcon02;
            sprite = alternate ? alternate : UiAtlas::GetSprite("home_leveldiamond");
            ++bonusCount;
        }
        icon->setSprite(sprite);
    }
}

void MainMenuPanel::FitLayout() {
    auto* parent = dynamic_cast<RectTransform*>(transform().parent());
    auto* panel = dynamic_cast<RectTransform*>(&transform());
    if (!parent || !panel) return;
    const Rect parentRect = parent->rect();
    // Leaving before the values below are stored lets LateUpdate try again once the parent has a
    // size.
    if (parentRect.width <= 0.0f || parentRect.height <= 0.0f) return;

    const Screen& screen = object().world().Service<Screen>();
    // NeedsRefit compares against these three values, so every input that should cause a new fit
    // has to be stored here.
    mLastParentSize = parentRect.Size();
    mLastSafeArea = screen.safeArea();
    mLastBannerReservation = ZelvadDisplayAds::BannerReservedPixels();

    Canvas* canvas = parent->object().GetComponentInParent<Canvas>(true);
    const std::optional<CameraView> camera = canvas ? canvas->eventCamera() : std::nullopt;
    // Both corners start at the parent's own, so a failed conversion keeps that edge. Converted
    // corners are clamped to the parent, so the panel cannot reach outside it.
    Vec2 min = parentRect.Min();
    Vec2 max = parentRect.Max();
    Vec2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, mLastSafeArea.Min(), camera, local))
        min = Vec2::Max(parentRect.Min(), Vec2::Min(parentRect.Max(), local));
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, mLastSafeArea.Max(), camera, local))
        max = Vec2::Max(parentRect.Min(), Vec2::Min(parentRect.Max(), local));

    // The reservation is in screen pixels and is divided by the canvas scale: 150 pixels at scale
    // 1.5 raise the bottom by 100 units. It adds to the safe area's lower edge. The lower bounds
    // keep the divisor above zero and leave the panel at least one unit high.
    if (canvas && mLastBannerReservation > 0.0f) {
        min.y += mLastBannerReservation / std::max(canvas->scaleFactor(), 0.01f);
        min.y = std::min(min.y, max.y - 1.0f);
    }
    Vec2 available = max - min;
    // When no usable area is left, the whole parent is used instead of an empty or inverted panel.
    if (available.x <= 0.0f || available.y <= 0.0f) {
        min = parentRect.Min();
        max = parentRect.Max();
        available = parentRect.Size();
    }

    // Offsets are measured from the anchors, so the anchors are set first. With full stretch they
    // are insets from the parent's corners: a parent bottom of -960 and a usable bottom of -800
    // give a lower offset of 160.
    panel->setLocalScale(Vec3(1.0f));
    panel->setAnchorMin({0.0f, 0.0f});
    panel->setAnchorMax({1.0f, 1.0f});
    panel->setPivot({0.5f, 0.5f});
    panel->setOffsetMin(min - parentRect.Min());
    panel->setOffsetMax(max - parentRect.Max());
    FitContents(available);
}

// Each fit starts from the authored values instead of the current ones, so repeated fits do not
// add up. Before those values are cached nothing is touched.
void MainMenuPanel::FitContents(Vec2 available) {
    if (!mLayoutCached) return;
    if (RectTransform* topBar = mTopBarRect.Get()) topBar->setAnchoredPosition(mAuthoredTopBarPosition);
    if (RectTransform* level = mTopLevel.Get()) {
        level->setAnchoredPosition(mAuthoredLevelPosition);
        level->setLocalScale(mAuthoredLevelScale);
    }
    if (RectTransform* settingsRect = mSettingsRect.Get())
        settingsRect->setAnchoredPosition(mAuthoredSettingsPosition);
    for (size_t i = 0; i < mCurrencyRects.size(); ++i)
        if (RectTransform* item = mCurrencyRects[i].Get()) item->setAnchoredPosition(mCurrencyPositions[i]);

    // The area hangs from the panel's top edge, so its distance from the top is the same at any
    // panel height: an authored y of 800 becomes 800 - 960 = -160.
    if (RectTransform* progress = mProgressArea.Get()) {
        progress->setAnchorMin({0.5f, 1.0f});
        progress->setAnchorMax({0.5f, 1.0f});
        progress->setPivot({0.5f, 0.5f});
        progress->setAnchoredPosition(
            {mAuthoredProgressPosition.x, mAuthoredProgressPosition.y - sDesignHalfHeight});
        const float span = ProgressSpan();
        // Only the horizontal scale shrinks, and it never grows past the authored one: a span of
        // 1200 in 1080 units gives 0.9.
        const float factor = span > 1.0f ? std::min(available.x / span, 1.0f) : 1.0f;
        progress->setLocalScale(
            {factor * mAuthoredProgressScale.x, mAuthoredProgressScale.y, mAuthoredProgressScale.z});
    }
    FitUpgradeCards(available.x, available.y);
}

// The span is twice the farthest reach from the bar's middle, because end icons can stick out
// beyond the bar. A child 100 wide at x -500 reaches 550, so the span is at least 1100. Children
// are taken as placed from the bar's centre.
float MainMenuPanel::ProgressSpan() const {
    RectTransform* progress = mProgressArea.Get();
    if (!progress) return 0.0f;
    auto* bar = dynamic_cast<RectTransform*>(progress->Find("ProgressBar"));
    if (!bar) return SizeOf(*progress).x;
    float span = SizeOf(*bar).x;
    for (size_t i = 0; i < bar->childCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(bar->GetChild(i)))
            span = std::max(span, (std::fabs(child->anchoredPosition().x) + SizeOf(*child).x / 2.0f) * 2.0f);
    return span;
}

void MainMenuPanel::FitUpgradeCards(float width, float height) {
    RectTransform* left = mLeftUpgradeRect.Get();
    RectTransform* right = mRightUpgradeRect.Get();
    if (!left || !right) return;
    // The larger width and height of the two cards are used for both, so they share one fitting
    // factor and line up.
    const float d = std::max(SizeOf(*left).x, SizeOf(*right).x);
    const float e = std::max(SizeOf(*left).y, SizeOf(*right).y);
    if (d < 1.0f || e < 1.0f) return;

    const Screen& screen = object().world().Service<Screen>();
    const bool landscape = screen.width() > screen.height();
    const float g = landscape ? 88.0f : 24.0f;
    const float b = landscape ? 98.0f : 34.0f;
    const float inner = width - 2.0f * g;
    // At 1080 wide in portrait, the inner width is 1032. Cards 500 wide would fit at 1.016, capped
    // to 1, and stay side by side. Cards 800 wide would need 1016 / 1600 = 0.635, below 0.72, so
    // they stack and use 0.85.
    const float sideBySide = std::min(std::max(inner - sCardGap, 0.0f) / (2.0f * d), 1.0f);
    const bool stacked = sideBySide < sStackBelowScale;
    const float m = stacked ? std::min(std::max(inner, 0.0f) / d, sMaxStackedScale) : sideBySide;
    left->setLocalScale(mAuthoredLeftScale * m);
    right->setLocalScale(mAuthoredRightScale * m);

    float top = 0.0f;
    // The right card goes below and the left one above it. With b 34 and a scaled height of 255,
    // the centres are at 161.5 and 432.5, and the clearance line is at 584. The opposite signs of
    // x put both cards in the middle when they are anchored to opposite side edges.
    if (stacked) {
        left->setAnchoredPosition({width / 2.0f, b + 1.5f * e * m + sCardGap});
        right->setAnchoredPosition({-width / 2.0f, b + e * m / 2.0f});
        top = b + 2.0f * e * m + sCardGap + sFeatureClearance;
    } else {
        const float x = g + d * m / 2.0f;
        left->setAnchoredPosition({x, b + e * m / 2.0f});
        right->setAnchoredPosition({-x, b + e * m / 2.0f});
        top = b + e * m + sFeatureClearance;
    }

    RectTransform* features = mFeatureButtons.Get();
    if (!features) return;
    bool found = false;
    float lowest = 0.0f;
    // The lowest edge of these two buttons decides how far the whole button group must rise.
    for (CustomButton* button : {mMotor.Get(), mTask.Get()}) {
        auto* rect = button ? dynamic_cast<RectTransform*>(&button->transform()) : nullptr;
        if (!rect) continue;
        const float bottom = rect->anchoredPosition().y - SizeOf(*rect).y * rect->pivot().y;
        lowest = found ? std::min(lowest, bottom) : bottom;
        found = true;
    }
    // The sum in brackets is the lowest button edge's height above the panel's bottom, for a group
    // anchored at mid-height. With height 1600, authored y -100 and lowest -200 it is 500, so a
    // clearance line at 584 lifts the group by 84. A negative lift is dropped, so the buttons
    // never go below their authored place.
    const float lift = found ? top - (height / 2.0f + mAuthoredFeaturePosition.y + lowest) : 0.0f;
    features->setAnchoredPosition(
        {mAuthoredFeaturePosition.x, mAuthoredFeaturePosition.y + std::max(lift, 0.0f)});
}

bool MainMenuPanel::NeedsRefit() const {
    auto* parent = dynamic_cast<RectTransform*>(transform().parent());
    if (!parent) return false;
    // The squared tolerance ignores rounding noise in the parent's size, which would otherwise
    // trigger a fit without a visible change.
    if ((parent->rect().Size() - mLastParentSize).SqrMagnitude() >= 1e-10f) return true;
    if (object().world().Service<Screen>().safeArea() != mLastSafeArea) return true;
    return !Maths::Approximately(ZelvadDisplayAds::BannerReservedPixels(), mLastBannerReservation);
}

// The stored reservation starts at -1, so a reservation of zero or more differs from it and the
// first fit happens here if nothing has called FitLayout before.
void MainMenuPanel::LateUpdate(float) {
    if (NeedsRefit()) FitLayout();
}
