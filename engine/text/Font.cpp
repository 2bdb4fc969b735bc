/*
 * Opens faces of one font file through SDL_ttf and caches the answers that text layout needs. The
 * glyph and line queries look in their own maps first and go through Face on a miss; Face takes
 * the file's bytes from the process-wide map in LoadShared. Once reading or opening fails, mBroken
 * makes Face return null at once, so the warning is logged a single time per font.
 */
#include "engine/text/Font.h"

#include <SDL2/SDL_rwops.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <mutex>

#include "engine/core/Log.h"

namespace {

using FontBytes = std::shared_ptr<const std::vector<unsigned char>>;

// 0 becomes 1 and 4000 becomes 1000. The upper bound also keeps a size within the 12 bits it has
// in the glyph key.
int ClampSize(int pixelSize) {
    return std::clamp(pixelSize, 1, 1000);
}

/// The file's bytes, read once for the whole process: every face, size and world opened from the
/// same path shares them, and FreeType reads glyphs from memory instead of seeking in the file.
/// The few font files stay loaded, so a test making world after world reads each of them once.
/// Null when the file cannot be read.
FontBytes LoadShared(const std::string& path) {
    static std::mutex sMutex;
    static std::map<std::string, FontBytes> sFiles;
    // Held during the read as well, so two threads asking for the same path cannot both load it.
    std::lock_guard lock(sMutex);
    if (auto it = sFiles.find(path); it != sFiles.end()) return it->second;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    const std::streamoff size = in.tellg();
    // An empty file counts as unreadable, and the upper limit is there because SDL takes the
    // length as an int.
    if (size <= 0 || size > std::streamoff(INT32_MAX)) return nullptr;
    auto bytes = std::make_shared<std::vector<unsigned char>>(size_t(size));
    in.seekg(0);
    // Failures return before the emplace, so they are not remembered and another Font may try the
    // path again.
    if (!in.read(reinterpret_cast<char*>(bytes->data()), size)) return nullptr;
    sFiles.emplace(path, bytes);
    return bytes;
}

}  // namespace

Font::Font(std::string name, std::string path, long faceIndex)
    : mName(std::move(name)), mPath(std::move(path)), mFaceIndex(faceIndex) {}

// The faces are closed while mBytes is still held, as members are destroyed after this body and
// the streams read from those bytes.
Font::~Font() {
    for (auto& [key, face] : mFaces)
        TTF_CloseFont(face);
}

TTF_Font* Font::Face(int pixelSize, FontStyle style) {
    if (mBroken) return nullptr;
    pixelSize = ClampSize(pixelSize);
    const auto key = std::make_pair(pixelSize, int(style));
    if (auto it = mFaces.find(key); it != mFaces.end()) return it->second;
    if (!mBytes) mBytes = LoadShared(mPath);
    if (!mBytes) {
        Log::Warning("[Text] cannot read font {} at {}; its texts fall back", mName, mPath);
        mBroken = true;
        return nullptr;
    }
    // The stream only borrows the bytes, which this font keeps alive for as long as the face.
    SDL_RWops* stream = SDL_RWFromConstMem(mBytes->data(), int(mBytes->size()));
    // The 1 gives the stream to SDL_ttf, which closes it with the face or when opening fails, so
    // it is not closed here.
    TTF_Font* face = stream ? TTF_OpenFontIndexRW(stream, 1, pixelSize, mFaceIndex) : nullptr;
    if (!face) {
        Log::Warning("[Text] cannot open font {} at {}: {}; its texts fall back", mName, mPath,
                     TTF_GetError());
        mBroken = true;
        return nullptr;
    }
    // Style is a setting on the opened face, which is why each style has a face of its own in the
    // map.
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
    if (auto it = mProvided.find(c); it != mProvided.end()) return it->second;
    // Whether a glyph exists does not depend on size or style, so one face answers for all of
    // them.
    TTF_Font* face = Face(16, FontStyle::Normal);
    if (!face) return false;
    const bool provided = TTF_GlyphIsProvided32(face, Uint32(c)) != 0;
    mProvided.emplace(c, provided);
    return provided;
}

bool Font::TryGetMetrics(char32_t c, int pixelSize, FontStyle style, GlyphMetrics& out) {
    pixelSize = ClampSize(pixelSize);
    // Size sits in the low 12 bits, style from bit 12 and the character from bit 16: 'A' in bold
    // at 16 pixels gives 0x411010.
    const uint64_t key = (uint64_t(c) << 16) | (uint64_t(style) << 12) | uint64_t(pixelSize);
    if (auto it = mGlyphs.find(key); it != mGlyphs.end()) {
        // A missing glyph is remembered too, and `out` is then left untouched.
        if (it->second.provided) out = it->second.metrics;
        return it->second.provided;
    }
    TTF_Font* face = Face(pixelSize, style);
    if (!face) return false;
    CachedGlyph glyph;
    glyph.provided = HasGlyph(c) && TTF_GlyphMetrics32(face, Uint32(c), &glyph.metrics.minX,
                                                       &glyph.metrics.maxX, &glyph.metrics.minY,
                                                       &glyph.metrics.maxY, &glyph.metrics.advance) == 0;
    mGlyphs.emplace(key, glyph);
    if (glyph.provided) out = glyph.metrics;
    return glyph.provided;
}

const Font::LineMetrics* Font::FindLineMetrics(int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    if (auto it = mLines.find(pixelSize); it != mLines.end()) return &it->second;
    TTF_Font* face = Face(pixelSize, FontStyle::Normal);
    if (!face) return nullptr;
    const LineMetrics m{TTF_FontAscent(face), TTF_FontDescent(face), TTF_FontLineSkip(face)};
    // References to unordered_map elements survive its growth, so the pointer stays good when
    // other sizes are added.
    return &mLines.emplace(pixelSize, m).first->second;
}

int Font::Ascent(int pixelSize) {
    const LineMetrics* m = FindLineMetrics(pixelSize);
    // A font that cannot be opened still takes up room: at 20 pixels it reports ascent 20, descent
    // 0 and line skip 20.
    return m ? m->ascent : pixelSize;
}

int Font::Descent(int pixelSize) {
    const LineMetrics* m = FindLineMetrics(pixelSize);
    return m ? m->descent : 0;
}

int Font::LineSkip(int pixelSize) {
    const LineMetrics* m = FindLineMetrics(pixelSize);
    return m ? m->lineSkip : pixelSize;
}
