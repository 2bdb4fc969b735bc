/*
 * Draws the sign-in calendar from values handed in on each call and keeps no claim state of its
 * own. Initialize must run first: it binds the buttons, builds the status text and caches the
 * nodes that Render writes to. Render picks the page of days, then shows the claim buttons, the
 * countdown or the closing note, handing single days to RenderSlot and the claim buttons to
 * RenderDue. RenderSlot also records the icon that ClaimOrigin later returns. Apart from that,
 * LateUpdate refits the panel each frame once the view is initialized.
 */
#include "game/lobby/DailySignInView.h"
#include "game/app/kit/RectPlacement.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/TextFormat.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/kit/SafeAreaLayoutUtility.h"
#include "game/app/kit/UiAtlas.h"
#include "game/app/shell/CustomButton.h"
#include "game/data/GameManager.h"
#include "game/data/tables/SigninTemplate.h"
#include "game/lobby/SigninPresentationState.h"

namespace {

constexpr const char* sPanel = "PanelBackground/";
constexpr const char* sActions = "PanelBackground/ActionButtons";
constexpr const char* sCollect = "PanelBackground/ActionButtons/CollectButton";
constexpr const char* sBonus = "PanelBackground/ActionButtons/BonusCollectButton";
constexpr const char* sCountdown = "PanelBackground/ActionButtons/CountdownButton";

// Slot tints: a claimed day is greyed, the day that can be claimed now is green, and any other day
// is light grey.
const Color sClaimedSlot = Color::FromRgba32(128, 128, 128);
const Color sTodaySlot = Color::FromRgba32(88, 205, 128);
const Color sOtherSlot = Color::FromRgba32(226, 226, 226);
const Color sDarkText = Color::FromRgba32(52, 52, 52);
const Color sClaimedIcon{0.65f, 0.65f, 0.65f, 1.0f};

std::string Path(const char* base, const char* child) {
    return std::string(base) + "/" + child;
}

// Hours are not wrapped at a day and negative input counts as zero: 3725 gives 01:02:05, 90000
// gives 25:00:00 and -5 gives 00:00:00.
std::string CountdownText(int32_t remaining) {
    const int32_t s = std::max(0, remaining);
    return TextFormat::Of("{0:00}:{1:00}:{2:00}", s / 3600, s / 60 % 60, s % 60);
}

// Coins win when a row carries both currencies. The result is below 1 for a row with neither,
// which callers use to hide the amount.
int32_t AmountOf(const SigninTemplate& row) {
    return row.coinRewardCount > 0 ? row.coinRewardCount : row.gemRewardCount;
}

}  // namespace

void DailySignInView::Initialize(std::function<void()> onClose, std::function<void()> onCollect,
                                 std::function<void()> onBonus) {
    // The panel keeps the place it was authored at; only its scale follows the safe area.
    if (auto* panel = dynamic_cast<RectTransform*>(&Find(sFrameName)->transform()))
        mAuthoredFramePosition = panel->anchoredPosition();
    // The authored position is already stored at this point, so Fit can put it back whatever
    // happens to the frame from here on.
    InitializeView(sFitShare, sFitShare);

    mClose = ButtonAt(std::string(sPanel) + "HeaderArea/CloseButton", std::move(onClose));
    mCollect = ButtonAt(sCollect, std::move(onCollect));
    CustomButton* bonus = ButtonAt(sBonus, std::move(onBonus));
    bonus->SetAdsTag(eAdsTag::reward_signin_getfree);
    mBonus = bonus;

    Text* label = At<Text>(Path(sCollect, "LabelText"));
    TextStyle(*label, 62);
    mLabel = label;

    SceneObject* countdown = Find(sCountdown);
    // The countdown looks like a button but only displays time, so both kinds of button component
    // are switched off and its graphic stops taking touches.
    if (CustomButton* button = countdown->GetComponent<CustomButton>()) button->setEnabled(false);
    if (Button* button = countdown->GetComponent<Button>()) button->setEnabled(false);
    if (Graphic* graphic = countdown->GetComponent<Graphic>()) graphic->setRaycastTarget(false);
    mCountdown = countdown;
    Text* title = At<Text>(Path(sCountdown, "LabelText"));
    Text* time = At<Text>(Path(sCountdown, "TimeText"));
    TextStyle(*title, 54);
    TextStyle(*time, 54);
    mCountdownTitle = title;
    mCountdownTime = time;

    At<Text>(std::string(sPanel) + "HeaderArea/TitleText")->setText(GameManager::GetText("@5001"));

    auto* actions = dynamic_cast<RectTransform*>(&Find(sActions)->transform());
    if (!actions) throw InvalidOperation(object().name() + " missing " + sActions);
    // The status text is not part of the layout. It is created under the action buttons' node,
    // borrows the collect label's font and fills that node's size, so the closing note appears
    // where the buttons were.
    SceneObject* statusObject = world().CreateObject("StatusText");
    RectTransform& statusRect = statusObject->UseTransform<RectTransform>();
    statusRect.SetParent(actions, false);
    Text* status = statusObject->AddComponent<Text>();
    status->setFontName(label->fontName());
    status->setFontStyle(label->fontStyle());
    status->setRaycastTarget(false);
    TextStyle(*status, 68);
    Place(statusRect, 0, 0, actions->sizeDelta().x, actions->sizeDelta().y);
    mStatus = status;

    TextStyle(*At<Text>(Path(sBonus, "RewardAmountText")), 62);
    // Fits once right away, so the panel has its scale before the first LateUpdate.
    Fit();
}

