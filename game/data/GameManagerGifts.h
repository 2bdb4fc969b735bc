#pragma once
#include <cstdint>
#include <string>

/// The hub's gift packs and holiday activity: saved counters and flags (each write saves),
/// and the remote-tunable rewards, asked of the shell at every use (the default without
/// one). Static only; reached as GameManager::qqGiftpackEnable.
class GameManagerGifts {
public:
    GameManagerGifts() = delete;

    // Holiday activity: always on, with a fixed far-off end.
    static bool isInNationalDay() { return true; }
    static bool hasNationalDayActivity() { return true; }
    static int32_t remainingNationalDayTime() { return 999'999'999; }  // seconds
    /// "hh:mm:ss" of the remaining time.
    static std::string nationalDayCountdownString();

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
    /// The fan page was opened in this run of the game (not saved): a return to the game then
    /// offers its reward until it is claimed.
    static bool justClickFacebookFansUrl() { return sJustClickFacebookFansUrl; }
    static void setJustClickFacebookFansUrl(bool value) { sJustClickFacebookFansUrl = value; }
    /// Per local day: the key carries nowDay at the call.
    static bool dailyAirdropQQGiftpackShowed();
    static void setDailyAirdropQQGiftpackShowed(bool value);
    static bool dailyAirdropATTGiftpackShowed();
    static void setDailyAirdropATTGiftpackShowed(bool value);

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

private:
    static inline bool sJustClickFacebookFansUrl = false;
    static const bool sResetRegistered;
};
