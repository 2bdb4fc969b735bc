/*
 * Rasterises textured triangles on the CPU, running one shader pass for each covered pixel and
 * writing the result back into the target. Quads become a four-point strip, and strips go triangle
 * by triangle through Triangle, which moves points to a y-up frame and gives them one winding
 * before testing pixel centres. Blit skips the geometry and visits each destination pixel once.
 */
#include "engine/render/PixelCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace {

// Floor, unlike a plain cast, keeps negative coordinates apart from texel 0: u = -0.1 on 8 texels
// is -0.8 and gives -1.
Color Sample(const Texture* t, Vec2 uv) {
    if (!t) return Color::White();
    if (t->bilinear()) return t->GetPixelBilinear(uv.x, uv.y);
    return t->GetPixel(int(std::floor(uv.x * float(t->width()))), int(std::floor(uv.y * float(t->height()))));
}

// Twice the signed area of a, b, p: positive when p lies left of the line from a to b (y up), zero
// on it.
float Edge(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// With counter-clockwise triangles (y up), a pixel centre on an edge belongs to the triangle
// only on its left or bottom edges: the two triangles sharing an edge disagree, so one takes it.
bool Owns(Vec2 a, Vec2 b) {
    return (b.y < a.y) || (b.y == a.y && b.x > a.x);
}

}  // namespace

void PixelCanvas::Triangle(Vec2 a, Vec2 b, Vec2 c, Vec2 ua, Vec2 ub, Vec2 uc, const Texture* texture,
                           const Material& material, int pass) {
    if (mYDown) {
        const float h = float(mTarget.height());
        a.y = h - a.y;
        b.y = h - b.y;
        c.y = h - c.y;
    }
    float area = Edge(a, b, c);
    if (std::fabs(area) < 1e-12f) return;
    // Strips alternate their winding and the y flip reverses it, so b and c swap together with
    // their uvs; the tests below need counter-clockwise order.
    if (area < 0) {
        std::swap(b, c);
        std::swap(ub, uc);
        area = -area;
    }
    const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(mTarget.width() - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(mTarget.height() - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
    const Color tint = material.color();
    const Shader* shader = material.shader().get();
    const bool ownBc = Owns(b, c), ownCa = Owns(c, a), ownAb = Owns(a, b);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
            // Each weight belongs to the opposite corner and the three sum to area. For (0,0),
            // (2,0), (0,2) the centre (0.5,0.5) gives 2, 1, 1 of 4, so a counts for half.
            const float w0 = Edge(b, c, p), w1 = Edge(c, a, p), w2 = Edge(a, b, p);
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            if ((w0 == 0 && !ownBc) || (w1 == 0 && !ownCa) || (w2 == 0 && !ownAb)) continue;
            const Vec2 uv = (ua * w0 + ub * w1 + uc * w2) / area;
            const Color texel = Sample(texture, uv);
            const Color dst = mTarget.GetPixel(x, y);
            mTarget.SetPixel(x, y, shader ? shader->RunPass(pass, dst, texel, tint) : texel * tint);
        }
}

void PixelCanvas::DrawQuad(const Rect& r, const Texture* texture, const Material& material, int pass,
                           const Rect& uv) {
    // Upright: the quad's top edge shows the texture's top.
    const float top = mYDown ? r.yMin() : r.yMax();
    const float bottom = mYDown ? r.yMax() : r.yMin();
    const Vec2 p[4] = {{r.xMin(), bottom}, {r.xMin(), top}, {r.xMax(), bottom}, {r.xMax(), top}};
    const Vec2 t[4] = {
        {uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}};
    DrawTriangleStrip(p, t, texture, material, pass);
}

void PixelCanvas::DrawTriangleStrip(std::span<const Vec2> pixels, std::span<const Vec2> uvs,
                                    const Texture* texture, const Material& material, int pass) {
    const size_t n = std::min(pixels.size(), uvs.size());
    // Written as i + 2 < n because n - 2 would wrap around for fewer than two points; under three
    // points draw nothing.
    for (size_t i = 0; i + 2 < n; ++i)
        Triangle(pixels[i], pixels[i + 1], pixels[i + 2], uvs[i], uvs[i + 1], uvs[i + 2], texture, material,
                 pass);
}

void PixelCanvas::Blit(const Texture* source, RenderTexture& destination, const Material& material,
                       int pass) {
    const Color tint = material.color();
    const Shader* shader = material.shader().get();
    const int w = destination.width(), h = destination.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color texel = Sample(source, {(float(x) + 0.5f) / float(w), (float(y) + 0.5f) / float(h)});
            const Color dst = destination.GetPixel(x, y);
            destination.SetPixel(x, y, shader ? shader->RunPass(pass, dst, texel, tint) : texel * tint);
        }
}
