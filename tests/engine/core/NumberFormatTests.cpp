/*
 * Pins down the text that NumberFormat produces, in tables of value, format and expected result.
 * Three routes are covered: custom patterns such as "0.#", standard formats made of a letter and
 * an optional precision, and the default text used when no format is given or the given one is
 * unusable. The routes round differently, so the same number can print differently through each.
 * The last test sends the default text back through Parse to show that nothing is lost.
 */
#include "engine/core/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/Parse.h"

namespace {

// The result is computed while the table is being built and is compared later, in ExpectAll.
struct Case {
    const char* why;
    std::string got;
    const char* expected;
};

// Uses EXPECT so that one wrong row does not hide the rest; the trace names the row that failed.
void ExpectAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.got, c.expected);
    }
}

// The game's reward texts compute (amount - 50) / 1000 as float and print it with "0.#".
float RewardThousands(int amount) {
    // The cast comes before the division, which would otherwise drop the fraction: 1299 gives
    // 1249, then 1.249f.
    return static_cast<float>(amount - 50) / 1000.0f;
}

}  // namespace

TEST(NumberFormat, CustomPatternsRoundTheCutDigitsHalfAwayFromZero) {
    // Custom patterns round twice. The value is first brought to 7 significant digits for a float
    // or 15 for a double, then the digits beyond the pattern are rounded with halves going away
    // from zero. So 1.249f is cut straight to 1.2 and never passes through 1.25, while 9.96
    // becomes 10.0 by carrying.
    ExpectAll({
        {"1299 -> 1.249f: the second decimal is dropped, not rounded up",
         NumberFormat::Format(RewardThousands(1299), "0.#"), "1.2"},
        {"1250 -> 1.2f", NumberFormat::Format(RewardThousands(1250), "0.#"), "1.2"},
        {"1350 -> 1.3f", NumberFormat::Format(RewardThousands(1350), "0.#"), "1.3"},
        {"float midpoint goes away from zero", NumberFormat::Format(1.25f, "0.#"), "1.3"},
        {"negative midpoint goes away from zero", NumberFormat::Format(-1.25f, "0.#"), "-1.3"},
        {"0.05f is just above 0.05 but the 7-digit cut makes it a midpoint",
         NumberFormat::Format(0.05f, "0.0"), "0.1"},
        // 2.675f is 2.67499995...; its 7-digit form 2.675000 is a midpoint.
        {"float cut to 7 digits before rounding", NumberFormat::Format(2.675f, "0.00"), "2.68"},
        {"whole value drops the point", NumberFormat::Format(2.0f, "0.#"), "2"},
        {"double keeps its decimal", NumberFormat::Format(12345.6, "0.0"), "12345.6"},
        {"float keeps its decimal", NumberFormat::Format(12345.6f, "0.0"), "12345.6"},
        {"negative rounding to zero keeps its sign (double)", NumberFormat::Format(-0.04, "0.0"), "-0.0"},
        {"negative rounding to zero keeps its sign (float)", NumberFormat::Format(-0.04f, "0.0"), "-0.0"},
        {"negative zero itself", NumberFormat::Format(-0.0, "0.0"), "-0.0"},
        // 1.005 is 1.00499999999999989... exactly, but its 15-digit form is 1.00500000000000.
        {"double rounding through 15 digits", NumberFormat::Format(1.005, "0.00"), "1.01"},
        {"9.96 carries into the integer part", NumberFormat::Format(9.96, "0.0"), "10.0"},
        {"0.004 rounds to plain zero", NumberFormat::Format(0.004, "0.0"), "0.0"},
        {"float 0.1f shows no binary noise", NumberFormat::Format(0.1f, "0.########"), "0.1"},
    });
}

TEST(NumberFormat, CustomPatternPlaceholdersGroupingAndSections) {
    // A comma between digit places groups, and one after the last digit place divides by 1000;
    // "#,##0," does both, so 1234567 becomes 1234.567 and prints "1,235". Sections are chosen
    // after rounding: -0.04 rounds to 0.0 and lands in the zero section. An integer that scales
    // down to zero loses its sign, whereas the doubles in the table above keep theirs.
    ExpectAll({
        {"00 pads", NumberFormat::Format(7, "00"), "07"},
        {"000 never truncates", NumberFormat::Format(1234, "000"), "1234"},
        {"grouping", NumberFormat::Format(1234567, "#,##0"), "1,234,567"},
        {"grouping with decimals", NumberFormat::Format(1234.5, "#,##0.00"), "1,234.50"},
        {"grouping on a small number", NumberFormat::Format(12, "#,##0"), "12"},
        {"negative grouping", NumberFormat::Format(-1234567, "#,##0"), "-1,234,567"},
        {"# alone shows nothing for zero", NumberFormat::Format(0, "#"), ""},
        {"optional decimals", NumberFormat::Format(0.5, "0.##"), "0.5"},
        {"leading zeros inside", NumberFormat::Format(5, "00.00"), "05.00"},
        {"comma before the point divides by 1000", NumberFormat::Format(1234567, "#,##0,"), "1,235"},
        {"two commas divide by a million", NumberFormat::Format(1234567890, "0,,"), "1235"},
        {"percent multiplies", NumberFormat::Format(0.256, "0%"), "26%"},
        {"quoted text is literal", NumberFormat::Format(5, "'#'0' pts'"), "#5 pts"},
        {"backslash escapes", NumberFormat::Format(5, "\\#0"), "#5"},
        {"negative section writes its own sign", NumberFormat::Format(-1.25, "0.0;(0.0);zero"), "(1.3)"},
        {"zero section", NumberFormat::Format(0, "0.0;(0.0);zero"), "zero"},
        {"rounding to zero picks the zero section", NumberFormat::Format(-0.04, "0.0;(0.0);zero"), "zero"},
        {"empty negative section falls back to the first", NumberFormat::Format(-3, "0;;zero"), "-3"},
        {"integer rounding to zero shows no sign", NumberFormat::Format(-400, "0,"), "0"},
        {"scientific", NumberFormat::Format(12345, "0.00E+00"), "1.23E+04"},
        {"scientific negative exponent", NumberFormat::Format(0.00012, "0.0E0"), "1.2E-4"},
        {"15-digit cut shows zeros past it", NumberFormat::Format(123456789012345678.0, "0"),
         "123456789012346000"},
    });
}

