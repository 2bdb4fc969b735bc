#pragma once
#include <functional>
#include <map>
#include <string>

#include "game/data/AdsControlInformation.h"
#include "game/data/TrackEnums.h"
#include "game/data/ZelvadOpportunity.h"
#include "game/data/eAdsTag.h"

class Transform;

/// The hub's ad gating: one gating record per placement tag and the gates every ad of the
/// game goes through. The ad layer above answers through GameShell; without it each gate
/// refuses at once and still calls back. Static only; reached as GameManager::PlayInterstitialAd.
class GameManagerAds {
public:
    GameManagerAds() = delete;

    /// (Re)builds every tag's record with its full daily allowance.
    static void InitAdsControlInformation();
    /// An interstitial for the tag when its gate allows; `callback` (may be empty) runs once
    /// when it ends, or at once when refused.
    static void PlayInterstitialAd(eAdsTag tag, std::function<void()> callback);
    /// A rewarded video for the tag; `callback` (may be empty) gets true when the reward was
    /// earned. Every failure shows a toast first.
    static void PlayRewardsVideoAds(eAdsTag tag, std::function<void(bool)> callback);
    static bool CanPlayRewardsVideoAds(eAdsTag tag);
    /// The native ad inside the popup `owner`.
    static void ShowNativeAd(eAdsTag tag, Transform* owner);
    /// Null releases the native ad wherever it is.
    static void HideNativeAd(Transform* owner);
    static void ShowBanner();
    /// One ad event for the placement; `result` is sent only when not empty, `sdkCode` only when not 0.
    static void TrackAd(eTrackAdBehavior behaviour, eAdsTag tag, const std::string& result, int32_t sdkCode);
    /// The shell's ad-click notification lands here.
    static void OnADWasClicked();
    static void RememberLastAdsTag(eAdsTag tag) { sLastPlayAdsTag = tag; }
    static eTrack_ad_position_type AdsTag2AdType(eAdsTag tag);
    static std::string AdType2Description(eTrack_ad_position_type type);
    /// The occasion an interstitial tag shows on.
    static ZelvadOpportunity OpportunityOf(eAdsTag tag) {
        return tag == eAdsTag::inter_challenge_end ? ZelvadOpportunity::ChallengeEnd
                                                   : ZelvadOpportunity::NormalEnd;
    }

    /// The tag an interstitial of the occasion is counted under.
    static eAdsTag InterstitialTagOf(ZelvadOpportunity opportunity) {
        return opportunity == ZelvadOpportunity::ChallengeEnd ? eAdsTag::inter_challenge_end
                                                              : eAdsTag::inter_end;
    }
    /// Sends one ad event with its fields in the order the analytics side reads them; `spaceId`
    /// below 1 goes as empty text, `result` only when not empty, `sdkCode` only when not 0.
    static void SendAdEvent(eTrackAdBehavior behaviour, const std::string& adType, int64_t spaceId,
                            const std::string& position, const std::string& positionType,
                            const std::string& result, int32_t sdkCode);

    static inline std::map<eAdsTag, AdsControlInformation> AdsCIs;
    static inline float sLastInterstitialAdTime = 0;  // unscaled seconds of the last interstitial's end
    static inline eAdsTag sLastPlayAdsTag = eAdsTag::none;

private:
    static const AdsControlInformation& Record(eAdsTag tag);
    static void Toast(const std::string& text);
    static const bool sResetRegistered;  // back to no records with every host
};
