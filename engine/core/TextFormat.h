#pragma once
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

/// One argument of a composite format. Views text arguments instead of copying them, so
/// build it inside the call (as Format's braced list and Of do) and never keep one.
/// `char` renders as a character; every other integer type renders as a number.
class FormatArg {
public:
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v)
        : mBits(static_cast<uint8_t>(sizeof(T) * 8)) {
        if constexpr (std::is_signed_v<T>) {
            mKind = Kind::Signed;
            mSigned = v;
        } else {
            mKind = Kind::Unsigned;
            mUnsigned = v;
        }
    }
    /// A template so that pointers don't quietly turn into bools.
    template <std::same_as<bool> T> FormatArg(T v) : mKind(Kind::Bool), mBool(v) {}
    FormatArg(char c) : mKind(Kind::Char), mChar(c) {}
    FormatArg(float v) : mKind(Kind::Float), mFloat(v) {}
    FormatArg(double v) : mKind(Kind::Double), mDouble(v) {}
    /// A null pointer renders as empty text.
    FormatArg(const char* text)
        : mKind(Kind::Text), mText(text ? std::string_view(text) : std::string_view()) {}
    FormatArg(const std::string& text) : mKind(Kind::Text), mText(text) {}
    FormatArg(std::string_view text) : mKind(Kind::Text), mText(text) {}

    /// Renders with a NumberFormat format; text, bool and char ignore the format.
    void AppendTo(std::string& out, std::string_view fmt) const;

private:
    enum class Kind : uint8_t { Signed, Unsigned, Float, Double, Bool, Char, Text };

    Kind mKind;
    uint8_t mBits = 64;  // width of the original integer type, for hex of negatives
    union {
        int64_t mSigned = 0;
        uint64_t mUnsigned;
        float mFloat;
        double mDouble;
        bool mBool;
        char mChar;
    };
    std::string_view mText;
};

/// Composite formatting as the game's original platform did it: "{0}", "{1,-5}", "{0:F2}",
/// "{{" and "}}" for literal braces. "{}" (or "{,5}", "{:F2}") takes the argument after the one
/// the previous index-less item took, starting at the first; explicit indices don't move it.
/// Bad items (unclosed brace, lone '}', index out of range, junk inside braces) never throw:
/// they are copied to the output as written.
class TextFormat {
public:
    static std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args);

    /// False when the pattern had a bad item; `out` still holds the text with the item left
    /// as written, and `error` (optional) says which item and why, for the caller to log.
    static bool TryFormat(std::string_view pattern, std::initializer_list<FormatArg> args, std::string& out,
                          std::string* error = nullptr);

    template <class... Args> static std::string Of(std::string_view pattern, const Args&... args) {
        return Format(pattern, {FormatArg(args)...});
    }
};
