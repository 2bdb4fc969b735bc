/*
 * Draws the one popup layout that item change and trial share. Initialize must come first: it
 * binds the buttons, records the authored sizes and positions, and fits the panel. The owner then
 * calls Render or RenderTrial, which set the texts, sprites, visible buttons and their places from
 * the owner's current data. LateUpdate refits the panel to the safe area each frame. Both render
 * paths work on the same nodes, so each must undo what the other leaves in the action row.
 */
#include "game/shop/EquipmentReplacementView.h"
#include "game/app/kit/RectPlacement.h"

#include <algorithm>
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "game/app/kit/SafeAreaLayoutUtility.h"
#include "game/app/kit/UiAtlas.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/PopupPanel.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/features/TrialEquipmentPreviews.h"
#include "game/features/TrialPanel.h"
#include "game/shop/ItemChangePanel.h"

namespace {

// Paths of nodes in the layout template. Renaming or moving a node there means changing its path
// here.
const std::string sFrame = "PanelBackground";
const std::string sClose = "PanelBackground/CloseButton";
const std::string sTitle = "PanelBackground/TitleText";
const std::string sActions = "PanelBackground/ActionButtons";
const std::string sPurchase = "PanelBackground/ActionButtons/GemPurchaseButton";
const std::string sPrice = "PanelBackground/ActionButtons/GemPurchaseButton/PriceText";
const std::string sGemIcon = "PanelBackground/ActionButtons/GemPurchaseButton/GemIcon";
const std::string sAds = "PanelBackground/ActionButtons/AdAcquireButton";
const std::string sAdProgress = "PanelBackground/ActionButtons/AdAcquireButton/AdProgressText";
const std::string sAdIcon = "PanelBackground/ActionButtons/AdAcquireButton/AdIcon";
const std::string sPreview = "PanelBackground/EquipmentPreviewArea";
const std::string sPicture = "PanelBackground/EquipmentPreviewArea/EquipmentImage";
const std::string sBadge = "PanelBackground/EquipmentPreviewArea/RecommendationBadge";
const std::string sPrompt = "PanelBackground/EquipmentDetailsArea/ReplacementPromptText";
const std::string sLabel = "PanelBackground/EquipmentDetailsArea/AttributeRow/LabelText";
const std::string sValue = "PanelBackground/EquipmentDetailsArea/AttributeRow/ValueText";
const std::string sBarFill = "PanelBackground/EquipmentDetailsArea/AttributeRow/BarBackground/BarFill";
const std::string sArrow = "PanelBackground/EquipmentDetailsArea/AttributeRow/IncreaseArrowIcon";

bool IsMotorcycle(const ShopData& item) {
    return dynamic_cast<const ShopDataMotorcycle*>(&item) != nullptr;
}

// The equipped item of the item's kind, as its strength; none when nothing of the kind is
// equipped (an empty shop) or its level names no attribute row.
std::optional<float> EquippedRefValue(const ShopData& item) {
    ShopManager& shop = ShopManager::Instance();
    if (IsMotorcycle(item)) {
        const auto& equipped = shop.selectedMotorcycle();
        if (equipped && equipped->attribute()) return float(equipped->attribute()->refValue);
    } else {
        const auto& equipped = shop.selectedWeapon();
        if (equipped && equipped->attribute()) return float(equipped->attribute()->refValue);
    }
    return std::nullopt;
}

// Anchors on the parent's corners with zero offsets keep the rect at the parent's size, whatever
// that becomes.
void Stretch(RectTransform& rect) {
    rect.setAnchorMin(Vec2(0, 0));
    rect.setAnchorMax(Vec2(1, 1));
    rect.setOffsetMin(Vec2::Zero());
    rect.setOffsetMax(Vec2::Zero());
}

}  // namespace

void EquipmentReplacementView::Place(RectTransform& rect, float x, float y, float width, float height) {
    RectPlacement::Centred(rect, Vec2(x, y), Vec2(width, height));
}

// The given size is the upper limit: best fit shrinks longer text down to 20.
void EquipmentReplacementView::Style(Text& text, int size) {
    text.setResizeTextForBestFit(true);
    text.setResizeTextMinSize(20);
    text.setResizeTextMaxSize(size);
    text.setFontSize(size);
    text.setAlignment(TextAnchor::MiddleCenter);
}

// The component is switched only on a real change, while the group's alpha and interaction are
// written each time.
void EquipmentReplacementView::SetEnabled(CustomButton& button, bool enabled) {
    if (button.enabled() != enabled) button.setEnabled(enabled);
    if (CanvasGroup* group = button.object().GetComponent<CanvasGroup>()) {
        group->setInteractable(enabled);
        group->setAlpha(enabled ? 1.0f : 0.65f);
    }
}

