/*
 * Runs one reward claim from click to completion, with the payment itself left to GetRewards in
 * the derived class. A click either plays an ad first or claims at once, and a failed ad returns
 * the panel to idle. The busy flag bars a second click, while claimed is final.
 */
#include "game/race/RewardResultPanel.h"

#include <memory>

#include "game/app/shell/ZelvadDisplayAds.h"
#include "game/data/GameManager.h"

void RewardResultPanel::OnClickGetfree() {
    if (busy || claimed) return;
    busy = true;
    if (SettlementView* shown = view.Get()) shown->SetBusy(true);
    // A late or repeated answer from the ad layer is ignored.
    auto used = std::make_shared<bool>(false);
    // The answer may come after the panel is gone, so the callback holds a Ref and checks it.
    Ref<RewardResultPanel> self = this;
    try {
        GameManager::PlayRewardsVideoAds(rewardTag(), [self, used](bool success) {
            if (*used) return;
            *used = true;
            RewardResultPanel* panel = self.Get();
            if (!panel || panel->claimed) return;
            if (success)
                panel->GetRewards(panel->mMultiple);
            else
                panel->BackToIdle();
        });
    } catch (...) {
        *used = true;
        // Only an unclaimed panel is released, because the callback may have paid before the
        // throw.
        if (self && !claimed) BackToIdle();
        throw;
    }
}

void RewardResultPanel::BackToIdle() {
    busy = false;
    if (SettlementView* shown = view.Get()) shown->SetBusy(false);
}

void RewardResultPanel::OnClickNoThanks() {
    if (!busy && !claimed) GetRewards(1);
}

bool RewardResultPanel::BeginClaim() {
    if (claimed) return false;
    // Busy stays set after a claim, which keeps both click handlers closed.
    busy = claimed = true;
    if (SettlementView* shown = view.Get()) shown->SetBusy(true);
    return true;
}

Routine RewardResultPanel::CompleteAfterDelay() {
    co_await WaitRealSeconds(sCompletionDelay);
    // The ad check follows the delay, so completion takes at least sCompletionDelay.
    co_await WaitUntil([] { return !ZelvadDisplayAds::IsFullscreenBusy(); });
    // The routine dies with the panel, so a destroyed panel never gets here.
    if (completed) co_return;
    completed = true;
    RaiseCompleted();
}

void RewardResultPanel::OfferAds() {
    Ref<RewardResultPanel> self = this;
    ZelvadDisplayAds::OfferPopupInterstitial(ZelvadOpportunity::Result, &transform(), [self] {
        if (RewardResultPanel* panel = self.Get())
            GameManager::ShowNativeAd(eAdsTag::native_end, &panel->transform());
    });
}

void RewardResultPanel::OnDestroy() {
    ZelvadDisplayAds::AbandonInterstitialIfLoading();
    GameManager::HideNativeAd(&transform());
}
