#pragma once
#include "engine/text/TextLayout.h"
#include "engine/text/TextSettings.h"

class TextService;

/// Lays texts out: rich-text spans, font fallback, right-to-left paragraphs,
/// wrapping, truncation, best fit and alignment. Measuring never rasterises.
class TextGenerator {
public:
    /// Full layout with glyphs rasterised into the service's atlas.
    static TextLayout Generate(TextService& service, const TextSettings& settings);
    /// Width of the widest line without wrapping, in units.
    static float PreferredWidth(TextService& service, const TextSettings& settings);
    /// Height of all lines wrapped to settings.extents.x (when wrapping), never truncated, in units.
    static float PreferredHeight(TextService& service, const TextSettings& settings);
    /// Advance of one character in units; the font size when no font has the glyph.
    static float Advance(TextService& service, Font* font, char32_t c, int fontSize, FontStyle style,
                         float scaleFactor = 1.0f);
    /// Widest line of the plain text (line feeds split lines): each character adds
    /// its advance, or the font size when the font has no glyph for it. Units.
    static float MeasureWidth(TextService& service, Font* font, std::string_view text, int fontSize,
                              FontStyle style);
};