CustomButton* DailySignInView::ButtonAt(std::string_view path, std::function<void()> action) {
    return BindButton(path, std::move(action));
}

// Three states exclude each other: due (collect button), waiting (countdown) and finished (closing
// note). With 7 rewards and 3 claimed, ready shows the claim for index 3 and not ready shows the
// countdown; with 7 claimed only the note remains.
void DailySignInView::Render(const std::vector<std::shared_ptr<SigninTemplate>>& rewards, int32_t claimed,
                             bool ready, int32_t remaining, bool busy) {
    const int32_t n = int32_t(rewards.size());
    const int32_t start = SigninPresentationState::PageStart(claimed, n, ready);
    for (int32_t i = 1; i <= sSlots; ++i) {
        // Slots count from 1 and rewards from 0. With a page start of 5, slot 1 shows index 5;
        // slots past the last reward are hidden.
        const int32_t index = start + i - 1;
        SceneObject* slot = Find(TextFormat::Of("PanelBackground/RewardsArea/DayRewardItem{0:00}", i));
        slot->SetActive(index < n);
        if (index < n) RenderSlot(i, index, *rewards[size_t(index)], claimed, ready);
    }

    const bool open = claimed < n;
    // A negative count never becomes due, which keeps the rewards[claimed] lookup below in range;
    // such a view shows the countdown instead.
    const bool due = open && claimed >= 0 && ready;
    mCollect->object().SetActive(due);
    // Hidden by default on every render; RenderDue shows it again only for a currency reward.
    mBonus->object().SetActive(false);
    mCountdown->SetActive(open && !due);
    mStatus->object().SetActive(!open);
    if (!open) {
        mStatus->setText(GameManager::GetText("@5005"));
        mStatus->setColor(sDarkText);
    }
    // Closing is blocked while a claim runs. This comes before the early return so that it also
    // holds once all days are claimed.
    SetEnabled(mClose.Get(), !busy);
    if (open && !due) {
        mCountdownTitle->setText(GameManager::GetText("@5004"));
        mCountdownTime->setText(CountdownText(remaining));
    }
    // Past this point only the claim buttons are left, and both are already hidden when every day
    // is claimed.
    if (!open) return;
    if (due) RenderDue(*rewards[size_t(claimed)]);
    SetEnabled(mCollect.Get(), !busy && due);
    SetEnabled(mBonus.Get(), !busy && due);
}

// Paints one day. The caller guarantees that index lies within the rewards, and slot only selects
// the node to draw on.
void DailySignInView::RenderSlot(int32_t slot, int32_t index, const SigninTemplate& row, int32_t claimed,
                                 bool ready) {
    const std::string path = TextFormat::Of("PanelBackground/RewardsArea/DayRewardItem{0:00}/", slot);
    const bool claimedDay = index < claimed;
    // While the next day is not ready no slot is highlighted, even though index equals claimed for
    // one of them.
    const bool today = ready && index == claimed;

    // Dropping the trailing slash turns the prefix for child paths into the path of the slot
    // itself.
    Image* background = At<Image>(path.substr(0, path.size() - 1));
    background->setColor(claimedDay ? sClaimedSlot : today ? sTodaySlot : sOtherSlot);

    const int32_t amount = AmountOf(row);
    Text* day = At<Text>(path + "DayText");
    Text* count = At<Text>(path + "RewardAmountText");
    day->setText(GameManager::GetText("@5002", {index + 1}));
    count->setText(amount < 1 ? std::string() : "X" + GameManager::KM(amount));
    day->setColor(today ? Color::White() : sDarkText);
    count->setColor(today ? Color::White() : sDarkText);

    Image* icon = At<Image>(path + "RewardIcon");
    icon->setSprite(UiAtlas::GetSprite(SigninPresentationState::RewardIcon(row)));
    icon->setPreserveAspect(true);
    icon->setColor(claimedDay ? sClaimedIcon : Color::White());
    RectTransform& iconRect = icon->rectTransform();
    const float w = background->rectTransform().rect().width;
    const float h = background->rectTransform().rect().height;
    if (row.motorReward) {
        // A slot clearly wider than tall gets a square icon limited by both sides: at 400 by 200
        // the side is min(188, 248) = 188, lowered by 6. Other slots let the icon take 72% of the
        // width and 70% of the height.
        if (w > h * 1.15f) {
            const float side = std::min(h * 0.94f, w * 0.62f);
            Place(iconRect, 0, -0.03f * h, side, side);
        } else {
            Place(iconRect, 0, -10, w * 0.72f, h * 0.7f);
        }
    } else if (amount < 1) {
        Place(iconRect, 0, -5, 207, 176);
    } else {
        // The zero size is only a placeholder: SetNativeSize replaces it with the size of the
        // sprite, which therefore has to be assigned earlier.
        Place(iconRect, 0, 17.8f, 0, 0);
        icon->SetNativeSize();
    }

    Find(path + "ClaimedIcon")->SetActive(claimedDay);
    // Written only for a highlighted day, so a later render without one leaves the previous icon
    // as the start of the fly.
    if (today) mClaimOrigin = &iconRect;
}

