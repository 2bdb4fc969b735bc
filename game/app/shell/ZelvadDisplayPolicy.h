#pragma once
#include <cstdint>
#include <set>

#include "game/data/ZelvadOpportunity.h"

/// Hands out the one full-screen-ad token that interstitials and rewarded videos share, and
/// remembers which interstitial occasions were tried in this ad round. Tokens are the
/// counter plus one, so the first is 1 and 0 always means none.
class ZelvadDisplayPolicy {
public:
    int64_t serial() const { return mSerial; }
    /// The token in use; 0 = none.
    int64_t ActiveToken() const { return mActiveToken; }
    bool IsBusy() const { return mActiveToken != 0; }

    /// A new token, now the active one.
    int64_t Begin();
    /// Frees the token when it is the active one; false when it was not.
    bool Complete(int64_t token);
    /// The three-part agreement: a placement, no full-screen ad, not yet tried in this round.
    bool Agrees(ZelvadOpportunity opportunity, int64_t spaceId) const;
    /// Marks the occasion tried and hands out its token.
    int64_t BeginInterstitial(ZelvadOpportunity opportunity);
    void BeginRound() { mInterstitialAttempted.clear(); }
    bool WasAttempted(ZelvadOpportunity opportunity) const {
        return mInterstitialAttempted.count(opportunity) > 0;
    }

private:
    int64_t mSerial = 0;
    int64_t mActiveToken = 0;
    std::set<ZelvadOpportunity> mInterstitialAttempted;  // in this ad round
};
