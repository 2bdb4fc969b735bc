#pragma once
#include <cstdint>
#include <string>

#include "game/data/eAdsTag.h"

/// The gating record of one ad placement: a remote-tunable switch, a daily allowance, and
/// for interstitials a cooldown and a minimum progress. Remote keys and the day counter's
/// saved key start with `name`, so A/B groups tune and count apart.
class AdsControlInformation {
public:
    AdsControlInformation() = default;
    /// The defaults, then the remote values read in the order _open, _maxTimes, _cdSeconds, _openLevel.
    static AdsControlInformation Read(eAdsTag tag, const std::string& abtValue);

    std::string name;
    bool open = true;
    int32_t maxTimes = 99999;  // plays per local day
    int32_t cdSeconds = 60;    // interstitials: unscaled seconds after the last one closed
    int32_t openLevel = 5;     // interstitials: completed levels needed

    /// The saved key of today's remaining plays.
    std::string days() const;
    /// Today's remaining plays; `maxTimes` until something is written today.
    int32_t dayRemainTimes() const;
    /// Stores and saves at once.
    void setDayRemainTimes(int32_t value) const;
};
