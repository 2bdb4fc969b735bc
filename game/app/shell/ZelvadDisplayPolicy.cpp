/*
 * Tracks the running full-screen ad by a serial token, where a newer Begin() replaces the older:
 * after tokens 1 and 2, Complete(1) returns false and 2 stays active.
 */
#include "game/app/shell/ZelvadDisplayPolicy.h"

int64_t ZelvadDisplayPolicy::Begin() {
    mActiveToken = ++mSerial;
    return mActiveToken;
}

bool ZelvadDisplayPolicy::Complete(int64_t token) {
    // Without the zero test, Complete(0) would match the idle state and report success.
    if (token == 0 || token != mActiveToken) return false;
    mActiveToken = 0;
    return true;
}

bool ZelvadDisplayPolicy::Agrees(ZelvadOpportunity opportunity, int64_t spaceId) const {
    return spaceId > 0 && !IsBusy() && !WasAttempted(opportunity);
}

int64_t ZelvadDisplayPolicy::BeginInterstitial(ZelvadOpportunity opportunity) {
    mInterstitialAttempted.insert(opportunity);
    return Begin();
}
