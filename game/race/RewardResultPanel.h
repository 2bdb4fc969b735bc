#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/app/shell/PopupPanel.h"
#include "game/data/eAdsTag.h"
#include "game/race/SettlementView.h"

/// What the race result and the gem result share over their settlement view: the rewarded-ad
/// claim (its answer taken once, the buttons blocked while it plays), the plain claim, one claim
/// only, the call back a second of real time after it and never under a full-screen ad, and the
/// interstitial and native ad around the popup.
class RewardResultPanel : public PopupPanel {
public:
    static constexpr float sCompletionDelay = 1.0f;  // real seconds after the claim

    void OnClickGetfree();
    void OnClickNoThanks();
    /// Pays `multiple` times the reward once; later calls do nothing.
    virtual void GetRewards(int32_t multiple) = 0;
    Routine CompleteAfterDelay();

    void OnDestroy() override;

    Ref<SettlementView> view;
    int32_t mMultiple = 0;
    bool busy = false;
    bool claimed = false;
    bool completed = false;

protected:
    /// The rewarded ad the multiplied claim plays.
    virtual eAdsTag rewardTag() const = 0;
    /// Called once, after the claim's delay.
    virtual void RaiseCompleted() = 0;

    /// The popup interstitial, then the native ad over the popup once it is done.
    void OfferAds();
    /// Marks the claim and blocks the buttons; false when it was claimed already.
    bool BeginClaim();

private:
    void BackToIdle();
};
