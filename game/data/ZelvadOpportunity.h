#pragma once
#include <cstdint>
#include <iterator>
#include <string_view>

/// The occasions an interstitial may show on. Each has its own space id; the member names
/// are sent in analytics, so they are written exactly as the dashboards expect.
enum class ZelvadOpportunity : int32_t {
    NormalEnd = 0,
    Result = 1,
    ChallengeEnd = 2,
    ChallengeRevive = 3,
    NormalRevive = 4,
};

/// The member's name; empty for a value outside the enumeration.
constexpr std::string_view ZelvadOpportunityName(ZelvadOpportunity opportunity) {
    constexpr std::string_view names[] = {"NormalEnd", "Result", "ChallengeEnd", "ChallengeRevive",
                                          "NormalRevive"};
    const int32_t i = int32_t(opportunity);
    return i >= 0 && i < int32_t(std::size(names)) ? names[i] : std::string_view();
}

constexpr bool IsZelvadOpportunity(ZelvadOpportunity opportunity) {
    return !ZelvadOpportunityName(opportunity).empty();
}
