#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/app/shell/PopupPanel.h"
#include "game/race/SettlementView.h"

class LevelTemplate;
class Transform;

/// The result of a won bonus or boss level: the level's gem total, doubled by a rewarded ad or
/// taken plain. Claims, pays and calls back as the race result does.
class GameSceneGemResultPanel : public PopupPanel {
public:
    using Callback = std::function<void(GameSceneGemResultPanel&)>;

    static constexpr float sDeclineDelay = 2.0f;     // real seconds
    static constexpr float sCompletionDelay = 1.0f;  // real seconds after the claim
    static constexpr const char* sFlyEffect = "Effect/gold/gem";

    /// Opens the result under `parent`; `gameTime` in seconds. Throws the view's
    /// InvalidOperation for a broken holder or layout.
    static void Create(Transform* parent, std::shared_ptr<LevelTemplate> level, int32_t continueTimes,
                       float gameTime, int32_t gemCount, Callback callback);

    void OnClickGetfree();
    void OnClickNoThanks();
    void GetRewards(int32_t multiple);
    Routine CompleteAfterDelay();

    void OnDestroy() override;

    std::shared_ptr<LevelTemplate> mLevel;
    int32_t mContinueTimes = 0;
    int32_t mGemCount = 0;
    int32_t mMultiple = 0;
    float mGameTime = 0.0f;  // seconds
    Ref<SettlementView> view;
    Callback onResultCompleted;
    bool busy = false;
    bool claimed = false;
    bool completed = false;

private:
    void BackToIdle();
};
