/*
 * Checks a number kept as an integer mantissa and a step, where 1.0 is stored as 1000000000 and
 * one step is a factor of 1000. Operands are mostly built from text and results compared as text,
 * so mantissa and step are both checked exactly. Arithmetic brings an ordinary result back to a
 * mantissa from 10^9 up to, but not including, 10^12, while construction keeps the step it is
 * given.
 */
#include "game/app/kit/MegaNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/ArgumentOutOfRange.h"

namespace {

MegaNumber N(const char* text) {
    return MegaNumber::Parse(text);
}

TEST(MegaNumber, TextFormRoundTripsAndMalformedTextThrows) {
    const MegaNumber m = N("1500000000_2");
    EXPECT_EQ(m.ToString(), "1500000000_2");
    EXPECT_FLOAT_EQ(m.floatValue(), 1.5f);
    EXPECT_EQ(m.currentStep(), 2);
    // 65536 is one more than 16 bits can hold and 18446744073709551616 is 2^64, so both halves
    // must reject overflow instead of wrapping.
    for (const char* bad : {"", "15", "1.5_2", "-1_0", "1_x", "1_65536", "_2", "18446744073709551616_0"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(N(bad), std::invalid_argument);
    }
}

TEST(MegaNumber, FloatConstructionClampsAndKeepsItsStep) {
    EXPECT_EQ(MegaNumber(2.5f, 1).ToString(), "2500000000_1");
    EXPECT_EQ(MegaNumber(-3.0f, 0).ToString(), "3000000000_0") << "the mantissa is the absolute value";
    // 5000 is clamped to 999.999. The expected value repeats the float product because rounding
    // keeps it from being exactly 999999000000.
    EXPECT_EQ(MegaNumber(5000.0f, 4).value(), uint64_t(999.999f * 1e9f));
    EXPECT_EQ(MegaNumber(0.5f, 1).ToString(), "500000000_1") << "not normalised";
}

TEST(MegaNumber, OrderGoesByStepThenValue) {
    EXPECT_LT(N("999000000000_0"), N("1000000000_1"));
    EXPECT_GT(N("2000000000_1"), N("1000000000_1"));
    EXPECT_EQ(N("1000000000_1"), N("1000000000_1"));
    EXPECT_NE(N("1000000000_1"), N("1000000000_2"));
    EXPECT_TRUE(N("5_3").Equals(N("5_3")));
    EXPECT_EQ(N("5_3").GetHashCode(), N("5_3").GetHashCode());
}

TEST(MegaNumber, ArithmeticNormalisesAndSaturates) {
    struct Case {
        const char* why;
        MegaNumber result;
        const char* expected;
    };
    // For the carry, 999000000000 + 1000000000 is 10^12, which becomes 10^9 one step up. For the
    // fall, 500000000 at step 1 is below 10^9, so it becomes 500000000000 at step 0. At step 0
    // there is no lower step to borrow from, so 5 - 1 ends as zero.
    const Case cases[] = {
        {"a full mantissa carries into the next step", N("999000000000_0") + N("1000000000_0"),
         "1000000000_1"},
        {"the smaller is scaled to the larger's step", N("1000000000_2") + N("500000000000_1"),
         "1500000000_2"},
        {"seven steps smaller is ignored", N("1000000000_7") + N("999000000000_0"), "1000000000_7"},
        {"six steps smaller still counts", N("1000000000_6") + N("999000000000_0"), "1000000000_6"},
        {"minus a larger number is zero", N("1000000000_1") - N("2000000000_1"), "0_0"},
        {"minus an equal number is zero", N("1000000000_1") - N("1000000000_1"), "0_0"},
        {"a fall below one moves down a step", N("1500000000_1") - N("1000000000_1"), "500000000000_0"},
        {"subtracting seven steps smaller changes nothing, not even normal form",
         MegaNumber(uint64_t(5), 9) - N("1000000000_2"), "5_9"},
        {"underflow below step 0 is zero", MegaNumber(uint64_t(5), 0) - MegaNumber(uint64_t(1), 0), "0_0"},
        {"a factor over 1000 moves the step first", N("2000000000_0") * 3000.0f, "6000000000_1"},
        {"1500 is one step and 1.5", N("2000000000_0") * 1500.0f, "3000000000_1"},
        {"a factor on the left is the same", 3000.0f * N("2000000000_0"), "6000000000_1"},
        {"division falls a step", N("1000000000_1") / 4.0f, "250000000000_0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.result.ToString(), c.expected);
    }
}

TEST(MegaNumber, AHugeProductSaturatesRatherThanWrapping) {
    MegaNumber m(uint64_t(999999999999), 0);
    m.multiply(999.0);  // 10^15 ... in range; the mantissa moves up two steps
    // 999999999999 * 999 is just under 10^15, so a single division by 1000 brings it below 10^12.
    EXPECT_EQ(m.step(), 1);
    MegaNumber huge(uint64_t(UINT64_MAX / 2), 0);
    huge.multiply(999.0);
    EXPECT_EQ(huge.value(), UINT64_MAX) << "saturated, and at 10^18 or more normal form leaves it be";
}

TEST(MegaNumber, AFactorThatIsNotPositiveAndFiniteIsRefused) {
    // NaN fails every ordered comparison, so a test for "zero or less" alone would let it through.
    const double bads[] = {0.0, -2.0, std::nan(""), std::numeric_limits<double>::infinity()};
    for (const double bad : bads) {
        SCOPED_TRACE(bad);
        MegaNumber m = N("2000000000_1");
        EXPECT_THROW(m.multiply(bad), ArgumentOutOfRange);
        EXPECT_THROW(m.divide(bad), ArgumentOutOfRange);
        EXPECT_EQ(m.ToString(), "2000000000_1");
    }
}

}  // namespace
