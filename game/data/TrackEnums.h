/*
 * Gives each analytics enumeration a compile-time lookup from value to member name. The overloads
 * share one name, so the argument's type picks the table, and the value, shifted where the
 * enumeration starts at 1, is the index into it. Each table must therefore list the names in value
 * order without gaps. A value outside the table gives an empty view, which callers can test for.
 */
#pragma once
#include <cstdint>
#include <iterator>
#include <string_view>

// Enumerations sent as field values of analytics events: the member names are what
// the analytics side reads, so they are written exactly as the dashboards expect.

enum class eTrackGuideType : int32_t {
    // Starts at 1, so 0 is not a member and has no name.
    trialstick = 1,
    getstick = 2,
    buystick = 3,
    usestick = 4,
    upgradestick = 5,
    clickchallenge = 6,
    clicknewyear = 7,
};

// A new member goes at the end with the next number, and its name at the end of the matching
// table; a gap would shift every later name.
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

enum class eTrackActivityType : int32_t {
    signin = 1,
    task = 2,
};

enum class EndPlayType : int32_t {
    // Starts at 0, so a value-initialised EndPlayType reads as incomplete.
    incomplete = 0,
    success = 1,
    fail = 2,
};

/// The ad analytics events, named by their member names.
enum class eTrackAdBehavior : int32_t {
    gt_ad_button_show = 0,
    gt_ad_button_click = 1,
    gt_ad_click = 2,
    gt_ad_show = 3,
    gt_ad_show_end = 4,
};

/// Where an ad sits in the game, as ad analytics reports it.
enum class eTrack_ad_position_type : int32_t {
    lottery = 1,
    revive = 2,
    multipleRewards = 3,
    getPower = 4,
    unlockItem = 5,
    unlockLevel = 6,
    accelerate = 7,
    upgrade = 8,
    skip = 9,
    save = 10,
    task = 11,
    share = 12,
};

/// The member's name; empty for a value outside the enumeration.
constexpr std::string_view TrackEnumName(eTrackGuideType type) {
    // The views point at string literals, which live for the whole program, so a returned name
    // outlives this local array.
    constexpr std::string_view names[] = {"trialstick",   "getstick",       "buystick",    "usestick",
                                          "upgradestick", "clickchallenge", "clicknewyear"};
    // usestick is 4 and reads names[3]. 0 becomes -1 and 8 becomes 7, both outside the seven
    // entries, so both give an empty view.
    const int32_t i = int32_t(type) - 1;
    return i >= 0 && i < int32_t(std::size(names)) ? names[i] : std::string_view();
}

constexpr std::string_view TrackEnumName(eTrackClickButtonType type) {
    constexpr std::string_view names[] = {
        "signin",     "task",         "weapon",    "motor",        "rate_unlike", "rate_like",
        "redeemcode", "ceremony",     "challenge", "challengenow", "newyear",     "airdrop",
        "trackset",   "trackcollect", "copyQQ",    "homefb",       "fbcollect"};
    // The last member, fbcollect = 17, reads names[16].
    const int32_t i = int32_t(type) - 1;
    return i >= 0 && i < int32_t(std::size(names)) ? names[i] : std::string_view();
}

constexpr std::string_view TrackEnumName(eTrackActivityType type) {
    constexpr std::string_view names[] = {"signin", "task"};
    const int32_t i = int32_t(type) - 1;
    return i >= 0 && i < int32_t(std::size(names)) ? names[i] : std::string_view();
}

constexpr std::string_view TrackEnumName(EndPlayType type) {
    constexpr std::string_view names[] = {"incomplete", "success", "fail"};
    // No shift here, since the values start at 0: fail = 2 reads names[2].
    const int32_t i = int32_t(type);
    return i >= 0 && i < int32_t(std::size(names)) ? names[i] : std::string_view();
}

constexpr std::string_view TrackEnumName(eTrackAdBehavior behavior) {
    constexpr std::string_view names[] = {"gt_ad_button_show", "gt_ad_button_click", "gt_ad_click",
                                          "gt_ad_show", "gt_ad_show_end"};
    // Also unshifted: gt_ad_button_show = 0 reads the first entry.
    const int32_t i = int32_t(behavior);
    return i >= 0 && i < int32_t(std::size(names)) ? names[i] : std::string_view();
}

constexpr std::string_view TrackEnumName(eTrack_ad_position_type type) {
    constexpr std::string_view names[] = {"lottery",    "revive",     "multipleRewards",
                                          "getPower",   "unlockItem", "unlockLevel",
                                          "accelerate", "upgrade",    "skip",
                                          "save",       "task",       "share"};
    // Shifted again: task is 11 here and reads names[10], although the same word is 2 in two
    // enumerations above.
    const int32_t i = int32_t(type) - 1;
    return i >= 0 && i < int32_t(std::size(names)) ? names[i] : std::string_view();
}
