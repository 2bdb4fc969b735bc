/*
 * Turns an ad tag or an opportunity into the fields of an ad event and passes them to GameManager.
 * Both Track overloads meet in Emit, and the space ids come from two static records that Load
 * fills together on first use. A reset registered with HostStatics clears both, so the next lookup
 * reads the configuration again from the current world.
 */
#include "game/app/shell/ZelvadAnalytics.h"

#include "engine/core/HostStatics.h"
#include "engine/core/World.h"
#include "game/app/shell/ZelvadConfigReader.h"
#include "game/data/GameManager.h"

// Initialising this constant is what registers the reset. The lambda must clear both records
// together, because Load tests only one of them.
const bool ZelvadAnalytics::sResetRegistered = HostStatics::Add([] {
    sDisplayConfig.reset();
    sRewardConfig.reset();
});

void ZelvadAnalytics::Load() {
    (void)sResetRegistered;
    // The display record alone serves as the mark for "already loaded", since both are filled
    // below in the same call.
    if (sDisplayConfig) return;
    // The controllers report a broken asset; here it only means empty placement ids.
    const std::optional<std::string> text = ZelvadConfigReader::LoadText(World::Current());
    // Both records are filled before the text is checked, so the accessors can dereference them
    // even when there is no text, and a failed read still counts as loaded.
    sDisplayConfig = ZelvadDisplayConfig();
    sRewardConfig = ZelvadRewardAds::Config();
    if (!text) return;
    // The two parts are taken separately: if the display part gives no record, its empty default
    // stays while a good reward part is still used.
    if (auto display = ZelvadConfigReader::Display(*text).record) sDisplayConfig = *display;
    if (auto reward = ZelvadConfigReader::Reward(*text).record) sRewardConfig = std::move(*reward);
}

// The reference points into the static record and ends with a reset, so callers should read from
// it and not keep it.
const ZelvadDisplayConfig& ZelvadAnalytics::DisplayConfig() {
    Load();
    return *sDisplayConfig;
}

const ZelvadRewardAds::Config& ZelvadAnalytics::RewardConfig() {
    Load();
    return *sRewardConfig;
}

int64_t ZelvadAnalytics::SpaceId(eAdsTag tag) {
    const ZelvadDisplayConfig& d = DisplayConfig();
    switch (tag) {
    case eAdsTag::banner_game:
        return d.bannerSpaceId;
    case eAdsTag::native_end:
        return d.nativeResultSpaceId;
    case eAdsTag::native_continue:
        return d.nativeReviveSpaceId;
    case eAdsTag::inter_end:
        return d.interstitialNormalEndSpaceId;
    case eAdsTag::inter_challenge_end:
        return d.interstitialChallengeEndSpaceId;
    default:
        // Tags without a case above are looked up among the reward slots, so a new banner, native
        // or interstitial tag needs its own case.
        return RewardConfig().RewardSlot(tag);
    }
}

int64_t ZelvadAnalytics::SpaceId(ZelvadOpportunity opportunity) {
    return DisplayConfig().Slot(opportunity);
}

std::string ZelvadAnalytics::AdType(eAdsTag tag) {
    return std::string(AdsTagKindName(tag));
}

void ZelvadAnalytics::Track(eTrackAdBehavior behaviour, eAdsTag tag, const std::string& result,
                            int32_t sdkCode) {
    // The position type is found in two steps: the tag gives GameManager's ad type, and that gives
    // the description.
    Emit(behaviour, AdType(tag), SpaceId(tag), std::string(AdsTagName(tag)),
         GameManager::AdType2Description(GameManager::AdsTag2AdType(tag)), result, sdkCode);
}

void ZelvadAnalytics::Track(eTrackAdBehavior behaviour, ZelvadOpportunity opportunity,
                            const std::string& result, int32_t sdkCode) {
    // An opportunity is always an interstitial, so the position type is a fixed text and AdType
    // gives "inter" whatever the value.
    Emit(behaviour, AdType(opportunity), SpaceId(opportunity),
         std::string(ZelvadOpportunityName(opportunity)), "插屏", result, sdkCode);
}

void ZelvadAnalytics::Emit(eTrackAdBehavior behaviour, const std::string& adType, int64_t spaceId,
                           const std::string& position, const std::string& positionType,
                           const std::string& result, int32_t sdkCode) {
    GameManager::SendAdEvent(behaviour, adType, spaceId, position, positionType, result, sdkCode);
}

void ZelvadAnalytics::RememberLastInterstitial(ZelvadOpportunity opportunity) {
    // The opportunity is converted first because GameManager remembers the last ad as a tag.
    GameManager::RememberLastAdsTag(AdsTagForOpportunity(opportunity));
}

eAdsTag ZelvadAnalytics::AdsTagForOpportunity(ZelvadOpportunity opportunity) {
    return GameManager::InterstitialTagOf(opportunity);
}

void ZelvadAnalytics::RecordRewardSuccess() {
    GameManager::RecordRewardVideoMilestone();
}

void ZelvadAnalytics::RecordInterstitialSuccess() {
    GameManager::RecordInterstitialAdMilestone();
}
