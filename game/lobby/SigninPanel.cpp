#include "game/lobby/SigninPanel.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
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

const bool SigninPanel::sResetRegistered = HostStatics::Add([] { sClaimInFlight = false; });

namespace {

int32_t Times(int32_t multiple, int32_t amount) {
    return int32_t(std::clamp<int64_t>(int64_t(multiple) * amount, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

bool IsCurrencyDay(const SigninTemplate& row) {
    return row.coinRewardCount > 0 || row.gemRewardCount > 0;
}

}  // namespace

void SigninPanel::Create(Transform* parent, std::function<void()> closeCallback,
                         std::function<void(bool)> changed) {
    SigninPanel* panel = PopupBuilder::Create<SigninPanel, DailySignInView>(
        parent, DailySignInResources::sHolderName, sLayoutName, DailySignInResources::sMissingMessage,
        std::move(closeCallback));
    if (changed) panel->onChanged.Add(std::move(changed));
}

void SigninPanel::OnCreate() {
    PopupPanel::OnCreate();
    mModernView = GetComponentInChildren<DailySignInView>(true);
    if (DailySignInView* view = mModernView.Get()) {
        mSigninTemplates = SigninTemplate::Lis();
        view->Initialize([this] { Close(); }, [this] { OnClickGet(); }, [this] { OnClickGetfree(); });
    }
    // TODO(older layout): layouts without the view are not built here; every popup Create makes
    // carries the view.
    ResetPage();
}

void SigninPanel::OnDestroy() {
    if (mOwnsClaim) {
        sClaimInFlight = false;
        mOwnsClaim = false;
    }
}

void SigninPanel::ResetPage() {
    Cancel(sTickName);
    if (DailySignInView* view = mModernView.Get())
        view->Render(mSigninTemplates, GameManager::signinTimes(), GameManager::canSignin(),
                     GameManager::signinRemainingTimes(), sClaimInFlight);
    Schedule(sTickName, 1.0f, [this] { OnTickBySecond(); });
}

void SigninPanel::OnTickBySecond() {
    ResetPage();
}

bool SigninPanel::CanClaim() const {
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
        FinishClaim();
        throw;
    }
    FinishClaim();
}

void SigninPanel::OnClickGetfree() {
    if (sClaimInFlight || !CanClaim()) return;
    const int32_t expectedDay = GameManager::signinTimes();
    if (!IsCurrencyDay(*mSigninTemplates[size_t(expectedDay)])) return;
    const int32_t multiple = std::max(1, GameManager::signinGetfreeMultiple());
    mOwnsClaim = true;
    sClaimInFlight = true;
    ResetPage();

    // The ad layer may answer late, after this popup is gone, and a double may answer twice:
    // only the first answer counts, and only while the popup lives.
    auto answered = std::make_shared<bool>(false);
    Ref<SigninPanel> self = this;
    try {
        GameManager::PlayRewardsVideoAds(eAdsTag::reward_signin_getfree,
                                         [answered, self, multiple, expectedDay](bool earned) {
                                             if (*answered) return;
                                             *answered = true;
                                             if (!self) return;
                                             try {
                                                 if (earned) self->GetRewards(multiple, expectedDay);
                                             } catch (...) {
                                                 if (self) self->FinishClaim();
                                                 throw;
                                             }
                                             if (self) self->FinishClaim();
                                         });
    } catch (...) {
        if (!*answered) {
            *answered = true;
            FinishClaim();
        }
        throw;
    }
}

void SigninPanel::GetRewards(int32_t multiple, int32_t expectedDay) {
    if (!CanClaim() || expectedDay != GameManager::signinTimes()) return;
    const SigninTemplate& row = *mSigninTemplates[size_t(expectedDay)];
    const std::string source = multiple > 1 ? "signin_ad" : "signin";
    const int32_t day = expectedDay + 1;

    std::string reward;
    int32_t number = 1;
    bool currency = false;
    if (row.coinRewardCount >= 1) {
        GameManager::AddCoin(Times(multiple, row.coinRewardCount), source);
        FlyClaimToWallet(true, multiple);
        reward = "coin";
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

    GameManager::setSigninTimes(expectedDay + 1);
    if (!reward.empty()) GameManager::TrackActivity(eTrackActivityType::signin, reward, number, multiple);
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
    if (!closing()) ResetPage();
}

void SigninPanel::FlyClaimToWallet(bool coin, int32_t multiple) {
    const DailySignInView* view = mModernView.Get();
    const Transform* origin = view ? (multiple < 2 ? view->ClaimOrigin() : view->BonusOrigin()) : nullptr;
    GameManager::QueueMainMenuFly(coin, !coin, origin);
}
