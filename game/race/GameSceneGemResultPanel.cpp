/*
 * Shows a gem total, pays it out once and reports the end of the play. Create fills the panel
 * before it binds the view's buttons, since their handlers work on those fields. GetRewards
 * claims, pays and starts the delayed completion, and RaiseCompleted hands control back to the
 * caller's callback.
 */
#include "game/race/GameSceneGemResultPanel.h"

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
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
    panel->OfferAds();
}

void GameSceneGemResultPanel::GetRewards(int32_t multiple) {
    // A claim that is refused pays nothing and reports nothing, so a second press cannot pay
    // twice.
    if (!BeginClaim()) return;
    SettlementView* shown = view.Get();
    // For a level type named "boss" the source is "boss_result" when taken plain and
    // "boss_result_ad" from a multiple of 2 up.
    const std::string source =
        std::string(TableEnum<LevelType>::Name(mLevel ? mLevel->type : LevelType::None)) + "_result" +
        (multiple >= 2 ? "_ad" : "");
    // Paid before the delay and the effect: 12 gems at a multiple of 2 add 24.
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

void GameSceneGemResultPanel::RaiseCompleted() {
    if (onResultCompleted) onResultCompleted(*this);
}
