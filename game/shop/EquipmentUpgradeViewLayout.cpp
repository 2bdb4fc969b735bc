// Fitting the item detail view to the screen's safe area: a compact screen gets smaller action
// cells, a taller details area and a back button clear of the notch.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/app/shell/CustomButton.h"
#include "game/shop/EquipmentUpgradeView.h"

namespace {
// These thresholds are compared with the safe area measured in the view's local units, not in
// screen pixels.
constexpr float sCompactWidth = 1089.0f;
constexpr float sCompactHeight = 1919.0f;
// Applies only within the compact case; being below sCompactWidth, a width under it is compact as
// well.
constexpr float sNarrowWidth = 772.0f;
constexpr float sEdgeMargin = 24.0f;
constexpr float sNarrowExtraDetails = 130.0f;
constexpr float sNarrowExtraActions = 110.0f;
constexpr float sAuthoredSpacing = 70.93f;
constexpr float sCompactSpacing = 24.0f;
constexpr float sNarrowRowSpacing = 16.0f;
constexpr float sNarrowCellHeight = 150.0f;
constexpr float sBackButtonTopGap = 12.0f;

// Null in, null out, so a Ref's Get() can be passed straight in and one check on the result covers
// both an absent component and a transform that is not a RectTransform.
RectTransform* RectOf(Component* component) {
    return component ? dynamic_cast<RectTransform*>(&component->transform()) : nullptr;
}

// The y of a rect's bottom edge in another rect's local space.
float BottomIn(const RectTransform& node, const RectTransform& space) {
    Vec3 corners[4];
    node.GetWorldCorners(corners);
    return space.InverseTransformPoint(corners[0]).y;
}

// Corner 1 is the top left, where BottomIn reads corner 0, the bottom left.
float TopIn(const RectTransform& node, const RectTransform& space) {
    Vec3 corners[4];
    node.GetWorldCorners(corners);
    return space.InverseTransformPoint(corners[1]).y;
}
}  // namespace

