/*
 * Expands composite patterns such as "{0,-5:F2}" into text. TryFormat walks the pattern once,
 * copies literal runs, undoubles braces and hands the inside of each item to ParseItem; the chosen
 * argument then writes itself through AppendTo and is padded in place. A bad item is copied as
 * written and the walk goes on, so one mistake costs one item and not the whole text.
 */
#include "engine/core/TextFormat.h"

#include "engine/core/NumberFormat.h"

namespace {

constexpr int sMaxWidth = 1000000;  // wider alignment is a typo, not a layout
constexpr size_t sMaxIndex = 1000000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// The parsed inside of one "{...}" item.
struct Item {
    bool hasIndex = false;
    size_t index = 0;
    int width = 0;  // >0 right-aligns, <0 left-aligns
    std::string_view format;
};

// Parses the text between '{' and '}'; false when it isn't an item.
bool ParseItem(std::string_view body, Item& item) {
    size_t i = 0;
    while (i < body.size() && IsDigit(body[i])) {
        item.hasIndex = true;
        item.index = item.index * 10 + static_cast<size_t>(body[i++] - '0');
        // Checked after each digit, so the value never gets past 10,000,009 and can't overflow,
        // however long the run of digits. The width loop below does the same.
        if (item.index > sMaxIndex) return false;
    }
    while (i < body.size() && body[i] == ' ')
        ++i;
    if (i < body.size() && body[i] == ',') {
        ++i;
        while (i < body.size() && body[i] == ' ')
            ++i;
        bool left = false;
        if (i < body.size() && body[i] == '-') {
            left = true;
            ++i;
        }
        // A comma promises a width: "{0,}" and "{0,-}" are refused here.
        if (i >= body.size() || !IsDigit(body[i])) return false;
        int width = 0;
        while (i < body.size() && IsDigit(body[i])) {
            width = width * 10 + (body[i++] - '0');
            if (width >= sMaxWidth) return false;
        }
        item.width = left ? -width : width;
        while (i < body.size() && body[i] == ' ')
            ++i;
    }
    if (i < body.size() && body[i] == ':') {
        // Everything after the colon is the format, further colons and spaces included, so nothing
        // is left to check.
        item.format = body.substr(i + 1);
        return true;
    }
    // Leftover text, as in "{name}", makes the item bad. An empty body passes and means the next
    // automatic argument.
    return i == body.size();
}

// Counts UTF-8 code points so that padding lines up for non-ASCII text too.
size_t VisibleLength(std::string_view text) {
    size_t n = 0;
    // UTF-8 continuation bytes look like 10xxxxxx and are skipped: "é" is the two bytes 0xC3 0xA9
    // and counts as one.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

void FormatArg::AppendTo(std::string& out, std::string_view fmt) const {
    switch (mKind) {
    case Kind::Signed:
        // Route through the original width so that "X" of a negative value keeps it.
        switch (mBits) {
        case 8:
            out += NumberFormat::Format(static_cast<int8_t>(mSigned), fmt);
            return;
        case 16:
            out += NumberFormat::Format(static_cast<int16_t>(mSigned), fmt);
            return;
        case 32:
            out += NumberFormat::Format(static_cast<int32_t>(mSigned), fmt);
            return;
        default:
            out += NumberFormat::Format(mSigned, fmt);
            return;
        }
    case Kind::Unsigned:
        out += NumberFormat::Format(mUnsigned, fmt);
        return;
    case Kind::Float:
        out += NumberFormat::Format(mFloat, fmt);
        return;
    case Kind::Double:
        out += NumberFormat::Format(mDouble, fmt);
        return;
    case Kind::Bool:
        out += mBool ? "True" : "False";
        return;
    case Kind::Char:
        out += mChar;
        return;
    case Kind::Text:
        out += mText;
        return;
    }
}

std::string TextFormat::Format(std::string_view pattern, std::initializer_list<FormatArg> args) {
    std::string out;
    TryFormat(pattern, args, out);
    return out;
}

bool TextFormat::TryFormat(std::string_view pattern, std::initializer_list<FormatArg> args, std::string& out,
                           std::string* error) {
    out.clear();
    out.reserve(pattern.size() + 16 * args.size());
    bool ok = true;
    auto fail = [&](std::string why, size_t offset) {
        // The first failure is the one reported; `error` is left alone when the pattern is fine.
        if (ok && error) *error = why + " at offset " + std::to_string(offset);
        ok = false;
    };

    size_t nextAuto = 0;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c != '{' && c != '}') {
            const size_t end = pattern.find_first_of("{}", i);
            const size_t stop = end == std::string_view::npos ? pattern.size() : end;
            out.append(pattern, i, stop - i);
            i = stop;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == c) {  // "{{" or "}}"
            out += c;
            i += 2;
            continue;
        }
        if (c == '}') {
            fail("lone '}'", i);
            out += c;
            ++i;
            continue;
        }
        // Stopping at either brace catches a missing '}': in "{a {0}" the first brace is kept as
        // text and "{0}" still gets its argument.
        const size_t close = pattern.find_first_of("{}", i + 1);
        if (close == std::string_view::npos || pattern[close] != '}') {
            // Leave the brace as text and carry on: later items may still be fine.
            fail("unclosed '{'", i);
            out += c;
            ++i;
            continue;
        }
        const std::string_view whole = pattern.substr(i, close + 1 - i);
        Item item;
        if (!ParseItem(pattern.substr(i + 1, close - i - 1), item)) {
            fail("bad item '" + std::string(whole) + "'", i);
            out += whole;
            i = close + 1;
            continue;
        }
        // Explicit indices leave nextAuto alone: "{} {0} {}" takes arguments 0, 0 and 1.
        const size_t index = item.hasIndex ? item.index : nextAuto;
        if (index >= args.size()) {
            fail("item '" + std::string(whole) + "' needs argument " + std::to_string(index) + " but " +
                     std::to_string(args.size()) + " given",
                 i);
            out += whole;
            i = close + 1;
            continue;
        }
        if (!item.hasIndex) ++nextAuto;

        // Remembering where the argument begins lets the padding measure its text alone, without a
        // temporary string.
        const size_t start = out.size();
        (args.begin() + index)->AppendTo(out, item.format);
        const size_t width = static_cast<size_t>(item.width < 0 ? -item.width : item.width);
        const size_t length = VisibleLength(std::string_view(out).substr(start));
        // Longer text is never cut. With "abc", "{0,5}" inserts two spaces before it and "{0,-5}"
        // adds two after.
        if (length < width) {
            if (item.width > 0)
                out.insert(start, width - length, ' ');
            else
                out.append(width - length, ' ');
        }
        i = close + 1;
    }
    return ok;
}
