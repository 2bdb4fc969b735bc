#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "game/data/GameManagerAds.h"
#include "game/data/GameManagerEffects.h"
#include "game/data/GameManagerGifts.h"
#include "game/data/GameManagerGuide.h"
#include "game/data/GameManagerHints.h"
#include "game/data/GameManagerTexts.h"
#include "game/data/GameManagerTracking.h"
#include "game/data/GameManagerWallet.h"
#include "game/data/TrackEnums.h"
#include "platform/events/EventLog.h"

class MainTemplate;
class MotorcycleAttributeTemplate;
class MotorcycleTemplate;
class WeaponAttributeTemplate;
class WeaponTemplate;

/// The static hub of the game state: start-up, the active main configuration row,
/// the local-time properties every per-day rule uses, the sign-in clock, steering
/// sensitivity and a few flags. Saved values are written through at once
/// (set, then save) and read from the store every time. Main thread only.
///
/// Each further topic lives in a static-only base of its own file pair, with its
/// statics beside it, and is reached through this class all the same
/// (GameManager::GetText, GameManager::PlayEffect):
///   GameManagerTexts    table texts, rank labels, short amounts
///   GameManagerEffects  effects and the global time scale
///   GameManagerHints    the tutorial finger hint
///   GameManagerGuide    tutorial steps and the rating prompt
///   GameManagerGifts    gift packs, the holiday activity, remote-tunable rewards
///   GameManagerTracking analytics events
///   GameManagerWallet   coins, gems and flags, race coins, reward flies
///   GameManagerAds      ad gating records and the gates every ad goes through
class GameManager : public GameManagerTexts,
                    public GameManagerEffects,
                    public GameManagerHints,
                    public GameManagerGuide,
                    public GameManagerGifts,
                    public GameManagerTracking,
                    public GameManagerWallet,
                    public GameManagerAds {
public:
    GameManager() = delete;

    /// Game start, once per run: the save epoch, the text replacement of editions
    /// that may not say "game", the first-start time, the A/B bucket, the active main
    /// row, the sign-in clock, the ad gating records and their refresh, the ad-click
    /// listener and the start event, in that order.
    static void Init();

    /// The active main row; null before Init or with an empty main table.
    static const std::shared_ptr<MainTemplate>& config() { return sConfig; }
    static void setConfig(std::shared_ptr<MainTemplate> row) { sConfig = std::move(row); }

    /// Local time of this install's first start, in 100 ns ticks since year 1; set by Init.
    static inline int64_t firstLaunchTicks = 0;

    /// Local day number since year 1; the day part of every per-day key.
    static int32_t nowDay();
    /// Local seconds since year 1.
    static int64_t nowTime();
    /// The next local midnight, in seconds since year 1.
    static int64_t nextDay00Time();
    /// True within 24 hours of the first start.
    static bool isPlayIn24hours();

    /// Sign-in days claimed. Writing one opens the next claim at the next local midnight.
    static int32_t signinTimes() { return sSigninTimes; }
    static void setSigninTimes(int32_t value);
    /// Seconds until the next sign-in may be claimed; never below 0.
    static int32_t signinRemainingTimes();
    static bool canSignin() { return signinRemainingTimes() == 0; }

    /// Steering sensitivity, 0 to 1; writes are clamped.
    static float sensitivityFactor();
    static void setSensitivityFactor(float value);
    /// The factor mapped into the constant row's range; 0 without a main or constant row.
    static float sensitivityValue();

    /// In memory only: identity verification is required.
    static bool needRealNameVerified() { return sNeedRealNameVerified; }
    static void setNeedRealNameVerified(bool value);

    /// A rival knocked the player off and revenge is pending.
    static bool needRevenge();
    static void setNeedRevenge(bool value);

    /// Position of the attribute row in the item's attribute list; 0 when it is not there.
    static int32_t GetAttributeIndex(const WeaponTemplate& weapon, const WeaponAttributeTemplate& attribute);
    static int32_t GetAttributeIndex(const MotorcycleTemplate& motorcycle,
                                     const MotorcycleAttributeTemplate& attribute);

    static inline Event<int> onCoinChanged;  // new balance
    static inline Event<int> onGemChanged;   // new balance
    static inline Event<int> onFlagChanged;  // new balance
    static inline Event<> onSensitivityChanged;
    static inline Event<> onSignin;
    static inline Event<> onRealNameVerifiedStateChanged;

private:
    static inline std::shared_ptr<MainTemplate> sConfig;
    static inline int32_t sSigninTimes = 0;
    static inline int64_t sNextSigninTime = 0;  // local seconds since year 1
    static inline bool sNeedRealNameVerified = false;

    static const bool sResetRegistered;  // back to the initial values with every host

    static void LoadFirstLaunchTicks();
    static void ChooseConfig();
    static void LoadSigninClock();
};
