#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class ActivityChallengeTemplate;
class LevelTemplate;
class Theme;

/// The challenge run: the levels of one special theme played in order for flags, with a few
/// revives, and the rewards of the levels cleared waiting once the run ends. Every field is saved
/// as it is written, so a run survives restarts. One per host, built on first use from the hub's
/// active main row; first use belongs after GameManager::Init. Main thread only.
class ChallengeManager {
public:
    enum class State {
        waitChallenge = 0,  // no run, nothing to claim
        challenging = 1,    // a run is on
        rewards = 2,        // no run, the last run's rewards wait
    };

    /// Throws InvalidOperation when the active main row has no challenge row or its theme no levels.
    static ChallengeManager& instance();

    State state() const;
    /// Flags needed to start a run; the remote "challengeCost", read at each use.
    static int32_t cost();

    const std::shared_ptr<ActivityChallengeTemplate>& currentChallengeTemplate() const { return mTemplate; }
    const std::shared_ptr<Theme>& currentTheme() const { return mTheme; }
    const std::vector<std::shared_ptr<LevelTemplate>>& currentLevels() const { return mLevels; }
    const std::shared_ptr<LevelTemplate>& currentLevel() const { return mCurrentLevel; }
    int32_t lastLevelIndex() const { return mLastLevelIndex; }

    /// The level to play, 0-based; writes are clamped into 0..lastLevelIndex and move currentLevel.
    int32_t levelIndex() const { return mLevelIndex; }
    void setLevelIndex(int32_t value);
    /// Revives left in the run; may go below 0 (callers check before offering one).
    int32_t remainingTimes() const { return mRemainingTimes; }
    void setRemainingTimes(int32_t value);
    bool isChallenging() const { return mIsChallenging; }
    void setIsChallenging(bool value);
    /// Levels cleared by the run that ended, whose rewards wait to be claimed.
    int32_t completedLevelCount() const { return mCompletedLevelCount; }
    void setCompletedLevelCount(int32_t value);

    /// Saved deaths on the current challenge level ("ChallengefailedTimes_" + levelIndex).
    int32_t currentLevelfailedTimes() const;
    void setCurrentLevelfailedTimes(int32_t value);

    /// A new run from level 0 with three revives; the per-level death counts stay.
    void Start();
    /// One revive spent; unchecked.
    void Continue();
    /// The run is given up: the levels before the current one count as cleared.
    void Stop();
    /// The current level is won: on to the next, or the run ends with every level cleared.
    void Complete();

private:
    ChallengeManager() = default;
    void Build();

    static inline std::unique_ptr<ChallengeManager> sInstance;
    static const bool sResetRegistered;  // a fresh host builds a fresh run

    std::shared_ptr<ActivityChallengeTemplate> mTemplate;
    std::shared_ptr<Theme> mTheme;
    std::vector<std::shared_ptr<LevelTemplate>> mLevels;
    std::shared_ptr<LevelTemplate> mCurrentLevel;
    int32_t mLastLevelIndex = 0;
    int32_t mLevelIndex = 0;
    int32_t mRemainingTimes = 0;
    bool mIsChallenging = false;
    int32_t mCompletedLevelCount = 0;
};
