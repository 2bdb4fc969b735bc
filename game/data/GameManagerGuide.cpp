/*
 * Remembers which tutorial steps are still to be shown and decides when to ask for a rating. Each
 * step is a getter and setter pair over one Prefs key, passing through ReadGuide and WriteGuide,
 * which hold the inverted storage rule. The rating prompt keeps its own count and last day in
 * Prefs and compares them with the number of completed levels. The popup and the rating itself are
 * left to the shell.
 */
#include "game/data/GameManagerGuide.h"

#include "engine/prefs/Prefs.h"
#include "game/data/GameManager.h"
#include "game/data/GameShell.h"

namespace {
constexpr const char* sRateTimesKey = "RateInGameTimes";
constexpr const char* sLastRateDayKey = "LastRateInGameDay";
// Only read here, to judge whether the prompt is due.
constexpr const char* sPlayTimesKey = "gamePlayTimes";  // completed levels, kept by the level progression

void WriteInt(const std::string& key, int32_t value) {
    Prefs::SetInt(key, value);
    Prefs::Save();
}
}  // namespace

bool GameManagerGuide::ReadGuide(const char* key) {
    // Stored inverted so that a fresh store (every int 0) shows every step.
    return Prefs::GetInt(key, 0) == 0;
}

// Passing false marks the step as done by storing 1; passing true stores 0 and brings it back.
// Both directions send the tracking event.
void GameManagerGuide::WriteGuide(const char* key, eTrackGuideType type, bool value) {
    WriteInt(key, value ? 0 : 1);
    GameManager::TrackGuide(type);
}

bool GameManagerGuide::guideFirstTrial() {
    return ReadGuide("guideFirstTrial");
}
// The key must match the getter's letter for letter, or the step would go on showing after it was
// done; the same holds for each pair below.
void GameManagerGuide::setGuideFirstTrial(bool v) {
    WriteGuide("guideFirstTrial", eTrackGuideType::trialstick, v);
}
bool GameManagerGuide::guideFirstTrialGet() {
    return ReadGuide("guideFirstTrialGet");
}
void GameManagerGuide::setGuideFirstTrialGet(bool v) {
    WriteGuide("guideFirstTrialGet", eTrackGuideType::getstick, v);
}
bool GameManagerGuide::guideFirstBuy() {
    return ReadGuide("guideFirstBuy");
}
void GameManagerGuide::setGuideFirstBuy(bool v) {
    WriteGuide("guideFirstBuy", eTrackGuideType::buystick, v);
}
bool GameManagerGuide::guideFirstUse() {
    return ReadGuide("guideFirstUse");
}
void GameManagerGuide::setGuideFirstUse(bool v) {
    WriteGuide("guideFirstUse", eTrackGuideType::usestick, v);
}
bool GameManagerGuide::guideFirstUpgrade() {
    return ReadGuide("guideFirstUpgrade");
}
void GameManagerGuide::setGuideFirstUpgrade(bool v) {
    WriteGuide("guideFirstUpgrade", eTrackGuideType::upgradestick, v);
}
bool GameManagerGuide::guideFirstClickChallenge() {
    return ReadGuide("guideFirstClickChallenge");
}
void GameManagerGuide::setGuideFirstClickChallenge(bool v) {
    WriteGuide("guideFirstClickChallenge", eTrackGuideType::clickchallenge, v);
}

void GameManagerGuide::RateInGame(std::function<void()> done) {
    const int32_t today = GameManager::nowDay();
    GameShell* shell = GameShell::Current();
    const int32_t times = Prefs::GetInt(sRateTimesKey, 0);
    const int32_t completedLevels = Prefs::GetInt(sPlayTimesKey, 0);
    // The shell is tested first because the channel check needs it. With no prompt so far, 5
    // completed levels are enough (5 + 1 >= 6); after one prompt it takes 11 (11 + 1 >= 12); after
    // two, times <= 1 shuts it off. The day must be later than the last prompt's, so there is at
    // most one a day.
    const bool due = shell &&
                     (shell->channel() == GameShell::Channel::GooglePlay || shell->CanRateInGame()) &&
                     GameManager::ratingsGuide() && Prefs::GetInt(sLastRateDayKey, 0) < today && times <= 1 &&
                     completedLevels + 1 >= 6 * times + 6;
    if (!due) {
        if (done) done();
        return;
    }
    // Counted and saved before the panel opens, so a game closed with the panel up has still used
    // this prompt.
    Prefs::SetInt(sRateTimesKey, times + 1);
    Prefs::SetInt(sLastRateDayKey, today);
    Prefs::Save();
    shell->OpenRatePanel([done = std::move(done)](bool liked) {
        // A first "like" takes the count from 0 through 1 to 2, which ends the prompts. Any other
        // answer leaves it at 1, and a second prompt can follow.
        if (liked) {
            // A "like" also uses up the second prompt.
            WriteInt(sRateTimesKey, Prefs::GetInt(sRateTimesKey, 0) + 1);
            // Fetched again because the answer comes later, when the shell seen at the opening may
            // no longer be the current one.
            if (GameShell* current = GameShell::Current()) {
                if (current->channel() == GameShell::Channel::AppStoreOverseas)
                    current->RateInGame();
                else
                    current->RateByUrl();
            }
        }
        // Runs after either answer, so the caller's flow goes on in both cases.
        if (done) done();
    });
}
