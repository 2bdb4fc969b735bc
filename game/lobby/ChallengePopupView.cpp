/*
 * Drives the challenge popup's layout: it looks up the nodes, paints them for a run state and
 * keeps the panel inside the safe area. Initialize comes first, since Render and the effects work
 * on the references it stores. Progress is not kept here; Render reads it from ChallengeManager
 * each time and paints everything anew. Presses leave through the two callbacks given to
 * Initialize, and SetBusy turns both buttons off or on together.
 */
#include "game/lobby/ChallengePopupView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/TextFormat.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/SafeAreaLayoutUtility.h"
#include "game/app/kit/UiAtlas.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/PopupPanel.h"
#include "game/data/ChallengeManager.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/tables/ActivityChallengeRewardTemplate.h"
#include "game/data/tables/ActivityChallengeTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"

namespace {

constexpr const char* sPanel = "PanelBackground";
constexpr const char* sCloseButton = "PanelBackground/HeaderArea/CloseButton";
constexpr const char* sActionButton = "PanelBackground/ActionArea/ChallengeButton";
constexpr const char* sCardPath = "PanelBackground/MotorcycleReward/MotorcycleCard/";
// Rows 0 to 7 of the reward list belong to the grid slots, so the grand prize is the ninth row.
constexpr int sGrandPrizeRow = 8;
constexpr float sRestoreSeconds = 0.6f;

// An empty entry in the list counts as missing, just like an index outside it.
const ActivityChallengeRewardTemplate& RewardRow(const ActivityChallengeTemplate& challenge, int index) {
    const auto& rows = challenge.rewardsList;
    if (index < 0 || size_t(index) >= rows.size() || !rows[size_t(index)])
        throw InvalidOperation("ChallengePopupPanel: the challenge row lists no reward row " +
                               std::to_string(index));
    return *rows[size_t(index)];
}

template <class T> T* Below(const Transform& root, const char* name) {
    SceneObject* found = QZUtils::FindObjectByNameInAllChildren(&root.object(), name);
    return found ? found->GetComponent<T>() : nullptr;
}

}  // namespace

std::string ChallengePopupView::Missing(std::string_view what) const {
    return "ChallengePopupPanel missing " + std::string(what);
}

Transform& ChallengePopupView::Find(std::string_view name) const {
    SceneObject* found = QZUtils::FindObjectByNameInAllChildren(&object(), name);
    if (!found) throw InvalidOperation(Missing(name));
    return found->transform();
}

// Takes a path from the view down, unlike Find, which searches by name at any depth.
CustomButton* ChallengePopupView::Bind(std::string_view path, std::function<void()> callback) {
    Transform* found = transform().Find(path);
    if (!found) throw InvalidOperation(Missing(path));
    SceneObject& node = found->object();
    return CustomButton::TakeOver(node, std::move(callback));
}

