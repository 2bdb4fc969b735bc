#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>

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

/// One font file, opened lazily at each pixel size and style it is asked for.
/// Needs TTF_Init (TextService holds it); no video subsystem is involved.
class Font {
public:
    Font(std::string name, std::string path, long faceIndex = 0);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return mName; }
    const std::string& path() const { return mPath; }
    /// False when the file could not be opened.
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
    std::string mName;
    std::string mPath;
    long mFaceIndex = 0;
    bool mBroken = false;
    std::map<std::pair<int, int>, TTF_Font*> mFaces;  // (pixel size, style) -> owned face
};
