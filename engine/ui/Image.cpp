/*
 * Turns a sprite or a plain colour into quads, and reports its natural size and which points take
 * pointers. PopulateMesh chooses the sliced, tiled or filled builder by type, or falls back to a
 * single quad. The sprite is read through overrideSprite throughout, so an override changes mesh,
 * size and hit test together. DrawingRect is shared by simple and filled drawing and by the hit
 * test, which keeps the pointer area on the visible picture when the aspect is preserved.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace {

constexpr float sReferencePixelsPerUnit = 100.0f;
constexpr float sPi = 3.14159265358979f;

// In-memory pixels take priority over the texture name. Without a sprite the key stays at its
// default.
UiTextureKey KeyOf(const SpriteHandle& s) {
    UiTextureKey key;
    if (!s) return key;
    if (s->pixels) {
        key.kind = UiTextureKey::Kind::Pixels;
        key.pixels = s->pixels;
    } else {
        key.kind = UiTextureKey::Kind::Named;
        key.name = s->texture;
    }
    return key;
}

// Canvas units covered by one sprite pixel: 50 pixels per unit gives 2. A value of zero or less
// falls back to 1 instead of dividing by it.
float UnitsPerPixel(const Sprite& s) {
    return s.pixelsPerUnit > 0.0f ? sReferencePixelsPerUnit / s.pixelsPerUnit : 1.0f;
}

// Carries a point over by its fraction of the width and height. A source axis of zero size maps to
// the target's lower edge.
Vec2 MapPoint(const Rect& from, const Rect& to, Vec2 p) {
    const float tx = from.width != 0.0f ? (p.x - from.x) / from.width : 0.0f;
    const float ty = from.height != 0.0f ? (p.y - from.y) / from.height : 0.0f;
    return {to.x + tx * to.width, to.y + ty * to.height};
}

}  // namespace

void Image::setFillAmount(float v) {
    mFillAmount = std::clamp(v, 0.0f, 1.0f);
}

Vec2 Image::nativeSize() const {
    const SpriteHandle& s = overrideSprite();
    if (!s) return Vec2::Zero();
    return s->rect.Size() * UnitsPerPixel(*s);
}

float Image::pixelsPerUnit() const {
    const SpriteHandle& s = overrideSprite();
    return s ? s->pixelsPerUnit / sReferencePixelsPerUnit : 1.0f;
}

void Image::SetNativeSize() {
    if (!overrideSprite()) return;
    const Vec2 size = nativeSize();
    RectTransform& rt = rectTransform();
    // With both anchors together the size delta is the rect's full size, independent of the
    // parent's.
    rt.setAnchorMax(rt.anchorMin());
    rt.setSizeDelta(size);
}

float Image::preferredWidth() const {
    return overrideSprite() ? nativeSize().x : 0.0f;
}
float Image::preferredHeight() const {
    return overrideSprite() ? nativeSize().y : 0.0f;
}

Rect Image::DrawingRect() const {
    Rect r = rectTransform().rect();
    const SpriteHandle& s = overrideSprite();
    // Both heights are divisors below, so an empty one returns the plain rect.
    if (!mPreserveAspect || !s || s->rect.height <= 0.0f || r.height <= 0.0f) return r;
    const float spriteAspect = s->rect.width / s->rect.height;
    const float rectAspect = r.width / r.height;
    const Vec2 pivot = rectTransform().pivot();
    // The longer side of the sprite fits the rect and the pivot splits what is left. A 200 by 100
    // sprite in a 100 by 100 rect becomes 50 high, and a pivot of 0.5 moves it up by 25.
    if (spriteAspect > rectAspect) {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::PopulateMesh(UiMesh& mesh) {
    const SpriteHandle& s = overrideSprite();
    mesh.SetTexture(KeyOf(s));
    const Color c = color();
    const bool hasBorder = s && (s->border.x > 0 || s->border.y > 0 || s->border.z > 0 || s->border.w > 0);
    switch (mType) {
    case ImageType::Sliced:
        if (hasBorder) {
            AddSliced(mesh, rectTransform().rect(), c);
            return;
        }
        break;
    case ImageType::Tiled:
        if (s) {
            AddTiled(mesh, rectTransform().rect(), c);
            return;
        }
        break;
    case ImageType::Filled:
        AddFilled(mesh, DrawingRect(), c);
        return;
    case ImageType::Simple:
        break;
    }
    // Sliced without a border and tiled without a sprite also end here. They stretch over the full
    // rect, since only the simple type applies the preserved aspect.
    mesh.AddQuad(mType == ImageType::Simple ? DrawingRect() : rectTransform().rect(),
                 s ? s->uvRect() : Rect(0, 0, 1, 1), c);
}

// Cuts the rect into three columns and three rows at the borders, with matching cuts in the
// texture. Corners keep their size while the edges and the centre stretch.
void Image::AddSliced(UiMesh& mesh, const Rect& r, const Color& c) const {
    const Sprite& s = *overrideSprite();
    const float upp = UnitsPerPixel(s);
    // Borders in units: left, bottom, right, top; shrunk evenly when the rect is smaller than both.
    float b[4] = {s.border.x * upp, s.border.y * upp, s.border.z * upp, s.border.w * upp};
    for (int axis = 0; axis < 2; ++axis) {
        const float size = axis == 0 ? r.width : r.height;
        const float sum = b[axis] + b[axis + 2];
        if (sum > size && sum > 0.0f) {
            // Left 20 and right 40 in a width of 30 give k = 0.5, so the borders become 10 and 20
            // and the middle column vanishes.
            const float k = std::max(0.0f, size) / sum;
            b[axis] *= k;
            b[axis + 2] *= k;
        }
    }
    const float xs[4] = {r.xMin(), r.xMin() + b[0], r.xMax() - b[2], r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b[1], r.yMax() - b[3], r.yMax()};
    const Rect uv = s.uvRect();
    const float tw = s.textureSize.x > 0 ? s.textureSize.x : 1.0f;
    const float th = s.textureSize.y > 0 ? s.textureSize.y : 1.0f;
    // These use the unscaled border, so a shrunken border still shows its whole artwork, squeezed.
    const float us[4] = {uv.xMin(), uv.xMin() + s.border.x / tw, uv.xMax() - s.border.z / tw, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + s.border.y / th, uv.yMax() - s.border.w / th, uv.yMax()};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !mFillCenter) continue;
            // Drops cells without area, such as those of a side with no border.
            if (xs[x + 1] - xs[x] <= 0.0f || ys[y + 1] - ys[y] <= 0.0f) continue;
            mesh.AddQuad(Rect::FromMinMax(xs[x], ys[y], xs[x + 1], ys[y + 1]),
                         Rect::FromMinMax(us[x], vs[y], us[x + 1], vs[y + 1]), c);
        }
    }
}

void Image::AddTiled(UiMesh& mesh, const Rect& r, const Color& c) const {
    const Sprite& s = *overrideSprite();
    const Vec2 tile = s.rect.Size() * UnitsPerPixel(s);
    const Rect uv = s.uvRect();
    // A tile of almost no size would leave the loops below hardly advancing, so nothing is drawn.
    if (tile.x <= 0.01f || tile.y <= 0.01f) return;
    // Cap the quad count so a tiny sprite on a huge rect cannot flood the frame.
    if ((r.width / tile.x) * (r.height / tile.y) > 10000.0f) {
        // A 1000 by 1000 rect with 5 by 5 tiles would need 40000 quads; one stretched quad
        // replaces them.
        mesh.AddQuad(r, uv, c);
        return;
    }
    // The small margin keeps accumulated rounding from adding a sliver of a tile at the far edge.
    for (float y = r.yMin(); y < r.yMax() - 1e-4f; y += tile.y) {
        const float y1 = std::min(y + tile.y, r.yMax());
        for (float x = r.xMin(); x < r.xMax() - 1e-4f; x += tile.x) {
            const float x1 = std::min(x + tile.x, r.xMax());
            // A cut tile shows the matching part of the sprite, not a squashed whole.
            const Rect part(uv.x, uv.y, uv.width * (x1 - x) / tile.x, uv.height * (y1 - y) / tile.y);
            mesh.AddQuad(Rect::FromMinMax(x, y, x1, y1), part, c);
        }
    }
}

void Image::AddFilled(UiMesh& mesh, const Rect& r, const Color& c) const {
    if (mFillAmount <= 0.0f) return;
    const SpriteHandle& s = overrideSprite();
    const Rect uv = s ? s->uvRect() : Rect(0, 0, 1, 1);
    if (mFillMethod == FillMethod::Radial360) {
        if (mFillAmount >= 1.0f)
            mesh.AddQuad(r, uv, c);
        else
            AddRadial(mesh, r, uv, c);
        return;
    }
    // Rect and texture area are cut by the same fraction, so the sprite is revealed rather than
    // squashed. At 0.25 a width of 200 shows 50 units, which origin 1 moves against the right
    // edge.
    Rect pr = r;
    Rect pu = uv;
    const float t = mFillAmount;
    if (mFillMethod == FillMethod::Horizontal) {
        pr.width *= t;
        pu.width *= t;
        if (mFillOrigin == 1) {
            pr.x = r.xMax() - pr.width;
            pu.x = uv.xMax() - pu.width;
        }
    } else {
        pr.height *= t;
        pu.height *= t;
        if (mFillOrigin == 1) {
            pr.y = r.yMax() - pr.height;
            pu.y = uv.yMax() - pu.height;
        }
    }
    mesh.AddQuad(pr, pu, c);
}

void Image::AddRadial(UiMesh& mesh, const Rect& r, const Rect& uv, const Color& c) const {
    // The swept sector as angles (degrees, counter-clockwise from +x), cut per quadrant:
    // each quadrant piece is the centre, two boundary points and maybe the outer corner,
    // which is exactly one quad.
    static const float sStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    const float start = sStart[std::clamp(mFillOrigin, 0, 3)];
    const float sweep = mFillAmount * 360.0f;
    // The sector is stored counter-clockwise from lo to hi, so a clockwise fill begins one sweep
    // earlier. From the bottom, 270, a clockwise quarter covers 180 to 270, the lower left.
    float lo = mFillClockwise ? start - sweep : start;
    // The start less the sweep can be negative, and fmod keeps the sign; adding 720 first brings
    // lo into 0 to 360.
    lo = std::fmod(lo + 720.0f, 360.0f);
    const float hi = lo + sweep;
    const Vec2 centre = r.Center();
    // hi may pass 360, so a second turn picks up the rest: 270 to 450 is drawn as 270 to 360 and
    // then 360 to 450.
    for (int shift = 0; shift <= 360; shift += 360) {
        for (int q = 0; q < 4; ++q) {
            const float qlo = float(q * 90 + shift);
            const float a0 = std::max(lo, qlo);
            const float a1 = std::min(hi, qlo + 90.0f);
            if (a1 - a0 <= 1e-3f) continue;
            // The quadrant's sub-rect has the centre as one corner and `outer` opposite it.
            const float sx = (q == 0 || q == 3) ? 1.0f : -1.0f;
            const float sy = (q == 0 || q == 1) ? 1.0f : -1.0f;
            const Vec2 outer(centre.x + sx * r.width * 0.5f, centre.y + sy * r.height * 0.5f);
            // Finds where a ray from the centre leaves the rect: the nearer of the vertical and
            // horizontal edges wins. The huge distance stands for an edge the ray runs parallel
            // to.
            auto boundary = [&](float degrees) {
                const float rad = degrees * sPi / 180.0f;
                const float dx = std::cos(rad);
                const float dy = std::sin(rad);
                const float hx = std::fabs(dx) > 1e-6f ? (r.width * 0.5f) / std::fabs(dx) : 1e30f;
                const float hy = std::fabs(dy) > 1e-6f ? (r.height * 0.5f) / std::fabs(dy) : 1e30f;
                const float d = std::min(hx, hy);
                return Vec2(centre.x + dx * d, centre.y + dy * d);
            };
            // The corner's angle depends on the proportions: in a 200 by 100 rect it is about 26.6
            // degrees, not 45. The shift puts it in the same turn as a0 and a1.
            float cornerAngle = std::atan2(outer.y - centre.y, outer.x - centre.x) * 180.0f / sPi;
            cornerAngle = std::fmod(cornerAngle + 360.0f, 360.0f) + float(shift);
            const Vec2 p0 = boundary(a0);
            const Vec2 p1 = boundary(a1);
            // The corner is needed only when the piece spans it. Otherwise p1 is repeated and the
            // quad collapses to a triangle.
            const Vec2 mid = (cornerAngle > a0 && cornerAngle < a1) ? outer : p1;
            const Vec2 pts[4] = {centre, p0, mid, p1};
            UiMeshVertex v[4];
            for (int i = 0; i < 4; ++i)
                v[i] = {pts[i], MapPoint(r, uv, pts[i]), c};
            mesh.AddQuad(v);
        }
    }
}

bool Image::AcceptsLocalPoint(Vec2 local) {
    if (mAlphaThreshold <= 0.0f) return true;
    const SpriteHandle& s = overrideSprite();
    // Without readable pixels there is nothing to test against; the rect decides.
    if (!s || !s->pixels) return true;
    // Testing the drawn area makes the empty bands beside an aspect-preserved sprite refuse
    // pointers.
    const Rect r = DrawingRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return false;
    const float tx = (local.x - r.x) / r.width;
    const float ty = (local.y - r.y) / r.height;
    if (tx < 0.0f || tx > 1.0f || ty < 0.0f || ty > 1.0f) return false;
    const int px = int(s->rect.x + tx * s->rect.width);
    const int py = int(s->rect.y + ty * s->rect.height);
    // Alpha is scaled from 0..255 to 0..1: at a threshold of 0.5, 127 is refused and 128 accepted.
    return float(s->pixels->GetPixel(px, py).a) / 255.0f >= mAlphaThreshold;
}
