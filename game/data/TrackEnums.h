#pragma once
#include <cstdint>
#include <iterator>
#include <string_view>

// Enumerations sent as field values of analytics events: the member names are what
// the analytics side reads, so they are written exactly as the dashboards expect.

enum class eTrackGuideType : int32_t {
    trialstick = 1,
    getstick = 2,
    buystick = 3,
    usestick = 4,
    upgradestick = 5,
    clickchallenge = 6,
    clicknewyear = 7,
};

enum class eTrackClickButtonType : int32_t {
    signin = 1,
    task = 2,
    weapon = 3,
    motor = 4,
    rate_unlike = 5,
    rate_like = 6,
    redeemcode = 7,
    ceremony = 8,
    challenge = 9,
    challengenow = 10,
    newyear = 11,
    airdrop = 12,
    trackset = 13,
    trackcollect = 14,
    copyQQ = 15,
    homefb = 16,
    fbcollect = 17,
};

/// The member's name; empty for a value outside the enumeration.
constexpr std::string_view TrackEnumName(eTrackGuideType type) {
    constexpr std::string_view names[] = {"trialstick",   "getstick",       "buystick",    "usestick",
                                           "upgradestick", "clickchallenge", "clicknewyear"};
    const int32_t i = int32_t(type) - 1;
    return i >= 0 && i < int32_t(std::size(names)) ? names[i] : std::string_view();
}

constexpr std::string_view TrackEnumName(eTrackClickButtonType type) {
    constexpr std::string_view names[] = {"signin",      "task",       "weapon",       "motor",  "rate_unlike",
                                           "rate_like",   "redeemcode", "ceremony",     "challenge",
                                           "challengenow", "newyear",   "airdrop",      "trackset",
                                           "trackcollect", "copyQQ",    "homefb",       "fbcollect"};
    const int32_t i = int32_t(type) - 1;
    return i >= 0 && i < int32_t(std::size(names)) ? names[i] : std::string_view();
}
