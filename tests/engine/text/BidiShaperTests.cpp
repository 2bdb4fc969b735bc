#include "engine/text/BidiShaper.h"

#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

TEST(BidiShaper, ArabicIsJoinedAndReversed) {
    // "salam": seen, lam, alef, meem.
    const std::u32string logical = U"\u0633\u0644\u0627\u0645";
    const std::u32string visual = BidiShaper::ToVisual(logical);
    // Lam-alef becomes one ligature (final form after a joining seen); seen is initial, meem isolated.
    // Read left to right on screen: meem, lam-alef, seen.
    EXPECT_EQ(visual, (std::u32string{0xFEE1, 0xFEFC, 0xFEB3}));
}

TEST(BidiShaper, MixedLineKeepsLatinRunsLeftToRight) {
    // An Arabic paragraph with a Latin word and digits inside: digits after Latin
    // count as Latin, so "AB 12" is one left-to-right run left of the Arabic letter.
    const std::u32string logical = U"\u0628 AB 12";
    const BidiParagraph p = BidiShaper::Analyse(logical);
    EXPECT_TRUE(p.rightToLeft);
    const std::u32string visual = BidiShaper::ToVisual(logical);
    EXPECT_EQ(visual, (std::u32string{U'A', U'B', U' ', U'1', U'2', U' ', 0xFE8F}));
}

TEST(BidiShaper, LeftToRightTextIsUntouched) {
    const std::u32string text = Utf8::Decode("Hello \xE4\xBD\xA0\xE5\xA5\xBD (1)");
    EXPECT_FALSE(BidiShaper::ContainsRightToLeft(text));
    EXPECT_EQ(BidiShaper::ToVisual(text), text);
}
