/*
 * Pins down which texts the Parse functions accept and what value comes back, largely through
 * tables of text and expected result. Failure is an empty optional, which the Or variants replace
 * with the caller's fallback. Whitespace around a value is ignored, but the rest of the text has
 * to be consumed whole. Values out of range differ by kind: integers are refused, while
 * floating-point numbers become infinity or zero.
 */
#include "engine/core/Parse.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

TEST(Parse, IntegersAreStrict) {
    struct Case {
        const char* text;
        std::optional<int32_t> expected;
    };
    // Both limits of int32_t pass and the next value beyond either is refused, so nothing wraps. A
    // sign must be single and touch the digits. Leading zeros don't switch to octal: "007" is 7.
    const Case cases[] = {
        {"42", 42},
        {"  -17\t\n", -17},
        {"+8", 8},
        {"007", 7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"- 1", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"1,000", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const Case& c : cases) {
        // Puts the input into the failure message, since one loop body serves the whole table.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Parse::Int(c.text), c.expected);
    }
    EXPECT_EQ(Parse::Int64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(Parse::Int64(" 9223372036854775807 "), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Parse::Int64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(Parse::IntOr("junk", -1), -1);
    EXPECT_EQ(Parse::Int64Or("5", -1), 5);
    EXPECT_EQ(Parse::UInt64("18446744073709551615"), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(Parse::UInt64("18446744073709551616"), std::nullopt);
    // Unsigned types take a minus sign only in front of zero: "-0" and "-00" give 0, while "-1"
    // and "-10" fail instead of wrapping.
    EXPECT_EQ(Parse::UInt64("-0"), 0u);
    EXPECT_EQ(Parse::UInt64("-1"), std::nullopt);
    EXPECT_EQ(Parse::UInt16("-00"), uint16_t(0));
    EXPECT_EQ(Parse::UInt16("-10"), std::nullopt);
    EXPECT_EQ(Parse::UInt16("65535"), uint16_t(65535));
    EXPECT_EQ(Parse::UInt16("65536"), std::nullopt);
}

TEST(Parse, DoublesFollowTheInvariantGrammar) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // Commas may group the integer part, so "1,234.5" is 1234.5, but one at the start or after the
    // point fails. The mantissa needs a digit on at least one side of the point, and an exponent
    // needs digits too. 1e-310 lies below the smallest normal double and is kept as a subnormal,
    // while 1e-400 becomes 0.
    const Case cases[] = {
        {"1.5", 1.5},
        {" -2.25 ", -2.25},
        {"+3", 3.0},
        {"1e5", 1e5},
        {"1E+5", 1e5},
        {"2.5e-3", 2.5e-3},
        {".5", 0.5},
        {"5.", 5.0},
        {"-.5e1", -5.0},
        {"0.1", 0.1},
        {"1,234.5", 1234.5},
        {"1e400", inf},
        {"-1e400", -inf},
        {"1e-400", 0.0},
        {"1e-310", 1e-310},
        {"Infinity", inf},
        {"-infinity", -inf},
        {"+INFINITY", inf},
        {"", std::nullopt},
        {".", std::nullopt},
        {"e5", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {",5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1.5,0", std::nullopt},
        {"0x1p3", std::nullopt},
        {"inf", std::nullopt},
        {"nan(1)", std::nullopt},
        {"1.5f", std::nullopt},
        {"1 .5", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Parse::Double(c.text), c.expected);
    }
    // Minus zero compares equal to zero and NaN equals nothing, itself included, so the table's
    // comparison can't check these.
    EXPECT_TRUE(std::signbit(*Parse::Double("-0")));
    EXPECT_TRUE(std::isnan(*Parse::Double("NaN")));
    EXPECT_TRUE(std::isnan(*Parse::Double(" -nan ")));
    EXPECT_EQ(Parse::DoubleOr("x", 2.5), 2.5);
}

TEST(Parse, FloatsRoundOnceFromTheText) {
    // Reading straight to float, not through double, matters near float midpoints:
    // this text rounds up to 1+2^-23 directly but to 1.0 via double.
    EXPECT_EQ(Parse::Float("1.00000005960464477550"), 1.00000011920928955078125f);
    EXPECT_EQ(Parse::Float("0.1"), 0.1f);
    // 1e39 is past the largest float, about 3.4e38, though a double would hold it.
    EXPECT_EQ(Parse::Float("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Parse::Float("-1e-50"), -0.0f);
    // This shortened decimal has to round to the largest float and not overflow to infinity.
    EXPECT_EQ(Parse::Float("3.4028235e38"), std::numeric_limits<float>::max());
    EXPECT_EQ(Parse::Float("1.5x"), std::nullopt);
    EXPECT_EQ(Parse::FloatOr("", 0.5f), 0.5f);
}

TEST(Parse, Bools) {
    EXPECT_EQ(Parse::Bool("true"), true);
    EXPECT_EQ(Parse::Bool(" FALSE\n"), false);
    // Case is ignored, but numbers and other words for yes or no aren't booleans.
    EXPECT_EQ(Parse::Bool("True"), true);
    EXPECT_EQ(Parse::Bool("1"), std::nullopt);
    EXPECT_EQ(Parse::Bool("yes"), std::nullopt);
    EXPECT_EQ(Parse::Bool("truex"), std::nullopt);
    EXPECT_EQ(Parse::Bool(""), std::nullopt);
    EXPECT_FALSE(Parse::BoolOr("maybe", false));
}

namespace {
// The uint8_t base sets the range for numeric input, so "256" is refused.
enum class Weather : uint8_t { Sun, Rain, Snow };
constexpr std::array<std::pair<std::string_view, Weather>, 3> sWeatherNames{{
    {"Sun", Weather::Sun},
    {"Rain", Weather::Rain},
    {"Snow", Weather::Snow},
}};
}  // namespace

TEST(Parse, EnumNamesAndNumbers) {
    struct Case {
        const char* text;
        bool ignoreCase;
        std::optional<Weather> expected;
    };
    // A number only has to fit the underlying type, not match a name: "7" gives a Weather that has
    // no enumerator.
    const Case cases[] = {
        {"Rain", false, Weather::Rain},
        {" Snow ", false, Weather::Snow},
        {"rain", false, std::nullopt},
        {"rain", true, Weather::Rain},
        {"2", false, Weather::Snow},
        {"+1", false, Weather::Rain},
        {"7", false, static_cast<Weather>(7)},
        {"-1", false, std::nullopt},
        {"256", false, std::nullopt},
        {"2x", false, std::nullopt},
        {"", false, std::nullopt},
        {"Hail", true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Parse::EnumName<Weather>(c.text, sWeatherNames, c.ignoreCase), c.expected);
    }
}
