#include "game/data/ChallengeManager.h"

#include <algorithm>
#include <string>

#include "engine/core/HostStatics.h"
#include "engine/prefs/Prefs.h"
#include "game/data/GameManager.h"
#include "game/data/Theme.h"
#include "game/data/tables/ActivityChallengeTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/data/tables/ThemeTemplate.h"

namespace {
constexpr const char* sLevelIndexKey = "challengeLevelIndex";
constexpr const char* sRemainingTimesKey = "remainingChallengeTimes";
constexpr const char* sIsChallengingKey = "isChallenging";
constexpr const char* sCompletedLevelCountKey = "completedLevelCount";

std::string FailedTimesKey(int32_t levelIndex) {
    return "ChallengefailedTimes_" + std::to_string(levelIndex);
}
}  // namespace

const bool ChallengeManager::sResetRegistered = HostStatics::Add([] { sInstance.reset(); });

ChallengeManager& ChallengeManager::Instance() {
    (void)sResetRegistered;
    if (!sInstance) {
        sInstance.reset(new ChallengeManager());
        sInstance->Build();
    }
    return *sInstance;
}

void ChallengeManager::Build() {
    const auto& config = GameManager::config();
    if (config && config->activityChallenge && config->activityChallenge->theme)
        mTheme = std::make_shared<Theme>(config->activityChallenge->theme);
}

std::shared_ptr<LevelTemplate> ChallengeManager::currentLevel() const {
    if (!mTheme || !mTheme->themeTemplate()) return nullptr;
    const auto& levels = mTheme->themeTemplate()->levelList;
    if (levels.empty()) return nullptr;
    return levels[size_t(std::clamp(levelIndex(), 0, int32_t(levels.size()) - 1))];
}

int32_t ChallengeManager::levelIndex() const {
    return Prefs::GetInt(sLevelIndexKey, 0);
}

int32_t ChallengeManager::remainingTimes() const {
    return Prefs::GetInt(sRemainingTimesKey, 0);
}

ChallengeManager::State ChallengeManager::state() const {
    if (Prefs::GetInt(sIsChallengingKey, 0) == 1) return State::challenging;
    return Prefs::GetInt(sCompletedLevelCountKey, 0) < 1 ? State::waitChallenge : State::rewards;
}

int32_t ChallengeManager::currentLevelfailedTimes() const {
    return Prefs::GetInt(FailedTimesKey(levelIndex()), 0);
}

void ChallengeManager::setCurrentLevelfailedTimes(int32_t value) {
    Prefs::SetInt(FailedTimesKey(levelIndex()), value);
    Prefs::Save();
}