// The plain Button is switched off so that one tap is not handled twice. The callback is added to
// those already there, so binding the same path again would run both.
CustomButton* EquipmentReplacementView::Bind(const std::string& path, std::function<void()> callback) {
    SceneObject& node = At<SceneObject>(path);
    if (Button* own = node.GetComponent<Button>()) own->setEnabled(false);
    if (Image* image = node.GetComponent<Image>()) image->setRaycastTarget(true);
    CustomButton* button = node.GetComponent<CustomButton>();
    if (!button) button = node.AddComponent<CustomButton>();
    if (callback) button->onClick.Add(std::move(callback));
    return button;
}

void EquipmentReplacementView::Initialize(std::function<void()> onClose, std::function<void()> onPurchase,
                                          std::function<void()> onAds) {
    // Must come before the calls that turn raycasts back on for the frame and the three buttons,
    // or it would undo them.
    PopupPanel::DisableChildRaycastsExceptDimmer(*this);
    Stretch(object().UseTransform<RectTransform>());

    RectTransform& panel = At<RectTransform>(sFrame);
    frame = &panel;
    frameSize = panel.rect().Size();
    authoredFramePosition = panel.anchoredPosition();
    At<Image>(sFrame).setRaycastTarget(true);  // taps on the panel never reach the dimmer

    close = Bind(sClose, std::move(onClose));
    purchase = Bind(sPurchase, std::move(onPurchase));
    ads = Bind(sAds, std::move(onAds));

    RectTransform& row = At<RectTransform>(sActions);
    actions = &row;
    authoredActionsPosition = row.anchoredPosition();
    authoredActionsSize = row.sizeDelta();
    actionGrid = row.object().GetComponent<GridLayoutGroup>();
    if (GridLayoutGroup* grid = actionGrid.Get()) authoredActionCellSize = grid->cellSize();
    // An active layout group would override the positions that Place gives the buttons.
    // RenderTrial turns the grid on again for its own layout.
    if (LayoutGroup* group = row.object().GetComponent<LayoutGroup>()) group->setEnabled(false);

    Style(At<Text>(sPrice), 62);
    Style(At<Text>(sAdProgress), 58);
    Place(At<RectTransform>(sAdProgress), 50, 0, 255, 135);
    Place(At<RectTransform>(sAdIcon), -125, 0, 90, 100);

    Stretch(At<RectTransform>(sBarFill));
    RectTransform& picture = At<RectTransform>(sPicture);
    At<Image>(sPicture).setPreserveAspect(true);
    // Leaves a margin of 8 percent on each side, so the picture takes 84 percent of the preview
    // area both ways.
    picture.setAnchorMin(Vec2(0.08f, 0.08f));
    picture.setAnchorMax(Vec2(0.92f, 0.92f));
    picture.setOffsetMin(Vec2::Zero());
    picture.setOffsetMax(Vec2::Zero());
    // The last sibling is drawn on top, so the picture cannot cover the badge.
    At<Transform>(sBadge).SetAsLastSibling();
    Image& preview = At<Image>(sPreview);
    preview.setColor(Color(1, 1, 1, 1));
    preview.setRaycastTarget(false);

    Style(At<Text>(sTitle), 54);
    At<Text>(sPrompt).setResizeTextForBestFit(false);

    // Until this is set LateUpdate does not fit the panel, as the frame and its authored size are
    // not yet known.
    initialized = true;
    Fit();
}

void EquipmentReplacementView::LateUpdate(float) {
    if (initialized) Fit();
}

void EquipmentReplacementView::Fit() {
    auto* own = dynamic_cast<RectTransform*>(&transform());
    RectTransform* panel = frame.Get();
    if (!own || !panel) return;
    const Rect area = own->rect();
    // An area with no size yet, or one without safe corners below, leaves the panel as it was;
    // LateUpdate tries again next frame.
    if (area.width <= 0 || area.height <= 0) return;
    Vec2 low;
    Vec2 high;
    if (!SafeAreaLayoutUtility::SafeCornersWithArea(*own, GetComponentInParent<Canvas>(true), low, high))
        return;
    const float w = high.x - low.x;
    const float h = high.y - low.y;
    // The shift is the safe area's centre measured from the full area's centre. With an area from
    // -540 to 540 and a safe part from -500 to 540, the panel moves 20 to the right.
    const float centreX = (low.x + high.x) / 2 - (area.Min().x + area.Max().x) / 2;
    panel->setAnchoredPosition(Vec2(centreX, authoredFramePosition.y));
    // The tighter side decides. A 1000 by 1500 frame in a safe area of 1040 by 1800 allows 0.894
    // by width and 1.08 by height, so it is drawn at 0.894. The result may exceed 1, which
    // enlarges the panel.
    const float scale =
        frameSize.x > 0 && frameSize.y > 0 ? std::min(w * 0.86f / frameSize.x, h * 0.9f / frameSize.y) : 1.0f;
    panel->setLocalScale(Vec3(scale, scale, 1));
}