TEST(NumberFormat, CustomPatternsOnExtremeDoubles) {
    std::string maxText = "179,769,313,486,232";  // 15 significant digits, then zeros
    // The largest double has 309 integer digits, or 103 groups of three. The 15 significant digits
    // fill five groups, which leaves 98 groups of zeros.
    for (int i = 0; i < 98; ++i)
        maxText += ",000";
    EXPECT_EQ(NumberFormat::Format(std::numeric_limits<double>::max(), "#,###.00"), maxText + ".00");
    // The value rounds to zero, and "#" prints nothing for a zero integer part, so the text begins
    // with the point.
    EXPECT_EQ(NumberFormat::Format(std::numeric_limits<double>::denorm_min(), "#,###.00"), ".00");
}

TEST(NumberFormat, StandardFormats) {
    // Standard F formats round the exact binary value, with no cut to 7 or 15 digits first: 1.005
    // lies just below the midpoint and gives "1.00", where the custom pattern gives "1.01". Exact
    // ties go to the even digit, so 2.5 with F0 is "2". D pads the digits without counting the
    // sign, and X takes its width from the integer type: -1 as int32 gives eight digits. G turns
    // to an exponent when the integer part has more digits than the precision: 1234.5 has four,
    // too many for G3 but not for G4.
    ExpectAll({
        {"D3", NumberFormat::Format(7, "D3"), "007"},
        {"d2 negative", NumberFormat::Format(-5, "d2"), "-05"},
        {"D of int64 min", NumberFormat::Format(std::numeric_limits<int64_t>::min(), "D"),
         "-9223372036854775808"},
        {"X", NumberFormat::Format(255, "X"), "FF"},
        {"x4", NumberFormat::Format(255, "x4"), "00ff"},
        {"X of a negative int32 keeps 32 bits", NumberFormat::Format(int32_t{-1}, "X"), "FFFFFFFF"},
        {"X of a negative int64", NumberFormat::Format(int64_t{-2}, "X"), "FFFFFFFFFFFFFFFE"},
        {"N0 double", NumberFormat::Format(1234567.891, "N0"), "1,234,568"},
        {"N default", NumberFormat::Format(1234567.891, "N"), "1,234,567.89"},
        {"N1 negative", NumberFormat::Format(-1234.5, "N1"), "-1,234.5"},
        {"N0 integer", NumberFormat::Format(1234567, "N0"), "1,234,567"},
        {"F2", NumberFormat::Format(3.14159, "F2"), "3.14"},
        {"F default", NumberFormat::Format(5, "F"), "5.00"},
        {"F2 of negative zero keeps the sign", NumberFormat::Format(-0.001, "F2"), "-0.00"},
        {"F0 ties to even", NumberFormat::Format(2.5, "F0"), "2"},
        {"F2 uses the exact binary value", NumberFormat::Format(1.005, "F2"), "1.00"},
        {"F2 of a float", NumberFormat::Format(0.1f, "F2"), "0.10"},
        {"F2 of a float rounds its exact value", NumberFormat::Format(2.675f, "F2"), "2.67"},
        {"P0", NumberFormat::Format(0.256, "P0"), "26 %"},
        {"P default", NumberFormat::Format(0.5, "P"), "50.00 %"},
        {"P1 negative", NumberFormat::Format(-0.5, "P1"), "-50.0 %"},
        {"P0 integer", NumberFormat::Format(5, "P0"), "500 %"},
        {"P groups", NumberFormat::Format(12345.0, "P0"), "1,234,500 %"},
        {"E2", NumberFormat::Format(1234.5678, "E2"), "1.23E+003"},
        {"e default", NumberFormat::Format(1234.5678, "e"), "1.234568e+003"},
        {"E of zero", NumberFormat::Format(0.0, "E"), "0.000000E+000"},
        {"E2 integer", NumberFormat::Format(12355, "E2"), "1.24E+004"},
        {"G3 switches to exponent", NumberFormat::Format(1234.5, "G3"), "1.23E+03"},
        {"G4 ties to even", NumberFormat::Format(1234.5, "G4"), "1234"},
        {"G5 shows no padding", NumberFormat::Format(0.5, "G5"), "0.5"},
        {"G3 integer", NumberFormat::Format(12345, "G3"), "1.23E+04"},
        {"R", NumberFormat::Format(0.1, "R"), "0.1"},
    });
}

