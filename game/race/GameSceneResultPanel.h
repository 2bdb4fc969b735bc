#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/app/shell/PopupPanel.h"
#include "game/race/SettlementView.h"

class Transform;

/// The race result of a won normal level: the coins for the finishing rank and the riders
/// knocked off, multiplied by a rewarded ad or taken plain, and one challenge flag. It pays at
/// the claim and calls back once, a second of real time later and never under a full-screen ad;
/// it never closes itself.
class GameSceneResultPanel : public PopupPanel {
public:
    using Callback = std::function<void(GameSceneResultPanel&)>;

    static constexpr float sCompletionDelay = 1.0f;  // real seconds after the claim
    static constexpr const char* sFlyEffect = "Effect/gold/gold";

    /// Opens the result under `parent`. `rank` is 0-based, `gameTime` seconds. Throws the
    /// view's InvalidOperation for a broken holder or layout.
    static void Create(Transform* parent, float gameTime, int32_t continueTimes, int32_t gemCount,
                       int32_t rank, int32_t defeatPlayerCount, Callback callback);

    void Init(float gameTime, int32_t continueTimes, int32_t gemCount, int32_t rank, int32_t defeated);
    void OnClickGetfree();
    void OnClickNoThanks();
    void GetRewards(int32_t multiple);
    Routine CompleteAfterDelay();

    void OnDestroy() override;

    Callback onResultCompleted;
    Ref<SettlementView> view;
    int32_t mCoinRewardsCount = 0;
    int32_t mMultiple = 0;
    int32_t mRank = 0;
    int32_t mDefeatPlayerCount = 0;
    int32_t mContinueTimes = 0;
    int32_t mGemCount = 0;
    float mGameTime = 0.0f;  // seconds
    bool busy = false;
    bool claimed = false;
    bool completed = false;

private:
    void BackToIdle();
};
