#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// One paragraph after bidi analysis: characters still in logical order but
/// already shaped (Arabic presentation forms, mirrored brackets). A lam-alef
/// ligature leaves U+FEFF in the place of its second letter; layout skips it.
struct BidiParagraph {
    std::u32string shaped;
    std::vector<uint8_t> levels;  // embedding level per character; odd is right to left
    bool rightToLeft = false;     // resolved base direction
    bool HasRightToLeft() const;
};

/// Right-to-left support through fribidi: bidi levels, Arabic joining and shaping,
/// and the visual order of each laid-out line.
class BidiShaper {
public:
    static constexpr char32_t sRemovedMark = 0xFEFF;

    /// True when the text holds any strongly right-to-left character.
    static bool ContainsRightToLeft(std::u32string_view text);
    /// Base direction follows the first strong character.
    static BidiParagraph Analyse(std::u32string_view paragraph);
    /// Logical indices (into the paragraph) in left-to-right display order for the
    /// characters [start, start + length).
    static std::vector<int> VisualOrder(const BidiParagraph& paragraph, size_t start, size_t length);
    /// The whole paragraph shaped and in display order, without removed marks.
    static std::u32string ToVisual(std::u32string_view paragraph);
};
