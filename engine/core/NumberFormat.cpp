/*
 * Turns integers and floating-point values into text from a format string. The format is parsed
 * first, then the value becomes a Decimal, a digit string with a scale, and the Append helpers or
 * the custom pattern code write it out. Integers become a Decimal exactly and are rounded on the
 * digit string. Floating-point values go through std::to_chars, which does the binary rounding.
 * Both paths share the Decimal form, whose digits never keep trailing zeros, so the writers supply
 * missing zeros themselves. A format that doesn't apply ends in the value's plain text.
 */
#include "engine/core/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

/// A number as decimal digits: value = 0.digits x 10^scale.
struct Decimal {
    std::string digits;  // '0'..'9', no leading or trailing zeros; empty means zero
    int scale = 0;
    bool negative = false;
    bool floating = false;  // floating-point zero keeps its sign, integer zero never does
};

constexpr int sMaxPrecision = 999;        // bounds the digit buffers below
constexpr int sDoubleShortestWidth = 15;  // "G"/"R": longer integer parts switch to E notation
constexpr int sFloatShortestWidth = 7;
constexpr int sDoubleCustomDigits = 15;  // custom patterns see only this many digits
constexpr int sFloatCustomDigits = 7;

// Invalid is kept apart from Custom so that "F1000" falls back to plain text instead of being
// written out as a pattern.
struct Spec {
    enum class Kind { Standard, Custom, Invalid } kind = Kind::Custom;
    char letter = 0;
    int precision = -1;  // -1: the letter's default
};

// One letter followed only by digits is a standard format: "F2" gives letter F, precision 2.
// Everything else stays Custom, the default of kind, so "0.00" and "E+0" both come back as
// patterns.
Spec ParseSpec(std::string_view fmt) {
    Spec spec;
    if (fmt.empty()) {
        spec.kind = Spec::Kind::Standard;
        spec.letter = 'G';
        return spec;
    }
    const char c = fmt[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return spec;
    int precision = 0;
    for (size_t i = 1; i < fmt.size(); ++i) {
        if (fmt[i] < '0' || fmt[i] > '9') return spec;  // letter + text: a custom pattern
        // Saturates at 1000, so a very long run of digits can't overflow the int and still ends up
        // as Invalid.
        precision = std::min(precision * 10 + (fmt[i] - '0'), sMaxPrecision + 1);
    }
    spec.letter = c;
    // "F0" and "F" must differ: the first asks for no decimals, the second for the letter's
    // default.
    spec.precision = fmt.size() > 1 ? precision : -1;
    spec.kind = precision > sMaxPrecision ? Spec::Kind::Invalid : Spec::Kind::Standard;
    return spec;
}

void StripTrailingZeros(std::string& digits) {
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
}

// Reads to_chars scientific output ("-1.2345e+06") into digits and scale.
Decimal FromScientific(const char* first, const char* last) {
    Decimal d;
    d.floating = true;
    const char* p = first;
    if (p < last && *p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p < last && *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    int exponent = 0;
    // from_chars rejects a leading '+', so it has to be stepped over; a '-' is left for it to
    // read.
    if (p < last) std::from_chars(p + 1 + (p[1] == '+'), last, exponent);
    StripTrailingZeros(d.digits);
    // Zero arrives as the digit '0', which stripping removes. Its scale is then forced to 0, the
    // form the writers expect for zero.
    d.scale = d.digits.empty() ? 0 : exponent + 1;
    return d;
}

Decimal Shortest(double v) {
    std::array<char, 64> buf;
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific);
    return FromScientific(buf.data(), r.ptr);
}

// The float overload is needed for its result, not just for convenience: 0.1f gives "1" here,
// while the same value widened to double would need many more digits to read back.
Decimal Shortest(float v) {
    std::array<char, 64> buf;
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific);
    return FromScientific(buf.data(), r.ptr);
}

// Correctly rounded (ties to even) to `count` significant digits of the exact binary value.
Decimal Significant(double v, int count) {
    std::array<char, sMaxPrecision + 32> buf;
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific,
                                 std::max(count, 1) - 1);
    return FromScientific(buf.data(), r.ptr);
}

