#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class LevelTemplate;
class Theme;

/// The endless ring of normal levels: how many levels the player has completed ("gamePlayTimes")
/// and the theme and level that follow from it. One per host, built on first use from the hub's
/// active main row of that moment and kept for the run; first use belongs after GameManager::Init.
class ThemeManager {
public:
    static ThemeManager& Instance();

    /// Levels completed so far.
    int32_t playTimes() const { return mPlayTimes; }
    /// The ring, in table order.
    const std::vector<std::shared_ptr<Theme>>& themes() const { return mThemes; }
    /// Null while the ring is empty.
    const std::shared_ptr<Theme>& currentTheme() const { return mCurrentTheme; }
    const std::shared_ptr<LevelTemplate>& currentLevel() const { return mCurrentLevel; }
    int32_t currentLevelIndexInTheme() const { return mCurrentLevelIndexInTheme; }

    /// Saved deaths on the current level number ("failedTimes_" + playTimes).
    int32_t currentLevelfailedTimes() const;
    void setCurrentLevelfailedTimes(int32_t value);

    /// Whole laps of the ring completed; 0 with an empty ring.
    int32_t cycleIndex() const;

    /// The theme and level of level number n (played after n completions); any n, negative
    /// ones count back from the end of the ring. With an empty ring: the current ones.
    std::shared_ptr<Theme> ThemeAt(int32_t n) const;
    std::shared_ptr<LevelTemplate> LevelAt(int32_t n) const;

    /// The current level is won: install milestones, the native level key, then the saved count.
    void CompleteGame();
    /// One level back (never below 0).
    void JumpToPreLevel();

private:
    struct Position {
        std::shared_ptr<Theme> theme;
        int32_t indexInTheme = 0;
    };

    ThemeManager() = default;
    void Build();
    void RefreshData();
    /// Where level number n sits in the ring; the ring must not be empty.
    Position Locate(int32_t n) const;
    void SavePlayTimes();

    static inline std::unique_ptr<ThemeManager> sInstance;
    static const bool sResetRegistered;  // a fresh host builds a fresh ring

    int32_t mPlayTimes = 0;
    std::vector<std::shared_ptr<Theme>> mThemes;
    int32_t mTotalLevelCount = 0;
    std::shared_ptr<Theme> mCurrentTheme;
    std::shared_ptr<LevelTemplate> mCurrentLevel;
    int32_t mCurrentLevelIndexInTheme = 0;
};
