/*
 * Decides whether an ad may play for a placement tag and reports what became of it. A request
 * looks up the tag's record through Record, checks the gate, then hands the ad to the current
 * GameShell with a closure that does the bookkeeping when the ad ends. The records, the time the
 * last interstitial ended and the last played tag are static state shared by these methods.
 * InitAdsControlInformation should run first, though Record fills in a tag that is asked for
 * earlier. Tracking helpers turn tags and numbers into event fields.
 */
#include "game/data/GameManagerAds.h"

#include "engine/core/HostStatics.h"
#include "engine/core/World.h"
#include "game/data/GameManager.h"
#include "game/data/GameShell.h"
#include "game/data/ThemeManager.h"

// The reset empties the map rather than refilling it, so the next Init or Record call reads the
// records again.
const bool GameManagerAds::sResetRegistered = HostStatics::Add([] {
    AdsCIs.clear();
    sLastInterstitialAdTime = 0;
    sLastPlayAdsTag = eAdsTag::none;
});

// Clearing the map ends the life of every record, so a reference obtained from Record must not be
// kept across this call.
void GameManagerAds::InitAdsControlInformation() {
    (void)sResetRegistered;
    GameShell* shell = GameShell::Current();
    const std::string abt = shell ? shell->abtValue() : std::string();
    AdsCIs.clear();
    for (int32_t i = 0; i < sAdsTagCount; ++i) {
        const eAdsTag tag = eAdsTag(i);
        AdsControlInformation info = AdsControlInformation::Read(tag, abt);
        // Every start and every remote update hands out the full allowance again: the
        // counter only keeps the plays of one run within one day.
        info.setDayRemainTimes(info.maxTimes);
        AdsCIs[tag] = std::move(info);
    }
}

// The returned reference points into AdsCIs. Adding other tags leaves it valid, since std::map
// does not move its elements, but clearing the map does not.
const AdsControlInformation& GameManagerAds::Record(eAdsTag tag) {
    auto it = AdsCIs.find(tag);
    if (it != AdsCIs.end()) return it->second;
    // Only before Init: the defaults, without touching today's counter.
    GameShell* shell = GameShell::Current();
    return AdsCIs[tag] = AdsControlInformation::Read(tag, shell ? shell->abtValue() : std::string());
}

// Without a shell the text goes to the log, so a refusal still leaves a trace.
void GameManagerAds::Toast(const std::string& text) {
    if (GameShell* shell = GameShell::Current())
        shell->ShowTips(text, 500, 32, 2);
    else
        GameShell::LogTips(text, 2);
}

void GameManagerAds::PlayInterstitialAd(eAdsTag tag, std::function<void()> callback) {
    const AdsControlInformation& info = Record(tag);
    const ZelvadOpportunity opportunity = OpportunityOf(tag);
    GameShell* shell = GameShell::Current();
    const float now = World::Current().clock().unscaledTime();
    // All conditions must hold, and shell is tested before it is dereferenced. The cooldown
    // comparison is strict: with cdSeconds 30 and the last interstitial ended at 100, a request at
    // 130 is refused and one at 130.5 passes. As the stored time starts at 0, the first
    // interstitial also waits until the clock has passed cdSeconds.
    const bool allowed = info.open && info.dayRemainTimes() >= 1 &&
                         now - sLastInterstitialAdTime > float(info.cdSeconds) &&
                         ThemeManager::Instance().playTimes() >= info.openLevel && shell &&
                         shell->CanRequestInterstitial(opportunity);
    if (!allowed) {
        // A refusal is tracked as a failed show, and the callback still runs so that the caller's
        // flow continues.
        TrackAd(eTrackAdBehavior::gt_ad_show_end, tag, "failed", 0);
        if (callback) callback();
        return;
    }
    // The play is spent before the ad is shown, whatever the shell then does with it. Rewarded
    // videos differ: they spend one only when the reward was earned.
    info.setDayRemainTimes(info.dayRemainTimes() - 1);
    shell->RememberLastInterstitial(opportunity);
    shell->ShowInterstitial(opportunity, [callback = std::move(callback)] {
        // The cooldown runs from the moment the interstitial ended.
        sLastInterstitialAdTime = World::Current().clock().unscaledTime();
        if (callback) callback();
    });
}

void GameManagerAds::PlayRewardsVideoAds(eAdsTag tag, std::function<void(bool)> callback) {
    const AdsControlInformation& info = Record(tag);
    // Neither a closed placement nor a used-up allowance reaches the shell. The toast tells the
    // two apart, and the callback gets false before the method returns.
    if (!info.open || info.dayRemainTimes() < 1) {
        Toast(info.open ? "今日领取次数已用完，请明天再来。" : "该奖励暂未开放。");
        if (callback) callback(false);
        return;
    }
    // The closure keeps the tag and not the record reference, because it may run long after this
    // method has returned.
    auto report = [tag, callback = std::move(callback)](bool earned) {
        if (earned) {
            // Looked up afresh, since a remote update during the video may have rebuilt the map
            // and destroyed the earlier record.
            const AdsControlInformation& record = Record(tag);
            record.setDayRemainTimes(record.dayRemainTimes() - 1);
        } else {
            GameShell* now = GameShell::Current();
            const std::optional<std::string> message = now ? now->RewardedLastMessage() : std::nullopt;
            // The shell's own message wins; the general text stands in when there is no shell, no
            // message or an empty one.
            Toast(message && !message->empty() ? *message : "暂无可播放的广告，请稍后再试。");
        }
        if (callback) callback(earned);
    };
    // With no shell the same closure runs at once with false, so the toast and the callback behave
    // as after a failed video.
    if (GameShell* shell = GameShell::Current())
        shell->ShowRewarded(tag, std::move(report));
    else
        report(false);
}