void EquipmentReplacementView::RenderAttribute(const ShopData& item, const std::string& nameKey,
                                               float maxValue, float value) {
    At<Text>(sLabel).setText(GameManager::GetText(nameKey));
    At<Text>(sValue).setText(GameManager::K1(value));
    float fraction = 0.0f;
    // The fill's right anchor is the fraction: 30 of 120 fills a quarter of the bar, and 150 of
    // 120 is held at the full width. A maximum of 0 leaves the bar empty and avoids the division.
    if (maxValue > 0) fraction = std::clamp(value / maxValue, 0.0f, 1.0f);
    At<RectTransform>(sBarFill).setAnchorMax(Vec2(fraction, 1));
    const std::optional<float> equipped = EquippedRefValue(item);
    // The arrow needs an equipped item of the same kind that is strictly weaker; equal strength
    // shows none.
    At<SceneObject>(sArrow).SetActive(equipped && value > *equipped);
}

void EquipmentReplacementView::Render(ItemChangePanel& owner, bool busy) {
    const std::shared_ptr<ShopData>& held = owner.shopData();
    if (!held) return;
    const ShopData& item = *held;
    const bool motorcycle = IsMotorcycle(item);
    // RenderTrial may have left the grid on, and it would move the buttons placed by hand below.
    if (GridLayoutGroup* grid = actionGrid.Get()) grid->setEnabled(false);
    // The row's centre lies 125 above the frame's bottom edge: for a frame 1200 high, y is -475.
    Place(At<RectTransform>(sActions), 0, -frameSize.y / 2 + 125, 850, 175);

    At<Text>(sTitle).setText(GameManager::GetText(motorcycle ? "@2017" : "@2015"));
    Image& picture = At<Image>(sPicture);
    picture.setSprite(UiAtlas::GetSprite(owner.displayIcon()));
    RenderAttribute(item, owner.attributeNameKey(), owner.attributeMaxValue(), owner.attributeValue());

    std::string prompt = GameManager::GetText(owner.descriptionKey());
    bool showPurchase = false;
    bool showAds = false;
    const std::string eventOnly = motorcycle ? "@7034" : "@7033";
    // The first matching case wins. An owned item keeps the purchase button, which takes another
    // text and loses its gem icon below. An event item or a locked one gets no button, and its
    // prompt replaces the description. For the rest, a positive price and a positive ad count each
    // show their own button, so both may appear.
    if (item.getted()) {
        showPurchase = true;
    } else if (item.activityGet()) {
        prompt = GameManager::GetText(eventOnly);
    } else if (!item.unlock()) {
        prompt = GameManager::GetText("@7027", {item.unlockLevel() + 1});
    } else {
        showPurchase = item.getGemPrice() > 0;
        showAds = item.getAdsTimes() > 0;
    }
    At<Text>(sPrompt).setText(prompt);

    SceneObject& purchaseNode = At<SceneObject>(sPurchase);
    SceneObject& adsNode = At<SceneObject>(sAds);
    purchaseNode.SetActive(showPurchase);
    adsNode.SetActive(showAds);
    At<SceneObject>(sGemIcon).SetActive(!item.getted());
    Text& price = At<Text>(sPrice);
    // Without the gem icon the text is centred and wider; with it, the price moves 50 to the right
    // to make room.
    if (item.getted()) {
        price.setText(GameManager::GetText("@7008"));
        Place(At<RectTransform>(sPrice), 0, 0, 365, 140);
    } else {
        price.setText(GameManager::KM(item.getGemPrice()));
        Place(At<RectTransform>(sPrice), 50, 0, 250, 140);
    }
    At<Image>(sPurchase).setSprite(UiAtlas::GetSprite("store_button1"));
    At<Image>(sAds).setSprite(UiAtlas::GetSprite(showPurchase ? "store_button2" : "store_button1"));

    const int required = item.getAdsTimes();
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // Five views of a required three read "3/3".
    const int watched = std::clamp(item.watchAdsTimes(), 0, std::max(required, 0));
    At<Text>(sAdProgress).setText(std::to_string(watched) + "/" + std::to_string(required));
    if (CustomButton* button = ads.Get()) button->SetAdsTag(showAds ? owner.adsTag() : eAdsTag::none);

    // Two buttons 400 wide at -222 and 222 leave a gap of 44 between them; a button shown alone is
    // centred.
    Place(At<RectTransform>(sPurchase), showAds ? -222.0f : 0.0f, 0, 400, 160);
    Place(At<RectTransform>(sAds), showPurchase ? 222.0f : 0.0f, 0, 400, 160);
    for (CustomButton* button : {purchase.Get(), ads.Get(), close.Get()})
        if (button) SetEnabled(*button, !busy);
}

