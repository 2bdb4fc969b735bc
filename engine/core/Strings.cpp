/*
 * Compares, searches, splits, rewrites and checks text held as bytes. The public methods lean on a
 * few local helpers: ASCII case folding, one comparison loop, one join loop and a UTF-8 sequence
 * decoder. Methods that build text return new strings, so results don't depend on the caller's
 * views, and no state is kept between calls.
 */
#include "engine/core/Strings.h"

#include <algorithm>

namespace {

// The range from '\t' to '\r' is codes 9 to 13: tab, line feed, vertical tab, form feed and
// carriage return.
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
// Continuation bytes have 10 as their top two bits: 0xA9 & 0xC0 is 0x80, while the lead byte 0xC3
// gives 0xC0.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The size test must come first, because std::equal takes no end for b and would read past a
// shorter one.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// Bytes are widened as unsigned so that 0xC3 sorts after ASCII even where char is signed. Only the
// sign of the result has meaning: "a" against "c" gives -2. When one text is a prefix of the
// other, the shorter sorts first.
template <class Fold> int Compare(std::string_view a, std::string_view b, Fold fold) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int x = static_cast<unsigned char>(fold(a[i]));
        const int y = static_cast<unsigned char>(fold(b[i]));
        if (x != y) return x - y;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

template <class Item> std::string JoinItems(std::string_view separator, std::span<const Item> items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += separator;
        out += items[i];
    }
    return out;
}

// Byte offset of code point `index`, or text.size() when the text is shorter.
size_t OffsetOfCodePoint(std::string_view text, size_t index) {
    // Each step passes one byte and the continuation bytes after it. In "aéb" (61 C3 A9 62), index
    // 2 moves the offset to 1, then to 3.
    size_t offset = 0;
    for (; index > 0 && offset < text.size(); --index) {
        ++offset;
        while (offset < text.size() && IsContinuation(text[offset]))
            ++offset;
    }
    return offset;
}

}  // namespace

bool Strings::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return SameIgnoringCase(a, b);
}

int Strings::CompareOrdinal(std::string_view a, std::string_view b) {
    return Compare(a, b, [](char c) { return c; });
}

// Folding up rather than down decides where the punctuation between 'Z' and 'a' lands: '_' (95)
// compares greater than any letter, since letters become 65 to 90.
int Strings::CompareIgnoreCase(std::string_view a, std::string_view b) {
    return Compare(a, b, Upper);
}

bool Strings::StartsWith(std::string_view text, std::string_view prefix, bool ignoreCase) {
    if (prefix.size() > text.size()) return false;
    const std::string_view head = text.substr(0, prefix.size());
    return ignoreCase ? SameIgnoringCase(head, prefix) : head == prefix;
}

bool Strings::EndsWith(std::string_view text, std::string_view suffix, bool ignoreCase) {
    if (suffix.size() > text.size()) return false;
    const std::string_view tail = text.substr(text.size() - suffix.size());
    return ignoreCase ? SameIgnoringCase(tail, suffix) : tail == suffix;
}

bool Strings::Contains(std::string_view text, std::string_view part, bool ignoreCase) {
    if (!ignoreCase) return text.find(part) != std::string_view::npos;
    const auto it = std::search(text.begin(), text.end(), part.begin(), part.end(),
                                [](char x, char y) { return Lower(x) == Lower(y); });
    // With an empty part, std::search returns the beginning, which equals the end if the text is
    // empty too; the second test makes that a match as well.
    return it != text.end() || part.empty();
}

std::ptrdiff_t Strings::IndexOf(std::string_view text, std::string_view part, size_t start) {
    const size_t at = text.find(part, start);
    return at == std::string_view::npos ? -1 : static_cast<std::ptrdiff_t>(at);
}

std::ptrdiff_t Strings::IndexOf(std::string_view text, char c, size_t start) {
    const size_t at = text.find(c, start);
    return at == std::string_view::npos ? -1 : static_cast<std::ptrdiff_t>(at);
}

std::vector<std::string> Strings::Split(std::string_view text, char separator, bool removeEmpty) {
    // The view covers the parameter itself, which outlives the call, and the items are copies.
    return Split(text, std::string_view(&separator, 1), removeEmpty);
}

