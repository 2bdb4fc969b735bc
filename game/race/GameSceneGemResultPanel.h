#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "game/race/RewardResultPanel.h"

class LevelTemplate;
class Transform;

/// The result of a won bonus or boss level: the level's gem total, doubled by a rewarded ad or
/// taken plain. Claims, pays and calls back as the race result does.
class GameSceneGemResultPanel : public RewardResultPanel {
public:
    using Callback = std::function<void(GameSceneGemResultPanel&)>;

    static constexpr float sDeclineDelay = 2.0f;  // real seconds
    static constexpr const char* sFlyEffect = "Effect/gold/gem";

    /// Opens the result under `parent`; `gameTime` in seconds. Throws the view's
    /// InvalidOperation for a broken holder or layout.
    static void Create(Transform* parent, std::shared_ptr<LevelTemplate> level, int32_t continueTimes,
                       float gameTime, int32_t gemCount, Callback callback);

    void GetRewards(int32_t multiple) override;

    std::shared_ptr<LevelTemplate> mLevel;
    int32_t mContinueTimes = 0;
    int32_t mGemCount = 0;
    float mGameTime = 0.0f;  // seconds
    Callback onResultCompleted;

protected:
    eAdsTag rewardTag() const override { return eAdsTag::reward_game_bonus_result_getfree; }
    void RaiseCompleted() override;
};