TEST(NumberFormat, DefaultIsShortestRoundTripText) {
    // The exponent form does not depend on size alone. 1e15 prints as "1E+15", yet
    // 1234567890123456, of the same magnitude, stays plain because its digits fill every place.
    // Floats behave alike from 1e7: "1E+07" against "16777216". On the small side 0.0001 is still
    // plain and 1e-5 is not. Exponents have a sign and at least two digits.
    ExpectAll({
        {"0.1", NumberFormat::Format(0.1), "0.1"},
        {"1.5", NumberFormat::Format(1.5), "1.5"},
        {"2", NumberFormat::Format(2.0), "2"},
        {"-60 stays plain", NumberFormat::Format(-60.0), "-60"},
        {"negative zero", NumberFormat::Format(-0.0), "-0"},
        {"float 0.1f", NumberFormat::Format(0.1f), "0.1"},
        {"float third", NumberFormat::Format(1.0f / 3.0f), "0.33333334"},
        {"double third", NumberFormat::Format(1.0 / 3.0), "0.3333333333333333"},
        {"1e14 plain", NumberFormat::Format(1e14), "100000000000000"},
        {"1e15 exponent", NumberFormat::Format(1e15), "1E+15"},
        {"long integer part stays plain", NumberFormat::Format(1234567890123456.0), "1234567890123456"},
        {"17 digits", NumberFormat::Format(0.1 + 0.2), "0.30000000000000004"},
        {"17 digits with exponent", NumberFormat::Format(std::nextafter(1.23e22, 2e22)),
         "1.2300000000000003E+22"},
        {"0.0001 plain", NumberFormat::Format(0.0001), "0.0001"},
        {"1e-5 exponent", NumberFormat::Format(1e-5), "1E-05"},
        {"float 1e7f exponent", NumberFormat::Format(1e7f), "1E+07"},
        {"float with 8 digits stays plain", NumberFormat::Format(16777216.0f), "16777216"},
        {"max double", NumberFormat::Format(std::numeric_limits<double>::max()), "1.7976931348623157E+308"},
        {"smallest double", NumberFormat::Format(std::numeric_limits<double>::denorm_min()), "5E-324"},
        {"NaN", NumberFormat::Format(std::nan("")), "NaN"},
        {"infinity ignores the format", NumberFormat::Format(-std::numeric_limits<float>::infinity(), "0.0"),
         "-Infinity"},
    });
}

TEST(NumberFormat, UnusableFormatsGivePlainText) {
    // A letter that does not suit the type, an unknown letter or an excessive precision falls back
    // to the default text instead of failing. The trailing space in "N0 " makes it a custom
    // pattern, so N and the space are literal and 0 is the digit place.
    ExpectAll({
        {"D on a double", NumberFormat::Format(2.5, "D2"), "2.5"},
        {"X on a float", NumberFormat::Format(2.5f, "X"), "2.5"},
        {"unknown letter", NumberFormat::Format(42, "Q"), "42"},
        {"unknown letter on double", NumberFormat::Format(0.1, "Q3"), "0.1"},
        {"precision too large", NumberFormat::Format(1.5, "F1000"), "1.5"},
        {"letter with text is a custom pattern", NumberFormat::Format(5, "N0 "), "N5 "},
    });
}

TEST(NumberFormat, DefaultTextReadsBackToTheSameBits) {
    // A spread of bit patterns across the whole range, including subnormals.
    uint64_t state = 0x9E3779B97F4A7C15ull;
    // The start value is fixed, so each run tests the same numbers and a failure can be repeated.
    for (int i = 0; i < 20000; ++i) {
        // Unsigned overflow wraps by definition, which this generator relies on.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const uint64_t bits = state;
        double d;
        // Copying the bytes is the well-defined way to view an integer's bits as a floating-point
        // number.
        std::memcpy(&d, &bits, sizeof d);
        float f;
        // Takes the upper half, because the low bits of such a generator repeat after short
        // periods.
        const uint32_t fbits = static_cast<uint32_t>(bits >> 32);
        std::memcpy(&f, &fbits, sizeof f);
        // Random bits also form NaN and infinity. They are skipped, since NaN would not even equal
        // itself.
        if (std::isfinite(d)) {
            const std::string text = NumberFormat::Format(d);
            ASSERT_EQ(Parse::Double(text), d) << text;
        }
        // Checked apart from the double: the same bits may give a finite float and a non-finite
        // double, or the reverse.
        if (std::isfinite(f)) {
            const std::string text = NumberFormat::Format(f);
            ASSERT_EQ(Parse::Float(text), f) << text;
        }
    }
}
