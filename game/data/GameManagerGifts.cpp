/*
 * Keeps the state of the gift packs in Prefs and reads their tunable numbers from the shell. Small
 * file-local helpers carry the rules: flags are stored as 0 or 1, each write is saved at once, and
 * a remote value falls back to the default given beside its key. Daily flags add the day to their
 * key. Saved progress and remote limits are separate here, so comparing a display count with its
 * maximum is left to the caller.
 */
#include "game/data/GameManagerGifts.h"

#include "engine/core/HostStatics.h"
#include "engine/core/TextFormat.h"
#include "engine/prefs/Prefs.h"
#include "game/data/GameManager.h"
#include "game/data/GameShell.h"

namespace {
// Placeholders of our own until the community channels exist.
constexpr const char* sDefaultQQGroupNumber = "100000001";
constexpr const char* sDefaultFansUrl = "https://fans.example.com/motobrawl";

// Only a stored 1 counts as true. A key that was never written reads 0, so each flag starts out
// false.
bool ReadFlag(const std::string& key) {
    return Prefs::GetInt(key, 0) == 1;
}

// Saves on each write rather than in batches, so a value set just before the game closes is not
// left unsaved.
void WriteInt(const std::string& key, int32_t value) {
    Prefs::SetInt(key, value);
    Prefs::Save();
}

// A new day gives a new key, which reads as unset, so daily flags need no reset. If nowDay()
// returns 12, the word "shown" becomes "shown12", and the next day looks for "shown13". Keys of
// past days are not removed here.
std::string PerDayKey(const char* word) {
    return word + std::to_string(GameManager::nowDay());
}

// The fallback is used in two places: it is returned directly when there is no shell, and
// otherwise passed along with the key to the shell.
bool RemoteBool(const char* key, bool fallback) {
    GameShell* shell = GameShell::Current();
    return shell ? shell->GetRemoteBool(key, fallback) : fallback;
}

int32_t RemoteInt(const char* key, int32_t fallback) {
    GameShell* shell = GameShell::Current();
    return shell ? shell->GetRemoteInt(key, fallback) : fallback;
}

// The fallback must not be null, because a std::string is built from it when there is no shell.
std::string RemoteString(const char* key, const char* fallback) {
    GameShell* shell = GameShell::Current();
    return shell ? shell->GetRemoteString(key, fallback) : std::string(fallback);
}
}  // namespace

