/*
 * Reads numbers and booleans from text, giving an empty optional when the text doesn't fit. Each
 * public parser trims ASCII whitespace first and then hands the rest to a shared template that
 * must consume all of it. Integers are accumulated by hand with an overflow check. Floating-point
 * text is checked and rewritten into a clean string for std::from_chars, and text without digits
 * is tried as an infinity or NaN spelling.
 */
#include "engine/core/Parse.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

bool IsSpace(char c) {
    // The range covers tab, line feed, vertical tab, form feed and carriage return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

template <class T> std::optional<T> ParseInteger(std::string_view s) {
    if (s.empty()) return std::nullopt;
    bool negative = false;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    using U = std::make_unsigned_t<T>;
    // The negative range is one larger than the positive one; an unsigned type takes only "-0".
    U limit = static_cast<U>(std::numeric_limits<T>::max());
    if constexpr (std::is_signed_v<T>) {
        if (negative) limit = static_cast<U>(limit + 1u);
    } else {
        if (negative) limit = 0;
    }
    U value = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        const U digit = static_cast<U>(c - '0');
        // Tests before multiplying, so value never wraps. For uint16_t, "65535" passes because
        // 6553 equals (65535 - 5) / 10, while "65536" fails against 6552. The digit test comes
        // first because limit - digit would be meaningless when limit is 0.
        if (digit > limit || value > (limit - digit) / 10u) return std::nullopt;
        value = static_cast<U>(value * 10u + digit);
    }
    if (!negative) return static_cast<T>(value);
    if constexpr (std::is_signed_v<T>)
        return value == limit ? std::numeric_limits<T>::min() : static_cast<T>(-static_cast<T>(value));
    else
        return T(0);
}

// Infinity and NaN spellings: the symbols in any case, with '+' allowed before both and
// '-' before NaN as well ("-Infinity" is itself a symbol).
template <class T>
std::optional<T> ParseSymbol(std::string_view s, bool (*equals)(std::string_view, std::string_view)) {
    constexpr T inf = std::numeric_limits<T>::infinity();
    if (equals(s, "Infinity") || equals(s, "+Infinity")) return inf;
    if (equals(s, "-Infinity")) return -inf;
    if (equals(s, "NaN") || equals(s, "+NaN") || equals(s, "-NaN"))
        return std::numeric_limits<T>::quiet_NaN();
    return std::nullopt;
}

template <class T>
std::optional<T> ParseFloating(std::string_view s, bool (*equals)(std::string_view, std::string_view)) {
    // Check the grammar ourselves: from_chars would also take "inf", "nan(...)" and the like.
    std::string clean;
    clean.reserve(s.size());
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // A '+' is accepted but not copied, since from_chars doesn't take one.
    if (negative) clean += '-';
    bool anyDigit = false;
    int magnitude = 0;  // rough power of ten of the first non-zero digit
    bool seenNonZero = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            anyDigit = true;
            seenNonZero = seenNonZero || s[i] != '0';
            if (seenNonZero) ++magnitude;
            clean += s[i];
        } else if (s[i] == ',' && anyDigit) {
            // Group sizes aren't checked: "1,000" and "1,0,00" both read as 1000.
            continue;  // group separator, only after the first digit
        } else {
            break;
        }
    }
    if (i < s.size() && s[i] == '.') {
        clean += s[i++];
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            anyDigit = true;
            // Zeros right after the point lower the estimate until a non-zero digit fixes it:
            // "0.001" ends at -2 and "123.4" at 3.
            if (!seenNonZero) {
                if (s[i] != '0')
                    seenNonZero = true;
                else
                    --magnitude;
            }
            clean += s[i];
        }
    }
    // s still holds its sign here, which the symbol spellings need.
    if (!anyDigit) return ParseSymbol<T>(s, equals);
    int64_t exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        bool expNegative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) expNegative = s[j++] == '-';
        // An exponent mark needs at least one digit, so "1e" and "1e+" are rejected rather than
        // read as 1.
        if (j >= s.size() || s[j] < '0' || s[j] > '9') return std::nullopt;
        clean += 'e';
        if (expNegative) clean += '-';
        for (; j < s.size() && s[j] >= '0' && s[j] <= '9'; ++j) {
            clean += s[j];
            // Growth stops at six digits, so a long exponent can't overflow; clean still receives
            // every digit.
            if (exponent < 100000) exponent = exponent * 10 + (s[j] - '0');
        }
        if (expNegative) exponent = -exponent;
        i = j;
    }
    if (i != s.size()) return std::nullopt;

    T value{};
    const auto r = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (r.ec == std::errc::result_out_of_range) {
        // Out of range means overflow (read as infinity) or underflow (read as zero).
        const T result = magnitude + exponent > 0 ? std::numeric_limits<T>::infinity() : T(0);
        return negative ? -result : result;
    }
    if (r.ec != std::errc() || r.ptr != clean.data() + clean.size()) return std::nullopt;
    return value;
}

}  // namespace

// The result points into the caller's text and is valid only as long as that is. Text made only of
// whitespace gives an empty view.
std::string_view Parse::TrimAscii(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsSpace(text[begin]))
        ++begin;
    while (end > begin && IsSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Only A to Z are folded; other bytes must match exactly.
bool Parse::EqualsIgnoreCaseAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::optional<int32_t> Parse::Int(std::string_view text) {
    return ParseInteger<int32_t>(TrimAscii(text));
}

std::optional<int64_t> Parse::Int64(std::string_view text) {
    return ParseInteger<int64_t>(TrimAscii(text));
}

std::optional<uint64_t> Parse::UInt64(std::string_view text) {
    return ParseInteger<uint64_t>(TrimAscii(text));
}

std::optional<uint16_t> Parse::UInt16(std::string_view text) {
    return ParseInteger<uint16_t>(TrimAscii(text));
}

std::optional<float> Parse::Float(std::string_view text) {
    return ParseFloating<float>(TrimAscii(text), &EqualsIgnoreCaseAscii);
}

std::optional<double> Parse::Double(std::string_view text) {
    return ParseFloating<double>(TrimAscii(text), &EqualsIgnoreCaseAscii);
}

// Numbers such as "1" or "0" aren't accepted as booleans.
std::optional<bool> Parse::Bool(std::string_view text) {
    const std::string_view s = TrimAscii(text);
    if (EqualsIgnoreCaseAscii(s, "true")) return true;
    if (EqualsIgnoreCaseAscii(s, "false")) return false;
    return std::nullopt;
}
