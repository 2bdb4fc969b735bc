/*
 * Runs the start-up sequence and keeps the clock, sign-in, sensitivity and flag values of the game
 * state. Init loads the first-start time, the main row and the sign-in clock into statics, which
 * the later getters combine with the current local time. Sensitivity and the revenge flag have no
 * static copy and go to Prefs on each read. Setters that have an event raise it only once the
 * getters already return the new value.
 */
#include "game/data/GameManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/WallClock.h"
#include "game/data/ConfigManager.h"
#include "game/data/DifferenceManager.h"
#include "game/data/GameSaveEpoch.h"
#include "game/data/GameShell.h"
#include "game/data/tables/ConstantTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/data/tables/MotorcycleAttributeTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/SigninTemplate.h"
#include "game/data/tables/StringTemplate.h"
#include "game/data/tables/WeaponAttributeTemplate.h"
#include "game/data/tables/WeaponTemplate.h"

namespace {
// Names under which values are kept in Prefs. Renaming one makes existing installs lose the saved
// value and start from its default.
constexpr const char* sFirstLaunchKey = "firstLaunchTicks";
constexpr const char* sNextSigninKey = "__next_signin_time__";
constexpr const char* sSigninTimesKey = "__signin__times__";
constexpr const char* sSensitivityKey = "SensitivityFactor";
constexpr const char* sNeedRevengeKey = "needRevenge";
constexpr float sDefaultSensitivity = 0.5f;

// The day, second and 24-hour rules below all read the time here, so they agree on one local
// clock.
int64_t LocalTicks() {
    return World::Current().wallClock().NowTicks();
}

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// matched again: "aa" with "a" to "ab" gives "abab". `from` must not be empty, since an empty
// string matches at every position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Rows are compared by key, not by address, and null entries are skipped but still count as
// positions.
template <class Item, class Attribute> int32_t IndexIn(const Item& item, const Attribute& attribute) {
    for (size_t i = 0; i < item.attributeList.size(); ++i)
        if (item.attributeList[i] && item.attributeList[i]->key == attribute.key) return int32_t(i);
    // The same result as a match at the first position, so callers cannot tell the two apart.
    return 0;
}
}  // namespace

// Only memory is reset; saved values stay in Prefs until Init loads them again. Listeners are
// dropped too, so they must subscribe anew afterwards.
const bool GameManager::sResetRegistered = HostStatics::Add([] {
    firstLaunchTicks = 0;
    sConfig = nullptr;
    sSigninTimes = 0;
    sNextSigninTime = 0;
    sNeedRealNameVerified = false;
    onCoinChanged.RemoveAll();
    onGemChanged.RemoveAll();
    onFlagChanged.RemoveAll();
    onSensitivityChanged.RemoveAll();
    onSignin.RemoveAll();
    onRealNameVerifiedStateChanged.RemoveAll();
});

void GameManager::Init() {
    // Comes ahead of LoadFirstLaunchTicks and LoadSigninClock, which read saved values.
    GameSaveEpoch::ApplyOnGameStart();

    if (DifferenceManager::removeGameCharacters()) {
        ConfigManager::Initialize();
        // Dic hands out the live rows, so the edit is seen by every later lookup of the loaded
        // table.
        for (const auto& row : StringTemplate::Dic())
            ReplaceAll(row->text, "游戏", "比赛");
    }

    LoadFirstLaunchTicks();

    GameShell* shell = GameShell::Current();
    if (shell)
        shell->SetABTestWithWeights({2, 1, 1, 1});
    else
        Log::Warning("[GameManager] no application shell; the A/B bucket is not drawn");

    ChooseConfig();
    LoadSigninClock();
    InitAdsControlInformation();
    if (shell) {
        // Both live on the shell and die with it; the hub starts once per run.
        shell->remoteParamsCompleted().Add([] { InitAdsControlInformation(); });
        shell->adWasClicked().Add([] { OnADWasClicked(); });
    }
    Track("gt_init_info");
}

// On a first start the time is written and then read back through the same path as on later
// starts. It is stored as text because a tick count since year 1 does not fit the integer that
// Prefs holds.
void GameManager::LoadFirstLaunchTicks() {
    if (!Prefs::HasKey(sFirstLaunchKey)) {
        Prefs::SetString(sFirstLaunchKey, std::to_string(LocalTicks()));
        Prefs::Save();
    }
    const std::optional<int64_t> stored = Parse::Int64(Prefs::GetString(sFirstLaunchKey, ""));
    if (stored) {
        firstLaunchTicks = *stored;
        return;
    }
    // Only the hub writes this key; a value it cannot read restarts the first-day window.
    firstLaunchTicks = LocalTicks();
    Log::Warning("[GameManager] \"{}\" is not a decimal integer; the first start is now", sFirstLaunchKey);
    Prefs::SetString(sFirstLaunchKey, std::to_string(firstLaunchTicks));
    Prefs::Save();
}