// Every size and position is computed from the recorded authored values rather than the current
// ones, so repeated runs do not accumulate. An early return leaves layoutReady and the last size
// and safe area untouched, so a later call tries again.
void EquipmentUpgradeView::FitResponsiveLayout() {
    auto* view = dynamic_cast<RectTransform*>(&transform());
    RectTransform* details = detailsRect.Get();
    GridLayoutGroup* grid = actionGrid.Get();
    if (!view || !details || !grid) return;
    const Rect box = view->rect();
    if (!(box.width > 0.0f) || !(box.height > 0.0f)) return;
    const Rect safe = world().Service<Screen>().safeArea();
    const Vec2 size = box.Size();
    // The size may drift by less than 1e-5 units, but the safe area must match exactly. A change
    // of text alone does not get past this check.
    if (layoutReady && (size - lastLayoutSize).SqrMagnitude() < 1e-10f && safe == lastLayoutSafeArea) return;

    // The safe area in the view's own units.
    const Canvas* canvas = view->object().GetComponentInParent<Canvas>(true);
    const std::optional<CameraView> camera = canvas ? canvas->eventCamera() : std::nullopt;
    Vec2 lo;
    Vec2 hi;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, Vec2(safe.x, safe.y), camera, lo) ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *view, Vec2(safe.x + safe.width, safe.y + safe.height), camera, hi))
        return;
    // Clamping to the view's own rect keeps all four insets below from going negative.
    lo = Vec2(std::max(lo.x, box.x), std::max(lo.y, box.y));
    hi = Vec2(std::min(hi.x, box.x + box.width), std::min(hi.y, box.y + box.height));
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    const float w = hi.x - lo.x;
    const float h = hi.y - lo.y;
    const float insetLeft = lo.x - box.x;
    const float insetRight = box.x + box.width - hi.x;
    const float insetBottom = lo.y - box.y;
    const float insetTop = box.y + box.height - hi.y;

    const bool compact = w < sCompactWidth || h < sCompactHeight;
    const bool narrow = compact && w < sNarrowWidth;
    // The lift clears the bottom inset: with an inset of 34 it is 58 on a compact screen, and a
    // narrow one grows by 58 + 130 = 188.
    const float lift = compact ? insetBottom + sEdgeMargin : 0.0f;
    const float grow = narrow ? lift + sNarrowExtraDetails : lift;

    details->setSizeDelta(Vec2(authoredDetailsSize.x, authoredDetailsSize.y + grow));
    if (RectTransform* background = backgroundRect.Get()) {
        background->setAnchoredPosition(authoredBackgroundPosition);
        background->setSizeDelta(Vec2(authoredBackgroundSize.x, authoredBackgroundSize.y + grow));
    }
    // A rect that grows by 188 has its edges 94 further from its centre, hence half the growth.
    if (RectTransform* header = rarityRect.Get())
        header->setAnchoredPosition(authoredRarityPosition + Vec2(0.0f, grow / 2.0f));
    RectTransform* strip = specialRarityRect.Get();
    RectTransform* bar = RectOf(specialRarityBar.Get());
    if (strip && bar && rarityRect) {
        // Must come before the measurement below, which reads where the bar landed after this
        // move. The background's new size must be set by then too.
        strip->setAnchoredPosition(rarityRect->anchoredPosition() + Vec2(0.0f, specialRarityYOffset));
        if (RectTransform* background = backgroundRect.Get()) {
            // The bar sits on the details background's top edge.
            const float dy = TopIn(*background, *details) - BottomIn(*bar, *details);
            // With the background's top at 400 and the bar's bottom at 385, dy is 15 and the strip
            // rises until the two edges meet.
            strip->setAnchoredPosition(strip->anchoredPosition() + Vec2(0.0f, dy));
        }
    }
    if (RectTransform* preview = previewRect.Get())
        preview->setOffsetMin(authoredPreviewOffsetMin + Vec2(0.0f, grow));
    // Raising the preview's bottom edge by grow lifts its centre by half of that; the subtraction
    // cancels this for a row anchored to the centre.
    if (RectTransform* titleRow = previewTitleRect.Get())
        titleRow->setAnchoredPosition(authoredTitlePosition - Vec2(0.0f, grow / 2.0f));
    if (RectTransform* tags = attributeTagsRect.Get())
        tags->setAnchoredPosition(authoredTagRowPosition - Vec2(0.0f, grow / 2.0f));
    if (RectTransform* area = actionRect.Get()) {
        // The area moves by lift, not grow. The narrow extra goes into its height instead, to make
        // room for the stacked second cell.
        area->setAnchoredPosition(authoredActionPosition + Vec2(0.0f, lift));
        area->setSizeDelta(
            Vec2(authoredActionSize.x, authoredActionSize.y + (narrow ? sNarrowExtraActions : 0.0f)));
    }

    RectPadding padding = grid->padding();
    // Rounded up because padding is whole units: an inset of 10.3 gives 34.3, so 35, and the cells
    // never eat into the margin.
    padding.left = compact ? int(std::ceil(insetLeft + sEdgeMargin)) : 0;
    padding.right = compact ? int(std::ceil(insetRight + sEdgeMargin)) : 0;
    grid->setPadding(padding);
    grid->setConstraint(compact ? GridConstraint::FixedColumnCount : GridConstraint::Flexible);
    grid->setConstraintCount(narrow ? 1 : 2);
    grid->setSpacing(Vec2(compact ? sCompactSpacing : sAuthoredSpacing, narrow ? sNarrowRowSpacing : 0.0f));
    Vec2 cell = authoredActionCell;
    if (compact) {
        // A view 800 wide without insets leaves 752, so two cells of (752 - 24) / 2 = 364 each. At
        // 1000 the result would be 464 and is capped at the authored 434.
        const float room = std::max(1.0f, box.width - float(padding.left) - float(padding.right));
        cell = narrow ? Vec2(std::min(room, authoredActionCell.x), sNarrowCellHeight)
                      : Vec2(std::min((room - sCompactSpacing) / 2.0f, authoredActionCell.x),
                             authoredActionCell.y);
    }
    grid->setCellSize(cell);
    FitActionFont(cell.x, cell.y);

    if (RectTransform* backButton = backRect.Get()) {
        Vec2 position = authoredBackPosition;
        if (compact) {
            const Rect r = backButton->rect();
            // Offsets count from the view's top left corner with y negative downwards, so max
            // pushes the button right and min pushes it down. With a top inset of 60, a height of
            // 100 and a centred pivot, y is at most -122.
            position.x = std::max(position.x, insetLeft + r.width * backButton->pivot().x);
            position.y = std::min(position.y,
                                  -insetTop - sBackButtonTopGap - r.height * (1.0f - backButton->pivot().y));
        }
        backButton->setAnchoredPosition(position);
    }
    FitUnlockRequirement(w);
    // Runs after the grid has its new cell size, since it arranges the contents by the button's
    // rect.
    FitUpgradeButtonLayout();
    lastLayoutSize = size;
    lastLayoutSafeArea = safe;
    layoutReady = true;
}

void EquipmentUpgradeView::FitActionFont(float cellWidth, float cellHeight) {
    if (!(authoredActionCell.x > 0.0f) || !(authoredActionCell.y > 0.0f)) return;
    // The tighter dimension decides and 1 is the ceiling, so text never exceeds its recorded size.
    // A 364 by 174 cell gives about 0.839, turning size 48 into 40.
    const float s = std::min({cellWidth / authoredActionCell.x, cellHeight / authoredActionCell.y, 1.0f});
    if (s < 0.01f) return;
    for (size_t i = 0; i < actionTexts.size() && i < actionFontSizes.size(); ++i)
        if (Text* text = actionTexts[i].Get())
            text->setFontSize(std::max(1, int(std::nearbyint(s * float(actionFontSizes[i])))));
}