// Correctly rounded (ties to even) to `decimals` places after the point.
Decimal Fixed(double v, int decimals) {
    // 309 integer digits at most, plus sign, point and the decimals.
    std::array<char, sMaxPrecision + 330> buf;
    // The percent format asks for two extra decimals, so decimals can reach 1001. Sign, 309
    // digits, point and 1001 decimals make 1312 characters, which fit the 1329 of the buffer.
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, decimals);
    Decimal d;
    d.floating = true;
    const char* p = buf.data();
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    int integerDigits = 0;
    bool inFraction = false;
    for (; p < r.ptr; ++p) {
        if (*p == '.') {
            inFraction = true;
            continue;
        }
        // integerDigits ends up as the scale. "12.50" gives 2 with digits "125"; "0.05" goes to 1,
        // back to 0, then to -1 for the zero after the point, and 0.5 x 10^-1 is 0.05.
        if (!inFraction) ++integerDigits;
        if (d.digits.empty() && *p == '0') {
            --integerDigits;  // a leading zero moves the point, not the digits
            continue;
        }
        d.digits += *p;
    }
    StripTrailingZeros(d.digits);
    d.scale = d.digits.empty() ? 0 : integerDigits;
    return d;
}

Decimal FromMagnitude(uint64_t magnitude, bool negative) {
    Decimal d;
    std::array<char, 24> buf;
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude);
    if (magnitude != 0) {
        d.digits.assign(buf.data(), r.ptr);
        // The scale must be taken before the zeros are stripped: 1200 becomes digits "12" with
        // scale 4.
        d.scale = static_cast<int>(d.digits.size());
        StripTrailingZeros(d.digits);
    }
    d.negative = negative;
    return d;
}

// Keeps `pos` digits, rounding the digit string half away from zero.
void RoundAt(Decimal& d, int pos) {
    const int size = static_cast<int>(d.digits.size());
    int i = std::clamp(pos, 0, size);
    if (i == pos && i < size && d.digits[i] >= '5') {
        // Nines that would carry are dropped, since they'd turn into trailing zeros: "1296" cut at
        // 3 becomes "13" with the scale unchanged, which is 1300.
        while (i > 0 && d.digits[i - 1] == '9')
            --i;
        if (i > 0) {
            ++d.digits[i - 1];
            d.digits.resize(i);
        } else {
            // Every kept digit was a nine, so the number gains a place: "999" with scale 3, cut at
            // 2, becomes "1" with scale 4, which is 1000.
            ++d.scale;
            d.digits = "1";
        }
    } else {
        d.digits.resize(i);
        StripTrailingZeros(d.digits);
    }
    if (d.digits.empty()) {
        // Integers lose the sign of a zero here, while a floating-point value keeps it.
        if (!d.floating) d.negative = false;
        d.scale = 0;
    }
}

// minDigits only pads and never cuts: exponent 6 with two digits gives "06", and 123 stays "123".
void AppendExponent(std::string& out, int exponent, char expChar, int minDigits, bool positiveSign) {
    out += expChar;
    if (exponent < 0)
        out += '-';
    else if (positiveSign)
        out += '+';
    // Widening before the negation keeps the lowest int value defined.
    const std::string digits = std::to_string(exponent < 0 ? -static_cast<int64_t>(exponent) : exponent);
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

// Plain digits, switching to E notation when the integer part is wider than `width`
// or the value is below 1e-4.
void AppendGeneral(std::string& out, const Decimal& d, int width, char expChar) {
    int digPos = d.scale;
    const bool scientific = digPos > width || digPos < -3;
    if (scientific) digPos = 1;
    size_t k = 0;
    if (digPos > 0) {
        // Places after the last stored digit are zeros that were stripped earlier, so digits "12"
        // with scale 4 print as "1200".
        for (; digPos > 0; --digPos)
            out += k < d.digits.size() ? d.digits[k++] : '0';
    } else {
        out += '0';
    }
    if (k < d.digits.size() || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos)
            out += '0';
        out.append(d.digits, k);
    }
    if (scientific) AppendExponent(out, d.scale - 1, expChar, 2, true);
}

// One integral digit, `count - 1` decimals, then a three-digit exponent.
void AppendScientific(std::string& out, const Decimal& d, int count, char expChar) {
    size_t k = 0;
    out += d.digits.empty() ? '0' : d.digits[k++];
    if (count > 1) {
        out += '.';
        for (int i = 1; i < count; ++i)
            out += k < d.digits.size() ? d.digits[k++] : '0';
    }
    // The scale counts the digit in front of the point, so the exponent is one less. Zero has no
    // such digit and gets exponent 0.
    AppendExponent(out, d.digits.empty() ? 0 : d.scale - 1, expChar, 3, true);
}