void ChallengePopupView::Initialize(std::function<void()> onClose, std::function<void()> onAction) {
    RectTransform& own = object().UseTransform<RectTransform>();
    own.setAnchorMin(Vec2(0, 0));
    own.setAnchorMax(Vec2(1, 1));
    // The layout was drawn 10 units left of centre; keep it there.
    own.setOffsetMin(Vec2(-10, 0));
    // Equal offsets on both corners move the view without resizing it: under a parent 1080 wide it
    // spans -10 to 1070.
    own.setOffsetMax(Vec2(-10, 0));
    own.setLocalScale(Vec3::One());

    // Has to run before the panel image is made a raycast target again just below.
    PopupPanel::DisableChildRaycastsExceptDimmer(*this);
    Image* panelImage = At<Image>(sPanel);
    panelImage->setRaycastTarget(true);
    mPanelRect = &panelImage->rectTransform();
    // Read before the first FitPanel, which may move the panel. Later fits start from this value,
    // so repeated fits do not add up.
    mAuthoredPanelPosition = panelImage->rectTransform().anchoredPosition();

    mTitle = At<Text>("PanelBackground/HeaderArea/TitleText");
    Text* label = At<Text>(std::string(sActionButton) + "/LabelText");
    mLabel = label;
    mLabelRect = &label->rectTransform();
    // Saved now because LayoutActionLabel overwrites position and size whenever the cost row is
    // hidden, and needs these to restore the two-line form.
    mLabelDualLinePosition = label->rectTransform().anchoredPosition();
    mLabelDualLineSize = label->rectTransform().sizeDelta();
    mCost = At<Text>(std::string(sActionButton) + "/CostText");
    mCostIcon = &Find("CostIcon").object();
    mMultiplier = &Find("MultiplierBadge").object();
    mGrid = &Find("LevelGrid");
    mCard = &Find("MotorcycleCard");
    mMotorcycle = At<Image>(std::string(sCardPath) + "FlagIcon");
    mMotorcycleLevel = At<Text>(std::string(sCardPath) + "MotorcycleLevelText");
    mDescription = At<Text>(std::string(sCardPath) + "DescriptionText");

    mTitle->setText(GameManager::GetText("@26013"));
    mMotorcycleLevel->setText(GameManager::GetText("@26022"));
    mMultiplier->SetActive(false);

    mClose = Bind(sCloseButton, std::move(onClose));
    mAction = Bind(sActionButton, std::move(onAction));
    // Fits before the first frame's LateUpdate. If the view has no size yet, this does nothing and
    // LateUpdate tries again.
    FitPanel();
}

Transform& ChallengePopupView::Slot(int index) const {
    Transform* grid = mGrid.Get();
    // The sign is tested before the cast, which would turn -1 into a huge index.
    Transform* slot = grid && index >= 0 ? grid->GetChild(size_t(index)) : nullptr;
    if (!slot) throw InvalidOperation(Missing("LevelGrid slot " + std::to_string(index)));
    return *slot;
}

Transform* ChallengePopupView::MotorcycleImage() const {
    Image* picture = mMotorcycle.Get();
    return picture ? &picture->transform() : nullptr;
}

void ChallengePopupView::Render(const ActivityChallengeTemplate& challenge,
                                const std::shared_ptr<ShopDataMotorcycle>& motorcycleData, int state,
                                int flagCost) {
    using State = ChallengeManager::State;
    ChallengeManager& run = ChallengeManager::instance();
    // `reach` counts the levels painted as done and `current` is the highlighted one. While
    // waiting, both stay 0, so the first slot is highlighted.
    int reach = 0;
    int current = 0;
    if (state == int(State::challenging)) {
        // With level index 3, slots 0 to 2 are done, slot 3 is current and slots 4 to 7 are idle.
        reach = current = run.levelIndex();
    } else if (state == int(State::rewards)) {
        reach = run.completedLevelCount();
        // No index matches -1, so a finished run highlights nothing: with 5 levels completed,
        // slots 0 to 4 are done and the rest idle.
        current = -1;
    }

    for (int i = 0; i < sGridSlots; ++i) {
        Transform& slot = Slot(i);
        Text* level = Below<Text>(slot, "LevelText");
        Text* reward = Below<Text>(slot, "RewardText");
        // Slots 0 to 7 use the text keys @26014 to @26021.
        if (level) level->setText(GameManager::GetText("@260" + std::to_string(i + 14)));
        if (reward) reward->setText(GameManager::KM(RewardRow(challenge, i).gemReward));
        Paint(slot.object().GetComponent<Image>(), Below<Image>(slot, "RewardIcon"), i < reach,
              i >= reach && i == current, {level, reward});
    }
    // The card acts as level index 8: at `reach` 8 in a run under way it is current, and with 9
    // levels completed it is done. No icon is passed, so its picture is not greyed.
    Paint(mCard->object().GetComponent<Image>(), nullptr, reach > 8, reach < 9 && current > 7,
          {mMotorcycleLevel.Get(), mDescription.Get()});

    // Looked up even when the motorcycle is shown, so a reward list shorter than nine rows throws
    // in either case.
    const ActivityChallengeRewardTemplate& grand = RewardRow(challenge, sGrandPrizeRow);
    // Without motorcycle data, or once the motorcycle is owned, the card offers the gems of the
    // grand-prize row instead.
    const bool showMotorcycle = motorcycleData && !motorcycleData->getted();
    mDescription->setText(showMotorcycle ? GameManager::GetText(motorcycleData->shopDataTemplate()->name)
                                         : GameManager::KM(grand.gemReward));
    if (Image* picture = mMotorcycle.Get()) {
        SpriteHandle sprite = UiAtlas::GetSprite(showMotorcycle ? motorcycleData->shopDataTemplate()->icon
                                                                : std::string("remind_dom"));
        picture->setSprite(sprite);
        picture->setPreserveAspect(true);
        picture->setEnabled(bool(sprite));
    }

    const bool waiting = state == int(State::waitChallenge);
    mCostIcon->SetActive(waiting);
    mCost->object().SetActive(waiting);
    mCost->setText(GameManager::KM(flagCost));
    mLabel->setText(GameManager::GetText(waiting                            ? "@26005"
                                         : state == int(State::challenging) ? "@26010"
                                                                            : "@26012"));
    LayoutActionLabel(waiting);
    // Each completed render ends a busy phase by enabling both buttons.
    SetBusy(false);
}

