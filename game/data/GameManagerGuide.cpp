// Tutorial steps, the rating prompt and the gift packs' saved state of the game hub.
#include "game/data/GameManager.h"

#include "engine/prefs/Prefs.h"
#include "game/data/GameShell.h"
#include "game/data/tables/MotorcycleAttributeTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/WeaponAttributeTemplate.h"
#include "game/data/tables/WeaponTemplate.h"

namespace {
constexpr const char* sRateTimesKey = "RateInGameTimes";
constexpr const char* sLastRateDayKey = "LastRateInGameDay";
constexpr const char* sPlayTimesKey = "gamePlayTimes";  // completed levels, kept by the level progression

// Placeholders of our own until the community channels exist.
constexpr const char* sDefaultQQGroupNumber = "100000001";
constexpr const char* sDefaultFansUrl = "https://fans.example.com/motobrawl";

bool ReadFlag(const std::string& key) {
    return Prefs::GetInt(key, 0) == 1;
}

void WriteInt(const std::string& key, int32_t value) {
    Prefs::SetInt(key, value);
    Prefs::Save();
}

std::string PerDayKey(const char* word) {
    return word + std::to_string(GameManager::nowDay());
}

bool RemoteBool(const char* key, bool fallback) {
    GameShell* shell = GameShell::Current();
    return shell ? shell->GetRemoteBool(key, fallback) : fallback;
}

int32_t RemoteInt(const char* key, int32_t fallback) {
    GameShell* shell = GameShell::Current();
    return shell ? shell->GetRemoteInt(key, fallback) : fallback;
}

std::string RemoteString(const char* key, const char* fallback) {
    GameShell* shell = GameShell::Current();
    return shell ? shell->GetRemoteString(key, fallback) : std::string(fallback);
}

template <class Item, class Attribute> int32_t IndexIn(const Item& item, const Attribute& attribute) {
    for (size_t i = 0; i < item.attributeList.size(); ++i)
        if (item.attributeList[i] && item.attributeList[i]->key == attribute.key) return int32_t(i);
    return 0;
}
}  // namespace

bool GameManager::ReadGuide(const char* key) {
    // Stored inverted so that a fresh store (every int 0) shows every step.
    return Prefs::GetInt(key, 0) == 0;
}

void GameManager::WriteGuide(const char* key, eTrackGuideType type, bool value) {
    WriteInt(key, value ? 0 : 1);
    TrackGuide(type);
}

bool GameManager::guideFirstTrial() { return ReadGuide("guideFirstTrial"); }
void GameManager::setGuideFirstTrial(bool v) { WriteGuide("guideFirstTrial", eTrackGuideType::trialstick, v); }
bool GameManager::guideFirstTrialGet() { return ReadGuide("guideFirstTrialGet"); }
void GameManager::setGuideFirstTrialGet(bool v) { WriteGuide("guideFirstTrialGet", eTrackGuideType::getstick, v); }
bool GameManager::guideFirstBuy() { return ReadGuide("guideFirstBuy"); }
void GameManager::setGuideFirstBuy(bool v) { WriteGuide("guideFirstBuy", eTrackGuideType::buystick, v); }
bool GameManager::guideFirstUse() { return ReadGuide("guideFirstUse"); }
void GameManager::setGuideFirstUse(bool v) { WriteGuide("guideFirstUse", eTrackGuideType::usestick, v); }
bool GameManager::guideFirstUpgrade() { return ReadGuide("guideFirstUpgrade"); }
void GameManager::setGuideFirstUpgrade(bool v) {
    WriteGuide("guideFirstUpgrade", eTrackGuideType::upgradestick, v);
}
bool GameManager::guideFirstClickChallenge() { return ReadGuide("guideFirstClickChallenge"); }
void GameManager::setGuideFirstClickChallenge(bool v) {
    WriteGuide("guideFirstClickChallenge", eTrackGuideType::clickchallenge, v);
}

void GameManager::RateInGame(std::function<void()> done) {
    const int32_t today = nowDay();
    GameShell* shell = GameShell::Current();
    const int32_t times = Prefs::GetInt(sRateTimesKey, 0);
    const int32_t completedLevels = Prefs::GetInt(sPlayTimesKey, 0);
    const bool due = shell &&
                     (shell->channel() == GameShell::Channel::GooglePlay || shell->CanRateInGame()) &&
                     ratingsGuide() && Prefs::GetInt(sLastRateDayKey, 0) < today && times <= 1 &&
                     completedLevels + 1 >= 6 * times + 6;
    if (!due) {
        if (done) done();
        return;
    }
    Prefs::SetInt(sRateTimesKey, times + 1);
    Prefs::SetInt(sLastRateDayKey, today);
    Prefs::Save();
    shell->OpenRatePanel([done = std::move(done)](bool liked) {
        if (liked) {
            // A "like" also uses up the second prompt.
            WriteInt(sRateTimesKey, Prefs::GetInt(sRateTimesKey, 0) + 1);
            if (GameShell* current = GameShell::Current()) {
                if (current->channel() == GameShell::Channel::AppStoreOverseas)
                    current->RateInGame();
                else
                    current->RateByUrl();
            }
        }
        if (done) done();
    });
}

