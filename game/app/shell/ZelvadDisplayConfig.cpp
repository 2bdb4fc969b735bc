/*
 * Maps each interstitial occasion to its own space id; a value that matches no case leaves the
 * switch and yields 0, which ZelvadDisplayPolicy::Agrees() turns down as no placement.
 */
#include "game/app/shell/ZelvadDisplayConfig.h"

int64_t ZelvadDisplayConfig::Slot(ZelvadOpportunity opportunity) const {
    switch (opportunity) {
    case ZelvadOpportunity::NormalEnd:
        return interstitialNormalEndSpaceId;
    case ZelvadOpportunity::Result:
        return interstitialResultSpaceId;
    case ZelvadOpportunity::ChallengeEnd:
        return interstitialChallengeEndSpaceId;
    case ZelvadOpportunity::ChallengeRevive:
        return interstitialChallengeReviveSpaceId;
    case ZelvadOpportunity::NormalRevive:
        return interstitialNormalReviveSpaceId;
    }
    return 0;
}