void ChallengePopupView::Paint(Image* background, Image* icon, bool done, bool current,
                               std::initializer_list<Text*> texts) {
    // Done wins over current for the background, while the texts look at `current` alone; Render
    // never passes both as true.
    if (background) background->setColor(done ? Done : current ? Current : Idle);
    for (Text* text : texts)
        if (text) text->setColor(current ? Color::White() : IdleText);
    if (icon) icon->setColor(done ? DoneIcon : Color::White());
}

void ChallengePopupView::LayoutActionLabel(bool showCostRow) {
    Text* label = mLabel.Get();
    RectTransform* rect = mLabelRect.Get();
    if (!label || !rect) return;
    label->setAlignment(TextAnchor::MiddleCenter);
    rect->setAnchorMin(Vec2(0, 0));
    rect->setAnchorMax(Vec2(1, 1));
    // The anchors span the button, so zero position and zero size delta make the label fill it
    // when there is no cost row.
    rect->setAnchoredPosition(showCostRow ? mLabelDualLinePosition : Vec2(0, 0));
    rect->setSizeDelta(showCostRow ? mLabelDualLineSize : Vec2(0, 0));
}

void ChallengePopupView::SetBusy(bool busy) {
    if (CustomButton* button = mClose.Get()) button->setEnabled(!busy);
    if (CustomButton* button = mAction.Get()) button->setEnabled(!busy);
}

void ChallengePopupView::RestoreSlot(int index) {
    Image* background = Slot(index).object().GetComponent<Image>();
    if (!background) return;
    // Set outright so the fade starts from the cleared colour, whatever the slot showed before.
    background->setColor(Done);
    Tweens::Property(*background, &Image::color, &Image::setColor, Idle, sRestoreSeconds);
}

void ChallengePopupView::PlayGrandPrizeClaim() {
    Transform* card = mCard.Get();
    if (!card) return;
    // A punch stopped midway can leave the card off scale, so the scale is reset before the next
    // one starts.
    Tweens::KillTarget(*card, false);
    card->setLocalScale(Vec3::One());
    // Unscaled time lets the punch play even while game time is stopped.
    Tweens::PunchScale(*card, Vec3(0.08f, 0.08f, 0.08f), 0.4f, 10, 1.0f).SetUnscaledTime();
}

Transform* ChallengePopupView::RewardFlyOrigin(int cleared, bool grandGem) const {
    if (cleared > 8 && grandGem)
        if (Transform* picture = MotorcycleImage()) return picture;
    // `cleared` is a count, so 3 gives slot 2. The clamp sends 0 to slot 0, and 9 without the
    // grand gem to slot 7.
    Transform& slot = Slot(std::clamp(cleared - 1, 0, sGridSlots - 1));
    if (Image* icon = Below<Image>(slot, "RewardIcon")) return &icon->transform();
    if (CustomButton* button = mAction.Get()) return &button->transform();
    return &slot;
}

