#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldService.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/LineBreaker.h"

class World;

/// The world's fonts and glyph atlas. The default font is the CJK face (the run's
/// language is Chinese); characters it lacks fall back through the other fonts in
/// the order they were added (the Arabic face comes second).
class TextService final : public WorldService {
public:
    static constexpr const char* sDefaultFontName = "Default";
    static constexpr const char* sArabicFontName = "Arabic";

    explicit TextService(World& world);
    ~TextService() override;

    /// Adds a named font from a file; null when it cannot be opened. A name already
    /// present keeps its font (the glyph cache refers to it).
    Font* AddFont(std::string name, std::string path, long faceIndex = 0);
    /// Null when no font has that name.
    Font* FindFont(std::string_view name) const;
    /// The default font, or null when no font file was found on this machine.
    Font* defaultFont() const { return mFonts.empty() ? nullptr : mFonts.front().get(); }
    /// Grows each time a font is added, so a kept layout knows its fallbacks may have changed.
    uint32_t fontGeneration() const { return uint32_t(mFonts.size()); }
    /// The preferred font when it has c, else the first fallback that does; null when none does.
    Font* FontFor(char32_t c, Font* preferred);

    GlyphAtlas& atlas() { return mAtlas; }
    /// Made on first use: loading the breaking rules is only worth it once a text wraps.
    LineBreaker& lineBreaker();

private:
    void AddSystemFonts();

    std::vector<std::unique_ptr<Font>> mFonts;
    GlyphAtlas mAtlas;
    std::unique_ptr<LineBreaker> mLineBreaker;
    bool mTtfReady = false;
};
