/*
 * Maps one saved number, the count of completed levels, onto a ring of themes that each hold a
 * list of levels. The ring is built once from the edition's theme list; after that, each change of
 * the count is saved and the cached theme, level and index are worked out again from it. Lookups
 * for other level numbers use the same mapping without touching that cache. With no levels at all,
 * the count still works but there is nothing to point at.
 */
#include "game/data/ThemeManager.h"

#include <string>

#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/data/DifferenceManager.h"
#include "game/data/GameManager.h"
#include "game/data/GameShell.h"
#include "game/data/Theme.h"
#include "game/data/tables/MainTemplate.h"
#include "game/data/tables/ThemeListTemplate.h"
#include "game/data/tables/ThemeTemplate.h"

namespace {
constexpr const char* sPlayTimesKey = "gamePlayTimes";
constexpr const char* sNativeLevelKey = "play_lev";

// The count is part of the key, so each level number has its own failure tally: after 12 wins the
// key is "failedTimes_12", and the next win moves on to "failedTimes_13".
std::string FailedTimesKey(int32_t playTimes) {
    return "failedTimes_" + std::to_string(playTimes);
}

int32_t LevelCount(const Theme& theme) {
    const auto& row = theme.themeTemplate();
    return row ? int32_t(row->levelList.size()) : 0;
}

// Takes 64 bits so that callers can add 1 or 2 to a 32-bit count without overflow.
void HandLevelToNative(int64_t levelNumber) {
    if (GameShell* shell = GameShell::Current())
        shell->SetKeyValue2NativeCode(sNativeLevelKey, std::to_string(levelNumber));
}

/// The theme list of the running edition; the plain Android ring without a shell.
const std::vector<std::shared_ptr<ThemeTemplate>>& ChooseList(const ThemeListTemplate& lists) {
    GameShell* shell = GameShell::Current();
    if (!shell) return lists.Android_inlandList;
    switch (shell->channel()) {
    case GameShell::Channel::GooglePlay:
        return lists.Android_overseaList;
    case GameShell::Channel::AppStoreOverseas:
        return lists.iOS_overseaList;
    // The edition list has one home-market iOS store edition.
    case GameShell::Channel::AppStoreChina:
        return lists.iOS_inlandList;
    default:
        return lists.Android_inlandList;
    }
}
}  // namespace

// Dropping the instance makes the next Instance() call build again from the config and prefs of
// that moment. References taken from Instance() before the reset must not be used after it.
const bool ThemeManager::sResetRegistered = HostStatics::Add([] { sInstance.reset(); });

ThemeManager& ThemeManager::Instance() {
    (void)sResetRegistered;
    if (!sInstance) {
        // Recorded before building so that anything the build calls sees this instance.
        sInstance.reset(new ThemeManager());
        sInstance->Build();
    }
    return *sInstance;
}

void ThemeManager::Build() {
    mPlayTimes = Prefs::GetInt(sPlayTimesKey, 0);
    const auto& config = GameManager::config();
    if (config && config->themes) {
        // Counts skipped rows as well, so the warning gives the row's place in the table list, not
        // in mThemes.
        int32_t position = 0;
        for (const auto& row : ChooseList(*config->themes)) {
            if (!row) {
                Log::Warning("[ThemeManager] theme {} of the ring has no ThemeTemplate row; skipped",
                             position);
            } else {
                mThemes.push_back(std::make_shared<Theme>(row));
            }
            ++position;
        }
    }
    // The modulo links the last theme to the first; a lone theme follows itself. The level total
    // is summed in the same pass and must match what Locate walks.
    for (size_t i = 0; i < mThemes.size(); ++i) {
        mThemes[i]->setNext(mThemes[(i + 1) % mThemes.size()]);
        mTotalLevelCount += LevelCount(*mThemes[i]);
    }
    if (mTotalLevelCount <= 0)
        Log::Warning("[ThemeManager] the level ring is empty (no main row, theme list or levels); "
                     "there is no current level this run");
    // The count starts at 0 but the native side is given a number from 1, so a new player hands
    // over "1".
    if (GameShell::Current()) HandLevelToNative(int64_t(mPlayTimes) + 1);
    RefreshData();
}

