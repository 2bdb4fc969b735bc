#pragma once
#include <cstdint>
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/text/TextSettings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"

class Font;

/// A text graphic laid out by the text area in its rect, rasterised at the canvas's
/// scale. Sizes are canvas units.
class Text : public Graphic, public LayoutSource {
public:
    const std::string& text() const { return mText; }
    void setText(std::string t) { mText = std::move(t); }
    /// Font by its TextService name; empty is the default font.
    const std::string& fontName() const { return mFontName; }
    void setFontName(std::string name) { mFontName = std::move(name); }
    int fontSize() const { return mFontSize; }
    void setFontSize(int s) { mFontSize = s; }
    FontStyle fontStyle() const { return mFontStyle; }
    void setFontStyle(FontStyle s) { mFontStyle = s; }
    TextAnchor alignment() const { return mAlignment; }
    void setAlignment(TextAnchor a) { mAlignment = a; }
    float lineSpacing() const { return mLineSpacing; }
    void setLineSpacing(float v) { mLineSpacing = v; }
    bool supportRichText() const { return mRichText; }
    void setSupportRichText(bool v) { mRichText = v; }
    HorizontalWrapMode horizontalOverflow() const { return mHorizontalOverflow; }
    void setHorizontalOverflow(HorizontalWrapMode m) { mHorizontalOverflow = m; }
    VerticalWrapMode verticalOverflow() const { return mVerticalOverflow; }
    void setVerticalOverflow(VerticalWrapMode m) { mVerticalOverflow = m; }
    bool resizeTextForBestFit() const { return mBestFit; }
    void setResizeTextForBestFit(bool v) { mBestFit = v; }
    int resizeTextMinSize() const { return mMinSize; }
    void setResizeTextMinSize(int v) { mMinSize = v; }
    int resizeTextMaxSize() const { return mMaxSize; }
    void setResizeTextMaxSize(int v) { mMaxSize = v; }

    /// Settings for laying this text out in a rect of `extents` units.
    TextSettings SettingsFor(Vec2 extents) const;
    /// Layout in the current rect (glyph rects relative to the rect's bottom-left). Kept until the
    /// string, font, sizes or rect change, so an unchanged text costs nothing per frame.
    const TextLayout& Generate() const;
    /// Per-character advance in units; the font size when no font has the glyph.
    float GlyphAdvance(char32_t c) const;
    bool FontHasGlyph(char32_t c) const;
    Font* ResolveFont() const;

    float preferredWidth() const override;
    /// Wrapped to the rect's current width.
    float preferredHeight() const override;

    void PopulateMesh(UiMesh& mesh) override;

private:
    friend void RegisterUiComponents(World& world);
    float ScaleFactor() const;

    /// A measurement remembered with the settings and font set it was made with.
    template <class T> struct Cached {
        TextSettings settings;
        uint32_t fonts = 0;
        bool valid = false;
        T value{};
    };
    template <class T, class F> const T& Reuse(Cached<T>& cache, TextSettings settings, F&& make) const;

    // Kept field by field (not as one TextSettings) so templates can name each of them.
    std::string mText;  // UTF-8
    std::string mFontName;
    int mFontSize = TextSettings().fontSize;
    FontStyle mFontStyle = TextSettings().style;
    TextAnchor mAlignment = TextSettings().alignment;
    float mLineSpacing = TextSettings().lineSpacing;
    bool mRichText = TextSettings().richText;
    HorizontalWrapMode mHorizontalOverflow = TextSettings().horizontalOverflow;
    VerticalWrapMode mVerticalOverflow = TextSettings().verticalOverflow;
    bool mBestFit = TextSettings().bestFit;
    int mMinSize = TextSettings().minSize;
    int mMaxSize = TextSettings().maxSize;

    mutable Cached<TextLayout> mLayout;
    mutable Cached<float> mPreferredWidth;  // units
    mutable Cached<float> mPreferredHeight;
};