// Tries the edition's key, then the first row in file order, then null. Only Init calls this, so a
// remote key that arrives later does not switch the row by itself.
void GameManager::ChooseConfig() {
    const ConfigRows<MainTemplate>& rows = MainTemplate::Dic();
    const std::string key = DifferenceManager::mainTemplateKey();
    if (std::shared_ptr<MainTemplate> row = rows.Find(key)) {
        sConfig = std::move(row);
        return;
    }
    if (rows.empty()) {
        Log::Warning("[GameManager] MainTemplate has no rows; no configuration, currency defaults are 0");
        sConfig = nullptr;
        return;
    }
    sConfig = rows[0];
}

void GameManager::LoadSigninClock() {
    const std::string stored = Prefs::GetString(sNextSigninKey, "0");
    const std::optional<int64_t> next = Parse::Int64(stored);
    if (!next) Log::Warning("[GameManager] \"{}\" is not a decimal integer; sign-in is open", sNextSigninKey);
    // 0 lies in the past, so signinRemainingTimes gives 0 and a claim is possible at once.
    sNextSigninTime = next.value_or(0);
    const int32_t days = int32_t(SigninTemplate::Dic().size());
    // A saved count above the number of sign-in rows, for example after the table got shorter, is
    // cut to that number; an empty table gives 0.
    sSigninTimes = std::clamp(Prefs::GetInt(sSigninTimesKey, 0), 0, days);
}

int32_t GameManager::nowDay() {
    return int32_t(LocalTicks() / WallClock::sTicksPerDay);
}

int64_t GameManager::nowTime() {
    return LocalTicks() / WallClock::sTicksPerSecond;
}

// Integer division drops the time of day: at 15:00 on day 10 `today` is the start of day 10, and
// the result is 11 * 86400 = 950400.
int64_t GameManager::nextDay00Time() {
    const int64_t today = LocalTicks() / WallClock::sTicksPerDay * WallClock::sTicksPerDay;
    return (today + WallClock::sTicksPerDay) / WallClock::sTicksPerSecond;
}

// Needs Init first: with firstLaunchTicks still 0 the difference is the whole time since year 1,
// and the answer is false. Exactly 24 hours is already outside.
bool GameManager::isPlayIn24hours() {
    return LocalTicks() - firstLaunchTicks < WallClock::sTicksPerDay;
}

// Both statics are set before the event, so a listener that asks signinTimes or canSignin sees the
// claim as made. The store is written after the listeners have run.
void GameManager::setSigninTimes(int32_t value) {
    sSigninTimes = value;
    sNextSigninTime = nextDay00Time();
    onSignin.Raise();
    Prefs::SetString(sNextSigninKey, std::to_string(sNextSigninTime));
    Prefs::SetInt(sSigninTimesKey, value);
    Prefs::Save();
}

// The difference is capped before narrowing, so a far-off saved time gives the largest int32_t
// instead of wrapping around.
int32_t GameManager::signinRemainingTimes() {
    const int64_t remaining = std::max<int64_t>(0, sNextSigninTime - nowTime());
    return int32_t(std::min<int64_t>(remaining, std::numeric_limits<int32_t>::max()));
}

float GameManager::sensitivityFactor() {
    return Prefs::GetFloat(sSensitivityKey, sDefaultSensitivity);
}

// Saved before the event, because listeners calling sensitivityFactor or sensitivityValue read the
// store.
void GameManager::setSensitivityFactor(float value) {
    Prefs::SetFloat(sSensitivityKey, std::clamp(value, 0.0f, 1.0f));
    Prefs::Save();
    onSensitivityChanged.Raise();
}

// Linear between the two limits: with a range of 2 to 6, a factor of 0.25 gives 2 + 4 * 0.25 = 3.
float GameManager::sensitivityValue() {
    if (!sConfig || !sConfig->constant) return 0.0f;
    const ConstantTemplate& constant = *sConfig->constant;
    // Clamped again: the stored float may come from an older build or a hand-edited store.
    const float factor = std::clamp(sensitivityFactor(), 0.0f, 1.0f);
    return constant.Sensitivity_min + (constant.Sensitivity_max - constant.Sensitivity_min) * factor;
}

// The event is raised on every call, even when the value stays the same.
void GameManager::setNeedRealNameVerified(bool value) {
    sNeedRealNameVerified = value;
    onRealNameVerifiedStateChanged.Raise();
}

// Exactly 1 counts as pending; a missing key or another number reads as false.
bool GameManager::needRevenge() {
    return Prefs::GetInt(sNeedRevengeKey, 0) == 1;
}

void GameManager::setNeedRevenge(bool value) {
    Prefs::SetInt(sNeedRevengeKey, value ? 1 : 0);
    Prefs::Save();
}

int32_t GameManager::GetAttributeIndex(const WeaponTemplate& weapon,
                                       const WeaponAttributeTemplate& attribute) {
    return IndexIn(weapon, attribute);
}

int32_t GameManager::GetAttributeIndex(const MotorcycleTemplate& motorcycle,
                                       const MotorcycleAttributeTemplate& attribute) {
    return IndexIn(motorcycle, attribute);
}
