/*
 * Turns markup into a flat list of spans in one pass from left to right, without building a tree
 * of tags. Parse asks ReadTag about each '<' and keeps what is open in two counters and two
 * stacks. An accepted tag ends the running span and changes the look of what follows; a refused
 * one stays in the text as written. StripTags runs the same pass and joins the pieces, so it
 * agrees with the layout on what counts as a tag.
 */
#include "engine/text/RichText.h"

#include <cstdlib>

#include "engine/text/Utf8.h"

namespace {

enum class TagKind { Bold, Italic, Size, Color };

struct Tag {
    TagKind kind = TagKind::Bold;
    bool closing = false;
    int size = 0;
    Color color;
};

// Names match exactly, case included. Any other value goes to the hex parser, and when that yields
// no colour ReadTag refuses the whole tag.
std::optional<Color> NamedColor(const std::string& v) {
    static const std::pair<const char*, Color> sNames[] = {
        {"white", Color::White()}, {"black", Color::Black()}, {"red", Color::Red()},
        {"green", Color::Green()}, {"blue", Color::Blue()},   {"yellow", Color::Yellow()},
        {"grey", Color::Gray()},   {"gray", Color::Gray()},   {"orange", Color(1.0f, 0.647f, 0.0f)},
    };
    for (const auto& [name, c] : sNames)
        if (v == name) return c;
    return Color::FromHex(v);
}

/// Reads the tag starting at text[0] == '<'; length gets the tag's characters.
std::optional<Tag> ReadTag(std::u32string_view text, size_t& length) {
    const size_t close = text.find(U'>');
    if (close == std::u32string_view::npos) return std::nullopt;
    // Both brackets count: in "<size=20>" the '>' is at index 8, so length is 9 and the body is
    // "size=20".
    length = close + 1;
    std::string body = Utf8::Encode(text.substr(1, close - 1));
    Tag tag;
    tag.kind = TagKind::Bold;
    if (!body.empty() && body[0] == '/') {
        tag.closing = true;
        body.erase(0, 1);
    }
    std::string value;
    if (const size_t eq = body.find('='); eq != std::string::npos) {
        value = body.substr(eq + 1);
        body.resize(eq);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
    }
    // Bold and italic take no value, so "<b=1>" is refused and stays literal text.
    if (body == "b" && value.empty()) {
        tag.kind = TagKind::Bold;
    } else if (body == "i" && value.empty()) {
        tag.kind = TagKind::Italic;
    } else if (body == "size") {
        tag.kind = TagKind::Size;
        if (!tag.closing) {
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            // The number must use up the whole value: "12px" stops at the 'p' and is refused, as
            // are zero and negative sizes.
            if (value.empty() || *end != '\0' || n <= 0) return std::nullopt;
            tag.size = int(n);
        }
    } else if (body == "color") {
        tag.kind = TagKind::Color;
        if (!tag.closing) {
            auto c = NamedColor(value);
            if (!c) return std::nullopt;
            tag.color = *c;
        }
    } else {
        return std::nullopt;
    }
    return tag;
}

}  // namespace

std::vector<TextSpan> RichText::Parse(std::u32string_view text, bool richText) {
    std::vector<TextSpan> spans;
    // Plain text gives exactly one span, even when empty. With markup on, empty text or tags alone
    // give no span.
    if (!richText) {
        TextSpan all;
        all.text = std::u32string(text);
        spans.push_back(std::move(all));
        return spans;
    }
    // Each kind closes on its own, so tags may overlap: in "<b><i>x</b>y</i>" the x is bold italic
    // and the y italic. A depth is enough for bold and italic; size and colour need stacks to
    // bring back the outer value.
    int bold = 0;
    int italic = 0;
    std::vector<int> sizes;
    std::vector<Color> colors;
    TextSpan current;
    auto flush = [&] {
        if (!current.text.empty()) spans.push_back(current);
        current.text.clear();
        current.style = FontStyle(int(bold > 0) | (int(italic > 0) << 1));
        current.size = sizes.empty() ? std::nullopt : std::optional<int>(sizes.back());
        current.color = colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
    };
    for (size_t i = 0; i < text.size();) {
        size_t length = 0;
        std::optional<Tag> tag = text[i] == U'<' ? ReadTag(text.substr(i), length) : std::nullopt;
        bool used = false;
        if (tag) {
            used = true;
            switch (tag->kind) {
            case TagKind::Bold:
                if (tag->closing && bold == 0)
                    used = false;
                else
                    bold += tag->closing ? -1 : 1;
                break;
            case TagKind::Italic:
                if (tag->closing && italic == 0)
                    used = false;
                else
                    italic += tag->closing ? -1 : 1;
                break;
            case TagKind::Size:
                if (tag->closing && sizes.empty())
                    used = false;
                else if (tag->closing)
                    sizes.pop_back();
                else
                    sizes.push_back(tag->size);
                break;
            case TagKind::Color:
                if (tag->closing && colors.empty())
                    used = false;
                else if (tag->closing)
                    colors.pop_back();
                else
                    colors.push_back(tag->color);
                break;
            }
        }
        if (used) {
            // Flush with the old state, then adopt the new one for what follows.
            if (!current.text.empty()) spans.push_back(current);
            current.text.clear();
            // Bold is bit 0 and italic bit 1, so both together give 3. Depth beyond one does not
            // change the look.
            current.style = FontStyle(int(bold > 0) | (int(italic > 0) << 1));
            current.size = sizes.empty() ? std::nullopt : std::optional<int>(sizes.back());
            current.color = colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
            i += length;
        } else {
            // Just the '<' becomes literal and reading resumes right after it: in "<<b>x" the
            // first '<' is kept and "<b>" still takes effect.
            current.text.push_back(text[i]);
            ++i;
        }
    }
    // No tag follows the last stretch to end it, so it is pushed here. Tags left open simply last
    // to the end of the text.
    flush();
    return spans;
}

std::u32string RichText::StripTags(std::u32string_view text) {
    std::u32string out;
    for (const TextSpan& span : Parse(text, true))
        out += span.text;
    return out;
}
