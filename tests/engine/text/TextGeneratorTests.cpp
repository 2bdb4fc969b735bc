/*
 * Checks how TextGenerator measures text, wraps and aligns lines, and places glyphs whose pixels
 * are drawn into the TextService atlas. Each test fills a TextSettings, generates a layout or asks
 * for a preferred size, and inspects the lines and glyphs. Actual glyph widths depend on the
 * installed fonts, so most expectations are relations or are derived from widths measured in the
 * same run. All tests in the fixture are skipped when there is no default font.
 */
#include "engine/text/TextGenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/text/TextService.h"
#include "engine/text/Utf8.h"

namespace {

class TextGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so the bodies can use the default
        // font without checking it.
        if (!service.defaultFont()) GTEST_SKIP() << "no CJK font installed";
    }
    TextSettings Settings(const char* text, Vec2 extents = {}) {
        TextSettings s;
        s.text = text;
        s.fontSize = 32;
        s.extents = extents;
        return s;
    }
    World world;
    // Declared after the world, because members are initialised in order and this reference is
    // taken from it.
    TextService& service = world.Service<TextService>();
};

// "Welcome, rider" in Chinese, repeated to make a long line.
const char* sLongChinese =
    "\xE6\xAC\xA2\xE8\xBF\x8E\xE5\x9B\x9E\xE6\x9D\xA5\xEF\xBC\x8C\xE8\xBD\xA6\xE6\x89\x8B"
    "\xE6\xAC\xA2\xE8\xBF\x8E\xE5\x9B\x9E\xE6\x9D\xA5\xEF\xBC\x8C\xE8\xBD\xA6\xE6\x89\x8B"
    "\xE6\xAC\xA2\xE8\xBF\x8E\xE5\x9B\x9E\xE6\x9D\xA5\xEF\xBC\x8C\xE8\xBD\xA6\xE6\x89\x8B";

}  // namespace

TEST_F(TextGeneratorTest, FontsCoverChineseAndArabic) {
    EXPECT_TRUE(service.defaultFont()->HasGlyph(0x4E2D));
    Font* arabic = service.FontFor(0xFEFC, service.defaultFont());
    ASSERT_NE(arabic, nullptr) << "no font has the Arabic presentation forms";
    EXPECT_FALSE(service.defaultFont()->HasGlyph(0x10FFFD));
    // The default font has no glyph for this code point, and the advance expected in its place is
    // the font size itself.
    EXPECT_FLOAT_EQ(TextGenerator::Advance(service, nullptr, 0x10FFFD, 32, FontStyle::Normal), 32.0f);
    EXPECT_GT(TextGenerator::Advance(service, nullptr, U'W', 32, FontStyle::Normal),
              TextGenerator::Advance(service, nullptr, U'i', 32, FontStyle::Normal));
}

TEST_F(TextGeneratorTest, ChineseWrapsBetweenIdeographsAndLatinAtSpaces) {
    // The text has 21 characters. At a full width of 32 each they need 672 units, so lines of 200
    // must number at least four. The zero height does not limit them.
    TextSettings s = Settings(sLongChinese, {200, 0});
    const TextLayout chinese = TextGenerator::Generate(service, s);
    EXPECT_GT(chinese.lines.size(), 3u);
    for (const TextLine& line : chinese.lines)
        EXPECT_LE(line.width, 200.0f);

    s.text = "alpha beta alpha beta";
    // The extra unit keeps rounding from pushing "alpha beta" over the edge, yet is far too small
    // for a third word.
    s.extents = {TextGenerator::PreferredWidth(service, Settings("alpha beta")) + 1.0f, 0};
    const TextLayout latin = TextGenerator::Generate(service, s);
    ASSERT_EQ(latin.lines.size(), 2u);
    EXPECT_EQ(latin.lines[0].glyphCount, 11u);  // "alpha beta " : the space stays on the first line
}

TEST_F(TextGeneratorTest, BestFitShrinksLongChineseLine) {
    TextSettings s = Settings(sLongChinese, {600, 80});
    // With wrapping off the text stays on one line, so only a smaller size can bring it within the
    // 600 units.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.bestFit = true;
    s.minSize = 10;
    s.maxSize = 40;
    const TextLayout fitted = TextGenerator::Generate(service, s);
    EXPECT_LT(fitted.fontSize, 40);
    EXPECT_GE(fitted.fontSize, 10);
    EXPECT_LE(fitted.size.x, 600.0f);
    // One size up would not fit.
    s.bestFit = false;
    s.fontSize = fitted.fontSize + 1;
    EXPECT_GT(TextGenerator::PreferredWidth(service, s), 600.0f);
}

