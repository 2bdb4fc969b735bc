#pragma once
#include <functional>

#include "game/data/TrackEnums.h"

/// The hub's tutorial steps and the rating prompt. Each step reads true while it is still
/// to be shown; every write saves and tracks "gt_guide", even when the value does not
/// change. Static only; reached as GameManager::guideFirstBuy.
class GameManagerGuide {
public:
    GameManagerGuide() = delete;

    static bool guideFirstTrial();
    static void setGuideFirstTrial(bool value);
    static bool guideFirstTrialGet();
    static void setGuideFirstTrialGet(bool value);
    static bool guideFirstBuy();
    static void setGuideFirstBuy(bool value);
    static bool guideFirstUse();
    static void setGuideFirstUse(bool value);
    static bool guideFirstUpgrade();
    static void setGuideFirstUpgrade(bool value);
    static bool guideFirstClickChallenge();
    static void setGuideFirstClickChallenge(bool value);

    /// Offers the rating popup when it is due; `done` runs exactly once, after the choice or at once.
    static void RateInGame(std::function<void()> done);

private:
    static bool ReadGuide(const char* key);
    static void WriteGuide(const char* key, eTrackGuideType type, bool value);
};
