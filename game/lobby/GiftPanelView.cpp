/*
 * Builds, fills and fits the gift popups. CreateHost puts a template under a stretched host and
 * adds the view to it; the owner then calls Initialize, which looks up nodes by name, places or
 * keeps them, and binds the two buttons. Both arrangements end in Finish, which sets `ready`;
 * until then LateUpdate does nothing and SetBusy only stores its flag. From then on LateUpdate
 * repeats SetBusy and Fit every frame, which is how the close icon appears on time and the panel
 * follows a changed screen.
 */
#include "game/lobby/GiftPanelView.h"
#include "game/app/kit/RectPlacement.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/InvalidOperation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/app/kit/SafeAreaLayoutUtility.h"
#include "game/app/kit/UiAtlas.h"
#include "game/app/shell/PopupPanel.h"
#include "game/data/GameManager.h"
#include "game/lobby/GiftPanelResources.h"

namespace {

// Nodes the standard arrangement has no place for. Initialize hides the first match of each name,
// and a template without them is fine.
constexpr std::string_view sOptionalNodes[] = {"ReferencePreviewImage", "InstructionsText",
                                               "JoinGroupStepsText", "SettingsStepsText"};

RectTransform& RectOfObject(SceneObject& node) {
    return node.UseTransform<RectTransform>();
}

// A node without an Image is left as it is. The aspect is kept because the rects are not sized to
// the sprites.
void SetSprite(SceneObject& node, const char* spriteName) {
    if (Image* image = node.GetComponent<Image>()) {
        image->setSprite(UiAtlas::GetSprite(spriteName));
        image->setPreserveAspect(true);
    }
}

}  // namespace

std::string_view GiftPanelView::KindName(Kind kind) {
    switch (kind) {
    case Kind::Fans:
        return "Fans";
    case Kind::QQ:
        return "QQ";
    case Kind::RealName:
        return "RealName";
    case Kind::AdReward:
        return "AdReward";
    case Kind::TrackingGuide:
        return "TrackingGuide";
    case Kind::TrackingReward:
        return "TrackingReward";
    case Kind::Reward:
        break;
    }
    return "Reward";
}

SceneObject* GiftPanelView::CreateHost(Kind kind, Transform* parent) {
    const std::optional<GiftPanelResources> resources = GiftPanelResources::Load();
    if (!resources) throw InvalidOperation("GiftPanelResources missing.");
    const std::string name(KindName(kind));
    const std::string& path = resources->TemplateFor(kind);
    // An empty path never reaches the loader and ends in the same exception as a template that
    // fails to load. Both cases are settled before the host is created, so a throw here leaves
    // nothing behind.
    const std::shared_ptr<ObjectTemplate> layout =
        path.empty() ? nullptr : World::Current().Service<Resources>().Load<ObjectTemplate>(path);
    if (!layout) throw InvalidOperation("Gift prefab missing: " + name);

    World& world = World::Current();
    SceneObject* host = world.CreateObject(name + "GiftHost");
    RectTransform& rect = host->UseTransform<RectTransform>();
    rect.SetParent(parent, false);
    Stretch(rect);
    SceneObject* instance = Templates::Instantiate(*layout, &rect);
    if (!instance) {
        // The host already hangs under the parent at this point, so it is removed before the
        // throw.
        world.DestroyImmediate(host);
        throw InvalidOperation("Gift prefab missing: " + name);
    }
    instance->setName(layout->instanceName());
    // The kind has to be set before Initialize, which chooses the arrangement by it; Fit and the
    // error messages read it too.
    instance->AddComponent<GiftPanelView>()->kind = kind;
    return host;
}

SceneObject* GiftPanelView::Find(std::string_view name) const {
    if (Transform* found = transform().FindDepthFirst(name, true)) return &found->object();
    throw InvalidOperation(std::string(KindName(kind)) + " gift missing " + std::string(name));
}

