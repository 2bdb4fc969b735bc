#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/text/Font.h"

/// Where a rasterised glyph sits in the atlas. The bitmap's top-left is the pen
/// position at the line's ascent, so a quad is placed at (pen.x, baseline + ascent).
struct GlyphEntry {
    int page = 0;
    int x = 0;  // pixels in the page, top-left origin
    int y = 0;
    int width = 0;  // pixels
    int height = 0;
    int ascent = 0;  // pixels from the bitmap's top to the baseline
    Rect uv;         // normalised, v grows downwards like the page rows
};

/// One page of 8-bit coverage, row 0 at the top. The renderer re-uploads a page
/// when its version changes.
struct GlyphPage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
    uint32_t version = 0;
};

/// Cache of rasterised glyphs in shelf-packed alpha pages, shared by every text of a world.
class GlyphAtlas {
public:
    static constexpr int sPageSize = 1024;  // pixels

    /// Rasterises on first use; null when the font cannot draw c.
    const GlyphEntry* Get(Font& font, char32_t c, int pixelSize, FontStyle style);

    size_t pageCount() const { return mPages.size(); }
    const GlyphPage& page(size_t index) const { return mPages[index]; }
    size_t glyphCount() const { return mEntries.size(); }

private:
    bool Allocate(int width, int height, int& page, int& x, int& y);

    struct Shelf {
        int y = 0;
        int height = 0;
        int nextX = 0;
    };
    std::vector<GlyphPage> mPages;
    std::vector<std::vector<Shelf>> mShelves;  // per page
    struct Key {
        const Font* font;
        char32_t c;
        int pixelSize;
        int style;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    std::unordered_map<Key, GlyphEntry, KeyHash> mEntries;  // entries never move once made
};