void AppendFixed(std::string& out, const Decimal& d, int decimals, bool grouped) {
    size_t k = 0;
    if (d.scale > 0) {
        for (int pos = d.scale; pos > 0; --pos) {
            out += k < d.digits.size() ? d.digits[k++] : '0';
            // pos counts the integer digits left, including the one just written. With seven
            // digits a comma follows at pos 7 and pos 4, giving "1,234,567"; the pos > 1 test
            // prevents one after the last digit.
            if (grouped && pos > 1 && (pos - 1) % 3 == 0) out += ',';
        }
    } else {
        out += '0';
    }
    if (decimals <= 0) return;
    out += '.';
    if (d.scale < 0) {
        // A negative scale means zeros between the point and the first digit: 0.05 has scale -1
        // and needs one. The limit stops a tiny value from writing more places than were asked
        // for.
        const int zeros = std::min(-d.scale, decimals);
        out.append(zeros, '0');
        decimals -= zeros;
    }
    for (; decimals > 0; --decimals)
        out += k < d.digits.size() ? d.digits[k++] : '0';
}

// Start of section 0 (positive), 1 (negative) or 2 (zero); a missing or empty section
// falls back to the first.
size_t FindSection(std::string_view fmt, int section) {
    if (section == 0) return 0;
    for (size_t src = 0; src < fmt.size();) {
        const char ch = fmt[src++];
        if (ch == '\'' || ch == '"') {
            while (src < fmt.size() && fmt[src++] != ch) {
            }
        } else if (ch == '\\') {
            if (src < fmt.size()) ++src;
        } else if (ch == ';') {
            if (--section != 0) continue;
            if (src < fmt.size() && fmt[src] != ';') return src;
            return 0;
        }
    }
    return 0;
}

/// What one section of a custom pattern asks for.
struct Layout {
    int digitCount = 0;   // '0' and '#' placeholders
    int decimalPos = -1;  // placeholders before the point
    int firstZero = std::numeric_limits<int>::max();
    int lastZero = 0;
    bool scientific = false;
    bool thousandSeps = false;
    int scaleAdjust = 0;  // powers of ten from '%' and trailing ','
};

// Only measures the section; FormatCustom walks the same characters again to write them, so both
// must agree on quotes, escapes and exponents. "#,##0.00" gives digitCount 6, decimalPos 4,
// firstZero 3, lastZero 6 and thousandSeps.
Layout ScanSection(std::string_view fmt, size_t src) {
    Layout lay;
    int thousandPos = -1;
    int thousandCount = 0;
    while (src < fmt.size() && fmt[src] != ';') {
        const char ch = fmt[src++];
        switch (ch) {
        case '#':
            ++lay.digitCount;
            break;
        case '0':
            if (lay.firstZero == std::numeric_limits<int>::max()) lay.firstZero = lay.digitCount;
            lay.lastZero = ++lay.digitCount;
            break;
        case '.':
            if (lay.decimalPos < 0) lay.decimalPos = lay.digitCount;
            break;
        case ',':
            // Commas before the first placeholder or after the point have no effect.
            if (lay.digitCount > 0 && lay.decimalPos < 0) {
                if (thousandPos >= 0) {
                    if (thousandPos == lay.digitCount) {
                        ++thousandCount;  // consecutive commas scale again
                        break;
                    }
                    // Another placeholder came after the earlier comma, so that one was a group
                    // separator. The newest comma is then tracked, since it may still turn out to
                    // be a scaling one.
                    lay.thousandSeps = true;
                }
                thousandPos = lay.digitCount;
                thousandCount = 1;
            }
            break;
        case '%':
            lay.scaleAdjust += 2;
            break;
        case '\'':
        case '"':
            while (src < fmt.size() && fmt[src++] != ch) {
            }
            break;
        case '\\':
            if (src < fmt.size()) ++src;
            break;
        case 'E':
        case 'e':
            if ((src < fmt.size() && fmt[src] == '0') ||
                (src + 1 < fmt.size() && (fmt[src] == '+' || fmt[src] == '-') && fmt[src + 1] == '0')) {
                // The exponent's zeros are stepped over here so that they aren't counted as digit
                // placeholders.
                while (++src < fmt.size() && fmt[src] == '0') {
                }
                lay.scientific = true;
            }
            break;
        default:
            break;
        }
    }
    if (lay.decimalPos < 0) lay.decimalPos = lay.digitCount;
    if (thousandPos >= 0) {
        if (thousandPos == lay.decimalPos)
            lay.scaleAdjust -= thousandCount * 3;  // "0," divides by 1000
        else
            lay.thousandSeps = true;
    }
    return lay;
}