int32_t GameManager::qqGiftpackDisplayTimes() { return Prefs::GetInt("qqGiftpackDisplayTimes", 0); }
void GameManager::setQqGiftpackDisplayTimes(int32_t v) { WriteInt("qqGiftpackDisplayTimes", v); }
int32_t GameManager::attGiftpackDisplayTimes() { return Prefs::GetInt("attGiftpackDisplayTimes", 0); }
void GameManager::setAttGiftpackDisplayTimes(int32_t v) { WriteInt("attGiftpackDisplayTimes", v); }
bool GameManager::qqGiftpackQQGroupNumberHasCopied() { return ReadFlag("qqGiftpackQQGroupNumberHasCopied"); }
void GameManager::setQqGiftpackQQGroupNumberHasCopied(bool v) {
    TrackClickButton(eTrackClickButtonType::copyQQ);
    const std::string copied = GetText("@30013");
    if (GameShell* shell = GameShell::Current())
        shell->ShowTips(copied, 500.0f, 32, 2.0f);
    else
        GameShell::LogTips(copied, 2.0f);
    WriteInt("qqGiftpackQQGroupNumberHasCopied", v ? 1 : 0);
}
bool GameManager::attGiftpackRewardsGetted() { return ReadFlag("attGiftpackRewardsGetted"); }
void GameManager::setAttGiftpackRewardsGetted(bool v) { WriteInt("attGiftpackRewardsGetted", v ? 1 : 0); }
bool GameManager::facebookFansRewardGetted() { return ReadFlag("facebookFansRewardGetted"); }
void GameManager::setFacebookFansRewardGetted(bool v) { WriteInt("facebookFansRewardGetted", v ? 1 : 0); }
bool GameManager::dailyAirdropQQGiftpackShowed() { return ReadFlag(PerDayKey("dailyAirdropQQGiftpackShowed")); }
void GameManager::setDailyAirdropQQGiftpackShowed(bool v) {
    WriteInt(PerDayKey("dailyAirdropQQGiftpackShowed"), v ? 1 : 0);
}
bool GameManager::dailyAirdropATTGiftpackShowed() { return ReadFlag(PerDayKey("dailyAirdropATTGiftpackShowed")); }
void GameManager::setDailyAirdropATTGiftpackShowed(bool v) {
    WriteInt(PerDayKey("dailyAirdropATTGiftpackShowed"), v ? 1 : 0);
}

bool GameManager::ratingsGuide() { return RemoteBool("ratingsGuide", false); }
bool GameManager::qqGiftpackEnable() { return RemoteBool("qqGiftpackEnable", false); }
int32_t GameManager::qqGiftpackRewardCount() { return RemoteInt("qqGiftpackRewardCount", 100); }
int32_t GameManager::qqGiftpackMaxDisplayTimes() { return RemoteInt("qqGiftpackMaxDisplayTimes", 3); }
std::string GameManager::qqGiftpackQQGroupNumber() {
    return RemoteString("qqGiftpackQQGroupNumber", sDefaultQQGroupNumber);
}
bool GameManager::attGiftpackEnable() { return RemoteBool("attGiftpackEnable", false); }
int32_t GameManager::attGiftpackRewardCount() { return RemoteInt("attGiftpackRewardCount", 300); }
int32_t GameManager::attGiftpackMaxDisplayTimes() { return RemoteInt("attGiftpackMaxDisplayTimes", 3); }
bool GameManager::attAppStoreReview() { return RemoteBool("attAppStoreReview", true); }
bool GameManager::attInduce() { return RemoteBool("attInduce", false); }
int32_t GameManager::airdropRewardCount() { return RemoteInt("airdropRewardCount", 60); }
bool GameManager::facebookFansEnable() { return RemoteBool("facebookFansEnable", false); }
std::string GameManager::facebookFansUrl() { return RemoteString("facebookFansUrl", sDefaultFansUrl); }
int32_t GameManager::facebookFansRewardCount() { return RemoteInt("facebookFansRewardCount", 300); }
int32_t GameManager::gameRewardGetfreeMultiple() { return RemoteInt("gameRewardGetfreeMultiple", 4); }
int32_t GameManager::getfreeGemRewardMultiple() { return RemoteInt("getfreeGemRewardMultiple", 2); }
int32_t GameManager::getfreeGemRewardCount() { return RemoteInt("getfreeGemRewardCount", 50); }
int32_t GameManager::signinGetfreeMultiple() { return RemoteInt("signinGetfreeMultiple", 3); }

int32_t GameManager::GetAttributeIndex(const WeaponTemplate& weapon, const WeaponAttributeTemplate& attribute) {
    return IndexIn(weapon, attribute);
}

int32_t GameManager::GetAttributeIndex(const MotorcycleTemplate& motorcycle,
                                       const MotorcycleAttributeTemplate& attribute) {
    return IndexIn(motorcycle, attribute);
}
