#pragma once
#include <cstdint>
#include <memory>

/// The challenge run.
// TODO(challenge): the run itself (theme, levels, revives, cost, start, stop, rewards); for now
// only what the end-of-challenge tracking reads: the level index and its saved deaths.
class ChallengeManager {
public:
    static ChallengeManager& Instance();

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
