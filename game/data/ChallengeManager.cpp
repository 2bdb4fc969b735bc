/*
 * Keeps the challenge run in a singleton built on first use, which takes its template, theme and
 * levels from the active main row and its progress from the saved preferences. Start, Continue,
 * Stop and Complete change the run through the setters, which update the field and save it at
 * once. The state is not stored but derived from the challenging flag and the completed-level
 * count.
 */
#include "game/data/ChallengeManager.h"

#include <algorithm>
#include <string>

#include "engine/core/HostStatics.h"
#include "engine/core/InvalidOperation.h"
#include "engine/prefs/Prefs.h"
#include "game/data/GameManager.h"
#include "game/data/GameShell.h"
#include "game/data/Theme.h"
#include "game/data/tables/ActivityChallengeTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/data/tables/ThemeTemplate.h"

namespace {
constexpr const char* sLevelIndexKey = "challengeLevelIndex";
constexpr const char* sRemainingTimesKey = "remainingChallengeTimes";
constexpr const char* sIsChallengingKey = "isChallenging";
constexpr const char* sCompletedLevelCountKey = "completedLevelCount";
constexpr const char* sCostKey = "challengeCost";
constexpr int32_t sDefaultCost = 3;
constexpr int32_t sRevivesPerRun = 3;

std::string FailedTimesKey(int32_t levelIndex) {
    return "ChallengefailedTimes_" + std::to_string(levelIndex);
}

void SaveInt(const char* key, int32_t value) {
    Prefs::SetInt(key, value);
    Prefs::Save();
}
}  // namespace

const bool ChallengeManager::sResetRegistered = HostStatics::Add([] { sInstance.reset(); });

ChallengeManager& ChallengeManager::instance() {
    (void)sResetRegistered;
    if (!sInstance) {
        std::unique_ptr<ChallengeManager> built(new ChallengeManager());
        built->Build();  // throws before anything is recorded, so the next access tries again
        sInstance = std::move(built);
    }
    return *sInstance;
}

void ChallengeManager::Build() {
    const auto& config = GameManager::config();
    if (!config) throw InvalidOperation("ChallengeManager needs the active main row");
    mTemplate = config->activityChallenge;
    if (!mTemplate)
        throw InvalidOperation("ChallengeManager: main row " + config->key + " has no challenge row");
    if (!mTemplate->theme)
        throw InvalidOperation("ChallengeManager: challenge row " + mTemplate->key + " has no theme");
    mTheme = std::make_shared<Theme>(mTemplate->theme);
    mLevels = mTemplate->theme->levelList;
    // An empty list would make the last index -1, and std::clamp in setLevelIndex needs an upper
    // bound that is not below its lower bound of 0. Refusing null entries means currentLevel is
    // set once Build has finished.
    if (mLevels.empty() || std::any_of(mLevels.begin(), mLevels.end(), [](const auto& l) { return !l; }))
        throw InvalidOperation("ChallengeManager: challenge theme " + mTemplate->theme->key +
                               " has no levels or a missing one");
    mLastLevelIndex = int32_t(mLevels.size()) - 1;
    // Through the clamping write: a table that lost levels pulls a saved run back onto its last one.
    setLevelIndex(Prefs::GetInt(sLevelIndexKey, 0));
    mRemainingTimes = Prefs::GetInt(sRemainingTimesKey, 0);
    mIsChallenging = Prefs::GetInt(sIsChallengingKey, 0) == 1;
    mCompletedLevelCount = Prefs::GetInt(sCompletedLevelCountKey, 0);
}

ChallengeManager::State ChallengeManager::state() const {
    if (mIsChallenging) return State::challenging;
    // With no run on, a count of 0 gives waitChallenge, and 1 or more gives rewards.
    return mCompletedLevelCount < 1 ? State::waitChallenge : State::rewards;
}

int32_t ChallengeManager::cost() {
    GameShell* shell = GameShell::Current();
    return shell ? shell->GetRemoteInt(sCostKey, sDefaultCost) : sDefaultCost;
}

void ChallengeManager::setLevelIndex(int32_t value) {
    // Needs mLevels and mLastLevelIndex to be set first. With 5 levels, 7 becomes 4 and -1 becomes
    // 0, and the clamped value is the one saved.
    mLevelIndex = std::clamp(value, 0, mLastLevelIndex);
    mCurrentLevel = mLevels[size_t(mLevelIndex)];
    SaveInt(sLevelIndexKey, mLevelIndex);
}

void ChallengeManager::setRemainingTimes(int32_t value) {
    mRemainingTimes = value;
    SaveInt(sRemainingTimesKey, value);
}

void ChallengeManager::setIsChallenging(bool value) {
    mIsChallenging = value;
    SaveInt(sIsChallengingKey, value ? 1 : 0);
}

void ChallengeManager::setCompletedLevelCount(int32_t value) {
    mCompletedLevelCount = value;
    SaveInt(sCompletedLevelCountKey, value);
}

int32_t ChallengeManager::currentLevelfailedTimes() const {
    // The key follows the current level, so moving levelIndex switches to another count: index 2
    // reads "ChallengefailedTimes_2".
    return Prefs::GetInt(FailedTimesKey(mLevelIndex), 0);
}

void ChallengeManager::setCurrentLevelfailedTimes(int32_t value) {
    SaveInt(FailedTimesKey(mLevelIndex).c_str(), value);
}

void ChallengeManager::Start() {
    setLevelIndex(0);
    setRemainingTimes(sRevivesPerRun);
    setIsChallenging(true);
    setCompletedLevelCount(0);
}

void ChallengeManager::Continue() {
    setRemainingTimes(mRemainingTimes - 1);
}

void ChallengeManager::Stop() {
    setIsChallenging(false);
    // The index is 0-based, so it equals the number of levels before the current one. Stopping on
    // index 3 leaves 3 completed; stopping on index 0 leaves none, and the state goes back to
    // waitChallenge.
    setCompletedLevelCount(mLevelIndex);
}

void ChallengeManager::Complete() {
    // The old index is kept because setLevelIndex clamps. On the last of 5 levels i is 4, the
    // write of 5 leaves mLevelIndex at 4, and only i + 1 > 4 shows that the run is over.
    const int32_t i = mLevelIndex;
    setLevelIndex(i + 1);
    if (i + 1 > mLastLevelIndex) {
        setIsChallenging(false);
        setCompletedLevelCount(int32_t(mLevels.size()));
    }
}