void EquipmentReplacementView::RenderTrial(TrialPanel& owner, bool busy, bool closeAvailable) {
    const std::shared_ptr<ShopData>& held = owner.shopData();
    if (!held) return;
    const ShopData& item = *held;
    const bool motorcycle = IsMotorcycle(item);
    const TrialPanel::State state = owner.state();
    // A development trial uses the purchase button even in the trialAds state, so the ads button
    // and its tag stay off.
    const bool adMode = state == TrialPanel::State::trialAds && !owner.developmentTrial();

    Text& title = At<Text>(sTitle);
    title.setText(item.nameMax());
    Place(At<RectTransform>(sTitle), 0, frameSize.y / 2 - 65, 660, 100);
    title.setColor(Color(1, 1, 1, 1));
    At<Text>(sPrompt).setText(GameManager::GetText(state == TrialPanel::State::get ? "@17002"
                                                   : motorcycle                    ? "@17005"
                                                                                   : "@17004"));
    Image& picture = At<Image>(sPicture);
    picture.setSprite(TrialEquipmentPreviews::Resolve(held.get(), owner.displayIcon()));
    // An override sprite would be drawn in place of the one just set, so it is cleared.
    picture.setOverrideSprite(SpriteHandle());
    picture.setPreserveAspect(true);
    RenderAttribute(item, owner.attributeNameKey(), owner.attributeMaxValue(), owner.attributeValue());

    At<SceneObject>(sPurchase).SetActive(!adMode);
    At<SceneObject>(sAds).SetActive(adMode);
    At<SceneObject>(sGemIcon).SetActive(false);
    At<Text>(sPrice).setText(GameManager::GetText(state == TrialPanel::State::get ? "@17002" : "@17001"));
    Place(At<RectTransform>(sPrice), 0, 0, 390, 135);
    At<Text>(sAdProgress).setText(GameManager::GetText("@17001"));
    if (CustomButton* button = ads.Get()) button->SetAdsTag(adMode ? eAdsTag(owner.adsTag()) : eAdsTag::none);

    // These places hold when the row has no grid. With a grid, the rebuild below decides where the
    // buttons go and how large they are.
    Place(At<RectTransform>(sPurchase), 0, 0, 440, 160);
    Place(At<RectTransform>(sAds), 0, 0, 440, 160);
    RectTransform& row = At<RectTransform>(sActions);
    // Render moves and resizes this row, so the authored height and size are put back before the
    // grid lays it out.
    row.setAnchoredPosition(Vec2(0, authoredActionsPosition.y));
    row.setSizeDelta(authoredActionsSize);
    if (GridLayoutGroup* grid = actionGrid.Get()) {
        grid->setCellSize(authoredActionCellSize);
        grid->setChildAlignment(TextAnchor::MiddleCenter);
        RectPadding padding = grid->padding();
        padding.left = 0;
        padding.right = 0;
        grid->setPadding(padding);
        grid->setEnabled(true);
        // Rebuilt at once so that the button's place is already right for anyone who reads its
        // transform this frame.
        LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    }
    At<Image>(sPurchase).setSprite(UiAtlas::GetSprite("store_button1"));
    At<Image>(sAds).setSprite(UiAtlas::GetSprite("store_button1"));
    // The trial state hides the close button even when the caller allows closing.
    At<SceneObject>(sClose).SetActive(closeAvailable && state != TrialPanel::State::trial);
    for (CustomButton* button : {purchase.Get(), ads.Get(), close.Get()})
        if (button) SetEnabled(*button, !busy);
}

// The caller's flag picks the button, not which one is visible. Null before Initialize has bound
// them.
Transform* EquipmentReplacementView::TrialActionTransform(bool withAds) {
    CustomButton* button = withAds ? ads.Get() : purchase.Get();
    return button ? &button->transform() : nullptr;
}
