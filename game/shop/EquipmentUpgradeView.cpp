/*
 * Draws the shop's item detail screen and turns button clicks into calls on the panel that owns
 * the item. Initialize finds the nodes, records their authored layout and adds the listeners once,
 * and has to run before Render. Render clears the buttons, callbacks and hints, then chooses the
 * play, coin, ad or gem look and stores the matching callbacks, which ClickFirst and ClickSecond
 * run. Coin and gem changes arrive through CurrencyChanged, which updates the wallet texts and
 * asks the bound panel to refresh.
 */
#include "game/shop/EquipmentUpgradeView.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "game/app/kit/UiAtlas.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/PopupPanel.h"
#include "game/data/GameManager.h"
#include "game/data/ShopData.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/QualityTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/shop/LobbyShopTransition.h"
#include "game/shop/ShopItemAttributePanel.h"

namespace {
// The paths build on each other, so their order matters: objects at namespace scope in one source
// file are initialised from top to bottom. sPrimary, for instance, ends up as
// "EquipmentDetailsArea/DetailsBackground/ActionButtons/UpgradeButton".
const std::string D = "EquipmentDetailsArea/DetailsBackground";
const std::string sActions = D + "/ActionButtons";
const std::string sPrimary = sActions + "/UpgradeButton";
const std::string sSecondary = sActions + "/PlayButton";
const std::string sLocked = D + "/LockedState";
const std::string sAttributes = D + "/AttributeArea";
const std::string sStrength = sAttributes + "/StrengthRow";
constexpr const char* sCoinText = "TopBar/CoinItem/AmountText";
constexpr const char* sGemText = "TopBar/GemItem/AmountText";
const Color sRequirementColor{0.15f, 0.15f, 0.15f, 1.0f};
constexpr float sDefaultTagFontSize = 43.0f;

// Red sits in the top byte, then green, then blue, and alpha is always 1. 0x38B35E gives 56, 179
// and 94, so about 0.22, 0.70 and 0.37.
Color FromPacked(uint32_t rgb) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f,
            1.0f};
}

