#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

/// Text to values the way the game's original platform read them with its invariant culture,
/// whatever the process locale. Leading and trailing ASCII whitespace is allowed everywhere.
///
/// Integers: optional sign, decimal digits only; no point, exponent, hex or separators, and
/// out-of-range values are rejected.
/// Floats: optional sign, digits with an optional point (".5", "5."), optional exponent
/// ("1e5", "1E-3"), ',' group separators inside the integer part ("1,234.5"), and
/// "Infinity", "-Infinity", "NaN" in any case. Values beyond the type's range read as
/// +-Infinity, values too small as zero, as that platform does.
class Parse {
public:
    static std::optional<int32_t> Int(std::string_view text);
    static std::optional<int64_t> Int64(std::string_view text);
    /// Unsigned: a '-' sign is taken only before zero.
    static std::optional<uint64_t> UInt64(std::string_view text);
    static std::optional<uint16_t> UInt16(std::string_view text);
    static std::optional<float> Float(std::string_view text);
    static std::optional<double> Double(std::string_view text);
    /// "true" or "false" in any case.
    static std::optional<bool> Bool(std::string_view text);

    static int32_t IntOr(std::string_view text, int32_t fallback) { return Int(text).value_or(fallback); }
    static int64_t Int64Or(std::string_view text, int64_t fallback) { return Int64(text).value_or(fallback); }
    static float FloatOr(std::string_view text, float fallback) { return Float(text).value_or(fallback); }
    static double DoubleOr(std::string_view text, double fallback) { return Double(text).value_or(fallback); }
    static bool BoolOr(std::string_view text, bool fallback) { return Bool(text).value_or(fallback); }

    /// Looks `text` up in the caller's (name, value) table; exact matches win over
    /// case-insensitive ones. A decimal number ("2", "-1") is taken as the value itself,
    /// listed or not, as long as it fits the enum's underlying type. Nullopt otherwise.
    template <class E>
    static std::optional<E> EnumName(std::string_view text,
                                     std::span<const std::pair<std::string_view, E>> table,
                                     bool ignoreCase = false) {
        static_assert(std::is_enum_v<E>);
        using U = std::underlying_type_t<E>;
        const std::string_view name = TrimAscii(text);
        if (!name.empty() && (IsDigit(name[0]) || name[0] == '-' || name[0] == '+')) {
            const std::optional<int64_t> number = Int64(name);
            if (!number) return std::nullopt;
            if constexpr (std::is_signed_v<U>) {
                if (*number < std::numeric_limits<U>::min() || *number > std::numeric_limits<U>::max())
                    return std::nullopt;
            } else {
                if (*number < 0 || static_cast<uint64_t>(*number) > std::numeric_limits<U>::max())
                    return std::nullopt;
            }
            return static_cast<E>(static_cast<U>(*number));
        }
        for (const auto& entry : table)
            if (entry.first == name) return entry.second;
        if (ignoreCase)
            for (const auto& entry : table)
                if (EqualsIgnoreCaseAscii(entry.first, name)) return entry.second;
        return std::nullopt;
    }

private:
    static std::string_view TrimAscii(std::string_view text);
    static bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b);
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
};
