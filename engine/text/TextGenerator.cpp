/*
 * Lays text out in two stages around a Builder made for one call. Its constructor decodes, parses
 * and shapes the text and picks the fonts, work that does not depend on the size; Measure then
 * fills the list of lines for a given size and may be repeated. Size, Fits and Place read the
 * lines of the latest Measure, so one must come first. Place alone touches the atlas, which keeps
 * the size search and the Preferred functions free of rasterising. Pixel metrics are divided by
 * the scale factor, so results are in units.
 */
#include "engine/text/TextGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/text/BidiShaper.h"
#include "engine/text/RichText.h"
#include "engine/text/TextService.h"
#include "engine/text/Utf8.h"

namespace {

// One character after shaping. Entries keep their logical order and index for good; reordering
// happens when a line is placed.
struct Char {
    char32_t c = 0;
    float authoredSize = 0.0f;  // units, from the text or its size tag
    float size = 0.0f;          // units, after best fit
    FontStyle style = FontStyle::Normal;
    Color color;
    Font* font = nullptr;
    float advance = 0.0f;  // units
};

struct Paragraph {
    std::vector<Char> chars;
    BidiParagraph bidi;
    std::u32string logical;       // before shaping, for the line-breaking rules
    std::vector<uint8_t> breaks;  // breaks[i]: a line may start at chars[i]
    bool breaksFound = false;
    bool rightToLeft = false;  // any character runs right to left: lines need reordering
};

// A half-open range [start, end) of one paragraph's chars; start equals end for an empty
// paragraph.
struct Line {
    size_t paragraph = 0;
    size_t start = 0;
    size_t end = 0;
    float width = 0.0f;
    float ascent = 0.0f;
    float height = 0.0f;
};

// Rounds to whole pixels but never below 1: 14 units at scale 1.5 give 21 pixels. Measuring and
// placing must both go through here, or the advances would belong to another size than the
// bitmaps.
int PixelSize(float units, float scale) {
    return std::max(1, int(std::lround(units * scale)));
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

class Builder {
public:
    Builder(TextService& service, const TextSettings& s) : mService(service), mSettings(s) {
        mBaseFont = s.font ? s.font : service.defaultFont();
        mScale = s.scaleFactor > 0.0f ? s.scaleFactor : 1.0f;
        // Spans are flattened into single characters first, because a span may run across line
        // feeds and a paragraph may hold several spans.
        const std::u32string text = Utf8::Decode(s.text);
        std::vector<Char> all;
        for (const TextSpan& span : RichText::Parse(text, s.richText)) {
            for (char32_t c : span.text) {
                Char ch;
                ch.c = c;
                ch.authoredSize = float(span.size.value_or(s.fontSize));
                // Tag styles are added to the text's own, so markup cannot turn off a style set
                // for the whole text.
                ch.style = FontStyle(int(span.style) | int(s.style));
                ch.color = span.color.value_or(s.color);
                all.push_back(ch);
            }
        }
        // There is at least one paragraph even for empty text, and "a\n" gives two, the second
        // empty. Each later yields a line, so blank lines keep their height.
        mParagraphs.emplace_back();
        for (const Char& ch : all) {
            if (ch.c == U'\n') {
                mParagraphs.emplace_back();
                continue;
            }
            // Dropped so that "\r\n" counts as a single line feed.
            if (ch.c == U'\r') continue;
            mParagraphs.back().chars.push_back(ch);
        }
        for (Paragraph& p : mParagraphs) {
            std::u32string raw;
            for (const Char& ch : p.chars)
                raw.push_back(ch.c);
            p.bidi = BidiShaper::Analyse(raw);
            p.rightToLeft = p.bidi.HasRightToLeft();
            for (size_t i = 0; i < p.chars.size(); ++i) {
                Char& ch = p.chars[i];
                // Shaping replaces characters in place. One that is no longer needed becomes
                // sRemovedMark instead of being erased, so chars, the bidi data and the break
                // flags share one index.
                ch.c = p.bidi.shaped[i];
                // The font does not depend on the size, so best fit's passes share it.
                if (ch.c != BidiShaper::sRemovedMark)
                    ch.font = mService.FontFor(ch.c == U'\t' ? U' ' : ch.c, mBaseFont);
            }
            p.logical = std::move(raw);
        }
    }

    /// Lays out at font size `size` (the text's own size scaled for best fit).
    void Measure(int size, bool wrap, bool truncate) {
        // Tagged sizes shrink and grow with the base: with a font size of 20, a tag of 30 measured
        // at size 10 has ratio 0.5 and becomes 15. The max avoids a division by zero.
        const float ratio = float(size) / float(std::max(1, mSettings.fontSize));
        mLines.clear();
        mTruncated = false;
        for (size_t pi = 0; pi < mParagraphs.size(); ++pi) {
            Paragraph& p = mParagraphs[pi];
            for (Char& ch : p.chars)
                MeasureChar(ch, ratio);
            BreakParagraph(pi, wrap, float(size));
        }
        // Drops whole lines from the first one that does not fit: with a height of 30 and lines of
        // 12, two stay (24) and the third (36) goes. If the first is already too tall, none stay.
        // The 0.01 absorbs rounding.
        if (truncate && mSettings.extents.y > 0.0f) {
            float total = 0.0f;
            size_t keep = 0;
            for (; keep < mLines.size(); ++keep) {
                if (total + mLines[keep].height > mSettings.extents.y + 0.01f) break;
                total += mLines[keep].height;
            }
            if (keep < mLines.size()) {
                mLines.resize(keep);
                mTruncated = true;
            }
        }
    }

    Vec2 Size() const {
        Vec2 size;
        for (const Line& l : mLines) {
            size.x = std::max(size.x, l.width);
            size.y += l.height;
        }
        return size;
    }

    // An extent of zero or less sets no limit. Width is tested only in overflow mode, since
    // wrapping already works to the width.
    bool Fits() const {
        const Vec2 size = Size();
        if (mSettings.extents.y > 0.0f && size.y > mSettings.extents.y + 0.01f) return false;
        if (mSettings.horizontalOverflow == HorizontalWrapMode::Overflow && mSettings.extents.x > 0.0f &&
            size.x > mSettings.extents.x + 0.01f)
            return false;
        return true;
    }

    TextLayout Place(int size) {
        TextLayout out;
        out.fontSize = size;
        out.size = Size();
        out.truncated = mTruncated;
        const Vec2 ext = mSettings.extents;
        const int anchor = int(mSettings.alignment);
        // The alignment value counts row by row, three columns each: 5 gives column 2 and row 1,
        // right and middle.
        const int column = anchor % 3;
        const int row = anchor / 3;
        float top = ext.y;
        // y grows upwards and top is the upper edge of the first line. With a rect of 100 and text
        // of 40 the middle row starts at 70, leaving 30 above and below.
        if (row == 1) top = (ext.y + out.size.y) * 0.5f;
        if (row == 2) top = out.size.y;
        size_t count = 0;
        // An upper bound, as removed marks place no glyph; each line's glyphCount is therefore
        // taken from what was really added.
        for (const Line& line : mLines)
            count += line.end - line.start;
        out.glyphs.reserve(count);
        out.lines.reserve(mLines.size());
        for (const Line& line : mLines) {
            TextLine tl;
            tl.firstGlyph = out.glyphs.size();
            tl.width = line.width;
            tl.height = line.height;
            tl.top = top;
            tl.baseline = top - line.ascent;
            float x = 0.0f;
            if (column == 1) x = (ext.x - line.width) * 0.5f;
            if (column == 2) x = ext.x - line.width;
            const Paragraph& p = mParagraphs[line.paragraph];
            // Ordering is done per line, after wrapping, because the display order depends on
            // where the line starts and ends. The values index the paragraph's chars.
            if (p.rightToLeft) mOrder = BidiShaper::VisualOrder(p.bidi, line.start, line.end - line.start);
            for (size_t k = line.start; k < line.end; ++k) {
                const Char& ch = p.chars[p.rightToLeft ? size_t(mOrder[k - line.start]) : k];
                if (ch.c == BidiShaper::sRemovedMark) continue;
                PlacedGlyph g;
                g.character = ch.c;
                g.color = ch.color;
                // White space and glyphs without a bitmap keep this flat rect and page -1, so they
                // still hold a place in the line.
                g.rect = Rect(x, tl.baseline, ch.advance, 0.0f);
                if (ch.font && !IsSpace(ch.c)) {
                    const int px = PixelSize(ch.size, mScale);
                    if (const GlyphEntry* e = mService.atlas().Get(*ch.font, ch.c, px, ch.style);
                        e && e->width > 0) {
                        g.page = e->page;
                        g.uv = e->uv;
                        const float w = float(e->width) / mScale;
                        const float h = float(e->height) / mScale;
                        // The rect starts at its bottom edge. At scale 2, a bitmap 20 pixels high
                        // with an ascent of 15 is 10 units high, reaches 7.5 above the baseline
                        // and starts 2.5 below it.
                        g.rect = Rect(x, tl.baseline + float(e->ascent) / mScale - h, w, h);
                    }
                }
                out.glyphs.push_back(g);
                x += ch.advance;
            }
            tl.glyphCount = out.glyphs.size() - tl.firstGlyph;
            out.lines.push_back(tl);
            top -= line.height;
        }
        return out;
    }

private:
    void MeasureChar(Char& ch, float ratio) {
        const float size = std::max(1.0f, std::round(ch.authoredSize * ratio));
        ch.size = size;
        if (ch.c == BidiShaper::sRemovedMark) {
            ch.advance = 0.0f;
            return;
        }
        // A tab is measured as a space and then widened to four of them; it does not align to tab
        // stops.
        const char32_t measured = ch.c == U'\t' ? U' ' : ch.c;
        GlyphMetrics m;
        if (ch.font && ch.font->TryGetMetrics(measured, PixelSize(size, mScale), ch.style, m))
            ch.advance = float(m.advance) / mScale;
        else
            ch.advance = size;
        if (ch.c == U'\t') ch.advance *= 4.0f;
    }

    void FinishLine(Line& line, const Paragraph& p, float baseSize) {
        float ascent = 0.0f;
        float height = 0.0f;
        float width = 0.0f;
        float trailing = 0.0f;
        Font* lastFont = nullptr;
        // No size is negative, so the first character never matches and its metrics are read even
        // when its font is null.
        float lastSize = -1.0f;
        auto account = [&](Font* font, float size) {
            // Characters without a font of their own count with the base font; with no base font
            // either, the size itself serves as ascent and height.
            Font* f = font ? font : mBaseFont;
            // Runs of one font and size are the rule; their metrics need reading once.
            if (f == lastFont && size == lastSize) return;
            lastFont = f;
            lastSize = size;
            const int px = PixelSize(size, mScale);
            ascent = std::max(ascent, f ? float(f->Ascent(px)) / mScale : size);
            height = std::max(height, f ? float(f->LineSkip(px)) / mScale : size);
        };
        for (size_t i = line.start; i < line.end; ++i) {
            const Char& ch = p.chars[i];
            width += ch.advance;
            // Grows over a run of white space and falls back to zero at the next other character,
            // so at the end it holds just the blanks closing the line. Leaving them out keeps
            // centred and right-aligned text in place.
            trailing = IsSpace(ch.c) ? trailing + ch.advance : 0.0f;
            account(ch.font, ch.size);
        }
        // An empty line has no character to take its height from, so the base font at the base
        // size supplies it.
        if (line.start == line.end) account(nullptr, baseSize);
        line.width = width - trailing;
        line.ascent = ascent;
        line.height = height * mSettings.lineSpacing;
        mLines.push_back(line);
    }

    void BreakParagraph(size_t pi, bool wrap, float baseSize) {
        Paragraph& p = mParagraphs[pi];
        const float limit = mSettings.extents.x;
        wrap = wrap && limit > 0.0f;
        if (wrap && !p.breaksFound) {
            // Once per text: best fit measures the same paragraph at several sizes.
            mService.lineBreaker().FindBreaks(p.logical, p.breaks);
            p.breaksFound = true;
        }
        Line line{pi, 0, 0};
        float width = 0.0f;
        // Greedy wrapping. With advances of 10 and a limit of 50, "abc defg" overflows at the 'e'
        // (60). The latest break is before the 'd', so the first line is "abc " with width 30, and
        // the 'd' is carried over.
        for (size_t i = 0; i < p.chars.size(); ++i) {
            const Char& ch = p.chars[i];
            // White space may hang past the edge; anything else that overflows wraps.
            if (wrap && !IsSpace(ch.c) && width + ch.advance > limit + 0.01f && i > line.start) {
                size_t cut = i;  // no break opportunity on the line: cut the word where it overflows
                for (size_t k = i; k > line.start; --k)
                    if (p.breaks[k]) {
                        cut = k;
                        break;
                    }
                line.end = cut;
                FinishLine(line, p, baseSize);
                line = Line{pi, cut, cut};
                width = 0.0f;
                // Characters between the cut and i now belong to the new line, so their advances
                // are counted again.
                for (size_t k = cut; k < i; ++k)
                    width += p.chars[k].advance;
            }
            width += ch.advance;
        }
        line.end = p.chars.size();
        FinishLine(line, p, baseSize);
    }

    TextService& mService;
    const TextSettings& mSettings;
    Font* mBaseFont = nullptr;
    float mScale = 1.0f;
    std::vector<Paragraph> mParagraphs;
    std::vector<Line> mLines;
    std::vector<int> mOrder;  // display order of the line being placed, for right-to-left paragraphs
    bool mTruncated = false;
};

bool Wraps(const TextSettings& s) {
    return s.horizontalOverflow == HorizontalWrapMode::Wrap && s.extents.x > 0.0f;
}

}  // namespace

TextLayout TextGenerator::Generate(TextService& service, const TextSettings& settings) {
    Builder builder(service, settings);
    const bool truncate = settings.verticalOverflow == VerticalWrapMode::Truncate;
    int size = settings.fontSize;
    if (settings.bestFit && settings.maxSize >= settings.minSize) {
        // Largest size in [min, max] whose untruncated layout fits the rect.
        int lo = std::max(1, settings.minSize);
        int hi = std::max(lo, settings.maxSize);
        size = lo;
        // Binary search that assumes a larger size never fits where a smaller one failed. From 10
        // to 20 with 13 as the largest fit it tries 15, 12, 13 and 14. If nothing fits, the
        // minimum stays.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            builder.Measure(mid, Wraps(settings), false);
            if (builder.Fits()) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    // Needed after the search too: the last size tried may not be the chosen one, and the search
    // measures without truncation so that Fits sees the full height.
    builder.Measure(size, Wraps(settings), truncate);
    return builder.Place(size);
}

float TextGenerator::PreferredWidth(TextService& service, const TextSettings& settings) {
    Builder builder(service, settings);
    // Without wrapping each paragraph is one line. The plain font size is used here; best fit
    // plays no part.
    builder.Measure(settings.fontSize, false, false);
    return builder.Size().x;
}

float TextGenerator::PreferredHeight(TextService& service, const TextSettings& settings) {
    Builder builder(service, settings);
    builder.Measure(settings.fontSize, Wraps(settings), false);
    return builder.Size().y;
}

float TextGenerator::Advance(TextService& service, Font* font, char32_t c, int fontSize, FontStyle style,
                             float scaleFactor) {
    Font* f = service.FontFor(c, font ? font : service.defaultFont());
    GlyphMetrics m;
    const float scale = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (f && f->TryGetMetrics(c, PixelSize(float(fontSize), scale), style, m))
        return float(m.advance) / scale;
    return float(fontSize);
}

// Works on the decoded characters directly, with no tags, shaping or wrapping, and counts trailing
// blanks, so it can differ from PreferredWidth.
float TextGenerator::MeasureWidth(TextService& service, Font* font, std::string_view text, int fontSize,
                                  FontStyle style) {
    float widest = 0.0f;
    float line = 0.0f;
    for (char32_t c : Utf8::Decode(text)) {
        if (c == U'\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            continue;
        }
        line += Advance(service, font, c, fontSize, style);
    }
    // The last line has no line feed after it, so it is compared here.
    return std::max(widest, line);
}