// Picks a section, rounds to what it can show, then walks it while digPos counts down through the
// decimal places. Places above 0 are integer digits, 0 is the first decimal and -1 the second. d
// is a copy because scaling and rounding change it.
std::string FormatCustom(Decimal d, std::string_view fmt) {
    size_t section = FindSection(fmt, d.digits.empty() ? 2 : d.negative ? 1 : 0);
    Layout lay;
    // Runs at most twice: a second pass starts with empty digits, so it takes the else branch and
    // leaves. The layout has to be scanned again because the zero section has its own
    // placeholders.
    for (;;) {
        lay = ScanSection(fmt, section);
        if (!d.digits.empty()) {
            d.scale += lay.scaleAdjust;
            // Without an exponent the kept digits are the integer digits plus the decimal
            // placeholders. 1.25 with "0.#" has scale 1 and one decimal, so two digits stay and
            // "125" becomes "13". With an exponent the placeholder count alone decides.
            RoundAt(d, lay.scientific ? lay.digitCount : d.scale + lay.digitCount - lay.decimalPos);
            if (d.digits.empty()) {
                // Rounded to zero: the zero section, when there is one, takes over.
                const size_t zeroSection = FindSection(fmt, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            if (!d.floating) d.negative = false;
            d.scale = 0;
        }
        break;
    }

    // These bound the places where a zero is forced. "#,##0.00" gives firstDigit 1 and lastDigit
    // -2, so zeros fill the units place and both decimals.
    const int firstDigit = lay.firstZero < lay.decimalPos ? lay.decimalPos - lay.firstZero : 0;
    const int lastDigit = lay.lastZero > lay.decimalPos ? lay.decimalPos - lay.lastZero : 0;
    int digPos = lay.scientific ? lay.decimalPos : std::max(d.scale, lay.decimalPos);
    int adjust = lay.scientific ? 0 : d.scale - lay.decimalPos;  // >0: more integer digits than placeholders
    bool scientific = lay.scientific;
    size_t cur = 0;
    std::string out;
    // Reads digPos as the place of the character being written, so it must run before digPos is
    // decremented. 1234 starts at place 4, where the comma follows the '1'. Literal text bypasses
    // it and never triggers a separator.
    auto emit = [&](char c) {
        out += c;
        if (lay.thousandSeps && digPos > 1 && (digPos - 1) % 3 == 0) out += ',';
    };

    bool decimalWritten = false;
    size_t src = section;
    while (src < fmt.size() && fmt[src] != ';') {
        const char ch = fmt[src++];
        // 1234 with "0" has three digits too many: 1, 2 and 3 come out here and the placeholder
        // then writes the 4. The point is included for patterns such as ".0" that have no integer
        // placeholder.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // Integer digits beyond the placeholders all go before the first one.
            for (; adjust > 0; --adjust, --digPos)
                emit(cur < d.digits.size() ? d.digits[cur++] : '0');
        }
        switch (ch) {
        case '#':
        case '0': {
            char c = 0;
            // Negative adjust counts places before the first stored digit. 5 with "000" starts at
            // -2 and writes two zeros before the 5; with "##0" those two places write nothing.
            if (adjust < 0) {
                ++adjust;
                c = digPos <= firstDigit ? '0' : 0;
            } else {
                // Once the digits run out, only places covered by a '0' are filled: 1.5 with
                // "0.0#" writes the 5 and leaves the '#' blank.
                c = cur < d.digits.size() ? d.digits[cur++] : digPos > lastDigit ? '0' : 0;
            }
            if (c != 0) emit(c);
            --digPos;
            break;
        }
        case '.':
            if (digPos != 0 || decimalWritten) break;
            // The point appears only if something follows it, so 3 with "0.##" gives "3" and not
            // "3.".
            if (lastDigit < 0 || (lay.decimalPos < lay.digitCount && cur < d.digits.size())) {
                out += '.';
                decimalWritten = true;
            }
            break;
        case '%':
            out += '%';
            break;
        case ',':
            break;
        case '\'':
        case '"':
            while (src < fmt.size() && fmt[src] != ch)
                out += fmt[src++];
            if (src < fmt.size()) ++src;
            break;
        case '\\':
            if (src < fmt.size()) out += fmt[src++];
            break;
        case 'E':
        case 'e': {
            // Only the first exponent is a real one. Later ones, and an E in a section without an
            // exponent, are copied as text along with their sign and zeros.
            if (!scientific) {
                out += ch;
                if (src < fmt.size() && (fmt[src] == '+' || fmt[src] == '-')) out += fmt[src++];
                while (src < fmt.size() && fmt[src] == '0')
                    out += fmt[src++];
                break;
            }
            bool positiveSign = false;
            int minDigits = 0;
            if (src < fmt.size() && fmt[src] == '0') {
                // Here src already stands on the first zero, which the loop below steps past, so
                // it's counted now. In the signed form src stands on the sign and the loop counts
                // every zero.
                ++minDigits;
            } else if (src + 1 < fmt.size() && (fmt[src] == '+' || fmt[src] == '-') && fmt[src + 1] == '0') {
                positiveSign = fmt[src] == '+';
            } else {
                out += ch;
                break;
            }
            while (++src < fmt.size() && fmt[src] == '0')
                ++minDigits;
            // decimalPos digits stand in front of the point, so they come off the scale: 1234 with
            // "0.0E+0" has scale 4 and gives "1.2E+3".
            AppendExponent(out, d.digits.empty() ? 0 : d.scale - lay.decimalPos, ch, std::min(minDigits, 10),
                           positiveSign);
            scientific = false;
            break;
        }
        default:
            out += ch;
            break;
        }
    }
    // An explicit negative section writes its own sign.
    if (d.negative && section == 0 && (d.scale != 0 || !out.empty())) out.insert(out.begin(), '-');
    return out;
}

// An empty result means the letter isn't handled here, and FormatInteger then writes plain digits.
std::string FormatIntegerDecimal(Decimal d, const Spec& spec) {
    std::string out;
    const int p = spec.precision;
    switch (spec.letter) {
    case 'E':
    case 'e': {
        const int count = (p < 0 ? 6 : p) + 1;
        RoundAt(d, count);
        if (d.negative) out += '-';
        AppendScientific(out, d, count, spec.letter);
        return out;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n':
        if (d.negative) out += '-';
        AppendFixed(out, d, p < 0 ? 2 : p, spec.letter == 'N' || spec.letter == 'n');
        return out;
    case 'P':
    case 'p':
        // Multiplies by 100 by moving the point. Zero is left out because a scale of 2 would print
        // it as "00".
        if (!d.digits.empty()) d.scale += 2;
        if (d.negative) out += '-';
        AppendFixed(out, d, p < 0 ? 2 : p, true);
        return out + " %";
    case 'G':
    case 'g':
        if (p > 0) RoundAt(d, p);
        if (d.negative) out += '-';
        // Without a precision the width has no real limit, so an integer is written in full and
        // never in E notation.
        AppendGeneral(out, d, p > 0 ? p : std::numeric_limits<int>::max(), spec.letter == 'g' ? 'e' : 'E');
        return out;
    default:
        return {};
    }
}

// The sign isn't part of the minimum width: -5 with three digits gives "-005". A minDigits of -1
// adds nothing.
std::string PlainInteger(uint64_t magnitude, bool negative, int minDigits) {
    std::array<char, 24> buf;
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude);
    const int length = static_cast<int>(r.ptr - buf.data());
    std::string out;
    if (negative) out += '-';
    if (length < minDigits) out.append(minDigits - length, '0');
    out.append(buf.data(), r.ptr);
    return out;
}

// bits is the two's complement pattern, used by X alone; the other formats work from magnitude and
// sign.
std::string FormatInteger(uint64_t magnitude, bool negative, uint64_t bits, std::string_view fmt) {
    const Spec spec = ParseSpec(fmt);
    if (spec.kind == Spec::Kind::Custom) return FormatCustom(FromMagnitude(magnitude, negative), fmt);
    if (spec.kind == Spec::Kind::Standard) {
        switch (spec.letter) {
        case 'D':
        case 'd':
            return PlainInteger(magnitude, negative, spec.precision);
        case 'X':
        case 'x': {
            std::array<char, 24> buf;
            const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), bits, 16);
            std::string out(buf.data(), r.ptr);
            if (spec.letter == 'X')
                std::transform(out.begin(), out.end(), out.begin(), [](char c) {
                    return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
                });
            if (static_cast<int>(out.size()) < spec.precision)
                out.insert(0, spec.precision - out.size(), '0');
            return out;
        }
        default: {
            std::string out = FormatIntegerDecimal(FromMagnitude(magnitude, negative), spec);
            if (!out.empty()) return out;
        }
        }
    }
    // Reached by a precision above 999 and by letters with no integer meaning, such as R.
    return PlainInteger(magnitude, negative, 0);
}

