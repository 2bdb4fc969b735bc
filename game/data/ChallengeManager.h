#pragma once
#include <cstdint>
#include <memory>

/// The challenge run.
// TODO(challenge): the run itself (theme, levels, revives, cost, start, stop, rewards); for now
// only what the end-of-challenge tracking and the lobby's dot read: the level index and its
// saved deaths, the revives left and the run's state.
class ChallengeManager {
public:
    enum class State {
        waitChallenge = 0,  // no run, nothing to claim
        challenging = 1,    // a run is on
        rewards = 2,        // no run, the last run's rewards wait
    };

    static ChallengeManager& Instance();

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

    static inline std::unique_ptr<ChallengeManager> sInstance;
    static const bool sResetRegistered;
};
