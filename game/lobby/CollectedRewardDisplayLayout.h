#pragma once
#include <string_view>

class Transform;

/// Centres a collected-reward row (label, amount, currency icon) on its parent, each element
/// sized to its text. Static only.
class CollectedRewardDisplayLayout {
public:
    static constexpr float GapLabelAmount = 8.0f;  // interface units
    static constexpr float GapAmountIcon = 10.0f;

    CollectedRewardDisplayLayout() = delete;

    /// The row at `displayPath` below `root`; nothing when the row or one of its parts is missing.
    static void CenterRow(Transform& root, std::string_view displayPath);
};