void EquipmentUpgradeView::FitUnlockRequirement(float safeWidth) {
    Text* text = requirement.Get();
    RectTransform* textRect = requirementRect.Get();
    RectTransform* icon = lockIconRect.Get();
    if (!text || !textRect || !icon || !(safeWidth > 0.0f)) return;
    lastUnlockSafeWidth = safeWidth;
    const float i = icon->rect().width * icon->localScale().x;
    // The text gets what remains after the outer margins, the icon and the 16 gap, but never less
    // than 80.
    const float cap = std::max(80.0f, safeWidth - 48.0f - i - 16.0f);
    const float t = std::min(std::ceil(text->preferredWidth()) + 8.0f, cap);
    const float row = i + 16.0f + t;
    // Icon and text are centred as one row. An icon of 60 and a text of 308 make 384: the icon
    // sits at -162, the text at 38, with 16 between them.
    icon->setAnchoredPosition(Vec2(i / 2.0f - row / 2.0f, icon->anchoredPosition().y));
    textRect->setSizeDelta(Vec2(t, textRect->sizeDelta().y));
    textRect->setAnchoredPosition(Vec2(row / 2.0f - t / 2.0f, textRect->anchoredPosition().y));
}

void EquipmentUpgradeView::FitUpgradeButtonLayout() {
    if (!upgradeCoinLayoutActive) return;
    CustomButton* button = primary.Get();
    Text* label = primaryLabel.Get();
    Text* cost = costLabel.Get();
    RectTransform* buttonRect = RectOf(button);
    RectTransform* labelRect = RectOf(label);
    RectTransform* costRect = RectOf(cost);
    RectTransform* arrow = RectOf(upgradeArrow.Get());
    RectTransform* coin = RectOf(primaryIcon.Get());
    if (!buttonRect || !labelRect || !costRect || !arrow || !coin) return;
    if (!button->object().activeSelf() || !cost->object().activeSelf() || !label->object().activeSelf())
        return;
    const Rect box = buttonRect->rect();
    if (box.width < 1.0f || box.height < 1.0f) return;
    // Without wrapping, each text stays on one line even where its rect is tight.
    for (Text* text : {label, cost}) {
        text->setHorizontalOverflow(HorizontalWrapMode::Overflow);
        text->setAlignment(TextAnchor::MiddleCenter);
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(*buttonRect);
    const float a = VisibleWidth(arrow);
    const float c = VisibleWidth(coin);
    const float l = std::max(1.0f, label->preferredWidth());
    const float k = std::max(1.0f, cost->preferredWidth());
    const float b = box.width;
    const float hgt = box.height;
    // Arrow 40, label 120, cost 60 and coin 40 add up to 288 with the gaps, so a button needs at
    // least 300 to hold them in one row.
    const float oneRow = a + 8.0f + l + 12.0f + k + 8.0f + c;
    if (b >= 300.0f && b >= oneRow + 12.0f) {
        // x tracks the left edge of the next element while CenterInButton is given centres, hence
        // the half widths. In the example above the arrow lands at -124 and the coin at 124.
        float x = -oneRow / 2.0f;
        CenterInButton(*arrow, x + a / 2.0f, 0.0f, arrow->rect().width, arrow->rect().height);
        x += a + 8.0f;
        CenterInButton(*labelRect, x + l / 2.0f, 0.0f, l + 4.0f, 0.55f * hgt);
        x += l + 12.0f;
        CenterInButton(*costRect, x + k / 2.0f, 0.0f, k + 4.0f, 0.5f * hgt);
        x += k + 8.0f;
        CenterInButton(*coin, x + c / 2.0f, 0.0f, coin->rect().width, coin->rect().height);
        return;
    }
    // The distance between the two row centres, split evenly about the middle: a height of 150
    // gives 21, so rows at 10.5 and -10.5, while 174 is clamped to 22.
    const float d = std::clamp(0.14f * hgt, 10.0f, 22.0f);
    // Arrow and label form the upper row, cost and coin the lower; each is centred by its own
    // width.
    const float upper = a + 8.0f + l;
    const float lower = k + 8.0f + c;
    CenterInButton(*arrow, -upper / 2.0f + a / 2.0f, d / 2.0f, arrow->rect().width, arrow->rect().height);
    CenterInButton(*labelRect, -upper / 2.0f + a + 8.0f + l / 2.0f, d / 2.0f, l + 4.0f, 0.42f * hgt);
    CenterInButton(*costRect, -lower / 2.0f + k / 2.0f, -d / 2.0f, k + 4.0f, 0.38f * hgt);
    CenterInButton(*coin, -lower / 2.0f + k + 8.0f + c / 2.0f, -d / 2.0f, coin->rect().width,
                   coin->rect().height);
}
