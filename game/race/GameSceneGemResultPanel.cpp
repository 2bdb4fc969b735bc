#include "game/race/GameSceneGemResultPanel.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "game/app/shell/ZelvadDisplayAds.h"
#include "game/data/GameManager.h"
#include "game/data/TableEnum.h"
#include "game/data/tables/LevelTemplate.h"

void GameSceneGemResultPanel::Create(Transform* parent, std::shared_ptr<LevelTemplate> level,
                                     int32_t continueTimes, float gameTime, int32_t gemCount,
                                     Callback callback) {
    SceneObject* host = SettlementView::CreateHost(parent, SettlementView::Kind::Diamond);
    auto* panel = host->AddComponent<GameSceneGemResultPanel>();
    panel->view = host->GetComponentInChildren<SettlementView>(true);
    panel->onResultCompleted = std::move(callback);
    panel->mLevel = std::move(level);
    panel->mContinueTimes = continueTimes;
    panel->mGameTime = gameTime;
    panel->mGemCount = gemCount;
    panel->mMultiple = GameManager::getfreeGemRewardMultiple();
    panel->view->InitializeReward(
        gemCount, panel->mMultiple, eAdsTag::reward_game_bonus_result_getfree, sDeclineDelay,
        [panel] { panel->OnClickGetfree(); }, [panel] { panel->OnClickNoThanks(); });
    Ref<GameSceneGemResultPanel> self = panel;
    ZelvadDisplayAds::OfferPopupInterstitial(ZelvadOpportunity::Result, &panel->transform(), [self] {
        if (GameSceneGemResultPanel* shown = self.Get())
            GameManager::ShowNativeAd(eAdsTag::native_end, &shown->transform());
    });
}

void GameSceneGemResultPanel::OnClickGetfree() {
    if (busy || claimed) return;
    busy = true;
    if (SettlementView* shown = view.Get()) shown->SetBusy(true);
    auto used = std::make_shared<bool>(false);
    Ref<GameSceneGemResultPanel> self = this;
    try {
        GameManager::PlayRewardsVideoAds(eAdsTag::reward_game_bonus_result_getfree,
                                         [self, used](bool success) {
                                             if (*used) return;
                                             *used = true;
                                             GameSceneGemResultPanel* panel = self.Get();
                                             if (!panel || panel->claimed) return;
                                             if (success)
                                                 panel->GetRewards(panel->mMultiple);
                                             else
                                                 panel->BackToIdle();
                                         });
    } catch (...) {
        *used = true;
        if (self && !claimed) BackToIdle();
        throw;
    }
}

void GameSceneGemResultPanel::BackToIdle() {
    busy = false;
    if (SettlementView* shown = view.Get()) shown->SetBusy(false);
}

void GameSceneGemResultPanel::OnClickNoThanks() {
    if (!busy && !claimed) GetRewards(1);
}

void GameSceneGemResultPanel::GetRewards(int32_t multiple) {
    if (claimed) return;
    busy = claimed = true;
    SettlementView* shown = view.Get();
    if (shown) shown->SetBusy(true);
    const std::string source =
        std::string(TableEnum<LevelType>::Name(mLevel ? mLevel->type : LevelType::None)) + "_result" +
        (multiple >= 2 ? "_ad" : "");
    GameManager::AddGem(multiple * mGemCount, source);
    StartRoutine(CompleteAfterDelay());
    if (shown)
        GameManager::PlayFlyEffect(sFlyEffect,
                                   multiple < 2 ? shown->CollectedOrigin() : shown->RewardOrigin(),
                                   shown->CurrencyOrigin());
    // Rank 1 as the gem result always reported it; readers of the events may rely on it.
    GameManager::TrackEndPlay(EndPlayType::success, 0, 1, "none", mContinueTimes, "none", mGemCount, multiple,
                              mGameTime, 1.0f, 0);
}

Routine GameSceneGemResultPanel::CompleteAfterDelay() {
    co_await WaitRealSeconds(sCompletionDelay);
    co_await WaitUntil([] { return !ZelvadDisplayAds::IsFullscreenBusy(); });
    if (completed) co_return;
    completed = true;
    if (onResultCompleted) onResultCompleted(*this);
}

void GameSceneGemResultPanel::OnDestroy() {
    ZelvadDisplayAds::AbandonInterstitialIfLoading();
    GameManager::HideNativeAd(&transform());
}
