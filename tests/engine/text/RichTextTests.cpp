/*
 * Checks that RichText turns tagged text into styled spans and leaves malformed tags as plain
 * characters, and that Utf8 converts both ways.
 */
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

namespace {

// Parses with tags enabled, which is what the second argument switches.
std::vector<TextSpan> ParseUtf8(const char* text) {
    return RichText::Parse(Utf8::Decode(text), true);
}

}  // namespace

TEST(RichText, SplitsSpansAndNestsTags) {
    const auto spans = ParseUtf8("a<b>b<i>c</i></b><size=40>d</size><color=#FF0000>e</color>");
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[0].text, U"a");
    EXPECT_EQ(spans[0].style, FontStyle::Normal);
    EXPECT_EQ(spans[1].style, FontStyle::Bold);
    // The italic tag opens inside the bold one, so the inner span carries both styles.
    EXPECT_EQ(spans[2].style, FontStyle::BoldAndItalic);
    EXPECT_EQ(spans[3].size, 40);
    // A size tag must not give the span a colour: having none is distinct from any colour value.
    EXPECT_FALSE(spans[3].color.has_value());
    ASSERT_TRUE(spans[4].color.has_value());
    EXPECT_EQ(*spans[4].color, Color::Red());
}

TEST(RichText, MalformedTagsStayLiteral) {
    struct Case {
        const char* why;
        const char* text;
        const char32_t* plain;
    };
    const Case cases[] = {
        {"unknown tag", "<u>x</u>", U"<u>x</u>"},
        {"close without open", "x</b>", U"x</b>"},
        {"bad size", "<size=abc>x", U"<size=abc>x"},
        {"bad colour", "<color=nope>x", U"<color=nope>x"},
        {"unterminated", "a<b", U"a<b"},
        {"named colour is a tag", "<color=red>x</color>", U"x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(RichText::StripTags(Utf8::Decode(c.text)), c.plain);
    }
}

TEST(RichText, PlainModeKeepsEverything) {
    const auto spans = RichText::Parse(U"<b>x</b>", false);
    // With tags off, the whole input stays one span, markup included.
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].text, U"<b>x</b>");
}

TEST(Utf8, RoundTripsAndReplacesBadBytes) {
    const std::string text =
        "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";  // a, e-acute, a CJK ideograph, an emoji
    EXPECT_EQ(Utf8::Decode(text), (std::u32string{U'a', 0xE9, 0x4E2D, 0x1F600}));
    EXPECT_EQ(Utf8::Encode(Utf8::Decode(text)), text);
    // The first byte announces a three-byte sequence that ends after two, and each of the two
    // bytes gets its own replacement character.
    EXPECT_EQ(Utf8::Decode("\xE4\xB8"), U"\uFFFD\uFFFD");
}
