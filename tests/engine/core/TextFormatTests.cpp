/*
 * Checks how TextFormat fills the brace items of a pattern, from plain substitution through
 * alignment and number formats to malformed items. Good patterns are formatted while their table
 * is built and then compared by one helper. Bad ones go through TryFormat with two fixed
 * arguments, so that the return value, output and error text can be checked together. A bad item
 * doesn't abort the rest: it stays in the output as written, and valid items around it are still
 * filled in.
 */
#include "engine/core/TextFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// got holds the finished text, so rows whose arguments differ in type and number fit one table.
struct Case {
    const char* why;
    std::string got;
    const char* expected;
};

void ExpectAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.got, c.expected);
    }
}

}  // namespace

TEST(TextFormat, CompositeItems) {
    const std::string name = "Rex";
    // "{{{0}}}" reads as an escaped brace, an item and another escaped brace. Width is a minimum:
    // positive pads on the left, negative on the right, and longer text is never cut. In "{1} {}
    // {}" the unnumbered items take arguments 0 and 1 whatever the numbered one used, giving "b a
    // b". The exact tie 2.25 gives 2.2 under F1, not 2.3.
    ExpectAll({
        {"indexed", TextFormat::Of("{0} beat {1}", name, "Ann"), "Rex beat Ann"},
        {"repeated and reordered", TextFormat::Of("{1}{0}{1}", 1, 2), "212"},
        {"escapes", TextFormat::Of("{{{0}}}", 5), "{5}"},
        {"only escapes", TextFormat::Of("{{}}"), "{}"},
        {"right align", TextFormat::Of("[{0,5}]", 42), "[   42]"},
        {"left align", TextFormat::Of("[{0,-5}]", 42), "[42   ]"},
        {"align narrower than the text", TextFormat::Of("[{0,2}]", "long"), "[long]"},
        {"align counts code points", TextFormat::Of("[{0,3}]", "\xC3\xA9"), "[  \xC3\xA9]"},
        {"align with format", TextFormat::Of("[{0,6:F1}]", 3.14159), "[   3.1]"},
        {"spaces around the alignment", TextFormat::Of("[{0 , 3}]", 7), "[  7]"},
        {"d2", TextFormat::Of("{0:d2}:{1:d2}", 5, 7), "05:07"},
        {"00", TextFormat::Of("{0:00}", 7), "07"},
        {"0.#", TextFormat::Of("{0:0.#}k", 1.249f), "1.2k"},
        {"N0", TextFormat::Of("{0:N0}", 1234567), "1,234,567"},
        {"P0", TextFormat::Of("{0:P0}", 0.5), "50 %"},
        {"empty format is the default", TextFormat::Of("{0:}", 1.5), "1.5"},
        {"sequential", TextFormat::Of("{} + {} = {}", 1, 2, 3), "1 + 2 = 3"},
        {"sequential with format and alignment", TextFormat::Of("{:F1}|{,3}", 2.25, 9), "2.2|  9"},
        {"indexed items don't move the sequence", TextFormat::Of("{1} {} {}", "a", "b"), "b a b"},
        {"format ignored for text and bool", TextFormat::Of("{0:F2} {1:N0}", "x", true), "x True"},
        {"UTF-8 literal text passes through", TextFormat::Of("\xE2\x98\x85{0}", 3),
         "\xE2\x98\x85"
         "3"},
    });
}

TEST(TextFormat, DefaultRenderingOfEachKind) {
    // Rendering follows the argument's own type. Hex shows this: -1 gives eight digits as int32_t
    // but four as int16_t. 0.1f prints as "0.1", without the extra digits it would show if widened
    // to double.
    ExpectAll({
        {"bool", TextFormat::Of("{0}/{1}", true, false), "True/False"},
        {"char is a character", TextFormat::Of("{0}", 'x'), "x"},
        {"int8 is a number", TextFormat::Of("{0}", int8_t{-5}), "-5"},
        {"uint64 max", TextFormat::Of("{0}", std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
        {"int64 min", TextFormat::Of("{0}", std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {"double", TextFormat::Of("{0} {1}", 1.5, 2.0), "1.5 2"},
        {"float", TextFormat::Of("{0}", 0.1f), "0.1"},
        {"negative zero", TextFormat::Of("{0}", -0.0), "-0"},
        {"NaN", TextFormat::Of("{0}", std::nan("")), "NaN"},
        {"infinities",
         TextFormat::Of("{0} {1}", std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<float>::infinity()),
         "Infinity -Infinity"},
        {"null C string", TextFormat::Of("[{0}]", static_cast<const char*>(nullptr)), "[]"},
        {"string_view", TextFormat::Of("{0}", std::string_view("view")), "view"},
        {"hex of a negative int32 keeps its width", TextFormat::Of("{0:X}", int32_t{-1}), "FFFFFFFF"},
        {"hex of a negative int16", TextFormat::Of("{0:x}", int16_t{-1}), "ffff"},
    });
}

TEST(TextFormat, BadItemsAreLeftAsWrittenAndReported) {
    struct BadCase {
        const char* pattern;
        const char* expected;
        const char* errorHas;
    };
    // An unclosed brace spoils only itself: "{0 {1}" still fills the second item and gives "{0 b".
    // Offsets and argument numbers count from zero, so with two arguments given, item 2 is the
    // first out of range.
    const BadCase cases[] = {
        {"a {0", "a {0", "unclosed '{' at offset 2"},
        {"{0 {1}", "{0 b", "unclosed"},
        {"x } y {0}", "x } y a", "lone '}' at offset 2"},
        {"{2} and {0}", "{2} and a", "needs argument 2 but 2 given"},
        {"{} {} {}", "a b {}", "needs argument 2"},
        {"{x}", "{x}", "bad item '{x}'"},
        {"{0,}", "{0,}", "bad item"},
        {"{0,-}", "{0,-}", "bad item"},
        {"{ 0}", "{ 0}", "bad item"},
        {"{0,9999999}", "{0,9999999}", "bad item"},
        {"{99999999999999999999}", "{99999999999999999999}", "bad item"},
        {"end {", "end {", "unclosed"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        std::string out;
        std::string error;
        EXPECT_FALSE(TextFormat::TryFormat(c.pattern, {"a", "b"}, out, &error));
        EXPECT_EQ(out, c.expected);
        // Matches a fragment, so the wording around it may change.
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
        // Format has to produce the same text as TryFormat, including the items left as written.
        EXPECT_EQ(TextFormat::Format(c.pattern, {"a", "b"}), c.expected);
    }

    // The preset text shows that the output is replaced, not appended to.
    std::string out = "stale";
    std::string error;
    EXPECT_TRUE(TextFormat::TryFormat("{0}{{", {1}, out, &error));
    EXPECT_EQ(out, "1{");
    EXPECT_TRUE(error.empty());
}
