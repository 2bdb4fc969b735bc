#pragma once
#include <cstdint>
#include <functional>

#include "game/race/RewardResultPanel.h"

class Transform;

/// The race result of a won normal level: the coins for the finishing rank and the riders
/// knocked off, multiplied by a rewarded ad or taken plain, and one challenge flag. It pays at
/// the claim and calls back once, a second of real time later and never under a full-screen ad;
/// it never closes itself.
class GameSceneResultPanel : public RewardResultPanel {
public:
    using Callback = std::function<void(GameSceneResultPanel&)>;

    static constexpr const char* sFlyEffect = "Effect/gold/gold";

    /// Opens the result under `parent`. `rank` is 0-based, `gameTime` seconds. Throws the
    /// view's InvalidOperation for a broken holder or layout.
    static void Create(Transform* parent, float gameTime, int32_t continueTimes, int32_t gemCount,
                       int32_t rank, int32_t defeatPlayerCount, Callback callback);

    void Init(float gameTime, int32_t continueTimes, int32_t gemCount, int32_t rank, int32_t defeated);
    void GetRewards(int32_t multiple) override;

    Callback onResultCompleted;
    int32_t mCoinRewardsCount = 0;
    int32_t mRank = 0;
    int32_t mDefeatPlayerCount = 0;
    int32_t mContinueTimes = 0;
    int32_t mGemCount = 0;
    float mGameTime = 0.0f;  // seconds

protected:
    eAdsTag rewardTag() const override { return eAdsTag::reward_game_result_getfree; }
    void RaiseCompleted() override;
};
