#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

/// Where a paragraph may wrap, by the Unicode line-breaking rules: closing punctuation and
/// non-starters (，。、！？：；）」』) never start a line, opening punctuation (（「『) never ends
/// one, ideographs break between any two, and other scripts break after spaces.
class LineBreaker {
public:
    LineBreaker();
    ~LineBreaker();
    LineBreaker(const LineBreaker&) = delete;
    LineBreaker& operator=(const LineBreaker&) = delete;

    /// Sets allowed[i] (one entry per character) when a line may start at paragraph[i];
    /// allowed[0] is always clear.
    void FindBreaks(std::u32string_view paragraph, std::vector<uint8_t>& allowed);

private:
    void FindSimpleBreaks(std::u32string_view paragraph, std::vector<uint8_t>& allowed) const;

    struct Rules;
    std::unique_ptr<Rules> mRules;  // null when the rules could not be loaded
};
