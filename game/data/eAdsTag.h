/*
 * Numbers the ad placements and turns each tag into its own name or into the kind of ad it stands
 * for. The name comes from a table indexed directly by the tag's value, while the kind comes from
 * a switch that lists only the banner, native and interstitial tags. A new tag therefore touches
 * the enumeration, the name table and the tag count together, and the switch as well unless its
 * kind is "rv".
 */
#pragma once
#include <cstdint>
#include <iterator>
#include <string_view>

/// Every place that offers or shows an ad names it by one of these tags. The names are saved
/// keys, remote keys and analytics text, so they are written exactly as those expect.
enum class eAdsTag : int32_t {
    // Being 0, this is what a value-initialised tag holds, and it has a real name, "none", not an
    // empty one.
    none = 0,
    banner_game = 1,
    native_end = 2,
    native_continue = 3,
    inter_end = 4,
    inter_challenge_end = 5,
    inter_newyear_end = 6,
    // From here to the end the tags are reward ones; AdsTagKindName has no case for them and
    // relies on its default.
    reward_game_continue = 7,
    reward_game_result_getfree = 8,
    reward_shop_motor = 9,
    reward_shop_weapon = 10,
    reward_trial_motor = 11,
    reward_trial_weapon = 12,
    reward_gem_getfree = 13,
    reward_gem_airdrop = 14,
    reward_signin_getfree = 15,
    reward_complete_task = 16,
    reward_refresh_task = 17,
    reward_game_bonus_result_getfree = 18,
    reward_shop_weapon_upgrade = 19,
    reward_home_weapon_upgrade = 20,
    reward_shop_motor_upgrade = 21,
    reward_home_motor_upgrade = 22,
    reward_change_motor = 23,
    reward_change_weapon = 24,
    reward_shield = 25,
    reward_challenge_continue = 26,
    reward_game_result_lottery_addtimes = 27,
    reward_game_result_lottery_playagain = 28,
    reward_newyear_challenge = 29,
    // The highest value must stay one below sAdsTagCount: values 0 to 30 make 31 tags.
    reward_newyear_continue = 30,
};

/// The tag's name; empty for a value outside the enumeration.
constexpr std::string_view AdsTagName(eAdsTag tag) {
    // The order must follow the enumeration exactly; two swapped lines would still compile but
    // report one placement under the other's name.
    constexpr std::string_view names[] = {"none",
                                          "banner_game",
                                          "native_end",
                                          "native_continue",
                                          "inter_end",
                                          "inter_challenge_end",
                                          "inter_newyear_end",
                                          "reward_game_continue",
                                          "reward_game_result_getfree",
                                          "reward_shop_motor",
                                          "reward_shop_weapon",
                                          "reward_trial_motor",
                                          "reward_trial_weapon",
                                          "reward_gem_getfree",
                                          "reward_gem_airdrop",
                                          "reward_signin_getfree",
                                          "reward_complete_task",
                                          "reward_refresh_task",
                                          "reward_game_bonus_result_getfree",
                                          "reward_shop_weapon_upgrade",
                                          "reward_home_weapon_upgrade",
                                          "reward_shop_motor_upgrade",
                                          "reward_home_motor_upgrade",
                                          "reward_change_motor",
                                          "reward_change_weapon",
                                          "reward_shield",
                                          "reward_challenge_continue",
                                          "reward_game_result_lottery_addtimes",
                                          "reward_game_result_lottery_playagain",
                                          "reward_newyear_challenge",
                                          "reward_newyear_continue"};
    // The values start at 0, so no shift is needed: reward_shield = 25 reads names[25]. A cast
    // value such as -1 or 31 fails the range test below and gives an empty view.
    const int32_t i = int32_t(tag);
    return i >= 0 && i < int32_t(std::size(names)) ? names[i] : std::string_view();
}

/// How many tags there are (none included).
constexpr int32_t sAdsTagCount = 31;

/// The kind of ad a tag places, as ad analytics names it: "banner", "native", "inter" or "rv".
constexpr std::string_view AdsTagKindName(eAdsTag tag) {
    // Switches on the value and not on the name's prefix, so a new banner, native or interstitial
    // tag needs its own case here even when its name follows the pattern.
    switch (tag) {
    case eAdsTag::banner_game:
        return "banner";
    case eAdsTag::native_end:
    case eAdsTag::native_continue:
        return "native";
    case eAdsTag::inter_end:
    case eAdsTag::inter_challenge_end:
    case eAdsTag::inter_newyear_end:
        return "inter";
    // Takes every tag without a case, which includes none and values outside the enumeration, so
    // the result is never empty; a caller that treats those differently has to test the tag first.
    default:
        return "rv";
    }
}
