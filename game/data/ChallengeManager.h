#pragma once
#include <cstdint>
#include <memory>

class LevelTemplate;
class Theme;

/// The challenge run.
// TODO(challenge): the run itself (levels, revives, cost, start, stop, rewards); for now what the
// end-of-challenge tracking, the race scene and the lobby's dot read: the theme, the level to play
// and its saved deaths, the revives left and the run's state.
class ChallengeManager {
public:
    enum class State {
        waitChallenge = 0,  // no run, nothing to claim
        challenging = 1,    // a run is on
        rewards = 2,        // no run, the last run's rewards wait
    };

    static ChallengeManager& Instance();
    static ChallengeManager& instance() { return Instance(); }

    /// The active main row's challenge theme; none when the row has no challenge.
    const std::shared_ptr<Theme>& currentTheme() const { return mTheme; }
    /// Its level at levelIndex (clamped to the theme's levels); none without levels.
    std::shared_ptr<LevelTemplate> currentLevel() const;

    State state() const;
    /// Revives left in the run ("remainingChallengeTimes").
    int32_t remainingTimes() const;

    /// The level to play, 0-based ("challengeLevelIndex").
    int32_t levelIndex() const;
    /// Saved deaths on the current challenge level ("ChallengefailedTimes_" + levelIndex).
    int32_t currentLevelfailedTimes() const;
    void setCurrentLevelfailedTimes(int32_t value);

private:
    ChallengeManager() = default;
    void Build();

    static inline std::unique_ptr<ChallengeManager> sInstance;
    static const bool sResetRegistered;

    std::shared_ptr<Theme> mTheme;
};