// Asks the same open and allowance questions as PlayRewardsVideoAds, plus whether a video is
// available, but shows no toast and spends nothing.
bool GameManagerAds::CanPlayRewardsVideoAds(eAdsTag tag) {
    GameShell* shell = GameShell::Current();
    const AdsControlInformation& info = Record(tag);
    return shell && shell->IsRewardedAvailable() && info.open && info.dayRemainTimes() >= 1;
}

// Without a shell this does nothing, and there is no callback through which the caller could learn
// of it.
void GameManagerAds::ShowNativeAd(eAdsTag tag, Transform* owner) {
    if (GameShell* shell = GameShell::Current()) shell->ShowNative(tag, owner);
}

void GameManagerAds::HideNativeAd(Transform* owner) {
    if (GameShell* shell = GameShell::Current()) shell->HideNative(owner);
}

void GameManagerAds::ShowBanner() {
    if (GameShell* shell = GameShell::Current()) shell->RefreshBanner();
}

void GameManagerAds::TrackAd(eTrackAdBehavior behaviour, eAdsTag tag, const std::string& result,
                             int32_t sdkCode) {
    if (GameShell* shell = GameShell::Current()) shell->TrackAd(behaviour, tag, result, sdkCode);
}

void GameManagerAds::SendAdEvent(eTrackAdBehavior behaviour, const std::string& adType, int64_t spaceId,
                                 const std::string& position, const std::string& positionType,
                                 const std::string& result, int32_t sdkCode) {
    EventParameters fields = EventParameters::object();
    fields["ad_type"] = adType;
    // The field is present in every event: a spaceId of 0 gives empty text, 123 gives "123". The
    // result and sdk_code fields are left out altogether when they have nothing to say.
    fields["rit_id"] = spaceId >= 1 ? std::to_string(spaceId) : std::string();
    fields["ad_position"] = position;
    fields["ad_position_type"] = positionType;
    if (!result.empty()) fields["result"] = result;
    if (sdkCode != 0) fields["sdk_code"] = sdkCode;
    GameManager::Track(std::string(TrackEnumName(behaviour)), std::move(fields));
}

// The click arrives without a tag, so it is booked on the one last passed to RememberLastAdsTag,
// or on none if there has been no such call.
void GameManagerAds::OnADWasClicked() {
    TrackAd(eTrackAdBehavior::gt_ad_click, sLastPlayAdsTag, std::string(), 0);
}

eTrack_ad_position_type GameManagerAds::AdsTag2AdType(eAdsTag tag) {
    using P = eTrack_ad_position_type;
    switch (tag) {
    case eAdsTag::inter_end:
    case eAdsTag::inter_challenge_end:
        return P::unlockLevel;
    case eAdsTag::reward_game_continue:
    case eAdsTag::reward_challenge_continue:
    case eAdsTag::reward_game_result_lottery_playagain:
        return P::revive;
    case eAdsTag::reward_game_result_getfree:
    case eAdsTag::reward_signin_getfree:
    case eAdsTag::reward_game_bonus_result_getfree:
        return P::multipleRewards;
    case eAdsTag::reward_shop_motor:
    case eAdsTag::reward_shop_weapon:
    case eAdsTag::reward_trial_motor:
    case eAdsTag::reward_trial_weapon:
    case eAdsTag::reward_change_motor:
    case eAdsTag::reward_change_weapon:
    case eAdsTag::reward_shield:
        return P::unlockItem;
    case eAdsTag::reward_gem_getfree:
    case eAdsTag::reward_gem_airdrop:
        return P::getPower;
    case eAdsTag::reward_complete_task:
    case eAdsTag::reward_refresh_task:
        return P::skip;
    case eAdsTag::reward_shop_weapon_upgrade:
    case eAdsTag::reward_home_weapon_upgrade:
    case eAdsTag::reward_shop_motor_upgrade:
    case eAdsTag::reward_home_motor_upgrade:
        return P::upgrade;
    // Every tag without a case of its own, none included, counts as lottery. A new tag lands here
    // silently until it is listed above.
    default:
        return P::lottery;
    }
}

std::string GameManagerAds::AdType2Description(eTrack_ad_position_type type) {
    using P = eTrack_ad_position_type;
    // There is no default label, so compilers that check enum switches can point out a type added
    // without a text; such a type would get the empty string below.
    switch (type) {
    case P::lottery:
        return "抽奖";
    case P::revive:
        return "复活";
    case P::multipleRewards:
        return "多倍奖励";
    case P::getPower:
        return "体力获取";
    case P::unlockItem:
        return "解锁物品";
    case P::unlockLevel:
        return "解锁关卡";
    case P::accelerate:
        return "加速";
    case P::upgrade:
        return "升级物品";
    case P::skip:
        return "跳过";
    case P::save:
        return "保留进度";
    case P::task:
        return "每日任务";
    case P::share:
        return "分享";
    }
    return std::string();
}