// Names are tried in the given order, so the first one wins even if a later one also exists. The
// names that failed are joined for the message, as in "RewardArea/ContentArea".
SceneObject* GiftPanelView::FindAny(std::initializer_list<std::string_view> names) const {
    std::string joined;
    for (std::string_view name : names) {
        if (Transform* found = transform().FindDepthFirst(name, true)) return &found->object();
        if (!joined.empty()) joined += "/";
        joined += name;
    }
    throw InvalidOperation(std::string(KindName(kind)) + " gift missing " + joined);
}

RectTransform& GiftPanelView::RectOf(std::string_view name) const {
    return RectOfObject(*Find(name));
}

void GiftPanelView::Place(RectTransform& rect, float x, float y, float w, float h) {
    RectPlacement::Centred(rect, Vec2(x, y), Vec2(w, h));
}

// With the anchors on the parent's corners and both offsets zero, the rect equals the parent's and
// follows its size.
void GiftPanelView::Stretch(RectTransform& rect) {
    rect.setAnchorMin(Vec2::Zero());
    rect.setAnchorMax(Vec2::One());
    rect.setOffsetMin(Vec2::Zero());
    rect.setOffsetMax(Vec2::Zero());
    rect.setLocalScale(Vec3::One());
}

CustomButton* GiftPanelView::Bind(SceneObject& node, std::function<void()> callback) {
    return CustomButton::TakeOver(node, std::move(callback));
}

Transform* GiftPanelView::RewardOrigin() const {
    return mRewardOrigin.Get();
}

void GiftPanelView::Initialize(const std::string& title, const std::string& description,
                               const std::string& label, bool gem, int count, std::function<void()> onAction,
                               std::function<void()> onClose, float closeDelay, eAdsTag adTag) {
    // The ad-reward kind leaves before anything is rearranged; title, description and label are
    // not used for it.
    if (kind == Kind::AdReward) {
        InitializeAdReward(gem, count, std::move(onAction), std::move(onClose), closeDelay, adTag);
        return;
    }
    const bool hasDescription = !description.empty();
    // The header, body and action rows are derived from this height. At 1300 the header centre is
    // at 585, the body is 1150 high and the action row is at -510; at 1000 they are 435, 850 and
    // -360.
    const float height = hasDescription ? 1300.0f : 1000.0f;

    // 1-2: the view over the host, touches only on the dimmer, no layout component moving
    // what is placed below.
    Stretch(object().UseTransform<RectTransform>());
    RectTransform& panel = RectOf("PanelBackground");
    frame = &panel;
    PopupPanel::DisableChildRaycastsExceptDimmer(*this);
    for (LayoutGroup* group : object().GetComponentsInChildren<LayoutGroup>(true))
        group->setEnabled(false);
    for (ContentSizeFitter* fitter : object().GetComponentsInChildren<ContentSizeFitter>(true))
        fitter->setEnabled(false);
    for (std::string_view optional : sOptionalNodes)
        if (Transform* node = transform().FindDepthFirst(optional, true)) node->object().SetActive(false);
    // Must follow the call that turns the children's raycasts off, or that call would undo it.
    // With the panel hit-tested, a tap on its empty area does not fall through to the dimmer.
    if (Image* image = panel.object().GetComponent<Image>()) image->setRaycastTarget(true);

    // 3: header, close icon and body.
    Place(panel, 0, 0, 914, height);
    Place(RectOf("HeaderArea"), 0, height / 2 - 65, 914, 120);
    SceneObject& titleNode = *Find("TitleText");
    Place(RectOfObject(titleNode), 0, 0, 610, 100);
    if (Text* text = titleNode.GetComponent<Text>()) text->setText(title);
    SceneObject& closeNode = *Find("CloseIcon");
    Place(RectOfObject(closeNode), 405, 0, 65, 65);
    close = Bind(closeNode, std::move(onClose));
    RectTransform& body = RectOfObject(*FindAny({"RewardArea", "ContentArea"}));
    Place(body, 0, 0, 914, height - 150);

    // 4: the description scrolls inside a viewport of its own.
    SceneObject& descriptionNode = *Find("DescriptionText");
    descriptionNode.SetActive(hasDescription);
    // Runs only with a description, so the viewport is laid out for the 1300 height alone.
    if (hasDescription) DescriptionViewport(body, descriptionNode, description, height);

    // 5-6: picture, amount row, icon and amount.
    SceneObject& picture = *FindAny({"RewardIllustration", "DiamondRewardIllustration"});
    Place(RectOfObject(picture), 0, hasDescription ? -80.0f : 40.0f, 440, 300);
    Place(RectOf("RewardAmountDisplay"), 0, hasDescription ? -285.0f : -150.0f, 360, 80);
    SceneObject& icon = *FindAny({"RewardIcon", "DiamondIcon"});
    Place(RectOfObject(icon), -75, 0, 55, 55);
    SceneObject& amount = *Find("AmountText");
    Place(RectOfObject(amount), 65, 0, 205, 80);
    ShowReward(gem, count, picture, icon, amount);

    // 7: the action button and its caption (a direct child, since other texts share the name).
    Place(RectOf("ActionArea"), 0, 140 - height / 2, 914, 180);
    SceneObject& button = *FindAny({"ClaimButton", "AdClaimButton", "OpenSettingsButton"});
    Place(RectOfObject(button), 0, 0, 440, 160);
    BindAction(button, std::move(onAction), adTag);
    Transform* labelNode = button.transform().Find("LabelText");
    if (!labelNode) throw InvalidOperation(std::string(KindName(kind)) + " gift missing LabelText");
    Place(RectOfObject(labelNode->object()), 0, 0, 400, 130);
    if (Text* text = labelNode->object().GetComponent<Text>()) text->setText(label);

    // 8: every other text shrinks to fit rather than spill.
    Text* descriptionText = descriptionNode.GetComponent<Text>();
    for (Text* text : object().GetComponentsInChildren<Text>(true)) {
        // The description keeps its fixed size of 38 because it scrolls instead of shrinking. For
        // the others the upper limit is the authored size held to 32–60: 24 becomes 32, 45 stays,
        // 80 becomes 60.
        if (text == descriptionText) continue;
        text->setResizeTextMaxSize(std::clamp(text->fontSize(), 32, 60));
        text->setResizeTextMinSize(20);
        text->setResizeTextForBestFit(true);
    }
    Finish(closeDelay);
}