void ChallengePopupView::LateUpdate(float) {
    // Checked every frame because the view size or safe area can change while the popup is open.
    FitPanel();
}

void ChallengePopupView::FitPanel() {
    RectTransform* panel = mPanelRect.Get();
    auto* own = dynamic_cast<RectTransform*>(&transform());
    if (!panel || !own) return;
    const Rect view = own->rect();
    if (view.width <= 0 || view.height <= 0) return;
    const Rect safe = world().Service<Screen>().safeArea();
    const Vec2 size = view.Size();
    // The size may differ by about 0.00001 units and still count as unchanged; the safe area must
    // match exactly. Until one fit has succeeded, this exit is closed.
    if (mLayoutReady && (size - mLastRootSize).SqrMagnitude() < 1e-10f && safe.x == mLastSafeArea.x &&
        safe.y == mLastSafeArea.y && safe.width == mLastSafeArea.width && safe.height == mLastSafeArea.height)
        return;
    Vec2 low;
    Vec2 high;
    // Leaves the remembered size and area as they were, so the next frame tries again.
    if (!SafeAreaLayoutUtility::SafeCornersWithArea(*own, GetComponentInParent<Canvas>(true), low, high))
        return;
    const float w = high.x - low.x;
    const float h = high.y - low.y;

    // Both limits must be met: a safe area 1080 wide takes the other branch however tall it is.
    if (w >= sFullWidth && h >= sFullHeight) {
        panel->setLocalScale(Vec3::One());
        panel->setAnchoredPosition(mAuthoredPanelPosition);
    } else {
        // Everything drawn below the panel counts, also what sticks out of its own rect.
        const Rect own0 = panel->rect();
        float minX = own0.xMin(), maxX = own0.xMax(), minY = own0.yMin(), maxY = own0.yMax();
        // Inactive graphics are included, so hiding the cost row does not change the scale.
        for (Graphic* graphic : panel->object().GetComponentsInChildren<Graphic>(true)) {
            if (&graphic->object() == &panel->object()) continue;
            Vec3 corners[4];
            graphic->rectTransform().GetWorldCorners(corners);
            for (const Vec3& corner : corners) {
                // Back in the panel's own space its current scale cancels out, so an earlier fit
                // does not distort the bounds.
                const Vec3 local = panel->InverseTransformPoint(corner);
                minX = std::min(minX, local.x);
                maxX = std::max(maxX, local.x);
                minY = std::min(minY, local.y);
                maxY = std::max(maxY, local.y);
            }
        }
        const float cx = own0.Center().x;
        // The panel is not recentred sideways, so the side reaching farther from its centre sets
        // the limit. With w = 1000 and a reach of 600, sx is (500 - 24) / 600, about 0.79.
        const float halfWidth = std::max(std::fabs(minX - cx), std::fabs(maxX - cx));
        const float sx = halfWidth > 0 ? (w / 2 - sMargin) / halfWidth : 1.0f;
        const float sy = maxY - minY > 0 ? (h - 2 * sMargin) / (maxY - minY) : 1.0f;
        // Never enlarges, and the lower bound keeps the scale positive when the area is smaller
        // than the margins.
        const float s = std::max(0.01f, std::min({1.0f, sx, sy}));
        panel->setLocalScale(Vec3(s, s, 1.0f));
        // Puts the middle of the drawn content, not the panel's pivot, at the middle of the safe
        // area. With safe middle -20, view middle 0, content middle -50 and s = 0.9, y is -20 + 45
        // = 25.
        panel->setAnchoredPosition(
            Vec2(s * mAuthoredPanelPosition.x,
                 (low.y + high.y) / 2 - (view.yMin() + view.height / 2) - (minY + maxY) / 2 * s));
    }
    mLastRootSize = size;
    mLastSafeArea = safe;
    mLayoutReady = true;
}
