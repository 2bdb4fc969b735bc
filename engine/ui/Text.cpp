#include "engine/ui/Text.h"

#include "engine/core/World.h"
#include "engine/text/TextGenerator.h"
#include "engine/text/TextService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

Font* Text::ResolveFont() const {
    TextService& service = world().Service<TextService>();
    if (!mFontName.empty())
        if (Font* f = service.FindFont(mFontName)) return f;
    return service.defaultFont();
}

float Text::ScaleFactor() const {
    const Canvas* c = canvas();
    if (!c || c->rootCanvas()->renderMode() == RenderMode::WorldSpace) return 1.0f;
    return c->scaleFactor();
}

TextSettings Text::SettingsFor(Vec2 extents) const {
    TextSettings s;
    s.text = mText;
    s.fontSize = mFontSize;
    s.style = mFontStyle;
    s.alignment = mAlignment;
    s.lineSpacing = mLineSpacing;
    s.richText = mRichText;
    s.horizontalOverflow = mHorizontalOverflow;
    s.verticalOverflow = mVerticalOverflow;
    s.bestFit = mBestFit;
    s.minSize = mMinSize;
    s.maxSize = mMaxSize;
    s.font = ResolveFont();
    s.color = Color::White();  // the vertex colour carries the graphic's colour
    s.extents = extents;
    s.scaleFactor = ScaleFactor();
    return s;
}

TextLayout Text::Generate() const {
    return TextGenerator::Generate(world().Service<TextService>(),
                                   SettingsFor(rectTransform().rect().Size()));
}

float Text::GlyphAdvance(char32_t c) const {
    return TextGenerator::Advance(world().Service<TextService>(), ResolveFont(), c, mFontSize, mFontStyle);
}

bool Text::FontHasGlyph(char32_t c) const {
    Font* f = ResolveFont();
    return f && f->HasGlyph(c);
}

float Text::preferredWidth() const {
    return TextGenerator::PreferredWidth(world().Service<TextService>(), SettingsFor(Vec2::Zero()));
}

float Text::preferredHeight() const {
    return TextGenerator::PreferredHeight(world().Service<TextService>(),
                                          SettingsFor(Vec2(rectTransform().rect().width, 0.0f)));
}

void Text::PopulateMesh(UiMesh& mesh) {
    const Rect r = rectTransform().rect();
    const TextLayout layout = TextGenerator::Generate(world().Service<TextService>(), SettingsFor(r.Size()));
    for (const PlacedGlyph& g : layout.glyphs) {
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
