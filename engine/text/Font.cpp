#include "engine/text/Font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

Font::Font(std::string name, std::string path, long faceIndex)
    : mName(std::move(name)), mPath(std::move(path)), mFaceIndex(faceIndex) {}

Font::~Font() {
    for (auto& [key, face] : mFaces)
        TTF_CloseFont(face);
}

TTF_Font* Font::Face(int pixelSize, FontStyle style) {
    if (mBroken) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1000);
    const auto key = std::make_pair(pixelSize, int(style));
    if (auto it = mFaces.find(key); it != mFaces.end()) return it->second;
    TTF_Font* face = TTF_OpenFontIndex(mPath.c_str(), pixelSize, mFaceIndex);
    if (!face) {
        Log::Warning("[Text] cannot open font {} at {}: {}; its texts fall back", mName, mPath,
                     TTF_GetError());
        mBroken = true;
        return nullptr;
    }
    int flags = TTF_STYLE_NORMAL;
    if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) flags |= TTF_STYLE_BOLD;
    if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) flags |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(face, flags);
    // Light hinting keeps CJK strokes even at small sizes without distorting advances.
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    mFaces.emplace(key, face);
    return face;
}

bool Font::IsValid() {
    return Face(16, FontStyle::Normal) != nullptr;
}

bool Font::HasGlyph(char32_t c) {
    TTF_Font* face = Face(16, FontStyle::Normal);
    return face && TTF_GlyphIsProvided32(face, Uint32(c)) != 0;
}

bool Font::TryGetMetrics(char32_t c, int pixelSize, FontStyle style, GlyphMetrics& out) {
    TTF_Font* face = Face(pixelSize, style);
    if (!face || !TTF_GlyphIsProvided32(face, Uint32(c))) return false;
    return TTF_GlyphMetrics32(face, Uint32(c), &out.minX, &out.maxX, &out.minY, &out.maxY, &out.advance) == 0;
}

int Font::Ascent(int pixelSize) {
    TTF_Font* face = Face(pixelSize, FontStyle::Normal);
    return face ? TTF_FontAscent(face) : pixelSize;
}

int Font::Descent(int pixelSize) {
    TTF_Font* face = Face(pixelSize, FontStyle::Normal);
    return face ? TTF_FontDescent(face) : 0;
}

int Font::LineSkip(int pixelSize) {
    TTF_Font* face = Face(pixelSize, FontStyle::Normal);
    return face ? TTF_FontLineSkip(face) : pixelSize;
}