// Moves the description node into a new masked scroll area inside the body. At height 1300 the
// viewport is centred at 330 and spans 155 to 505, so it starts 70 below the top of the 1150 high
// body.
void GiftPanelView::DescriptionViewport(RectTransform& body, SceneObject& description,
                                        const std::string& text, float height) {
    SceneObject* viewportNode = world().CreateObject("DescriptionViewport", &body);
    RectTransform& viewport = viewportNode->UseTransform<RectTransform>();
    Place(viewport, 0, height / 2 - 320, 800, 350);
    Image* image = viewportNode->AddComponent<Image>();
    image->setColor(Color(1, 1, 1, 0));
    viewportNode->AddComponent<RectMask>();
    ScrollRect* scroll = viewportNode->AddComponent<ScrollRect>();

    RectTransform& rect = RectOfObject(description);
    rect.SetParent(&viewport, false);
    Text* label = description.GetComponent<Text>();
    if (label) {
        label->setText(text);
        label->setFontSize(38);
        label->setResizeTextForBestFit(false);
        label->setAlignment(TextAnchor::UpperLeft);
        label->setHorizontalOverflow(HorizontalWrapMode::Wrap);
        label->setVerticalOverflow(VerticalWrapMode::Overflow);
        label->setRaycastTarget(true);  // so a drag on the text scrolls it
    }
    rect.setLocalScale(Vec3::One());
    // Anchored along the viewport's top edge with the pivot on top, so extra height grows
    // downwards and the first line stays in view.
    rect.setAnchorMin(Vec2(0, 1));
    rect.setAnchorMax(Vec2(1, 1));
    rect.setPivot(Vec2(0.5f, 1));
    // The width has to be settled before the height is measured, since wrapping depends on it. A
    // zero width delta between the stretched anchors gives the viewport's full 800.
    rect.setSizeDelta(Vec2(0, 350));
    rect.setAnchoredPosition(Vec2::Zero());
    const float preferred = label ? label->preferredHeight() : 0.0f;
    // Never shorter than the viewport: a preferred height of 200 gives 350, and 600 gives 615.
    rect.setSizeDelta(Vec2(0, std::max(350.0f, preferred + 15.0f)));

    scroll->setContent(&rect);
    scroll->setViewport(&viewport);
    scroll->setHorizontal(false);
    scroll->setVertical(true);
    scroll->setMovementType(MovementType::Clamped);
    scroll->setScrollSensitivity(40);
    // One is the top end of the scroll range. It is set last, once content and viewport are known.
    scroll->setVerticalNormalizedPosition(1);
}

