/*
 * Measures a row's label and amount at their natural widths, then sets label, amount and icon side
 * by side around the parent's horizontal middle.
 */
#include "game/lobby/CollectedRewardDisplayLayout.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Horizontally centred anchor and pivot; the vertical ones and y stay.
void PlaceAt(RectTransform& rect, float x, float width) {
    rect.setAnchorMin(Vec2(0.5f, rect.anchorMin().y));
    rect.setAnchorMax(Vec2(0.5f, rect.anchorMax().y));
    rect.setPivot(Vec2(0.5f, rect.pivot().y));
    rect.setSizeDelta(Vec2(width, rect.sizeDelta().y));
    rect.setAnchoredPosition(Vec2(x, rect.anchoredPosition().y));
}

}  // namespace

void CollectedRewardDisplayLayout::CenterRow(Transform& root, std::string_view displayPath) {
    Transform* row = root.Find(displayPath);
    if (!row) return;
    Transform* labelNode = row->Find("CollectedLabelText");
    Transform* amountNode = row->Find("AmountText");
    Transform* iconNode = row->Find("CoinIcon");
    // A row carries either currency icon; the coin is taken first.
    if (!iconNode) iconNode = row->Find("DiamondIcon");
    Text* label = labelNode ? labelNode->object().GetComponent<Text>() : nullptr;
    Text* amount = amountNode ? amountNode->object().GetComponent<Text>() : nullptr;
    auto* icon = iconNode ? dynamic_cast<RectTransform*>(iconNode) : nullptr;
    if (!label || !amount || !icon) return;

    // Overflow is set and the canvases are updated before measuring, so the widths read below
    // reflect the current text on a single unwrapped line.
    label->setHorizontalOverflow(HorizontalWrapMode::Overflow);
    amount->setHorizontalOverflow(HorizontalWrapMode::Overflow);
    Canvas::ForceUpdateCanvases(root.world());
    const float l = std::max(label->preferredWidth(), 1.0f);
    const float a = std::max(amount->preferredWidth(), 1.0f);
    const float i = icon->sizeDelta().x;
    // Left edge of the centred row. Widths 100, 60 and 40 with gaps 8 and 10 total 218, so x0 is
    // -109 and the centres fall at -59, 29 and 89.
    const float x0 = -(l + GapLabelAmount + a + GapAmountIcon + i) / 2;
    PlaceAt(label->rectTransform(), x0 + l / 2, l);
    PlaceAt(amount->rectTransform(), x0 + l + GapLabelAmount + a / 2, a);
    PlaceAt(*icon, x0 + l + GapLabelAmount + a + GapAmountIcon + i / 2, i);
}
