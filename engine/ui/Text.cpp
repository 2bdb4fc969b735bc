/*
 * Turns a string and its style into glyph quads and preferred sizes. Each measurement completes
 * the stored settings with the resolved font, a white colour, an extent and the canvas scale, then
 * goes through one cache helper that calls TextGenerator again only when those settings or the
 * service's font generation differ from the last run. PopulateMesh takes the cached layout and
 * moves its glyph rects into the graphic's local space.
 */
#include "engine/ui/Text.h"

#include "engine/core/World.h"
#include "engine/text/TextGenerator.h"
#include "engine/text/TextService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// A name the service does not find falls back to the default font, just as an empty name does.
Font* Text::ResolveFont() const {
    TextService& service = world().Service<TextService>();
    if (!mFontName.empty())
        if (Font* f = service.FindFont(mFontName)) return f;
    return service.defaultFont();
}

// The root canvas's mode decides, so a nested canvas in a world-space tree also gives 1, as does a
// text without a canvas.
float Text::ScaleFactor() const {
    const Canvas* c = canvas();
    if (!c || c->rootCanvas()->renderMode() == RenderMode::WorldSpace) return 1.0f;
    return c->scaleFactor();
}

TextSettings Text::SettingsFor(Vec2 extents) const {
    TextSettings s = mSettings;
    s.font = ResolveFont();
    s.color = Color::White();  // the vertex colour carries the graphic's colour
    s.extents = extents;
    s.scaleFactor = ScaleFactor();
    return s;
}

// Setters mark nothing dirty because the settings are compared here on each call. The reference
// points into the cache, so the next miss overwrites what it refers to.
template <class T, class F> const T& Text::Reuse(Cached<T>& cache, TextSettings settings, F&& make) const {
    // A font added since (a fallback for missing glyphs) may change the result too.
    const uint32_t fonts = world().Service<TextService>().fontGeneration();
    if (!cache.valid || cache.fonts != fonts || !(cache.settings == settings)) {
        cache.value = make(settings);
        cache.settings = std::move(settings);
        cache.fonts = fonts;
        cache.valid = true;
    }
    return cache.value;
}

const TextLayout& Text::Generate() const {
    return Reuse(mLayout, SettingsFor(rectTransform().rect().Size()), [&](const TextSettings& s) {
        return TextGenerator::Generate(world().Service<TextService>(), s);
    });
}

float Text::GlyphAdvance(char32_t c) const {
    return TextGenerator::Advance(world().Service<TextService>(), ResolveFont(), c, mSettings.fontSize,
                                  mSettings.style);
}

bool Text::FontHasGlyph(char32_t c) const {
    Font* f = ResolveFont();
    return f && f->HasGlyph(c);
}

float Text::preferredWidth() const {
    // The rect is no input to the preferred width, so resizing it leaves this cached value valid.
    return Reuse(mPreferredWidth, SettingsFor(Vec2::Zero()), [&](const TextSettings& s) {
        return TextGenerator::PreferredWidth(world().Service<TextService>(), s);
    });
}

float Text::preferredHeight() const {
    return Reuse(mPreferredHeight, SettingsFor(Vec2(rectTransform().rect().width, 0.0f)),
                 [&](const TextSettings& s) {
                     return TextGenerator::PreferredHeight(world().Service<TextService>(), s);
                 });
}

void Text::PopulateMesh(UiMesh& mesh) {
    const Rect r = rectTransform().rect();
    const TextLayout& layout = Generate();
    for (const PlacedGlyph& g : layout.glyphs) {
        // A negative page gives no quad.
        if (g.page < 0) continue;
        UiTextureKey key;
        key.kind = UiTextureKey::Kind::GlyphPage;
        key.page = g.page;
        mesh.SetTexture(key);
        const Rect pos(r.x + g.rect.x, r.y + g.rect.y, g.rect.width, g.rect.height);
        // Glyph pages keep row 0 at the top, so the quad's bottom samples the larger v.
        const Rect uv(g.uv.x, g.uv.y + g.uv.height, g.uv.width, -g.uv.height);
        mesh.AddQuad(pos, uv, color() * g.color);
    }
}