void GiftPanelView::InitializeAdReward(bool gem, int count, std::function<void()> onAction,
                                       std::function<void()> onClose, float closeDelay, eAdsTag adTag) {
    Stretch(object().UseTransform<RectTransform>());
    RectTransform& panel = RectOf("PanelBackground");
    frame = &panel;
    // Recorded before Finish, whose Fit overwrites both values on the panel. Later fits start from
    // these and not from an already scaled state.
    adAuthoredPosition = panel.anchoredPosition();
    adAuthoredScale = panel.localScale();
    PopupPanel::DisableChildRaycastsExceptDimmer(*this);
    if (Image* image = panel.object().GetComponent<Image>()) image->setRaycastTarget(true);
    ShowReward(gem, count, *Find("RewardIllustration"), *Find("RewardIcon"), *Find("AmountText"));
    close = Bind(*Find("CloseIcon"), std::move(onClose));
    BindAction(*Find("AdClaimButton"), std::move(onAction), adTag);
    Finish(closeDelay);
}

void GiftPanelView::ShowReward(bool gem, int count, SceneObject& picture, SceneObject& icon,
                               SceneObject& amount) {
    // Kept so the owner can start the reward's flight from the picture after the ad.
    mRewardOrigin = &picture.transform();
    SetSprite(picture, gem ? "remind_dom" : "remind_coin");
    SetSprite(icon, gem ? "sign_diamond" : "game_coin");
    if (Text* text = amount.GetComponent<Text>()) text->setText(GameManager::KM(int32_t(count)));
}

void GiftPanelView::BindAction(SceneObject& button, std::function<void()> onAction, eAdsTag adTag) {
    action = Bind(button, std::move(onAction));
    action->SetAdsTag(adTag);  // also restarts the button's shown countdown
}

// The order matters: SetBusy returns early until `ready` is set and compares the clock with
// `closeAt`. With a delay of 3 at time 10 the close icon is hidden now and shown from 13 on; with
// 0 it shows at once.
void GiftPanelView::Finish(float closeDelay) {
    closeAt = Time::unscaledTime() + closeDelay;
    ready = true;
    SetBusy(false);
    Fit();
}

void GiftPanelView::SetBusy(bool isBusy) {
    busy = isBusy;
    if (!ready) return;
    if (CustomButton* button = action.Get()) button->setEnabled(!busy);
    if (CustomButton* button = close.Get()) {
        button->setEnabled(!busy);
        const bool shown = Time::unscaledTime() >= closeAt;
        // Compared first because this runs every frame and the state seldom changes.
        if (button->object().activeSelf() != shown) button->object().SetActive(shown);
    }
}

void GiftPanelView::LateUpdate(float) {
    if (!ready) return;
    // Passes the stored flag back in. The lock does not change, but the close icon's time is
    // checked again.
    SetBusy(busy);
    Fit();
}

