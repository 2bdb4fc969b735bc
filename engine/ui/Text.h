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
    const std::string& text() const { return mSettings.text; }
    void setText(std::string t) { mSettings.text = std::move(t); }
    /// Font by its TextService name; empty is the default font.
    const std::string& fontName() const { return mFontName; }
    void setFontName(std::string name) { mFontName = std::move(name); }
    int fontSize() const { return mSettings.fontSize; }
    void setFontSize(int s) { mSettings.fontSize = s; }
    FontStyle fontStyle() const { return mSettings.style; }
    void setFontStyle(FontStyle s) { mSettings.style = s; }
    TextAnchor alignment() const { return mSettings.alignment; }
    void setAlignment(TextAnchor a) { mSettings.alignment = a; }
    float lineSpacing() const { return mSettings.lineSpacing; }
    void setLineSpacing(float v) { mSettings.lineSpacing = v; }
    bool supportRichText() const { return mSettings.richText; }
    void setSupportRichText(bool v) { mSettings.richText = v; }
    HorizontalWrapMode horizontalOverflow() const { return mSettings.horizontalOverflow; }
    void setHorizontalOverflow(HorizontalWrapMode m) { mSettings.horizontalOverflow = m; }
    VerticalWrapMode verticalOverflow() const { return mSettings.verticalOverflow; }
    void setVerticalOverflow(VerticalWrapMode m) { mSettings.verticalOverflow = m; }
    bool resizeTextForBestFit() const { return mSettings.bestFit; }
    void setResizeTextForBestFit(bool v) { mSettings.bestFit = v; }
    int resizeTextMinSize() const { return mSettings.minSize; }
    void setResizeTextMinSize(int v) { mSettings.minSize = v; }
    int resizeTextMaxSize() const { return mSettings.maxSize; }
    void setResizeTextMaxSize(int v) { mSettings.maxSize = v; }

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

    TextSettings
        mSettings;  // the text's own part of its settings; font, colour, rect and scale come at layout
    std::string mFontName;

    mutable Cached<TextLayout> mLayout;
    mutable Cached<float> mPreferredWidth;  // units
    mutable Cached<float> mPreferredHeight;
};