// Fills the claim buttons for the day that is due. A reward without coins or gems cannot be
// multiplied, so it gets no bonus button and a different collect sprite.
void DailySignInView::RenderDue(const SigninTemplate& row) {
    const bool currency = row.coinRewardCount >= 1 || row.gemRewardCount > 0;
    mBonus->object().SetActive(currency);
    if (currency) {
        // A configured multiple below 1 counts as 1, so the bonus never shows less than the plain
        // claim. An amount of 200 with a multiple of 3 shows 600 and x3.
        const int32_t multiple = std::max(1, GameManager::signinGetfreeMultiple());
        At<Text>(Path(sBonus, "RewardAmountText"))->setText(GameManager::KM(AmountOf(row) * multiple));
        At<Image>(Path(sBonus, "CurrencyIcon"))
            ->setSprite(UiAtlas::GetSprite(row.coinRewardCount > 0 ? "sign_coin1" : "game_diamond"));
        At<Text>(Path(sBonus, "MultiplierBadge/MultiplierText"))->setText("x" + std::to_string(multiple));
    }
    Image* button = At<Image>(sCollect);
    button->setSprite(UiAtlas::GetSprite(currency ? "store_button1" : "store_button2"));
    button->setColor(Color::White());
    mLabel->setText(GameManager::GetText("@5003"));
    mLabel->setColor(Color::White());
}

Transform* DailySignInView::ClaimOrigin() const {
    if (Transform* origin = mClaimOrigin.Get()) return origin;
    if (CustomButton* button = mCollect.Get()) return &button->transform();
    return nullptr;
}

Transform* DailySignInView::BonusOrigin() const {
    CustomButton* button = mBonus.Get();
    if (!button) return nullptr;
    if (Transform* icon = button->transform().Find("CurrencyIcon")) return icon;
    return &button->transform();
}

void DailySignInView::Place(RectTransform& r, float x, float y, float w, float h) {
    RectPlacement::Centred(r, Vec2(x, y), Vec2(w, h));
}

// The font size equals the best-fit maximum, so text is shrunk from that size only when it does
// not fit.
void DailySignInView::TextStyle(Text& t, int max) {
    t.setAlignment(TextAnchor::MiddleCenter);
    t.setResizeTextForBestFit(true);
    t.setResizeTextMinSize(22);
    t.setResizeTextMaxSize(max);
    t.setFontSize(max);
}

void DailySignInView::SetEnabled(CustomButton* button, bool enabled) {
    if (!button) return;
    if (button->enabled() != enabled) button->setEnabled(enabled);
    if (CanvasGroup* group = button->object().GetComponent<CanvasGroup>()) {
        group->setInteractable(enabled);
        // The group's alpha is put back to 1 on every call, so a disabled button does not look
        // faded.
        group->setAlpha(1.0f);
    }
}

void DailySignInView::LateUpdate(float) {
    if (initialized()) Fit();
}

// Scales the panel by the tighter of the two axes so that it stays within its share of the safe
// area. For a safe area of 1080 by 1920 and a frame of 1000 by 1200 the ratios are 0.972 and 1.44,
// so the scale is 0.972. A small frame is enlarged in the same way.
void DailySignInView::Fit() {
    RectTransform* panel = frame();
    auto* own = dynamic_cast<RectTransform*>(&transform());
    // Before the first layout the rects can be empty. Leaving early keeps the last scale and
    // avoids dividing by zero; a later frame tries again.
    if (!panel || !own || own->rect().width <= 0 || own->rect().height <= 0) return;
    const Vec2 size = frameSize();
    if (size.x <= 0 || size.y <= 0) return;
    Vec2 low;
    Vec2 high;
    if (!SafeAreaLayoutUtility::SafeCornersWithArea(*own, GetComponentInParent<Canvas>(true), low, high))
        return;
    const float w = high.x - low.x;
    const float h = high.y - low.y;
    panel->setAnchoredPosition(mAuthoredFramePosition);
    const float scale = std::min(w * sFitShare / size.x, h * sFitShare / size.y);
    panel->setLocalScale(Vec3(scale, scale, 1.0f));
}
