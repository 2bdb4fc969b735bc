/*
 * Shapes a paragraph through fribidi and works out the order in which its characters are
 * displayed. Analyse runs once over a whole paragraph; VisualOrder then reorders any range of the
 * result. Shaping keeps one entry per input character, so indices, levels and shaped text stay
 * aligned, and ToVisual drops the removed marks only at the end.
 */
#include "engine/text/BidiShaper.h"

#include <fribidi.h>

#include <algorithm>
#include <numeric>

bool BidiParagraph::HasRightToLeft() const {
    for (uint8_t level : levels)
        if (level & 1) return true;
    return false;
}

bool BidiShaper::ContainsRightToLeft(std::u32string_view text) {
    for (char32_t c : text) {
        const FriBidiCharType type = fribidi_get_bidi_type(FriBidiChar(c));
        if (FRIBIDI_IS_RTL(type) && FRIBIDI_IS_STRONG(type)) return true;
    }
    return false;
}

BidiParagraph BidiShaper::Analyse(std::u32string_view paragraph) {
    BidiParagraph out;
    // Plain text and zero levels are filled in first, so each early return below still hands back
    // a usable left-to-right paragraph.
    out.shaped.assign(paragraph.begin(), paragraph.end());
    const auto len = FriBidiStrIndex(paragraph.size());
    out.levels.assign(paragraph.size(), 0);
    if (len == 0 || !ContainsRightToLeft(paragraph)) return out;

    // A separate copy, because fribidi_shape rewrites it in place.
    std::vector<FriBidiChar> str(paragraph.begin(), paragraph.end());
    std::vector<FriBidiCharType> types(paragraph.size());
    std::vector<FriBidiBracketType> brackets(paragraph.size());
    std::vector<FriBidiLevel> levels(paragraph.size());
    std::vector<FriBidiArabicProp> arabic(paragraph.size());
    // The calls build on each other: brackets need the types, levels need both, and joining needs
    // the levels.
    fribidi_get_bidi_types(str.data(), len, types.data());
    fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
    // Neutral going in, so fribidi resolves the direction and writes it back here.
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()) == 0)
        return out;  // allocation failure inside fribidi: show the text unshaped
    fribidi_get_joining_types(str.data(), len, arabic.data());
    fribidi_join_arabic(types.data(), len, levels.data(), arabic.data());
    fribidi_shape(FRIBIDI_FLAG_SHAPE_MIRRORING | FRIBIDI_FLAGS_ARABIC, levels.data(), len, arabic.data(),
                  str.data());

    out.shaped.assign(str.begin(), str.end());
    for (size_t i = 0; i < levels.size(); ++i)
        out.levels[i] = uint8_t(levels[i]);
    out.rightToLeft = FRIBIDI_IS_RTL(base);
    return out;
}

std::vector<int> BidiShaper::VisualOrder(const BidiParagraph& paragraph, size_t start, size_t length) {
    std::vector<int> order(length);
    std::iota(order.begin(), order.end(), int(start));
    if (length == 0 || !paragraph.HasRightToLeft()) return order;
    // L2: from the highest level down to the lowest odd level, reverse every run at
    // or above that level. Trailing white space takes the base level first (L1).
    std::vector<uint8_t> levels(paragraph.levels.begin() + long(start),
                                paragraph.levels.begin() + long(start + length));
    const uint8_t baseLevel = paragraph.rightToLeft ? 1 : 0;
    // With base level 0, a Hebrew word and its trailing space at levels 1 1 1 become 1 1 0, and
    // the space stays at the right end instead of moving to the front.
    for (size_t i = length; i-- > 0;) {
        const char32_t c = paragraph.shaped[start + i];
        if (c != U' ' && c != U'\t') break;
        levels[i] = baseLevel;
    }
    uint8_t highest = 0;
    uint8_t lowestOdd = 255;
    for (uint8_t l : levels) {
        highest = std::max(highest, l);
        if (l & 1) lowestOdd = std::min(lowestOdd, l);
    }
    // Levels 0 1 1 2 2 turn order 0 1 2 3 4 into 0 1 2 4 3 at level 2, then into 0 3 4 2 1 at
    // level 1. A range without odd levels leaves lowestOdd at 255 and skips the loop.
    for (int level = highest; level >= int(lowestOdd) && level > 0; --level) {
        size_t i = 0;
        while (i < length) {
            if (levels[i] >= level) {
                size_t j = i;
                while (j < length && levels[j] >= level)
                    ++j;
                std::reverse(order.begin() + long(i), order.begin() + long(j));
                std::reverse(levels.begin() + long(i), levels.begin() + long(j));
                i = j;
            } else {
                ++i;
            }
        }
    }
    return order;
}

std::u32string BidiShaper::ToVisual(std::u32string_view paragraph) {
    const BidiParagraph analysed = Analyse(paragraph);
    std::u32string out;
    for (int index : VisualOrder(analysed, 0, analysed.shaped.size())) {
        const char32_t c = analysed.shaped[size_t(index)];
        // Marks are skipped after ordering, since removing them earlier would shift the indices.
        if (c != sRemovedMark) out.push_back(c);
    }
    return out;
}
