#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Byte-wise (ordinal) text helpers. Case folding and whitespace are ASCII only: other UTF-8
/// bytes pass through unchanged and compare as themselves.
class Strings {
public:
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    /// <0, 0 or >0, comparing bytes as unsigned.
    static int CompareOrdinal(std::string_view a, std::string_view b);
    /// Like CompareOrdinal after upper-casing ASCII letters (so '_' sorts before letters).
    static int CompareIgnoreCase(std::string_view a, std::string_view b);

    static bool StartsWith(std::string_view text, std::string_view prefix, bool ignoreCase = false);
    static bool EndsWith(std::string_view text, std::string_view suffix, bool ignoreCase = false);
    static bool Contains(std::string_view text, std::string_view part, bool ignoreCase = false);
    /// Byte offset of the first match at or after `start`, or -1. An empty `part` matches at `start`.
    static std::ptrdiff_t IndexOf(std::string_view text, std::string_view part, size_t start = 0);
    static std::ptrdiff_t IndexOf(std::string_view text, char c, size_t start = 0);

    /// Empty text gives one empty item (none with removeEmpty). An empty string separator
    /// doesn't split at all.
    static std::vector<std::string> Split(std::string_view text, char separator, bool removeEmpty = false);
    static std::vector<std::string> Split(std::string_view text, std::string_view separator,
                                          bool removeEmpty = false);
    static std::string Join(std::string_view separator, std::span<const std::string> items);
    static std::string Join(std::string_view separator, std::span<const std::string_view> items);

    static std::string Trim(std::string_view text);
    static std::string TrimStart(std::string_view text);
    static std::string TrimEnd(std::string_view text);
    static std::string ToLower(std::string_view text);
    static std::string ToUpper(std::string_view text);
    /// Replaces every non-overlapping match, left to right. An empty `from` changes nothing.
    static std::string Replace(std::string_view text, std::string_view from, std::string_view to);
    static bool IsEmptyOrWhitespace(std::string_view text);

    /// Offset of the first byte that is not part of well-formed UTF-8 (overlong forms,
    /// surrogates and cut sequences included), or npos when the whole text is well formed.
    static size_t FirstInvalidUtf8(std::string_view text);
    /// Well-formed UTF-8 without control bytes: text that reads the same printed on one line.
    static bool IsPrintableUtf8(std::string_view text);
    /// The text made one readable line: line breaks and tabs as \n, \r, \t, other control
    /// bytes and bytes that are not UTF-8 as \xNN; well-formed characters unchanged.
    static std::string EscapeControl(std::string_view text);

    /// Code points in UTF-8 text, counted by lead bytes (stray continuation bytes add nothing).
    static size_t Utf8Length(std::string_view text);
    /// Up to `count` code points starting at code point `start`, clamped to the text.
    static std::string Utf8Substring(std::string_view text, size_t start,
                                     size_t count = std::string_view::npos);
};