std::string GameManagerGifts::nationalDayCountdownString() {
    // Hours are not folded into days. The fixed 999999999 seconds give 277777 hours, 46 minutes
    // and 39 seconds, so the hour part is far wider than two digits.
    const int32_t seconds = remainingNationalDayTime();
    return TextFormat::Of("{0:d2}:{1:d2}:{2:d2}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

int32_t GameManagerGifts::qqGiftpackDisplayTimes() {
    return Prefs::GetInt("qqGiftpackDisplayTimes", 0);
}
// Stores the value as given and adds nothing to it; a caller counting a display passes the old
// count plus one.
void GameManagerGifts::setQqGiftpackDisplayTimes(int32_t v) {
    WriteInt("qqGiftpackDisplayTimes", v);
}
int32_t GameManagerGifts::attGiftpackDisplayTimes() {
    return Prefs::GetInt("attGiftpackDisplayTimes", 0);
}
void GameManagerGifts::setAttGiftpackDisplayTimes(int32_t v) {
    WriteInt("attGiftpackDisplayTimes", v);
}
bool GameManagerGifts::qqGiftpackQQGroupNumberHasCopied() {
    return ReadFlag("qqGiftpackQQGroupNumberHasCopied");
}
// Tracking and toast come with every call, whatever v is, so this is meant for the copy button and
// not for quietly correcting the flag.
void GameManagerGifts::setQqGiftpackQQGroupNumberHasCopied(bool v) {
    GameManager::TrackClickButton(eTrackClickButtonType::copyQQ);
    const std::string copied = GameManager::GetText("@30013");
    if (GameShell* shell = GameShell::Current())
        shell->ShowTips(copied, 500.0f, 32, 2.0f);
    else
        GameShell::LogTips(copied, 2.0f);
    WriteInt("qqGiftpackQQGroupNumberHasCopied", v ? 1 : 0);
}
bool GameManagerGifts::attGiftpackRewardsGetted() {
    return ReadFlag("attGiftpackRewardsGetted");
}
void GameManagerGifts::setAttGiftpackRewardsGetted(bool v) {
    WriteInt("attGiftpackRewardsGetted", v ? 1 : 0);
}
// Only the unsaved flag needs a reset with the host; everything else here lives in Prefs or comes
// from the shell.
const bool GameManagerGifts::sResetRegistered = HostStatics::Add([] { sJustClickFacebookFansUrl = false; });

bool GameManagerGifts::facebookFansRewardGetted() {
    return ReadFlag("facebookFansRewardGetted");
}
void GameManagerGifts::setFacebookFansRewardGetted(bool v) {
    WriteInt("facebookFansRewardGetted", v ? 1 : 0);
}
bool GameManagerGifts::dailyAirdropQQGiftpackShowed() {
    return ReadFlag(PerDayKey("dailyAirdropQQGiftpackShowed"));
}
// The key is built at the moment of the call, so a write after the day has changed marks the new
// day and not the one on which the popup opened.
void GameManagerGifts::setDailyAirdropQQGiftpackShowed(bool v) {
    WriteInt(PerDayKey("dailyAirdropQQGiftpackShowed"), v ? 1 : 0);
}
bool GameManagerGifts::dailyAirdropATTGiftpackShowed() {
    return ReadFlag(PerDayKey("dailyAirdropATTGiftpackShowed"));
}
void GameManagerGifts::setDailyAirdropATTGiftpackShowed(bool v) {
    WriteInt(PerDayKey("dailyAirdropATTGiftpackShowed"), v ? 1 : 0);
}

// The value is not cached, so two calls can differ if the remote configuration changes between
// them.
bool GameManagerGifts::ratingsGuide() {
    return RemoteBool("ratingsGuide", false);
}
bool GameManagerGifts::qqGiftpackEnable() {
    return RemoteBool("qqGiftpackEnable", false);
}
int32_t GameManagerGifts::qqGiftpackRewardCount() {
    return RemoteInt("qqGiftpackRewardCount", 100);
}
// Only supplies the limit, 3 by default; the count to hold against it is qqGiftpackDisplayTimes.
int32_t GameManagerGifts::qqGiftpackMaxDisplayTimes() {
    return RemoteInt("qqGiftpackMaxDisplayTimes", 3);
}
std::string GameManagerGifts::qqGiftpackQQGroupNumber() {
    return RemoteString("qqGiftpackQQGroupNumber", sDefaultQQGroupNumber);
}
bool GameManagerGifts::attGiftpackEnable() {
    return RemoteBool("attGiftpackEnable", false);
}
// Remote numbers are returned as they come, with no range check, here and in the other counts and
// multiples.
int32_t GameManagerGifts::attGiftpackRewardCount() {
    return RemoteInt("attGiftpackRewardCount", 300);
}
int32_t GameManagerGifts::attGiftpackMaxDisplayTimes() {
    return RemoteInt("attGiftpackMaxDisplayTimes", 3);
}
// The one switch that defaults to true: without a shell it reads as on, while the other remote
// switches read as off.
bool GameManagerGifts::attAppStoreReview() {
    return RemoteBool("attAppStoreReview", true);
}
bool GameManagerGifts::attInduce() {
    return RemoteBool("attInduce", false);
}
int32_t GameManagerGifts::airdropRewardCount() {
    return RemoteInt("airdropRewardCount", 60);
}
bool GameManagerGifts::facebookFansEnable() {
    return RemoteBool("facebookFansEnable", false);
}
std::string GameManagerGifts::facebookFansUrl() {
    return RemoteString("facebookFansUrl", sDefaultFansUrl);
}
int32_t GameManagerGifts::facebookFansRewardCount() {
    return RemoteInt("facebookFansRewardCount", 300);
}
// Each multiple has a key and default of its own, 4 here, 2 for gems and 3 for the sign-in, so
// tuning one leaves the others alone.
int32_t GameManagerGifts::gameRewardGetfreeMultiple() {
    return RemoteInt("gameRewardGetfreeMultiple", 4);
}
int32_t GameManagerGifts::getfreeGemRewardMultiple() {
    return RemoteInt("getfreeGemRewardMultiple", 2);
}
int32_t GameManagerGifts::getfreeGemRewardCount() {
    return RemoteInt("getfreeGemRewardCount", 50);
}
int32_t GameManagerGifts::signinGetfreeMultiple() {
    return RemoteInt("signinGetfreeMultiple", 3);
}