TEST_F(TextGeneratorTest, SizeTagRaisesPreferredHeight) {
    const float plain = TextGenerator::PreferredHeight(service, Settings("Coins"));
    const float tagged = TextGenerator::PreferredHeight(service, Settings("<size=64>C</size>oins"));
    // The tag doubles the size from 32 to 64, so the line should be about twice as high; 1.7
    // leaves room for font metrics and rounding.
    EXPECT_GT(tagged, plain * 1.7f);
    TextSettings literal = Settings("<size=64>C</size>oins");
    // With rich text off the tag is ordinary characters at size 32, so the height returns to that
    // of a plain line.
    literal.richText = false;
    EXPECT_NEAR(TextGenerator::PreferredHeight(service, literal), plain, 0.01f);
}

TEST_F(TextGeneratorTest, TruncateDropsLinesThatDoNotFit) {
    TextSettings s = Settings("one\ntwo\nthree", {500, 0});
    const float lineHeight = TextGenerator::PreferredHeight(service, Settings("one"));
    // Two and a half lines of room hold two lines, while the third would need three. The 500 width
    // is ample, so the newlines alone make the breaks.
    s.extents.y = lineHeight * 2.5f;
    const TextLayout truncated = TextGenerator::Generate(service, s);
    EXPECT_EQ(truncated.lines.size(), 2u);
    EXPECT_TRUE(truncated.truncated);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(TextGenerator::Generate(service, s).lines.size(), 3u);
}

TEST_F(TextGeneratorTest, AlignmentPlacesLinesInTheRect) {
    const Vec2 ext(400, 200);
    const float width = TextGenerator::PreferredWidth(service, Settings("Go"));
    const float height = TextGenerator::PreferredHeight(service, Settings("Go"));
    struct Case {
        TextAnchor anchor;
        float left;
        float top;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 200},
        {TextAnchor::MiddleCenter, (400 - width) / 2, (200 + height) / 2},
        {TextAnchor::LowerRight, 400 - width, height},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.anchor));
        TextSettings s = Settings("Go", ext);
        s.alignment = c.anchor;
        const TextLayout layout = TextGenerator::Generate(service, s);
        ASSERT_EQ(layout.lines.size(), 1u);
        // The glyph's drawn edge can sit slightly off the start of the line, so this tolerance is
        // looser than the one for the line's top.
        EXPECT_NEAR(layout.glyphs[0].rect.x, c.left, 1.0f);
        EXPECT_NEAR(layout.lines[0].top, c.top, 0.01f);
        EXPECT_LT(layout.lines[0].baseline, layout.lines[0].top);
    }
}

TEST_F(TextGeneratorTest, ArabicLineIsShapedAndRasterised) {
    TextSettings s = Settings("\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", {400, 100});  // "salam"
    const TextLayout layout = TextGenerator::Generate(service, s);
    ASSERT_EQ(layout.glyphs.size(), 3u);  // lam-alef is one ligature
    // Glyphs are stored in screen order, so the last letter of the word, meem, comes first and
    // lies furthest left.
    EXPECT_EQ(layout.glyphs[0].character, char32_t(0xFEE1));
    EXPECT_EQ(layout.glyphs[2].character, char32_t(0xFEB3));
    // A negative page marks a glyph that has no place in the atlas.
    for (const PlacedGlyph& g : layout.glyphs)
        EXPECT_GE(g.page, 0) << "glyph not drawn: " << uint32_t(g.character);
    EXPECT_LT(layout.glyphs[0].rect.x, layout.glyphs[2].rect.x);
}

TEST_F(TextGeneratorTest, GlyphsRasteriseAtTheCanvasScale) {
    TextSettings s = Settings("\xE4\xB8\xAD");
    const TextLayout one = TextGenerator::Generate(service, s);
    s.scaleFactor = 2.0f;
    const TextLayout two = TextGenerator::Generate(service, s);
    ASSERT_EQ(one.glyphs.size(), 1u);
    ASSERT_EQ(two.glyphs.size(), 1u);
    // Same size in units, twice the pixels in the atlas.
    EXPECT_NEAR(two.glyphs[0].rect.width, one.glyphs[0].rect.width, 1.0f);
    // Texture coordinates are fractions of a page, so they are multiplied by its width to compare
    // sizes in pixels.
    const GlyphPage& page = service.atlas().page(size_t(two.glyphs[0].page));
    EXPECT_NEAR(two.glyphs[0].uv.width * float(page.width), 2.0f * one.glyphs[0].uv.width * float(page.width),
                2.0f);
    // The atlas holds coverage for the glyph.
    const Rect uv = two.glyphs[0].uv;
    // Counts the pixels inside the glyph's rectangle that are more than half covered. The alpha
    // values are stored row by row, hence y * width + x. An empty or barely touched rectangle
    // would not reach 50.
    int covered = 0;
    for (int y = int(uv.y * page.height); y < int((uv.y + uv.height) * page.height); ++y)
        for (int x = int(uv.x * page.width); x < int((uv.x + uv.width) * page.width); ++x)
            covered += page.alpha[size_t(y * page.width + x)] > 128;
    EXPECT_GT(covered, 50);
}

