#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

/// Horizontal and vertical extent of one glyph, in pixels at the size asked for.
struct GlyphMetrics {
    int minX = 0;
    int maxX = 0;
    int minY = 0;  // below the baseline is negative
    int maxY = 0;
    int advance = 0;
};

/// One font file, opened lazily at each pixel size and style it is asked for. The file is read
/// into memory once per process and shared by every face opened from it, and glyph metrics are
/// remembered per size, style and glyph, so laying a text out touches neither the disk nor FreeType
/// once its glyphs have been seen. Needs TTF_Init (TextService holds it); no video subsystem is involved.
class Font {
public:
    Font(std::string name, std::string path, long faceIndex = 0);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return mName; }
    const std::string& path() const { return mPath; }
    /// False when the file could not be read or opened.
    bool IsValid();

    bool HasGlyph(char32_t c);
    /// False when the font has no glyph for c.
    bool TryGetMetrics(char32_t c, int pixelSize, FontStyle style, GlyphMetrics& out);
    int Ascent(int pixelSize);
    int Descent(int pixelSize);  // negative
    /// Recommended baseline-to-baseline distance in pixels.
    int LineSkip(int pixelSize);

    /// The opened face for rasterising; null when the file is bad. Valid while this font lives.
    TTF_Font* Face(int pixelSize, FontStyle style);

private:
    struct CachedGlyph {
        GlyphMetrics metrics;
        bool provided = false;
    };
    struct LineMetrics {
        int ascent = 0;
        int descent = 0;
        int lineSkip = 0;
    };
    const LineMetrics* FindLineMetrics(int pixelSize);

    std::string mName;
    std::string mPath;
    long mFaceIndex = 0;
    bool mBroken = false;
    std::shared_ptr<const std::vector<unsigned char>> mBytes;  // the whole file, shared per path
    std::map<std::pair<int, int>, TTF_Font*> mFaces;           // (pixel size, style) -> owned face
    std::unordered_map<uint64_t, CachedGlyph> mGlyphs;         // (glyph, style, pixel size)
    std::unordered_map<char32_t, bool> mProvided;
    std::unordered_map<int, LineMetrics> mLines;  // pixel size -> metrics of the normal style
};
