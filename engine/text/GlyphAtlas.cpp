/*
 * Rasterises each glyph once per font, size and style and packs its alpha into shared pages. On a
 * miss, Get renders through Font::Face, has Allocate reserve a rectangle, copies the pixels and
 * raises the page's version. Pages are filled in shelves, which are rows of fixed height;
 * mShelves[p] describes mPages[p], so the two must grow together.
 */
#include "engine/text/GlyphAtlas.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    // The masks keep style and size from spilling into the neighbouring bits.
    const uint64_t glyph =
        (uint64_t(k.c) << 16) | (uint64_t(k.style & 0xF) << 12) | uint64_t(k.pixelSize & 0xFFF);
    return std::hash<uint64_t>()(glyph * 0x9E3779B97F4A7C15ull) ^ std::hash<const Font*>()(k.font);
}

static constexpr int sPadding = 1;  // pixels between glyphs so bilinear sampling never bleeds

const GlyphEntry* GlyphAtlas::Get(Font& font, char32_t c, int pixelSize, FontStyle style) {
    const Key key{&font, c, pixelSize, int(style)};
    if (auto it = mEntries.find(key); it != mEntries.end()) return &it->second;
    TTF_Font* face = font.Face(pixelSize, style);
    // Null means a bad font or a missing glyph, and no entry is stored for it.
    if (!face || !TTF_GlyphIsProvided32(face, Uint32(c))) return nullptr;

    GlyphEntry entry;
    entry.ascent = TTF_FontAscent(face);
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(face, Uint32(c), SDL_Color{255, 255, 255, 255});
    if (raw) {
        // A known format puts alpha in the top byte of each 32-bit pixel, which the shift by 24
        // below relies on.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        // Allocate comes last in the condition, so an empty surface uses up no room.
        if (surface && surface->w > 0 && surface->h > 0 &&
            Allocate(surface->w + sPadding, surface->h + sPadding, entry.page, entry.x, entry.y)) {
            entry.width = surface->w;
            entry.height = surface->h;
            GlyphPage& page = mPages[size_t(entry.page)];
            SDL_LockSurface(surface);
            for (int row = 0; row < surface->h; ++row) {
                // The pitch is in bytes and may include row padding, hence the division by 4
                // instead of using the width.
                const auto* src = static_cast<const uint32_t*>(surface->pixels) + row * (surface->pitch / 4);
                uint8_t* dst = &page.alpha[size_t((entry.y + row) * page.width + entry.x)];
                for (int col = 0; col < surface->w; ++col)
                    dst[col] = uint8_t(src[col] >> 24);
            }
            SDL_UnlockSurface(surface);
            ++page.version;
            entry.uv = Rect(float(entry.x) / float(page.width), float(entry.y) / float(page.height),
                            float(entry.width) / float(page.width), float(entry.height) / float(page.height));
        }
        if (surface) SDL_FreeSurface(surface);
    }
    // A blank glyph (a space) still gets an entry so it is not rasterised again.
    return &mEntries.emplace(key, entry).first->second;
}

// Takes the first shelf that fits, from the oldest page on. A shelf 20 high accepts a glyph 15
// high and leaves 5 rows empty under it; one 21 high needs another shelf.
bool GlyphAtlas::Allocate(int width, int height, int& page, int& x, int& y) {
    if (width > sPageSize || height > sPageSize) return false;
    for (size_t p = 0; p < mPages.size(); ++p) {
        auto& shelves = mShelves[p];
        for (Shelf& shelf : shelves) {
            if (height <= shelf.height && shelf.nextX + width <= sPageSize) {
                page = int(p);
                x = shelf.nextX;
                y = shelf.y;
                shelf.nextX += width;
                return true;
            }
        }
        // A shelf's height never changes once made, so the end of the last one is where free space
        // begins.
        const int top = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
        if (top + height <= sPageSize) {
            shelves.push_back({top, height, width});
            page = int(p);
            x = 0;
            y = top;
            return true;
        }
    }
    // The size check at the top ensures that the rectangle fits on an empty page.
    GlyphPage fresh;
    fresh.width = sPageSize;
    fresh.height = sPageSize;
    fresh.alpha.assign(size_t(sPageSize) * sPageSize, 0);
    mPages.push_back(std::move(fresh));
    mShelves.push_back({Shelf{0, height, width}});
    page = int(mPages.size() - 1);
    x = 0;
    y = 0;
    return true;
}
