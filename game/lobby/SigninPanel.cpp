/*
 * Shows the sign-in calendar and pays the day that is due, either plainly or multiplied after a
 * rewarded ad. Both claim buttons end in GetRewards, which pays the row at
 * GameManager::signinTimes() and then moves that counter on by one. The static sClaimInFlight
 * allows one claim at a time across all popups, and mOwnsClaim marks the popup that has to release
 * it. ResetPage redraws everything from GameManager's state, after a claim and on a one-second
 * tick, through DailySignInView or, in a layout without one, through the older named nodes.
 */
#include "game/lobby/SigninPanel.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextFormat.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/UiAtlas.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/PopupBuilder.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/SigninTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/lobby/DailySignInResources.h"
#include "game/lobby/SigninPresentationState.h"

// A claim cut short with its host would otherwise leave the static flag set and block claiming in
// the next host.
const bool SigninPanel::sResetRegistered = HostStatics::Add([] { sClaimInFlight = false; });

namespace {

int32_t Times(int32_t multiple, int32_t amount) {
    // The product is formed in 64 bits, where two 32-bit factors cannot overflow, and then
    // clamped: 3 times 1,000,000,000 gives 2,147,483,647 instead of wrapping to a negative amount.
    return int32_t(std::clamp<int64_t>(int64_t(multiple) * amount, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

// Only coin and gem days can be multiplied; OnClickGetfree refuses the others and the older layout
// hides the ad button for them.
bool IsCurrencyDay(const SigninTemplate& row) {
    return row.coinRewardCount > 0 || row.gemRewardCount > 0;
}

}  // namespace

void SigninPanel::Create(Transform* parent, std::function<void()> closeCallback,
                         std::function<void(bool)> changed) {
    SigninPanel* panel = PopupBuilder::Create<SigninPanel, DailySignInView>(
        parent, DailySignInResources::sHolderName, sLayoutName, DailySignInResources::sMissingMessage,
        std::move(closeCallback));
    // Raised by GetRewards when a vehicle or weapon is handed out: true for a weapon, false for a
    // motorcycle.
    if (changed) panel->onChanged.Add(std::move(changed));
}

void SigninPanel::OnCreate() {
    PopupPanel::OnCreate();
    mModernView = GetComponentInChildren<DailySignInView>(true);
    // Loaded before either layout is set up, and ResetPage comes last, because drawing needs both
    // the rows and the bound nodes.
    mSigninTemplates = SigninTemplate::Lis();
    if (DailySignInView* view = mModernView.Get())
        view->Initialize([this] { Close(); }, [this] { OnClickGet(); }, [this] { OnClickGetfree(); });
    else
        InitializeOlderLayout();
    ResetPage();
}

void SigninPanel::OnDestroy() {
    // Covers a popup destroyed while its ad is still playing. A popup that does not own the claim
    // must leave the flag alone, since another one may be holding it.
    if (mOwnsClaim) {
        sClaimInFlight = false;
        mOwnsClaim = false;
    }
}

void SigninPanel::ResetPage() {
    // ResetPage is reached from clicks and claims as well as from the tick, so the pending tick is
    // cancelled before a new one is scheduled; otherwise each extra redraw would add another tick.
    Cancel(sTickName);
    if (DailySignInView* view = mModernView.Get())
        view->Render(mSigninTemplates, GameManager::signinTimes(), GameManager::canSignin(),
                     GameManager::signinRemainingTimes(), sClaimInFlight);
    else
        ResetItems(GameManager::signinTimes());
    Schedule(sTickName, 1.0f, [this] { OnTickBySecond(); });
}

void SigninPanel::OnTickBySecond() {
    ResetPage();
}

bool SigninPanel::CanClaim() const {
    // Callers index mSigninTemplates with signinTimes right after a true answer, so true has to
    // imply that the index lies within the rows.
    return SigninPresentationState::CanClaim(GameManager::signinTimes(), int32_t(mSigninTemplates.size()),
                                             GameManager::canSignin());
}

void SigninPanel::OnClickGet() {
    if (sClaimInFlight || !CanClaim()) return;
    mOwnsClaim = true;
    sClaimInFlight = true;
    try {
        GetRewards(1, GameManager::signinTimes());
    } catch (...) {
        // Releases the claim before the error travels on; otherwise the buttons would stay blocked
        // as long as this popup lives.
        FinishClaim();
        throw;
    }
    FinishClaim();
}

void SigninPanel::OnClickGetfree() {
    if (sClaimInFlight || !CanClaim()) return;
    // Day and multiple are fixed before the ad starts. GetRewards compares this day with the
    // current counter when the ad ends, so a day claimed in the meantime is not followed by paying
    // the next one.
    const int32_t expectedDay = GameManager::signinTimes();
    if (!IsCurrencyDay(*mSigninTemplates[size_t(expectedDay)])) return;
    const int32_t multiple = std::max(1, GameManager::signinGetfreeMultiple());
    mOwnsClaim = true;
    sClaimInFlight = true;
    // Redraws at once, so that the view is given the claim in flight while the ad plays.
    ResetPage();

    // The ad layer may answer late, after this popup is gone, and a double may answer twice:
    // only the first answer counts, and only while the popup lives.
    auto answered = std::make_shared<bool>(false);
    Ref<SigninPanel> self = this;
    try {
        GameManager::PlayRewardsVideoAds(eAdsTag::reward_signin_getfree,
                                         [answered, self, multiple, expectedDay](bool earned) {
                                             // The flag is shared by the callback and the catch
                                             // block below, so whichever comes first settles the
                                             // claim and the other does nothing.
                                             if (*answered) return;
                                             *answered = true;
                                             // If the popup is gone, its OnDestroy has already
                                             // released the claim.
                                             if (!self) return;
                                             try {
                                                 // An ad that was not earned pays nothing and leaves
                                                 // the day due; the claim is released either way.
                                                 if (earned) self->GetRewards(multiple, expectedDay);
                                             } catch (...) {
                                                 if (self) self->FinishClaim();
                                                 throw;
                                             }
                                             // Tested again because GetRewards can close the
                                             // popup.
                                             if (self) self->FinishClaim();
                                         });
    } catch (...) {
        // When the ad call throws before any answer, the claim is settled here and a later answer
        // is ignored. After an answer the callback has already released it.
        if (!*answered) {
            *answered = true;
            FinishClaim();
        }
        throw;
    }
}

void SigninPanel::GetRewards(int32_t multiple, int32_t expectedDay) {
    // Checked again here because time may have passed since the click; a changed counter ends the
    // claim without paying.
    if (!CanClaim() || expectedDay != GameManager::signinTimes()) return;
    const SigninTemplate& row = *mSigninTemplates[size_t(expectedDay)];
    const std::string source = multiple > 1 ? "signin_ad" : "signin";
    const int32_t day = expectedDay + 1;

    std::string reward;
    int32_t number = 1;
    bool currency = false;
    // The branches exclude each other in this order: coins, gems, weapon, motorcycle. A row with
    // several rewards pays only the first that matches.
    if (row.coinRewardCount >= 1) {
        GameManager::AddCoin(Times(multiple, row.coinRewardCount), source);
        FlyClaimToWallet(true, multiple);
        reward = "coin";
        // The tracked number is the row's own count, with the multiple reported beside it: 100
        // coins at 3 pay 300 but are tracked as 100 and 3.
        number = row.coinRewardCount;
        currency = true;
    } else if (row.gemRewardCount >= 1) {
        GameManager::AddGem(Times(multiple, row.gemRewardCount), source);
        FlyClaimToWallet(false, multiple);
        reward = "diamond";
        number = row.gemRewardCount;
        currency = true;
    } else if (row.weaponReward) {
        ShopManager& shop = ShopManager::Instance();
        const auto it = shop.weaponDic().find(row.weaponReward->key);
        if (it == shop.weaponDic().end()) {
            // A day the shop cannot give would otherwise stay due for good and block the calendar.
            Log::Warning("[Signin] day {} gives weapon \"{}\", which the shop does not hold; nothing is paid",
                         day, row.weaponReward->key);
        } else {
            // The item is granted first and selected second, and listeners are told last, so they
            // see the new selection.
            it->second->Get("signin");
            shop.setSelectedWeapon(it->second);
            onChanged.Raise(true);
            reward = "weapon";
        }
    } else if (row.motorReward) {
        ShopManager& shop = ShopManager::Instance();
        const auto it = shop.motorcycleDic().find(row.motorReward->key);
        if (it == shop.motorcycleDic().end()) {
            Log::Warning(
                "[Signin] day {} gives motorcycle \"{}\", which the shop does not hold; nothing is paid", day,
                row.motorReward->key);
        } else {
            it->second->Get("signin");
            shop.setSelectedMotorcycle(it->second);
            onChanged.Raise(false);
            reward = "motor";
        }
    } else {
        Log::Warning("[Signin] day {} (row \"{}\") pays nothing", day, row.key);
    }

    // Runs for every branch, including those that paid nothing. Those leave reward empty, so the
    // next line does not track them.
    GameManager::setSigninTimes(expectedDay + 1);
    if (!reward.empty()) GameManager::TrackActivity(eTrackActivityType::signin, reward, number, multiple);
    // A currency claim closes the popup; an item, or a day that paid nothing, keeps it open and
    // shows the next state.
    if (currency)
        Close();
    else
        ResetPage();
}

void SigninPanel::FinishClaim() {
    if (mOwnsClaim) {
        sClaimInFlight = false;
        mOwnsClaim = false;
    }
    // GetRewards may have redrawn the page while the claim still counted as in flight, so it is
    // drawn again now that the flag is clear. A closing popup is skipped, which also keeps its
    // tick from being scheduled again.
    if (!closing()) ResetPage();
}

void SigninPanel::FlyClaimToWallet(bool coin, int32_t multiple) {
    const DailySignInView* view = mModernView.Get();
    // The flight starts at the plain claim button for a multiple of 1 and at the bonus button from
    // 2 up. The older layout has no view and passes a null origin.
    const Transform* origin = view ? (multiple < 2 ? view->ClaimOrigin() : view->BonusOrigin()) : nullptr;
    GameManager::QueueMainMenuFly(coin, !coin, origin);
}

SceneObject* SigninPanel::OlderNode(const std::string& name) {
    return mOlderNodes.Find(object(), name);
}

void SigninPanel::InitializeOlderLayout() {
    PopupPanel::ApplyTextKeys(object());
    auto bind = [this](const char* name, std::function<void()> handler) {
        // A layout that lacks one of these nodes is accepted; that button is simply not bound.
        if (SceneObject* node = OlderNode(name)) CustomButton::TakeOver(*node, std::move(handler));
    };
    bind("close", [this] { Close(); });
    bind("getfree", [this] { OnClickGetfree(); });
    bind("get", [this] { OnClickGet(); });
    if (Text* text = OlderText("multiple"))
        text->setText("x" + std::to_string(std::max(1, GameManager::signinGetfreeMultiple())));
    if (Text* text = OlderText("completed")) text->setText(GameManager::GetText("@5005"));
    mItems.clear();
    // Names run item01, item02 and so on. A missing node still takes its slot, so position i
    // always stands for the item numbered i + 1.
    for (int i = 1; i <= sOlderItems; ++i)
        mItems.emplace_back(OlderNode(TextFormat::Of("item{0:00}", i)));
}

Text* SigninPanel::OlderText(const std::string& name) {
    SceneObject* node = OlderNode(name);
    return node ? node->GetComponent<Text>() : nullptr;
}

void SigninPanel::ResetItems(int32_t signinTimes) {
    const int32_t n = int32_t(mSigninTemplates.size());
    const bool due = CanClaim();
    // Integer division finds the first row of the current page. With pages of 7 and 30 rows, 9
    // claimed days give 9 / 7 * 7 = 7. The clamp to n - 1 keeps the last page on show after the
    // final day, and no rows at all give 0.
    const int32_t start = n < 1 ? 0 : std::clamp(signinTimes, 0, n - 1) / sOlderItems * sOlderItems;
    for (int i = 0; i < int(mItems.size()); ++i) {
        SceneObject* item = mItems[size_t(i)].Get();
        if (!item) continue;
        const int32_t index = start + i;
        // The last page may be only partly filled; its spare items are hidden and must not reach
        // the row lookup below.
        item->SetActive(index < n);
        if (index >= n) continue;
        const SigninTemplate& row = *mSigninTemplates[size_t(index)];
        auto part = [item](const char* name) { return QZUtils::FindObjectByNameInAllChildren(item, name); };
        if (SceneObject* bg = part("bg"))
            if (Image* image = bg->GetComponent<Image>())
                image->setColor(due && index == signinTimes ? Color::FromRgba32(120, 233, 101)
                                                            : Color::FromRgba32(234, 234, 242));
        if (SceneObject* icon = part("icon"))
            if (Image* image = icon->GetComponent<Image>())
                image->setSprite(UiAtlas::GetSprite(SigninPresentationState::RewardIcon(row)));
        if (SceneObject* title = part("title"))
            if (Text* text = title->GetComponent<Text>())
                text->setText(GameManager::GetText("@5002", {index + 1}));
        if (SceneObject* count = part("count"))
            if (Text* text = count->GetComponent<Text>())
                text->setText("x " + GameManager::KM(row.coinRewardCount > 0 ? row.coinRewardCount
                                                                             : row.gemRewardCount));
        // Rows before the counter are the claimed ones, so a counter of 9 marks indexes 0 to 8.
        if (SceneObject* getted = part("getted")) getted->SetActive(index < signinTimes);
    }

    // Testing due first guards the row lookup, since after the final day signinTimes equals the
    // row count.
    const bool currency = due && IsCurrencyDay(*mSigninTemplates[size_t(signinTimes)]);
    SceneObject* get = OlderNode("get");
    SceneObject* getfree = OlderNode("getfree");
    if (get) get->SetActive(due);
    if (getfree) getfree->SetActive(currency);
    if (due && get)
        if (auto* rect = dynamic_cast<RectTransform*>(&get->transform())) {
            // On a currency day the plain button is narrowed and moved left because the ad button
            // is shown too; otherwise it is wider and centred.
            rect->setAnchoredPosition(currency ? Vec2(-165, 90) : Vec2(0, 90));
            rect->setSizeDelta(currency ? Vec2(200, 120) : Vec2(300, 120));
        }
    if (currency) {
        const SigninTemplate& row = *mSigninTemplates[size_t(signinTimes)];
        const int32_t multiple = std::max(1, GameManager::signinGetfreeMultiple());
        // With one of the two counts at 0 the sum is simply the other: 100 coins and 0 gems at 3
        // show 300, formatted by KM.
        if (Text* text = OlderText("getfreeCount"))
            text->setText(GameManager::KM(Times(multiple, row.coinRewardCount + row.gemRewardCount)));
        if (SceneObject* coin = OlderNode("getfreeCoin"))
            if (Image* image = coin->GetComponent<Image>())
                image->setSprite(UiAtlas::GetSprite(row.coinRewardCount > 0 ? "sign_coin1" : "game_diamond"));
    }
    // Rows are left, so a day that is not due is waiting and shows the countdown. Once the counter
    // reaches n, or with no rows, the completed node shows instead.
    const bool open = signinTimes < n;
    if (SceneObject* waiting = OlderNode("remainingTime")) waiting->SetActive(open && !due);
    if (Text* text = OlderText("remainingTimeCount")) {
        const int32_t s = std::max(0, GameManager::signinRemainingTimes());
        // 3725 seconds read 01:02:05. Hours are not wrapped at 24, so 90000 seconds read 25:00:00,
        // and a negative remainder has been raised to 0.
        text->setText(TextFormat::Of("{0:00}:{1:00}:{2:00}", s / 3600, s / 60 % 60, s % 60));
    }
    if (SceneObject* completed = OlderNode("completed")) completed->SetActive(!open);
}