template <class T> std::string FormatFloating(T v, std::string_view fmt) {
    constexpr bool isFloat = std::is_same_v<T, float>;
    // Must come before any digit work, because the Decimal helpers can only read finite values.
    // The format is ignored for these values.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    const double exact = v;  // float widens exactly, so digit cuts below see the float's own value
    const Spec spec = ParseSpec(fmt);
    // An empty format parses as G, so this recursion ends after one step.
    if (spec.kind == Spec::Kind::Invalid) return FormatFloating(v, {});
    if (spec.kind == Spec::Kind::Custom)
        return FormatCustom(Significant(exact, isFloat ? sFloatCustomDigits : sDoubleCustomDigits), fmt);

    const int p = spec.precision;
    const char letter = spec.letter;
    const char expChar = (letter >= 'a' && letter <= 'z') ? 'e' : 'E';
    std::string out;
    switch (letter) {
    case 'E':
    case 'e': {
        const int count = (p < 0 ? 6 : p) + 1;
        const Decimal d = Significant(exact, count);
        if (d.negative) out += '-';
        AppendScientific(out, d, count, expChar);
        return out;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
        const int decimals = p < 0 ? 2 : p;
        const Decimal d = Fixed(exact, decimals);
        if (d.negative) out += '-';
        AppendFixed(out, d, decimals, letter == 'N' || letter == 'n');
        return out;
    }
    case 'P':
    case 'p': {
        const int decimals = p < 0 ? 2 : p;
        // Two more decimals are rounded because the point then moves two places: 0.12345 with "P1"
        // is cut to 0.123 and prints as "12.3 %".
        Decimal d = Fixed(exact, decimals + 2);
        if (!d.digits.empty()) d.scale += 2;
        if (d.negative) out += '-';
        AppendFixed(out, d, decimals, true);
        return out + " %";
    }
    case 'G':
    case 'g':
        if (p > 0) {
            const Decimal d = Significant(exact, p);
            if (d.negative) out += '-';
            AppendGeneral(out, d, p, expChar);
            return out;
        }
        [[fallthrough]];
    case 'R':
    case 'r': {
        // Shortest text that reads back to the same value.
        const Decimal d = Shortest(v);
        if (d.negative) out += '-';
        const int width = isFloat ? sFloatShortestWidth : sDoubleShortestWidth;
        // Widening to the digit count keeps 1234567890123456 plain, with 16 digits and scale 16,
        // while 1e15 has one digit and scale 16, exceeds 15 and prints as "1E+15".
        AppendGeneral(out, d, std::max(static_cast<int>(d.digits.size()), width), expChar);
        return out;
    }
    default:
        return FormatFloating(v, {});
    }
}

}  // namespace

// Lets the header's template choose the unsigned route before it widens a negative narrow value. A
// precision above 999 isn't hex here, which matches FormatInteger writing such a value in decimal.
bool NumberFormat::IsHexFormat(std::string_view fmt) {
    const Spec spec = ParseSpec(fmt);
    return spec.kind == Spec::Kind::Standard && (spec.letter == 'X' || spec.letter == 'x');
}

std::string NumberFormat::Format(int64_t v, std::string_view fmt) {
    // Negating in unsigned arithmetic keeps INT64_MIN defined.
    const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    return FormatInteger(magnitude, v < 0, static_cast<uint64_t>(v), fmt);
}

std::string NumberFormat::Format(uint64_t v, std::string_view fmt) {
    return FormatInteger(v, false, v, fmt);
}

std::string NumberFormat::Format(double v, std::string_view fmt) {
    return FormatFloating(v, fmt);
}

// Keeps the value a float down to the shortest-digits step, so 0.1f prints as "0.1".
std::string NumberFormat::Format(float v, std::string_view fmt) {
    return FormatFloating(v, fmt);
}
