/*
 * Fixes the edge cases of the string helpers by comparing literal inputs with expected results.
 * Split and Join are also checked against each other, because one should undo the other. Empty
 * text, empty separators and empty search strings have defined results, and a search that finds
 * nothing gives -1. The Utf8 functions count code points, not bytes.
 */
#include "engine/core/Strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Items = std::vector<std::string>;

TEST(Strings, SplitKeepsOrDropsEmptyItems) {
    struct Case {
        const char* text;
        const char* separator;
        bool removeEmpty;
        Items expected;
    };
    // A text with n separators has n+1 items, so "a,,b," yields four, two of them empty. Empty
    // text is one empty item unless empties are dropped, and an empty separator never splits.
    const Case cases[] = {
        {"a,b,c", ",", false, {"a", "b", "c"}},
        {"a,,b,", ",", false, {"a", "", "b", ""}},
        {"a,,b,", ",", true, {"a", "b"}},
        {",", ",", false, {"", ""}},
        {",", ",", true, {}},
        {"", ",", false, {""}},
        {"", ",", true, {}},
        {"abc", ",", false, {"abc"}},
        {"a::b:c", "::", false, {"a", "b:c"}},
        {"::::", "::", false, {"", "", ""}},
        {"a b", "", false, {"a b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " by '" + c.separator + "'");
        EXPECT_EQ(Strings::Split(c.text, std::string_view(c.separator), c.removeEmpty), c.expected);
    }
    EXPECT_EQ(Strings::Split("x|y||", '|', true), (Items{"x", "y"}));
}

TEST(Strings, JoinIsTheInverseOfSplit) {
    const Items parts{"a", "", "b"};
    EXPECT_EQ(Strings::Join(",", parts), "a,,b");
    // The round trip needs empties kept and no part containing the separator: "a, , b" splits back
    // into three parts.
    EXPECT_EQ(Strings::Split(Strings::Join(", ", parts), ", "), parts);
    // An empty list doesn't survive the round trip, since Split turns "" into one empty item.
    EXPECT_EQ(Strings::Join(",", Items{}), "");
    EXPECT_EQ(Strings::Join("-", Items{"solo"}), "solo");
    const std::vector<std::string_view> views{"x", "y"};
    EXPECT_EQ(Strings::Join(" + ", views), "x + y");
}

TEST(Strings, ComparisonsAndSearch) {
    EXPECT_TRUE(Strings::EqualsIgnoreCase("Boost", "bOOST"));
    EXPECT_FALSE(Strings::EqualsIgnoreCase("Boost", "Boos"));
    EXPECT_LT(Strings::CompareOrdinal("B", "a"), 0);
    // The first byte, 0xC3, is 195 and sorts above 'z' at 122; read as a signed char it would be
    // negative and sort first.
    EXPECT_GT(Strings::CompareOrdinal("\xC3\xA9", "z"), 0);  // bytes compare unsigned
    EXPECT_LT(Strings::CompareOrdinal("ab", "abc"), 0);
    EXPECT_EQ(Strings::CompareIgnoreCase("ABC", "abc"), 0);
    EXPECT_LT(Strings::CompareIgnoreCase("a", "B"), 0);
    // Upper-case folding puts '_' after letters, as the original ordinal-ignore-case did.
    EXPECT_GT(Strings::CompareIgnoreCase("_", "a"), 0);

    EXPECT_TRUE(Strings::StartsWith("Track01", "Track"));
    EXPECT_FALSE(Strings::StartsWith("Track01", "track"));
    EXPECT_TRUE(Strings::StartsWith("Track01", "track", true));
    EXPECT_FALSE(Strings::StartsWith("Tr", "Track"));
    EXPECT_TRUE(Strings::EndsWith("icon.PNG", ".png", true));
    EXPECT_FALSE(Strings::EndsWith("icon.PNG", ".png"));
    EXPECT_TRUE(Strings::Contains("motobrawl", "brawl"));
    EXPECT_TRUE(Strings::Contains("MotoBrawl", "BRAWL", true));
    EXPECT_TRUE(Strings::Contains("x", "", true));
    EXPECT_FALSE(Strings::Contains("moto", "brawl", true));
    EXPECT_EQ(Strings::IndexOf("a.b.c", '.'), 1);
    // The search begins at 2, but the result still counts from the start of the text.
    EXPECT_EQ(Strings::IndexOf("a.b.c", '.', 2), 3);
    EXPECT_EQ(Strings::IndexOf("a.b.c", "b.c"), 2);
    EXPECT_EQ(Strings::IndexOf("a.b.c", "x"), -1);
    EXPECT_EQ(Strings::IndexOf("abc", "", 1), 1);
}

TEST(Strings, TrimCaseReplace) {
    EXPECT_EQ(Strings::Trim(" \t x y \r\n"), "x y");
    EXPECT_EQ(Strings::TrimStart("  x "), "x ");
    EXPECT_EQ(Strings::TrimEnd("  x "), "  x");
    EXPECT_EQ(Strings::Trim("   "), "");
    // The two bytes of the accented capital pass through unchanged.
    EXPECT_EQ(Strings::ToLower("MotoBRAWL \xC3\x89"), "motobrawl \xC3\x89");
    EXPECT_EQ(Strings::ToUpper("lap 3"), "LAP 3");
    // Inserted text isn't searched again, or this replacement would never end.
    EXPECT_EQ(Strings::Replace("a-b-c", "-", "--"), "a--b--c");
    // Matches are taken from the left without overlap: the first two letters become "b" and one
    // "a" remains.
    EXPECT_EQ(Strings::Replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(Strings::Replace("abc", "", "x"), "abc");
    EXPECT_EQ(Strings::Replace("{name}!", "{name}", ""), "!");
    EXPECT_TRUE(Strings::IsEmptyOrWhitespace(""));
    EXPECT_TRUE(Strings::IsEmptyOrWhitespace(" \t\n"));
    EXPECT_FALSE(Strings::IsEmptyOrWhitespace(" x "));
}

TEST(Strings, Utf8CodePoints) {
    const std::string text = "a\xC3\xA9\xE2\x98\x85\xF0\x9F\x8F\x8D";  // a, e-acute, star, motorcycle
    // The characters take 1, 2, 3 and 4 bytes, so ten bytes count as four.
    EXPECT_EQ(Strings::Utf8Length(text), 4u);
    EXPECT_EQ(Strings::Utf8Length(""), 0u);
    EXPECT_EQ(Strings::Utf8Substring(text, 1, 2), "\xC3\xA9\xE2\x98\x85");
    EXPECT_EQ(Strings::Utf8Substring(text, 3), "\xF0\x9F\x8F\x8D");
    // A start beyond the four code points gives empty text, not an error.
    EXPECT_EQ(Strings::Utf8Substring(text, 9, 2), "");
    EXPECT_EQ(Strings::Utf8Substring(text, 0, 0), "");
}
