/*
 * Settles a finished race: works out the coins, offers them plain or multiplied, pays the claim
 * and reports the end of the run. Create binds the panel to its view and callback, then Init fills
 * the view and connects its two buttons. GetRewards pays for the chosen multiple and starts the
 * delayed completion, which hands the panel back to the caller.
 */
#include "game/race/GameSceneResultPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "game/data/GameManager.h"
#include "game/data/TableEnum.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/LevelTemplate.h"

void GameSceneResultPanel::Create(Transform* parent, float gameTime, int32_t continueTimes, int32_t gemCount,
                                  int32_t rank, int32_t defeatPlayerCount, Callback callback) {
    SceneObject* host = SettlementView::CreateHost(parent, SettlementView::Kind::Coin);
    SettlementView* found = host->GetComponentInChildren<SettlementView>(true);
    auto* panel = host->AddComponent<GameSceneResultPanel>();
    // The view and the callback are set before Init, which dereferences the view at once.
    panel->view = found;
    panel->onResultCompleted = std::move(callback);
    panel->Init(gameTime, continueTimes, gemCount, rank, defeatPlayerCount);
}

void GameSceneResultPanel::Init(float gameTime, int32_t continueTimes, int32_t gemCount, int32_t rank,
                                int32_t defeated) {
    mGameTime = gameTime;
    mContinueTimes = continueTimes;
    mGemCount = gemCount;
    mRank = rank;
    mDefeatPlayerCount = defeated;
    mCoinRewardsCount = GameManager::GetRewards(defeated, rank);
    // The engine's integer draw leaves out its upper end.
    mMultiple = Random::Global().Range(2, std::max(GameManager::gameRewardGetfreeMultiple(), 2) + 1);
    // Half a second per earlier play, at most 2 s: none on the first, 1.5 after three, 2 from four
    // on.
    const float delay = std::min(0.5f * float(ThemeManager::Instance().playTimes()), 2.0f);
    SettlementView& shown = *view.Get();
    // The multiple was drawn from 2 up to the configured one: a setting of 5 gives 2 to 5, and a
    // setting below 2 gives 2.
    shown.InitializeReward(
        mCoinRewardsCount, mMultiple, eAdsTag::reward_game_result_getfree, delay,
        [this] { OnClickGetfree(); }, [this] { OnClickNoThanks(); });
    shown.ShowRaceRewards(rank, defeated);
    OfferAds();
}

void GameSceneResultPanel::GetRewards(int32_t multiple) {
    // A refused claim pays and reports nothing.
    if (!BeginClaim()) return;
    if (SettlementView* shown = view.Get())
        GameManager::PlayFlyEffect(sFlyEffect, multiple < 2 ? shown->CoinOrigin() : shown->RewardOrigin(),
                                   shown->CurrencyOrigin());
    const auto& level = ThemeManager::Instance().currentLevel();
    const std::string source =
        std::string(TableEnum<LevelType>::Name(level ? level->type : LevelType::None)) + "_result" +
        (multiple >= 2 ? "_ad" : "");
    // Coins of 40 claimed at a multiple of 3 pay 120, while the tracking below gets the multiple
    // and the base amount separately.
    GameManager::AddCoin(multiple * mCoinRewardsCount, source);
    if (GameManager::hasNationalDayActivity()) GameManager::AddFlag(1, "complete_level");
    StartRoutine(CompleteAfterDelay());
    GameManager::TrackEndPlay(EndPlayType::success, mDefeatPlayerCount, mRank, "none", mContinueTimes, "none",
                              mGemCount, multiple, mGameTime, 1.0f, mCoinRewardsCount);
}

void GameSceneResultPanel::RaiseCompleted() {
    if (onResultCompleted) onResultCompleted(*this);
}