// The panel's rect in its own space, widened by each visible graphic that sticks out. With a rect
// from -457 to 457 and a child reaching 500, the result runs from -457 to 500 and is 957 wide.
Rect GiftPanelView::VisualBounds(RectTransform& panel) const {
    const Rect own = panel.rect();
    Vec2 low = own.Min();
    Vec2 high = own.Max();
    for (Graphic* graphic : panel.object().GetComponentsInChildren<Graphic>(false)) {
        if (!graphic->enabled() || !graphic->object().activeInHierarchy()) continue;
        // What a mask clips never shows, so it must not shrink the panel.
        bool masked = false;
        // The walk starts at the graphic's parent and stops below the panel, so a mask on the
        // graphic itself or on the panel does not count.
        for (Transform* t = graphic->transform().parent(); t && t != &panel; t = t->parent())
            if (t->object().GetComponent<RectMask>()) {
                masked = true;
                break;
            }
        if (masked) continue;
        Vec3 corners[4];
        graphic->rectTransform().GetWorldCorners(corners);
        for (const Vec3& corner : corners) {
            // Going through world space into the panel's own space cancels the panel's present
            // scale, so a refit measures the same bounds as the first fit.
            const Vec3 local = panel.InverseTransformPoint(corner);
            low = Vec2(std::min(low.x, local.x), std::min(low.y, local.y));
            high = Vec2(std::max(high.x, local.x), std::max(high.y, local.y));
        }
    }
    return Rect::FromMinMax(low, high);
}

void GiftPanelView::Fit() {
    RectTransform* panel = frame.Get();
    auto* own = dynamic_cast<RectTransform*>(&transform());
    Canvas* canvas = GetComponentInParent<Canvas>(true);
    if (!panel || !own || !canvas) return;
    const Vec2 size = own->rect().Size();
    // Nothing is recorded on this or the other early exits before the fit, so LateUpdate tries
    // again next frame.
    if (size.x <= 0 || size.y <= 0) return;
    const Rect safe = world().Service<Screen>().safeArea();
    // The limit is on the squared distance, so a size change of up to about 0.00001 units counts
    // as none. Only the view's size and the safe area are compared; changed content alone does not
    // cause a new fit.
    if (fitReady && (size - lastRootSize).SqrMagnitude() < 1e-10f && safe.x == lastSafeArea.x &&
        safe.y == lastSafeArea.y && safe.width == lastSafeArea.width && safe.height == lastSafeArea.height)
        return;

    Vec2 low;
    Vec2 high;
    if (!SafeAreaLayoutUtility::SafeCornersWithArea(*own, canvas, low, high)) return;
    const float w = high.x - low.x;
    const float h = high.y - low.y;

    // At the full design size the ad-reward panel returns to its authored place and scale. The
    // limits lie one unit below 1090 and 1920, so slight rounding does not push it into the scaled
    // branch.
    if (kind == Kind::AdReward && w >= 1089.0f && h >= 1919.0f) {
        panel->setAnchoredPosition(adAuthoredPosition);
        panel->setLocalScale(adAuthoredScale);
    } else {
        // The base scale shrinks the design to the safe area and never enlarges it; sx and sy then
        // shrink further if the visible bounds would cross the margins. In a 1090 × 1920 area a
        // standard panel with bounds 1090 wide has base 1 and sx 1042 / 1090, about 0.956, which
        // leaves 24 on each side. The inner max calls prevent a division by zero, and the floor of
        // 0.01 keeps the scale positive, so the panel's space stays invertible for VisualBounds.
        const float base = std::min({1.0f, w / DesignWidth, h / DesignHeight});
        const Rect bounds = VisualBounds(*panel);
        const float sx = (w - 2 * sFitMargin) / std::max(1.0f, base * bounds.width);
        const float sy = (h - 2 * sFitMargin) / std::max(1.0f, base * bounds.height);
        const float scale = std::max(0.01f, base * std::min({1.0f, sx, sy}));
        panel->setLocalScale(Vec3(scale, scale, 1));
        // The authored offset shrinks with the panel, so an ad-reward panel keeps its relative
        // place; the standard kinds sit at zero.
        panel->setAnchoredPosition(kind == Kind::AdReward ? adAuthoredPosition * scale : Vec2::Zero());
    }
    // Stored only after a completed fit, since these values let later frames return early.
    lastRootSize = size;
    lastSafeArea = safe;
    fitReady = true;
}
