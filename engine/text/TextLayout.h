#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

/// A glyph placed in the text's rect: positions in units from the rect's
/// bottom-left corner, y up; uv in the glyph page (v down).
struct PlacedGlyph {
    char32_t character = 0;
    Rect rect;
    Rect uv;
    int page = -1;  // -1: nothing to draw (white space, or the glyph was not rasterised)
    Color color;
};

struct TextLine {
    size_t firstGlyph = 0;
    size_t glyphCount = 0;
    float width = 0.0f;     // units, trailing white space excluded
    float height = 0.0f;    // units, line spacing included
    float top = 0.0f;       // units from the rect's bottom
    float baseline = 0.0f;  // units from the rect's bottom
};

/// Result of laying out a text.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    int fontSize = 0;        // the size used (best fit picks it)
    Vec2 size;               // width of the widest line and height of all lines, in units
    bool truncated = false;  // lines were dropped for lack of height
};
