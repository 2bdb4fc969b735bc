#pragma once
#include <array>
#include <string>
#include <string_view>

/// Member names of an enumeration read from tables, in value order from 0.
/// Each such enumeration specialises this with `static constexpr std::array names`.
template <class E> struct TableEnumNames;

template <class E> struct TableEnum {
    /// -1 when the name is no member (exact letter case).
    static int IndexOf(std::string_view name) {
        const auto& names = TableEnumNames<E>::names;
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return int(i);
        return -1;
    }
    /// The member name, or the decimal value for a number that is no member.
    static std::string Name(E value) {
        const auto& names = TableEnumNames<E>::names;
        const int i = int(value);
        if (i >= 0 && size_t(i) < names.size()) return std::string(names[size_t(i)]);
        if (i == -1) return "None";
        return std::to_string(i);
    }
};