TEST_F(TextGeneratorTest, MeasureWidthTakesWidestLine) {
    const float a = TextGenerator::MeasureWidth(service, nullptr, "aaa", 20, FontStyle::Normal);
    const float b = TextGenerator::MeasureWidth(service, nullptr, "aaaaa", 20, FontStyle::Normal);
    // The newline splits the text, and the result equals the longer line alone, not the sum of
    // both.
    EXPECT_FLOAT_EQ(TextGenerator::MeasureWidth(service, nullptr, "aaa\naaaaa", 20, FontStyle::Normal), b);
    EXPECT_GT(b, a);
}

namespace {

// Rebuilds each line's text from its run of glyphs in the layout's shared array. The characters
// come out in screen order, which matches reading order for the Chinese text used here.
std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const TextLine& line : layout.lines) {
        std::string text;
        for (size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i)
            Utf8::Append(text, layout.glyphs[i].character);
        lines.push_back(text);
    }
    return lines;
}

}  // namespace

TEST_F(TextGeneratorTest, PunctuationStaysWithItsIdeograph) {
    struct Case {
        const char* why;
        const char* text;
        size_t fits;  // characters that fit the width; the next one overflows
        std::vector<std::string> lines;
    };
    // Take "一二三，四" with room for three characters. The comma is the first to overflow, but it may
    // not start a line, so "三" moves down with it and gives "一二" and "三，四". In the opening bracket
    // case the bracket itself fits, but it may not end a line, so it moves down to join "三".
    const Case cases[] = {
        {"a comma never starts a line", "一二三，四", 3, {"一二", "三，四"}},
        {"nor a full stop", "一二三。", 3, {"一二", "三。"}},
        {"nor an enumeration comma", "一二三、四", 3, {"一二", "三、四"}},
        {"nor a closing bracket", "一二三」四", 3, {"一二", "三」四"}},
        {"an opening bracket never ends a line", "一二「三」", 3, {"一二", "「三」"}},
        {"ideographs still break anywhere", "一二三四", 2, {"一二", "三四"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::u32string chars = Utf8::Decode(c.text);
        float width = 0.0f;
        for (size_t i = 0; i < c.fits; ++i)
            width += TextGenerator::Advance(service, nullptr, chars[i], 32, FontStyle::Normal);
        // Half of the next character is added so that rounding cannot drop the last one that fits,
        // while the next still overflows. The 32 must match the font size that Settings uses, or
        // the width would not suit the generated text.
        width += 0.5f * TextGenerator::Advance(service, nullptr, chars[c.fits], 32, FontStyle::Normal);
        EXPECT_EQ(LineTexts(TextGenerator::Generate(service, Settings(c.text, {width, 0}))), c.lines);
    }
}

TEST_F(TextGeneratorTest, HealthyGamingNoticeWrapsAtPunctuationRules) {
    // The notice panel's text box: 900 × 720 canvas units at 44, drawn in the 540-wide window
    // (half scale) and on a 1080-wide screen.
    TextSettings s = Settings("健康游戏忠告\n抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。"
                              "适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。",
                              {900, 720});
    s.fontSize = 44;
    s.alignment = TextAnchor::MiddleCenter;
    const std::u32string neverFirst = U"，。、！？：；）」』";
    const std::u32string neverLast = U"（「『";
    // Line breaks are checked at both scales, because glyphs are rasterised at different sizes and
    // their widths may round differently.
    for (float scale : {0.5f, 1.0f}) {
        SCOPED_TRACE(scale);
        s.scaleFactor = scale;
        const TextLayout layout = TextGenerator::Generate(service, s);
        EXPECT_FALSE(layout.truncated);
        const std::vector<std::string> lines = LineTexts(layout);
        // The body has 56 characters. At a full width of 44 they need 2464 units, so 900 a line
        // makes three lines, and the heading is the fourth.
        ASSERT_GE(lines.size(), 4u);  // the heading and a wrapped body
        EXPECT_EQ(lines[0], "健康游戏忠告");
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(lines[i]);
            EXPECT_LE(layout.lines[i].width, 900.0f);
            const std::u32string line = Utf8::Decode(lines[i]);
            // An empty line has no first or last character, so this must pass before front() and
            // back() are called.
            ASSERT_FALSE(line.empty());
            EXPECT_EQ(neverFirst.find(line.front()), std::u32string::npos);
            EXPECT_EQ(neverLast.find(line.back()), std::u32string::npos);
        }
    }
}