// With themes of 3 and 4 levels the total is 7. n = 9 leaves 2, the third level of the first
// theme; n = -1 leaves -1, becomes 6, and after taking off 3 is index 3 of the second theme.
ThemeManager::Position ThemeManager::Locate(int32_t n) const {
    int32_t index = n % mTotalLevelCount;
    if (index < 0) index += mTotalLevelCount;  // % keeps the sign of n
    for (const auto& theme : mThemes) {
        const int32_t count = LevelCount(*theme);
        if (index < count) return {theme, index};
        index -= count;
    }
    return {};  // unreachable while the total is the sum of the counts
}

// Must run after every change of mPlayTimes, or the cached theme, level and index still describe
// the old level.
void ThemeManager::RefreshData() {
    if (mTotalLevelCount <= 0) return;  // nothing to point at; never divide by an empty ring
    const Position at = Locate(mPlayTimes);
    if (!at.theme) return;
    mCurrentTheme = at.theme;
    mCurrentLevel = at.theme->themeTemplate()->levelList[size_t(at.indexInTheme)];
    mCurrentLevelIndexInTheme = at.indexInTheme;
}

int32_t ThemeManager::currentLevelfailedTimes() const {
    return Prefs::GetInt(FailedTimesKey(mPlayTimes), 0);
}

void ThemeManager::setCurrentLevelfailedTimes(int32_t value) {
    Prefs::SetInt(FailedTimesKey(mPlayTimes), value);
    Prefs::Save();
}

// Integer division drops the unfinished lap: 15 wins on a ring of 7 levels is 2 laps.
int32_t ThemeManager::cycleIndex() const {
    return mTotalLevelCount > 0 ? mPlayTimes / mTotalLevelCount : 0;
}

std::shared_ptr<Theme> ThemeManager::ThemeAt(int32_t n) const {
    if (mTotalLevelCount <= 0) return mCurrentTheme;
    return Locate(n).theme;
}

std::shared_ptr<LevelTemplate> ThemeManager::LevelAt(int32_t n) const {
    if (mTotalLevelCount <= 0) return mCurrentLevel;
    const Position at = Locate(n);
    if (!at.theme) return nullptr;
    return at.theme->themeTemplate()->levelList[size_t(at.indexInTheme)];
}

void ThemeManager::CompleteGame() {
    const int32_t p = mPlayTimes;
    // Install milestones use the count before this win.
    if (GameManager::isPlayIn24hours()) {
        // p wins before this one make the next level p + 2, so p = 0 tracks "level_2th" and p = 7
        // tracks "level_9th". From p = 8 on, only the levels in the switch are reported, by the
        // same p + 2 rule.
        if (p + 2 <= 9) {
            GameManager::Track("level_" + std::to_string(p + 2) + "th");
        } else {
            const char* milestone = nullptr;
            switch (p) {
            case 8:
                milestone = "level_10th";
                break;
            case 13:
                milestone = "level_15th";
                break;
            case 18:
                milestone = "level_20th";
                break;
            case 26:
                milestone = "level_28th";
                break;
            case 33:
                milestone = "level_35th";
                break;
            default:
                break;
            }
            if (milestone) GameManager::TrackMilestoneWithEventToken(milestone);
        }
    }
    // The same numbering as in Build: p + 2 here equals the new count plus 1.
    HandLevelToNative(int64_t(p) + 2);
    mPlayTimes = p + 1;
    SavePlayTimes();
    RefreshData();
    // Compares the count after this win, unlike the milestones above.
    if (mPlayTimes == DifferenceManager::regLv()) GameManager::Track("register");
}

void ThemeManager::JumpToPreLevel() {
    // Keeps the count from going negative; at 0 nothing is saved or refreshed.
    if (mPlayTimes == 0) return;
    --mPlayTimes;
    SavePlayTimes();
    RefreshData();
}

void ThemeManager::SavePlayTimes() {
    Prefs::SetInt(sPlayTimesKey, mPlayTimes);
    Prefs::Save();
}
