#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

/// Number to text the way the game's original platform wrote it with its invariant culture.
/// Standard formats are one letter plus an optional precision (0..999): D, E, F, G, N, P, R, X.
/// Anything else is a custom pattern: '0', '#', '.', ',', '%', "E+0", 'quoted', \x, and up to
/// three ';'-separated sections (positive;negative;zero).
/// Never throws: a format the value can't use (D on a double, an unknown letter) gives the
/// plain text of the value.
///
/// Rounding follows that platform too. Standard formats round the exact binary value
/// (ties to even). Custom patterns first cut the value to 15 significant digits (7 for float),
/// then round that digit string half away from zero at the last shown place, so 1.25f with
/// "0.#" gives "1.3". A negative float that rounds to zero keeps its sign ("-0.0"); integers
/// never show "-0".
class NumberFormat {
public:
    static std::string Format(int64_t v, std::string_view fmt = {});
    static std::string Format(uint64_t v, std::string_view fmt = {});
    static std::string Format(double v, std::string_view fmt = {});
    static std::string Format(float v, std::string_view fmt = {});

    /// Routes the other integer types; "X" of a negative narrow value shows its own width
    /// ((int32_t)-1 -> "FFFFFFFF", not sixteen F).
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, int64_t> &&
             !std::same_as<T, uint64_t>) static std::string Format(T v, std::string_view fmt = {}) {
        if constexpr (std::is_signed_v<T>) {
            if (v < 0 && IsHexFormat(fmt))
                return Format(static_cast<uint64_t>(static_cast<std::make_unsigned_t<T>>(v)), fmt);
            return Format(static_cast<int64_t>(v), fmt);
        } else {
            return Format(static_cast<uint64_t>(v), fmt);
        }
    }

private:
    static bool IsHexFormat(std::string_view fmt);
};
