#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/TextFormat.h"
#include "platform/events/EventLog.h"
#include "game/data/TrackEnums.h"

class MainTemplate;
class MotorcycleAttributeTemplate;
class MotorcycleTemplate;
class SceneObject;
class Transform;
class WeaponAttributeTemplate;
class WeaponTemplate;

/// The static hub of the game state: start-up, the active main configuration row,
/// the local-time properties every per-day rule uses, the sign-in clock, steering
/// sensitivity and a few flags. Saved values are written through at once (set, then
/// save) and read from the store every time. Main thread only.
class GameManager {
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

    /// Builds the gating record of every ad placement.
    static void InitAdsControlInformation();
    /// The shell's ad-click notification lands here.
    static void OnADWasClicked();
    /// Sends an analytics event through the shell; nothing is sent without one.
    static void Track(const std::string& eventName);
    static void Track(const std::string& eventName, EventParameters fields);
    /// Sends the event by name with the running channel's attribution token.
    static void TrackWithEventToken(const std::string& eventName);
    /// "gt_guide" with the step's number and name.
    static void TrackGuide(eTrackGuideType step);
    /// "gt_all_button_click" with the button's number and name.
    static void TrackClickButton(eTrackClickButtonType button);

    // Texts (GameManagerTexts.cpp). A key the text table lacks shows as the key itself and a
    // placeholder without an argument stays as written, each warned about once per key.
    /// The key's text, Arabic-script letters shaped into their joined forms.
    static std::string GetText(const std::string& key);
    /// The key's text used as a composite format ("{0}", "{1:d2}", "{{").
    static std::string GetText(const std::string& key, std::initializer_list<FormatArg> args);
    /// The key's text followed by `suffix`, used as a composite format.
    static std::string GetTextWithAppendText(const std::string& key, const std::string& suffix,
                                             std::initializer_list<FormatArg> args);
    /// The label of a 0-based race rank.
    static std::string GetRank(int32_t rank);
    /// The challenge's end-date text for the local date now.
    static std::string GetTimeLimitDescription();
    /// Short amounts: "999", "1.2K", "2M" (thousands cut down by 50 so they never round up).
    static std::string KM(int32_t amount);
    /// Short amounts with one decimal always shown: "1.5k", "2.0M".
    static std::string K1(int32_t amount);
    /// Rounded to the nearest integer, halves to even; out-of-range values clamp, NaN is 0.
    static std::string KM(float amount);
    static std::string K1(float amount);

    // Effects (GameManagerEffects.cpp). A path with no template raises std::invalid_argument naming it.
    /// Instantiates "Effect/<name>/<name>" under `parent`.
    static Transform* PlayEffect(const std::string& name, Transform* parent);
    /// Instantiates "Effect/ITO/<name>" under `parent`; destroyed after `delay` scaled seconds when above 0.
    static Transform* PlayITOEffect(const std::string& name, Transform* parent, float delay);
    /// A flash whose particles start on the surface of the parent's mesh renderer.
    static Transform* PlayFlash(Transform* parent);
    /// Active particle systems under `node` that simulate in world space simulate relative to `space` instead.
    static void TranslateEffectSimulationWorldToCustom(SceneObject& node, Transform* space);

    /// Tweens the global time scale to `target` over `duration` after `delay` (real seconds),
    /// starting from the scale it has then; stops the running one first.
    static void SetTimeScale(float target, float duration, float delay);
    /// Stops the time-scale tween; the scale stays where it is.
    static void KillTimeScale();
    static constexpr const char* sTimeScaleTweenId = "SetTimeScale";

    /// Raises `parent` above the interface and puts the hand on it; null without a parent
    /// or when it cannot carry a canvas.
    static SceneObject* ShowFingerHint(SceneObject* parent);
    static void HideFingerHint(SceneObject* hand);
    /// Takes back the canvas and raycaster ShowFingerHint gave `target`.
    static void RemoveGuideElevatedCanvas(SceneObject* target);

    // Tutorial steps (GameManagerGuide.cpp): true while the step is still to be shown. Every
    // write saves and tracks "gt_guide", even when the value does not change.
    static bool guideFirstTrial();
    static void setGuideFirstTrial(bool value);
    static bool guideFirstTrialGet();
    static void setGuideFirstTrialGet(bool value);
    static bool guideFirstBuy();
    static void setGuideFirstBuy(bool value);
    static bool guideFirstUse();
    static void setGuideFirstUse(bool value);
    static bool guideFirstUpgrade();
    static void setGuideFirstUpgrade(bool value);
    static bool guideFirstClickChallenge();
    static void setGuideFirstClickChallenge(bool value);

    /// Offers the rating popup when it is due; `done` runs exactly once, after the choice or at once.
    static void RateInGame(std::function<void()> done);

    // Holiday activity: always on, with a fixed far-off end.
    static bool isInNationalDay() { return true; }
    static bool hasNationalDayActivity() { return true; }
    static int32_t remainingNationalDayTime() { return 999'999'999; }  // seconds
    /// "hh:mm:ss" of the remaining time.
    static std::string nationalDayCountdownString();

    // Gift packs: saved counters and flags; each write saves.
    static int32_t qqGiftpackDisplayTimes();
    static void setQqGiftpackDisplayTimes(int32_t value);
    static int32_t attGiftpackDisplayTimes();
    static void setAttGiftpackDisplayTimes(int32_t value);
    static bool qqGiftpackQQGroupNumberHasCopied();
    /// Tracks the copy button and shows the "copied" toast before storing.
    static void setQqGiftpackQQGroupNumberHasCopied(bool value);
    static bool attGiftpackRewardsGetted();
    static void setAttGiftpackRewardsGetted(bool value);
    static bool facebookFansRewardGetted();
    static void setFacebookFansRewardGetted(bool value);
    /// Per local day: the key carries nowDay at the call.
    static bool dailyAirdropQQGiftpackShowed();
    static void setDailyAirdropQQGiftpackShowed(bool value);
    static bool dailyAirdropATTGiftpackShowed();
    static void setDailyAirdropATTGiftpackShowed(bool value);

    // Remote-tunable values, asked of the shell at every use (the default without one).
    static bool ratingsGuide();
    static bool qqGiftpackEnable();
    static int32_t qqGiftpackRewardCount();
    static int32_t qqGiftpackMaxDisplayTimes();
    static std::string qqGiftpackQQGroupNumber();
    static bool attGiftpackEnable();
    static int32_t attGiftpackRewardCount();
    static int32_t attGiftpackMaxDisplayTimes();
    static bool attAppStoreReview();
    static bool attInduce();
    static int32_t airdropRewardCount();
    static bool facebookFansEnable();
    static std::string facebookFansUrl();
    static int32_t facebookFansRewardCount();
    static int32_t gameRewardGetfreeMultiple();
    static int32_t getfreeGemRewardMultiple();
    static int32_t getfreeGemRewardCount();
    static int32_t signinGetfreeMultiple();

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
    static bool ReadGuide(const char* key);
    static void WriteGuide(const char* key, eTrackGuideType type, bool value);
    static std::string FormatText(const std::string& key, const std::string& pattern,
                                  std::initializer_list<FormatArg> args);
    static void ChooseConfig();
    static void LoadSigninClock();
};