// "a,,b" gives "a", "" and "b", or just "a" and "b" with removeEmpty. A separator at the very end
// yields a last empty item.
std::vector<std::string> Strings::Split(std::string_view text, std::string_view separator, bool removeEmpty) {
    std::vector<std::string> items;
    auto add = [&](std::string_view item) {
        if (!removeEmpty || !item.empty()) items.emplace_back(item);
    };
    // An empty separator would be found at the same place again and again, and the loop below
    // would never advance.
    if (separator.empty()) {
        add(text);
        return items;
    }
    size_t begin = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, begin)) {
        add(text.substr(begin, at - begin));
        begin = at + separator.size();
    }
    add(text.substr(begin));
    return items;
}

std::string Strings::Join(std::string_view separator, std::span<const std::string> items) {
    return JoinItems(separator, items);
}

std::string Strings::Join(std::string_view separator, std::span<const std::string_view> items) {
    return JoinItems(separator, items);
}

std::string Strings::Trim(std::string_view text) {
    // The string from TrimStart lives until the end of this statement, long enough for TrimEnd to
    // copy from it.
    return TrimEnd(TrimStart(text));
}

std::string Strings::TrimStart(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size() && IsSpace(text[begin]))
        ++begin;
    return std::string(text.substr(begin));
}

std::string Strings::TrimEnd(std::string_view text) {
    size_t end = text.size();
    while (end > 0 && IsSpace(text[end - 1]))
        --end;
    return std::string(text.substr(0, end));
}

std::string Strings::ToLower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

std::string Strings::ToUpper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), Upper);
    return out;
}

// The search runs over the input, not the output, so inserted text is never matched again:
// replacing "a" with "aa" ends normally. "aaa" with "aa" replaced by "b" gives "ba".
std::string Strings::Replace(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t begin = 0;
    for (size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, begin)) {
        out.append(text, begin, at - begin);
        out += to;
        begin = at + from.size();
    }
    out.append(text, begin);
    return out;
}

// Empty text counts, as all_of is true for an empty range.
bool Strings::IsEmptyOrWhitespace(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsSpace);
}

size_t Strings::Utf8Length(std::string_view text) {
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

// The count is measured from the start point, not from the beginning of the text. For "aéb" with
// start 1 and count 1, begin is 1 and the rest is cut after 2 bytes, giving "é".
std::string Strings::Utf8Substring(std::string_view text, size_t start, size_t count) {
    const size_t begin = OffsetOfCodePoint(text, start);
    const std::string_view rest = text.substr(begin);
    return std::string(rest.substr(0, OffsetOfCodePoint(rest, count)));
}

namespace {
// Length of the well-formed UTF-8 sequence at text[i], or 0 when the bytes there are not one.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the first continuation byte
    // Leads 0xC0 and 0xC1 are left out because they could encode only overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        return 0;
    }
    // Must precede the reads below, which would otherwise run past the end on a cut sequence.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

bool IsControlByte(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}
}  // namespace

// The result is where the bad sequence starts, not the byte that broke it: 61 E2 82 gives 1.
size_t Strings::FirstInvalidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t n = Utf8SequenceLength(text, i);
        if (n == 0) return i;
        i += n;
    }
    return std::string_view::npos;
}

bool Strings::IsPrintableUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t n = Utf8SequenceLength(text, i);
        // Only single bytes are tested as controls, so a two-byte character such as U+0085 passes.
        if (n == 0 || (n == 1 && IsControlByte(static_cast<unsigned char>(text[i])))) return false;
        i += n;
    }
    return true;
}

// An invalid sequence is escaped one byte at a time, so decoding resumes at the next good
// character: E2 82 41 becomes \xE2\x82A. Backslashes are copied unchanged, so the result can't be
// reliably turned back into the input.
std::string Strings::EscapeControl(std::string_view text) {
    static constexpr char sHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t n = Utf8SequenceLength(text, i);
        if (n > 1 || (n == 1 && !IsControlByte(c))) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        ++i;  // one control or stray byte, written as an escape
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += "\\x";
            // High half first: 0x1B gives '1', then 'B'.
            out += sHex[c >> 4];
            out += sHex[c & 0xF];
        }
    }
    return out;
}