// Depth first: a child's whole subtree is searched before its next sibling, and the first match
// wins. The parent's own name is not tested.
SceneObject* FindDescendant(const Transform& parent, std::string_view name) {
    for (size_t i = 0; i < parent.childCount(); ++i) {
        Transform* child = parent.GetChild(i);
        if (child->name() == name) return &child->object();
        if (SceneObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

// Null for a null component and for a node whose transform is no RectTransform, so callers can
// test one pointer for both cases.
RectTransform* RectOf(Component* component) {
    return component ? dynamic_cast<RectTransform*>(&component->transform()) : nullptr;
}

RectTransform* RectOf(SceneObject* node) {
    return node ? dynamic_cast<RectTransform*>(&node->transform()) : nullptr;
}

// A weapon yields up to two tags, its type and then the multiple target tag; a motorcycle yields
// at most one, with its duration filled into the text. A missing template row gives an empty list,
// which makes RefreshAttributeTags hide the whole row.
std::vector<std::string> TagTexts(const ShopData& item) {
    std::vector<std::string> texts;
    if (const auto* weapon = dynamic_cast<const ShopDataWeapon*>(&item)) {
        const auto& row = weapon->shopDataTemplate();
        if (!row) return texts;
        if (row->type == WeaponType::gun)
            texts.push_back(GameManager::GetText("@7509"));
        else if (row->type == WeaponType::stick)
            texts.push_back(GameManager::GetText("@7025"));
        if (row->attackMultipleTargets) texts.push_back(GameManager::GetText("@7510"));
    } else if (const auto* motor = dynamic_cast<const ShopDataMotorcycle*>(&item)) {
        const auto& row = motor->shopDataTemplate();
        if (!row || row->capacity == MotorCapacity::none) return texts;
        const char* key = row->capacity == MotorCapacity::fever ? "@8005" : "@8004";
        texts.push_back(GameManager::GetText(key, {row->capacityDuration}));
    }
    return texts;
}

// This is the text key, not the text to show: Render passes it through GetText. It is empty
// without a template row and for items that are neither weapon nor motorcycle.
std::string RowName(const ShopData& item) {
    if (const auto* weapon = dynamic_cast<const ShopDataWeapon*>(&item))
        return weapon->shopDataTemplate() ? weapon->shopDataTemplate()->name : std::string();
    if (const auto* motor = dynamic_cast<const ShopDataMotorcycle*>(&item))
        return motor->shopDataTemplate() ? motor->shopDataTemplate()->name : std::string();
    return {};
}
}  // namespace

// Small helpers.
void EquipmentUpgradeView::SetShown(SceneObject* node, bool shown) {
    // SetActive is called only on a real change, so repeated renders do not toggle nodes that are
    // already in the right state.
    if (node && node->activeSelf() != shown) node->SetActive(shown);
}

void EquipmentUpgradeView::SetShown(Component* component, bool shown) {
    if (component) SetShown(&component->object(), shown);
}

void EquipmentUpgradeView::SetBackground(CustomButton& button, const std::string& sprite) {
    Image* image = button.object().GetComponent<Image>();
    if (!image) return;
    // An unknown sprite name leaves the current background in place, unlike SetIcon, which clears
    // and hides the image.
    if (SpriteHandle found = UiAtlas::GetSprite(sprite)) image->setSprite(std::move(found));
    image->setColor(Color::White());
}

void EquipmentUpgradeView::SetIcon(Image* image, const std::string& sprite) {
    if (!image) return;
    SpriteHandle found = UiAtlas::GetSprite(sprite);
    // Read before the handle is moved into the image, because a moved-from handle no longer tells
    // whether the sprite was found.
    const bool shown = found != nullptr;
    image->setSprite(std::move(found));
    // This can also switch an icon on again that a caller had hidden, so callers that want it
    // hidden must hide it after SetIcon.
    SetShown(image, shown);
    image->setColor(Color::White());
    image->setPreserveAspect(true);
    image->setRaycastTarget(false);
}

float EquipmentUpgradeView::VisibleWidth(const RectTransform* node) {
    // A node hidden by itself or by a parent takes no room, so it counts as zero. A visible one 80
    // wide at scale 0.5 counts as 40, and a mirrored scale of -0.5 gives the same.
    if (!node || !node->object().activeInHierarchy()) return 0.0f;
    return node->rect().width * std::fabs(node->localScale().x);
}

// With anchors and pivot all in the middle, x and y are the offset of the node's centre from the
// parent's centre, and sizeDelta is its plain size.
void EquipmentUpgradeView::CenterInButton(RectTransform& node, float x, float y, float width, float height) {
    node.setAnchorMin(Vec2(0.5f, 0.5f));
    node.setAnchorMax(Vec2(0.5f, 0.5f));
    node.setPivot(Vec2(0.5f, 0.5f));
    node.setSizeDelta(Vec2(width, height));
    node.setAnchoredPosition(Vec2(x, y));
}

RectLayout EquipmentUpgradeView::CaptureRect(const RectTransform& node) {
    return {node.anchorMin(), node.anchorMax(), node.pivot(), node.anchoredPosition(), node.sizeDelta()};
}

void EquipmentUpgradeView::RestoreRect(RectTransform& node, const RectLayout& layout) {
    node.setAnchorMin(layout.anchorMin);
    node.setAnchorMax(layout.anchorMax);
    node.setPivot(layout.pivot);
    node.setAnchoredPosition(layout.anchoredPosition);
    node.setSizeDelta(layout.sizeDelta);
    // The scale is not part of the captured layout. It goes back to one here, so a scale set on
    // the node earlier does not survive a restore.
    node.setLocalScale(Vec3::One());
}

// Going through RestoreRect means the target ends at scale one, whatever the scale of the source.
void EquipmentUpgradeView::CopyRect(const RectTransform& from, RectTransform& to) {
    RestoreRect(to, CaptureRect(from));
}

uint32_t EquipmentUpgradeView::SpecialRarityColor(int qualityLevel) {
    // Everything below 2 shares the first colour, zero and negative levels included, and
    // everything above 3 shares the last one, so no level is left without a colour.
    if (qualityLevel < 2) return 0x38B35E;  // 56, 179, 94
    if (qualityLevel == 2) return 0x426CD5;
    if (qualityLevel == 3) return 0x6E26E6;
    return 0xCB2B2B;
}

CustomButton* EquipmentUpgradeView::ButtonAt(const std::string& path) {
    SceneObject& node = At<SceneObject>(path);
    // The plain Button is switched off and clicks go to the CustomButton, which is added when the
    // node has none. The image has to accept raycasts again, since Initialize turns them off for
    // the children beforehand.
    if (Button* own = node.GetComponent<Button>()) own->setEnabled(false);
    if (Image* image = node.GetComponent<Image>()) image->setRaycastTarget(true);
    CustomButton* button = node.GetComponent<CustomButton>();
    return button ? button : node.AddComponent<CustomButton>();
}

// Set-up.
const std::vector<std::string>& EquipmentUpgradeView::RequiredPaths() {
    // Built on the first call and shared from then on, so the returned reference stays valid until
    // the program ends.
    static const std::vector<std::string> paths = {
        "TopBar/BackButton",
        "EquipmentPreviewArea/PreviousArrowIcon",
        "EquipmentPreviewArea/NextArrowIcon",
        "EquipmentPreviewArea/EquipmentTitle/NameText",
        "EquipmentPreviewArea/EquipmentTitle/LevelText",
        "EquipmentDetailsArea/RarityHeader/RarityText",
        "EquipmentDetailsArea/RarityHeader",
        "EquipmentDetailsArea",
        sActions,
        sLocked,
        sAttributes,
        sPrimary,
        sSecondary,
        sLocked + "/UnlockButton",
        sPrimary + "/UpgradeText",
        sSecondary + "/LabelText",
        sSecondary + "/VideoIcon",
        sPrimary + "/CostText",
        sPrimary + "/CurrencyIcon",
        sPrimary + "/UpgradeArrowIcon",
        sLocked + "/UnlockRequirementText",
        sLocked + "/LockIcon",
        sStrength + "/LabelText",
        sStrength + "/ValueText",
        sStrength + "/BarBackground/BarFill",
    };
    return paths;
}

void EquipmentUpgradeView::Initialize() {
    // A second run would add every listener twice and record already fitted positions as the
    // authored ones.
    if (initialized) return;
    // Has to come before the ButtonAt calls, which turn raycasts back on for the images of the
    // buttons.
    PopupPanel::DisableChildRaycastsExceptDimmer(*this);
    SetShown(TryAt<SceneObject>("EquipmentPreviewArea/EquipmentImage"), false);
    back = ButtonAt("TopBar/BackButton");
    previous = ButtonAt("EquipmentPreviewArea/PreviousArrowIcon");
    next = ButtonAt("EquipmentPreviewArea/NextArrowIcon");
    title = &At<Text>("EquipmentPreviewArea/EquipmentTitle/NameText");
    level = &At<Text>("EquipmentPreviewArea/EquipmentTitle/LevelText");
    quality = &At<Text>("EquipmentDetailsArea/RarityHeader/RarityText");
    qualityBackground = &At<Image>("EquipmentDetailsArea/RarityHeader");
    BindSpecialRarity();
    SceneObject& details = At<SceneObject>("EquipmentDetailsArea");
    CanvasGroup* group = details.GetComponent<CanvasGroup>();
    detailsGroup = group ? group : details.AddComponent<CanvasGroup>();
    actions = &At<SceneObject>(sActions);
    locked = &At<SceneObject>(sLocked);
    attributes = &At<SceneObject>(sAttributes);
    // Needs actions, back and the special rarity strip to be bound already, since it reads their
    // rects and collects the texts below the action node.
    CacheResponsiveLayout();

    primary = ButtonAt(sPrimary);
    secondary = ButtonAt(sSecondary);
    unlock = ButtonAt(sLocked + "/UnlockButton");
    primaryLabel = &At<Text>(sPrimary + "/UpgradeText");
    secondaryLabel = &At<Text>(sSecondary + "/LabelText");
    secondaryIcon = &At<Image>(sSecondary + "/VideoIcon");
    // Two names are given because the node may carry either of them. The same goes for the gem
    // text and gem icon below.
    videoLabel = FindNamed<Text>(&secondary->object(), {"LabelText_video", "LabelText (1)"});
    costLabel = &At<Text>(sPrimary + "/CostText");
    // The nodes fetched with TryAt are optional: their refs may stay empty, and the code that uses
    // them tests for null. Those fetched with At are dereferenced straight away and must exist.
    costLabelGg = TryAt<Text>(sPrimary + "/CostText_gg");
    primaryIcon = &At<Image>(sPrimary + "/CurrencyIcon");
    primaryIconGg = TryAt<Image>(sPrimary + "/CurrencyIcon_gg");
    upgradeArrow = &At<Image>(sPrimary + "/UpgradeArrowIcon");
    upgradeArrowGg = TryAt<Image>(sPrimary + "/UpgradeArrowIcon_gg");
    costLabelGem = FindNamed<Text>(&primary->object(), {"CostText_gem", "CostText_gg (1)"});
    gemIcon = FindNamed<Image>(&primary->object(), {"CurrencyIcon_gem", "UpgradeArrowIcon_gg (1)"});
    // Records the button contents before any style has moved them; RestorePrimaryLayout later
    // returns to exactly these values.
    CaptureActionLayout();

    requirement = &At<Text>(sLocked + "/UnlockRequirementText");
    requirementRect = &At<RectTransform>(sLocked + "/UnlockRequirementText");
    lockIconRect = &At<RectTransform>(sLocked + "/LockIcon");
    requirement->setAlignment(TextAnchor::MiddleLeft);
    requirement->setColor(sRequirementColor);
    if (Text* label = TryAt<Text>(sLocked + "/UnlockButton/LabelText"))
        label->setText(GameManager::GetText("@7028"));
    SetBackground(*unlock, "store_button1");

    attrLabel = &At<Text>(sStrength + "/LabelText");
    attrValue = &At<Text>(sStrength + "/ValueText");
    fill = &At<Image>(sStrength + "/BarBackground/BarFill");

    // The listeners are fixed for the life of the view. Render only swaps the stored callbacks
    // behind them, so it never has to add or remove one.
    primary->onClick.Add(this, &EquipmentUpgradeView::ClickFirst);
    secondary->onClick.Add(this, &EquipmentUpgradeView::ClickSecond);
    unlock->onClick.Add(this, &EquipmentUpgradeView::ReturnToGame);
    // These two events belong to GameManager and not to this view, so OnDestroy must remove both
    // entries again.
    GameManager::onCoinChanged.Add(this, &EquipmentUpgradeView::CurrencyChanged);
    GameManager::onGemChanged.Add(this, &EquipmentUpgradeView::CurrencyChanged);

    // Set after the lookups and subscriptions, because LateUpdate and OnDestroy take the flag to
    // mean that both are in place.
    initialized = true;
    RefreshCurrency();
    FitResponsiveLayout();
}

void EquipmentUpgradeView::BindSpecialRarity() {
    // The strip is looked for in the details area first and then directly below the root.
    SceneObject* strip = TryAt<SceneObject>("EquipmentDetailsArea/SpecialRarity");
    if (!strip) strip = TryAt<SceneObject>("SpecialRarity");
    specialRarity = strip;
    // Set even when there is no strip, so RefreshRarity does not repeat the search on every
    // render.
    specialRarityBound = true;
    if (!strip) return;
    specialRarityPlate = FindNamed<Image>(strip, {"SpecialRarityPlate"});
    specialRarityBar = FindNamed<Image>(strip, {"SpecialRarityBar"});
    specialRarityText = FindNamed<Text>(strip, {"SpecialRarityText"});
    if (Image* plate = specialRarityPlate.Get()) plate->setRaycastTarget(false);
    if (Image* bar = specialRarityBar.Get()) bar->setRaycastTarget(false);
    if (Text* text = specialRarityText.Get()) {
        text->setRaycastTarget(false);
        text->setAlignment(TextAnchor::MiddleCenter);
        text->setHorizontalOverflow(HorizontalWrapMode::Overflow);
        text->setColor(Color::White());
    }
}

void EquipmentUpgradeView::CacheResponsiveLayout() {
    // All authored values are read here, before the first fit changes any of them. A node that is
    // absent leaves its ref empty and its stored value untouched.
    detailsRect = TryAt<RectTransform>("EquipmentDetailsArea");
    backgroundRect = TryAt<RectTransform>(D);
    rarityRect = TryAt<RectTransform>("EquipmentDetailsArea/RarityHeader");
    previewRect = TryAt<RectTransform>("EquipmentPreviewArea");
    previewTitleRect = TryAt<RectTransform>("EquipmentPreviewArea/EquipmentTitle");
    if (SceneObject* tags = FindAttributeTags())
        attributeTagsRect = dynamic_cast<RectTransform*>(&tags->transform());
    actionRect = RectOf(actions.Get());
    backRect = RectOf(back.Get());
    specialRarityRect = RectOf(specialRarity.Get());
    actionGrid = actions ? actions->GetComponent<GridLayoutGroup>() : nullptr;
    if (RectTransform* r = detailsRect.Get()) authoredDetailsSize = r->sizeDelta();
    if (RectTransform* r = backgroundRect.Get()) {
        authoredBackgroundSize = r->sizeDelta();
        authoredBackgroundPosition = r->anchoredPosition();
    }
    if (RectTransform* r = rarityRect.Get()) authoredRarityPosition = r->anchoredPosition();
    if (RectTransform* r = actionRect.Get()) {
        authoredActionPosition = r->anchoredPosition();
        authoredActionSize = r->sizeDelta();
    }
    if (RectTransform* r = previewRect.Get()) authoredPreviewOffsetMin = r->offsetMin();
    if (RectTransform* r = previewTitleRect.Get()) authoredTitlePosition = r->anchoredPosition();
    if (RectTransform* r = attributeTagsRect.Get()) authoredTagRowPosition = r->anchoredPosition();
    if (RectTransform* r = backRect.Get()) authoredBackPosition = r->anchoredPosition();

    RectTransform* strip = specialRarityRect.Get();
    RectTransform* area = detailsRect.Get();
    RectTransform* header = rarityRect.Get();
    if (strip && area && header) {
        // Height and centre must be read while the strip still hangs from its old parent, because
        // the new parent and the new anchors change both.
        specialRarityHeight = strip->rect().height;
        // The strip's centre in the details area's space, against where the header sits.
        const Vec3 centreWorld =
            strip->TransformPoint(Vec3(strip->rect().Center().x, strip->rect().Center().y, 0));
        const Vec3 centre = area->InverseTransformPoint(centreWorld);
        // The header's anchored y is counted from the top edge of the area, half its height above
        // the middle. With an area 600 high, a header at y 10 and a strip centre at 330, the
        // offset is 330 - (300 + 10) = 20.
        specialRarityYOffset = centre.y - (area->rect().height * 0.5f + header->anchoredPosition().y);
        strip->SetParent(area, false);
        // Stretched across the area's full width: with anchors at 0 and 1, a sizeDelta.x of zero
        // means exactly as wide as the parent.
        strip->setAnchorMin(Vec2(0.0f, 0.5f));
        strip->setAnchorMax(Vec2(1.0f, 0.5f));
        strip->setPivot(Vec2(0.5f, 0.5f));
        strip->setSizeDelta(Vec2(0.0f, specialRarityHeight));
        strip->setAnchoredPosition(header->anchoredPosition() + Vec2(0.0f, specialRarityYOffset));
    }
    // The two lists run in parallel: entry i of the sizes belongs to entry i of the texts, so they
    // must be cleared and filled together. Passing true includes texts that are inactive at this
    // moment.
    actionTexts.clear();
    actionFontSizes.clear();
    if (actions)
        for (Text* text : actions->GetComponentsInChildren<Text>(true)) {
            actionTexts.emplace_back(text);
            actionFontSizes.push_back(text->fontSize());
        }
}

void EquipmentUpgradeView::CaptureActionLayout() {
    // A part without a RectTransform is skipped here and again on restore, so its default layout
    // value is never applied.
    if (RectTransform* r = RectOf(primaryLabel.Get())) primaryLabelLayout = CaptureRect(*r);
    if (RectTransform* r = RectOf(secondaryLabel.Get())) secondaryLabelLayout = CaptureRect(*r);
    if (RectTransform* r = RectOf(costLabel.Get())) costLabelLayout = CaptureRect(*r);
    if (RectTransform* r = RectOf(primaryIcon.Get())) primaryIconLayout = CaptureRect(*r);
    if (RectTransform* r = RectOf(upgradeArrow.Get())) upgradeArrowLayout = CaptureRect(*r);
    if (RectTransform* r = RectOf(secondaryIcon.Get())) secondaryIconLayout = CaptureRect(*r);
}

void EquipmentUpgradeView::OnDestroy() {
    // Without a finished Initialize there is nothing to take back.
    if (!initialized) return;
    GameManager::onCoinChanged.Remove(this, &EquipmentUpgradeView::CurrencyChanged);
    GameManager::onGemChanged.Remove(this, &EquipmentUpgradeView::CurrencyChanged);
    firstAction = nullptr;
    secondAction = nullptr;
}

void EquipmentUpgradeView::LateUpdate(float) {
    // The fit runs every frame, but only once the authored values it starts from have been
    // recorded.
    if (initialized) FitResponsiveLayout();
}

// Buttons and wallet.
void EquipmentUpgradeView::SetNavigationEnabled(bool enabled) {
    // Covers only the three navigation buttons; the action buttons and the unlock button stay as
    // they are.
    for (const Ref<CustomButton>& button : {back, previous, next})
        if (CustomButton* b = button.Get()) b->setEnabled(enabled);
}

void EquipmentUpgradeView::Bind(ShopItemAttributePanel* owner) {
    // This is the panel CurrencyChanged refreshes. Render does not use it and takes its owner as
    // an argument.
    controller = owner;
}

void EquipmentUpgradeView::ClickFirst() {
    // The callback is empty while the item offers no first action, and the click then does
    // nothing.
    if (firstAction) firstAction();
}

void EquipmentUpgradeView::ClickSecond() {
    if (secondAction) secondAction();
}

void EquipmentUpgradeView::ReturnToGame() {
    // The unlock button buys nothing and unlocks nothing by itself; it only asks for the way back
    // to the lobby.
    LobbyShopTransition::RequestExitToLobby(false);
}

void EquipmentUpgradeView::CurrencyChanged(int) {
    // The event's argument is ignored and both balances are read afresh, so one handler can serve
    // coins and gems. The panel is refreshed as well, because the balance decides between a coin
    // upgrade and an ad upgrade.
    RefreshCurrency();
    if (ShopItemAttributePanel* owner = controller.Get()) owner->RefreshEquipmentView();
}

void EquipmentUpgradeView::RefreshCurrency() {
    if (Text* coins = TryAt<Text>(sCoinText)) coins->setText(GameManager::KM(GameManager::coin()));
    if (Text* gems = TryAt<Text>(sGemText)) gems->setText(GameManager::KM(GameManager::gem()));
}

// Button looks.
void EquipmentUpgradeView::SetAction(CustomButton& button, Text* label, const std::string& text,
                                     std::function<void()> action, bool first) {
    // Shows the button and its label and stores the callback, so a style that hides the label has
    // to be applied afterwards. The flag picks the slot: true for the one ClickFirst runs, false
    // for the one ClickSecond runs.
    SetShown(&button, true);
    if (Image* image = button.object().GetComponent<Image>()) image->setColor(Color::White());
    if (label) {
        SetShown(label, true);
        label->setText(text);
    }
    (first ? firstAction : secondAction) = std::move(action);
}

void EquipmentUpgradeView::ShowUpgradeVisuals(bool visible, bool video) {
    // The coin parts and the video parts exclude each other: (true, false) shows the first three,
    // (true, true) the next three, and (false, either) none. The gem parts are always switched
    // off, so StyleGem has to show them after this call.
    SetShown(costLabel.Get(), visible && !video);
    SetShown(primaryIcon.Get(), visible && !video);
    SetShown(upgradeArrow.Get(), visible && !video);
    SetShown(costLabelGg.Get(), visible && video);
    SetShown(primaryIconGg.Get(), visible && video);
    SetShown(upgradeArrowGg.Get(), visible && video);
    SetShown(costLabelGem.Get(), false);
    SetShown(gemIcon.Get(), false);
}

void EquipmentUpgradeView::ShowPlayVisuals(bool video) {
    // The play label and the video label with its icon take turns in the same button, so exactly
    // one of the two looks is switched on.
    SetShown(secondaryLabel.Get(), !video);
    SetShown(videoLabel.Get(), video);
    SetShown(secondaryIcon.Get(), video);
}

void EquipmentUpgradeView::RestorePrimaryLayout() {
    if (RectTransform* r = RectOf(primaryLabel.Get())) RestoreRect(*r, primaryLabelLayout);
    if (RectTransform* r = RectOf(costLabel.Get())) RestoreRect(*r, costLabelLayout);
    if (RectTransform* r = RectOf(primaryIcon.Get())) RestoreRect(*r, primaryIconLayout);
    if (RectTransform* r = RectOf(upgradeArrow.Get())) RestoreRect(*r, upgradeArrowLayout);
    // The label always comes back visible, so styles that do without it must hide it after this
    // call.
    SetShown(primaryLabel.Get(), true);
}

void EquipmentUpgradeView::StylePlay() {
    if (CustomButton* b = secondary.Get()) SetBackground(*b, "store_button1");
    ShowPlayVisuals(false);
}

void EquipmentUpgradeView::StyleUpgrade(bool paid, int cost) {
    // Records whether the coin look is in use; StyleGem clears it again.
    upgradeCoinLayoutActive = paid;
    if (CustomButton* b = primary.Get()) SetBackground(*b, "store_button3");
    RestorePrimaryLayout();
    ShowUpgradeVisuals(true, !paid);
    SetIcon(primaryIcon.Get(), "game_coin1");
    // SetIcon has just shown the coin icon if its sprite was found, so the video look has to hide
    // it once more.
    if (!paid) SetShown(primaryIcon.Get(), false);
    if (paid) {
        if (Text* label = primaryLabel.Get()) label->setText(GameManager::GetText("@2023"));
        if (Text* costText = costLabel.Get()) costText->setText(GameManager::KM(cost));
        // Comes after both texts are set, so that the fit works with the final label and cost.
        FitUpgradeButtonLayout();
    } else {
        SetShown(primaryLabel.Get(), false);
        if (Text* video = costLabelGg.Get()) video->setText(GameManager::GetText("@2012"));
    }
}

void EquipmentUpgradeView::StyleVideoUnlock(int watched, int total, bool besidePurchase) {
    if (CustomButton* b = secondary.Get())
        SetBackground(*b, besidePurchase ? "store_button2" : "store_button1");
    ShowPlayVisuals(true);
    if (Text* label = videoLabel.Get()) label->setText(std::to_string(watched) + "/" + std::to_string(total));
}

void EquipmentUpgradeView::StyleGem(int price) {
    upgradeCoinLayoutActive = false;
    if (CustomButton* b = primary.Get()) SetBackground(*b, "store_button1");
    // Restoring shows the label again, so the order is restore, hide the label, clear the upgrade
    // parts and only then show the gem parts.
    RestorePrimaryLayout();
    SetShown(primaryLabel.Get(), false);
    ShowUpgradeVisuals(false, false);
    SetShown(costLabelGem.Get(), true);
    SetShown(gemIcon.Get(), true);
    if (Text* gems = costLabelGem.Get()) {
        gems->setText(GameManager::KM(price));
        gems->setColor(Color::White());
    }
    SetIcon(gemIcon.Get(), "game_diamond1");
}

void EquipmentUpgradeView::ApplyStrengthFill(float ratio) {
    RectTransform* bar = RectOf(fill.Get());
    if (!bar) return;
    // The right anchor is a share of the parent's width, so 0.75 puts the bar's right edge at
    // three quarters of the track. The ratio is clamped, so the bar can never reach past the
    // track's end.
    bar->setAnchorMax(Vec2(std::clamp(ratio, 0.0f, 1.0f), bar->anchorMax().y));
}

void EquipmentUpgradeView::CenterEquipmentTitle() {
    Text* name = title.Get();
    Text* levelText = level.Get();
    if (!name || !levelText) return;
    // Overflow lets both texts run on in one line, whatever the width of their current boxes.
    name->setHorizontalOverflow(HorizontalWrapMode::Overflow);
    levelText->setHorizontalOverflow(HorizontalWrapMode::Overflow);
    if (RectTransform* row = previewTitleRect.Get()) LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    // At least 1, so an empty text still gets a box with a valid width.
    const float w1 = std::max(1.0f, name->preferredWidth());
    const float w2 = std::max(1.0f, levelText->preferredWidth());
    const float total = w1 + TitleLevelGap + w2;
    auto place = [](Text& text, float width, float centre) {
        RectTransform* r = RectOf(&text);
        if (!r) return;
        // Only the horizontal placement is replaced; the anchored y and the height are written
        // back as they were.
        const float y = r->anchoredPosition().y;
        r->setAnchorMin(Vec2(0.5f, 0.5f));
        r->setAnchorMax(Vec2(0.5f, 0.5f));
        r->setPivot(Vec2(0.5f, 0.5f));
        r->setSizeDelta(Vec2(width, r->sizeDelta().y));
        r->setAnchoredPosition(Vec2(centre, y));
        text.setAlignment(TextAnchor::MiddleCenter);
    };
    // The two boxes and the gap are centred as one block. With widths 200 and 100 and a gap of 20,
    // the total is 320: the name's centre is at 100 - 160 = -60 and the level's at 200 + 20 + 50 -
    // 160 = 110, so the block runs from -160 to 160.
    place(*name, w1, w1 / 2.0f - total / 2.0f);
    place(*levelText, w2, w1 + TitleLevelGap + w2 / 2.0f - total / 2.0f);
}

// Rarity and tags.
void EquipmentUpgradeView::RefreshRarity(const ShopData& item) {
    if (!specialRarityBound) BindSpecialRarity();
    // The header's own background stays hidden whether or not the strip exists.
    SetShown(qualityBackground.Get(), false);
    const auto& row = item.quality();
    SceneObject* strip = specialRarity.Get();
    SetShown(strip, row != nullptr && strip != nullptr);
    // Without a quality row the strip is hidden, so its old text and colours can stay as they are.
    if (!row || !strip) return;
    if (Text* text = specialRarityText.Get()) text->setText(GameManager::GetText(row->description));
    const Color colour = FromPacked(SpecialRarityColor(row->level));
    if (Image* plate = specialRarityPlate.Get()) plate->setColor(colour);
    if (Image* bar = specialRarityBar.Get()) bar->setColor(colour);
}

SceneObject* EquipmentUpgradeView::FindAttributeTags() const {
    // The two usual places are tried first; the search through the whole tree is the last resort.
    if (auto* row = TryAt<SceneObject>("EquipmentPreviewArea/EquipmentTitle/AttributeTags")) return row;
    if (auto* row = TryAt<SceneObject>("EquipmentPreviewArea/AttributeTags")) return row;
    return FindDescendant(transform(), "AttributeTags");
}

void EquipmentUpgradeView::BindAttributeTags() {
    SceneObject* row = attributeTagRoot ? attributeTagRoot.Get() : FindAttributeTags();
    // A row without children leaves the tag list empty, and RefreshAttributeTags takes that as
    // having nothing to draw.
    if (!row || row->transform().childCount() == 0) return;
    attributeTagRoot = row;
    attributeTags.clear();
    attributeTagTexts.clear();
    for (size_t i = 0; i < row->transform().childCount(); ++i) {
        SceneObject& tag = row->transform().GetChild(i)->object();
        Image* image = tag.GetComponent<Image>();
        Text* text = tag.GetComponentInChildren<Text>(true);
        // Both refs are added even when one is null, so that list index and child index stay the
        // same. RefreshAttributeTags relies on this and skips the incomplete entries.
        attributeTags.emplace_back(image);
        attributeTagTexts.emplace_back(text);
        if (!image || !text) continue;
        RectTransform* tagRect = RectOf(image);
        RectTransform* textRect = RectOf(text);
        // The sizes come from the first complete tag and are taken once only. A later bind, such
        // as after cloning, would otherwise measure tags that were already widened for a longer
        // text.
        if (!hasAttributeTagRowY && tagRect) {
            attributeTagRowY = tagRect->anchoredPosition().y;
            hasAttributeTagRowY = true;
            authoredTagSize = tagRect->rect().Size();
            hasAuthoredTagSize = true;
            if (textRect) {
                authoredTextSize = textRect->rect().Size();
                hasAuthoredTextSize = true;
            }
            authoredTagFontSize = text->fontSize() < 1 ? int(sDefaultTagFontSize) : text->fontSize();
            hasAuthoredTagFontSize = true;
        }
        // A sliced image keeps its borders when the tag is widened, and aspect preservation would
        // work against that widening.
        image->setType(ImageType::Sliced);
        image->setPreserveAspect(false);
        // Best fit is turned off and the font size fixed, so the preferred width depends on the
        // text alone and can serve as the measure for the tag's width.
        text->setResizeTextForBestFit(false);
        if (hasAuthoredTagFontSize) text->setFontSize(authoredTagFontSize);
        text->setHorizontalOverflow(HorizontalWrapMode::Overflow);
        text->setVerticalOverflow(VerticalWrapMode::Overflow);
        text->setAlignment(TextAnchor::MiddleCenter);
        text->setRaycastTarget(false);
    }
}

void EquipmentUpgradeView::EnsureAttributeTagCount(int count) {
    SceneObject* row = attributeTagRoot.Get();
    // The row only ever grows. Surplus tags are hidden by RefreshAttributeTags and used again for
    // the next item that needs them.
    if (!row || row->transform().childCount() == 0 || int(row->transform().childCount()) >= count) return;
    SceneObject& first = row->transform().GetChild(0)->object();
    while (int(row->transform().childCount()) < count) {
        SceneObject* clone = Templates::Instantiate(first, &row->transform());
        // The clone is already counted, so in a row that had one child the first clone is named
        // "AttributeTag (1)".
        clone->setName("AttributeTag (" + std::to_string(row->transform().childCount() - 1) + ")");
        clone->transform().setLocalScale(Vec3::One());
    }
    attributeTags.clear();
    attributeTagTexts.clear();
    // The lists are rebuilt from the children so that they include the clones; the new tags also
    // get their text and image settings this way.
    BindAttributeTags();
}

void EquipmentUpgradeView::RefreshAttributeTags(const ShopData& item) {
    if (attributeTags.empty()) BindAttributeTags();
    if (attributeTags.empty()) return;
    SceneObject* row = attributeTagRoot.Get();
    if (!row) return;
    // The row may still be hidden from an item without tags, so it is shown before anything is
    // measured and hidden again at the end if no tag is used.
    SetShown(row, true);
    const std::vector<std::string> texts = TagTexts(item);
    // Runs before the loop below because it may replace both tag lists.
    EnsureAttributeTagCount(int(texts.size()));
    std::vector<RectTransform*> shown;
    for (size_t i = 0; i < attributeTags.size(); ++i) {
        Image* image = attributeTags[i].Get();
        Text* text = i < attributeTagTexts.size() ? attributeTagTexts[i].Get() : nullptr;
        const bool show = i < texts.size() && image && text;
        if (image) SetShown(image, show);
        if (!show) continue;
        text->setText(texts[i]);
        shown.push_back(RectOf(image));
    }
    // The layout pass comes before the measuring and placing, so the sizes and positions written
    // below are the last ones set in this call.
    if (auto* rowRect = dynamic_cast<RectTransform*>(&row->transform()))
        LayoutRebuilder::ForceRebuildLayoutImmediate(*rowRect);
    std::vector<float> widths;
    for (size_t i = 0; i < shown.size(); ++i) {
        Text* text = attributeTagTexts[i].Get();
        const float w = authoredTextSize.x;
        float scale = 1.0f;
        // Guards the division when no authored text width was recorded; the scale then stays 1.
        if (w > 0.01f) {
            float preferred = text->preferredWidth();
            if (preferred < 1.0f) preferred = w;
            // Tags grow for long texts but never shrink below their authored size. With a text box
            // of 80 in a tag of 100, a text of 120 gives 1.5, so the tag becomes 150 wide; a text
            // of 40 leaves it at 100.
            scale = std::max(1.0f, preferred / w);
        }
        if (RectTransform* tag = shown[i])
            tag->setSizeDelta(Vec2(authoredTagSize.x * scale, authoredTagSize.y));
        if (RectTransform* textRect = RectOf(text))
            textRect->setSizeDelta(Vec2(w * scale, authoredTextSize.y));
        widths.push_back(authoredTagSize.x * scale);
    }
    float total = 0.0f;
    for (float w : widths)
        total += w;
    if (!widths.empty()) total += AttributeTagGap * float(widths.size() - 1);
    // The row is centred around zero. Widths of 150 and 100 with a gap of 10 make 260, so the
    // start is -130, the first centre is -55, the next start is 30 and the second centre is 80.
    float start = -total / 2.0f;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (RectTransform* tag = shown[i])
            tag->setAnchoredPosition(Vec2(start + widths[i] / 2.0f, attributeTagRowY));
        start += widths[i] + AttributeTagGap;
    }
    SetShown(row, !shown.empty());
}

void EquipmentUpgradeView::HideHands() {
    // Pointers to the members are used so that Reset clears the members themselves and not copies
    // held by the list.
    for (Ref<SceneObject>* hand : {&useHand, &buyHand}) {
        if (SceneObject* h = hand->Get()) GameManager::HideFingerHint(h);
        hand->Reset();
    }
}

// The render of the controller's item.
void EquipmentUpgradeView::Render(ShopItemAttributePanel& owner) {
    const std::shared_ptr<ShopData> item = owner.shopData();
    // Without an item the last drawn state stays on screen, callbacks included.
    if (!item) return;
    if (Text* name = title.Get()) name->setText(GameManager::GetText(RowName(*item)));
    if (Text* levelText = level.Get())
        levelText->setText("(" + GameManager::GetText("@2014", {item->level()}) + ")");
    // Has to follow both texts, since it measures their preferred widths.
    CenterEquipmentTitle();
    RefreshAttributeTags(*item);
    RefreshRarity(*item);

    const float value = owner.attributeValue();
    const float maxValue = owner.attributeMaxValue();
    if (Text* label = attrLabel.Get()) label->setText(GameManager::GetText(owner.attributeNameKey()));
    if (Text* valueText = attrValue.Get())
        valueText->setText(GameManager::K1(int32_t(std::nearbyint(value))));
    // A maximum of zero or less gives an empty bar instead of a division by zero. A value of 45
    // out of 60 fills 0.75, and 80 out of 60 stops at 1.
    targetFill = maxValue > 0.0f ? std::clamp(value / maxValue, 0.0f, 1.0f) : 0.0f;
    ApplyStrengthFill(targetFill);

    // An activity item that is not owned yet counts as locked even if its unlock condition is met;
    // owning an item overrides both locks.
    const bool eventLocked = item->activityGet() && !item->getted();
    const bool available = item->getted() || (item->unlock() && !eventLocked);
    SetShown(locked.Get(), !available);
    SetShown(attributes.Get(), available);
    SetShown(actions.Get(), available);
    // An event lock shows the activity's description; any other lock shows the stored unlock level
    // plus one, so 4 is shown as 5.
    if (Text* req = requirement.Get())
        req->setText(eventLocked ? GameManager::GetText(owner.activityDescriptionKey())
                                 : GameManager::GetText("@7027", {item->unlockLevel() + 1}));
    const auto* self = dynamic_cast<const RectTransform*>(&transform());
    // The last known safe width is preferred; until there is one, the root's own width stands in,
    // or zero if the root is no RectTransform.
    FitUnlockRequirement(lastUnlockSafeWidth > 0.0f ? lastUnlockSafeWidth : self ? self->rect().width : 0.0f);
    // Leaving for the lobby is offered only for level locks, not for an event lock.
    SetShown(unlock.Get(), !eventLocked);

    // The same buttons serve every item, so all traces of the previous render are cleared first.
    // The early return for a locked item below depends on this: it leaves both buttons hidden and
    // both callbacks empty.
    ShowUpgradeVisuals(false, false);
    ShowPlayVisuals(false);
    firstAction = nullptr;
    secondAction = nullptr;
    SetShown(primary.Get(), false);
    SetShown(secondary.Get(), false);
    for (const Ref<CustomButton>& b : {primary, secondary})
        if (CustomButton* button = b.Get()) button->SetAdsTag(eAdsTag::none);
    HideHands();
    if (!available) return;

    // The callbacks hold a Ref and ask it again on each click, so a click does nothing once the
    // Ref yields null.
    Ref<ShopItemAttributePanel> panel = &owner;
    auto act = [panel](void (ShopItemAttributePanel::*action)()) {
        return [panel, action] {
            if (ShopItemAttributePanel* p = panel.Get()) (p->*action)();
        };
    };
    if (item->getted()) {
        SetAction(*secondary, secondaryLabel.Get(), GameManager::GetText("@7008"),
                  act(&ShopItemAttributePanel::UseEquipment), false);
        StylePlay();
        // At the maximum level the primary button stays hidden from the reset above. The suffix is
        // appended to the value text, which this same render has just written anew, so it cannot
        // pile up.
        if (item->isMaxLevel()) {
            if (Text* valueText = attrValue.Get())
                valueText->setText(valueText->text() + "  (" + GameManager::GetText("@2013") + ")");
        } else {
            const int coins = GameManager::coin();
            const int cost = item->upgradeCoinCost();
            // An exact match is enough: with a cost of 500, a balance of 500 pays with coins and
            // 499 offers the ad.
            const bool paid = coins >= cost;
            SetAction(*primary, primaryLabel.Get(), GameManager::GetText("@2023"),
                      act(paid ? &ShopItemAttributePanel::UpgradeWithCoins
                               : &ShopItemAttributePanel::UpgradeWithAd),
                      true);
            // Must follow SetAction, which shows the primary label; the ad look hides that label
            // again.
            StyleUpgrade(paid, cost);
            if (!paid) primary->SetAdsTag(owner.upgradeAdsTag());
        }
        if (GameManager::guideFirstUse()) {
            useHand = GameManager::ShowFingerHint(&secondary->object());
            SetShown(useHand.Get(), true);
        }
    } else {
        const int price = item->getGemPrice();
        // A price of zero or less means no gem purchase, and the primary button then stays hidden.
        if (price > 0)
            SetAction(*primary, primaryLabel.Get(), GameManager::KM(price),
                      act(&ShopItemAttributePanel::BuyWithGems), true);
        if (item->getAdsTimes() > 0) {
            // The text of this button goes into the video label, which StyleVideoUnlock fills, so
            // callback and visibility are set here without SetAction.
            secondAction = act(&ShopItemAttributePanel::BuyWithAd);
            SetShown(secondary.Get(), true);
            if (Image* image = secondary->object().GetComponent<Image>()) image->setColor(Color::White());
            // The count is kept within the goal, so 7 watched of 5 reads "5/5". The check above
            // guarantees an upper bound of at least 1, as clamp requires bounds in order.
            const int watched = std::clamp(item->watchAdsTimes(), 0, item->getAdsTimes());
            // Whether the primary button is active tells if a gem purchase stands beside this one,
            // so the gem SetAction has to run earlier.
            StyleVideoUnlock(watched, item->getAdsTimes(), primary->object().activeSelf());
            secondary->SetAdsTag(owner.buyAdsTag());
        }
        // Moves the price from the primary label, where SetAction wrote it, to the gem label.
        if (price > 0) StyleGem(price);
        // The hint appears only when there is a gem price and the balance covers it, so it never
        // points at a purchase the player cannot pay for.
        if (GameManager::guideFirstBuy() && price > 0 && GameManager::gem() >= price) {
            buyHand = GameManager::ShowFingerHint(&primary->object());
            SetShown(buyHand.Get(), true);
        }
    }
    // The layout pass runs once all texts and visibilities are final, and the upgrade button is
    // fitted after it.
    if (auto* root = dynamic_cast<RectTransform*>(&transform()))
        LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    FitUpgradeButtonLayout();
}
