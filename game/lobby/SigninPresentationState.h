#pragma once
#include <cstdint>
#include <string>

class SigninTemplate;

/// The sign-in calendar's paging and claim rules, shared by the popup and its view.
class SigninPresentationState {
public:
    static constexpr int32_t sDaysPerPage = 5;

    SigninPresentationState() = delete;

    /// A day is due: some row is left, the count is sane and the local-day wait is over.
    static bool CanClaim(int32_t claimed, int32_t total, bool ready);
    /// The atlas sprite of the row's reward: the shop item's icon on an equipment day when the
    /// shop holds it, else the row's own icon.
    static std::string RewardIcon(const SigninTemplate& row);
    /// The first row of the page to show. While waiting for the next day the page keeps the
    /// day claimed last, so a claimed fifth day does not flip the page before midnight.
    static int32_t PageStart(int32_t claimed, int32_t total, bool ready);
};
