// Draws the finish banners of every language, the levels' ground shadow textures, the
// rider's skin textures (the player's and the rivals'), the sheets of the rivals' markers and
// the effects' particle and speed-line streak.
// Usage: worldtexgen RESOURCES_DIR
//
// A banner is the chequered finish flag with a band in its language's own colour, so a
// banner of the wrong language shows at a glance. A shadow texture is dark in the middle
// (under the road) and fades out sideways; its stripes along the road differ per theme.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace {

struct Banner {
    const char* code;  // the suffix the text rows "@110001" name
    Color band;
};

const Banner sBanners[] = {
    {"en", Color(0.85f, 0.15f, 0.15f)}, {"ar", Color(0.10f, 0.55f, 0.25f)},
    {"zh", Color(0.95f, 0.75f, 0.10f)}, {"zht", Color(0.90f, 0.45f, 0.10f)},
    {"fa", Color(0.20f, 0.60f, 0.60f)}, {"fr", Color(0.15f, 0.25f, 0.80f)},
    {"de", Color(0.20f, 0.20f, 0.20f)}, {"ja", Color(0.90f, 0.30f, 0.45f)},
    {"ko", Color(0.35f, 0.30f, 0.75f)}, {"pt", Color(0.30f, 0.70f, 0.20f)},
    {"ru", Color(0.55f, 0.20f, 0.55f)},
};

struct Shadow {
    const char* name;
    int stripes;  // darker bands along the road per texture height
};

const Shadow sShadows[] = {
    {"shadow_harbor", 4}, {"shadow_canyon", 6}, {"shadow_frost", 8}, {"shadow_fork", 3}};

bool Write(const Texture& texture, const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    if (texture.WritePng(file.string())) return true;
    std::fprintf(stderr, "worldtexgen: cannot write %s\n", file.string().c_str());
    return false;
}

Texture DrawBanner(const Banner& banner) {
    constexpr int sWidth = 128, sHeight = 32, sSquare = 8;
    Texture texture(sWidth, sHeight);
    for (int y = 0; y < sHeight; ++y)
        for (int x = 0; x < sWidth; ++x) {
            const bool band = y >= 12 && y < 20;
            const bool dark = ((x / sSquare) + (y / sSquare)) % 2 == 0;
            texture.SetPixel(x, y, band ? banner.band : dark ? Color(0.05f, 0.05f, 0.05f) : Color(1, 1, 1));
        }
    return texture;
}

Texture DrawShadow(const Shadow& shadow) {
    constexpr int sWidth = 64, sHeight = 256;
    Texture texture(sWidth, sHeight);
    for (int y = 0; y < sHeight; ++y)
        for (int x = 0; x < sWidth; ++x) {
            const float across =
                std::fabs((x + 0.5f) / sWidth - 0.5f) * 2;  // 0 in the middle, 1 at the sides
            const float fade = std::fmax(0.0f, 1.0f - across * across);
            const float along = 0.5f + 0.5f * std::cos(6.2831853f * shadow.stripes * (y + 0.5f) / sHeight);
            const float darkness = fade * (0.35f + 0.15f * along);
            const float v = 1.0f - darkness;
            texture.SetPixel(x, y, Color(v, v, v, 1));
        }
    return texture;
}

struct RiderSkin {
    const char* name;
    Color suit, stripe;
};

// The rider's suit: a body colour with a band across the chest; the tactical skin keeps its
// helmet when the rider is hit.
const RiderSkin sRiderSkins[] = {
    {"beixindahan_01", Color(0.85f, 0.85f, 0.9f), Color(0.2f, 0.35f, 0.75f)},
    {"beixindahan_02", Color(0.95f, 0.8f, 0.3f), Color(0.75f, 0.2f, 0.15f)},
    {"beixindahan_tactical", Color(0.35f, 0.4f, 0.25f), Color(0.15f, 0.15f, 0.12f)},
    // Rivals: one suit each, far enough apart to tell the riders of one level apart.
    {"rival_01", Color(0.85f, 0.2f, 0.2f), Color(0.1f, 0.1f, 0.1f)},
    {"rival_02", Color(0.2f, 0.7f, 0.3f), Color(0.95f, 0.95f, 0.95f)},
    {"rival_03", Color(0.55f, 0.25f, 0.75f), Color(0.95f, 0.8f, 0.2f)},
    {"rival_04", Color(0.95f, 0.5f, 0.1f), Color(0.2f, 0.2f, 0.6f)},
    {"rival_05", Color(0.15f, 0.6f, 0.75f), Color(0.9f, 0.3f, 0.5f)},
    {"rival_06", Color(0.3f, 0.3f, 0.3f), Color(0.9f, 0.9f, 0.1f)},
};

Texture DrawRiderSkin(const RiderSkin& skin) {
    constexpr int sSize = 32;
    Texture texture(sSize, sSize);
    for (int y = 0; y < sSize; ++y)
        for (int x = 0; x < sSize; ++x)
            texture.SetPixel(x, y, y >= 12 && y < 20 ? skin.stripe : skin.suit);
    return texture;
}

// The marker sheets are shown through a texture scale whose v is negative (a cell's top at the
// quad's bottom), so the offsets walk right and down from the top-left cell; each cell is
// therefore drawn upside down. `Cell` gives a pixel's cell and its upright position in it.
struct CellPoint {
    int column, row;  // row 0 at the top of the sheet
    float x, y;       // 0..1 inside the cell, y up as the quad shows it
};

CellPoint Cell(int x, int y, int width, int height, float cellWidth, float cellHeight) {
    const float u = (x + 0.5f) / width, vDown = 1.0f - (y + 0.5f) / height;
    CellPoint p;
    p.column = int(u / cellWidth);
    p.row = int(vDown / cellHeight);
    p.x = u / cellWidth - float(p.column);
    p.y = vDown / cellHeight - float(p.row);  // shown flipped: the sheet's downward is up
    return p;
}

float Smooth(float distance, float width) {
    return std::fmax(0.0f, std::fmin(1.0f, 0.5f - distance / width));
}

// Seven-segment digit coverage at p (0..1 in a glyph box, y up).
float Digit(int d, float x, float y) {
    static const int sSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const int on = sSegments[d % 10];
    auto bar = [&](float x0, float y0, float x1, float y1) {
        return x >= x0 && x <= x1 && y >= y0 && y <= y1 ? 1.0f : 0.0f;
    };
    float c = 0;
    const float t = 0.16f;
    if (on & 0x01) c = std::fmax(c, bar(0.1f, 1 - t, 0.9f, 1.0f));                 // top
    if (on & 0x02) c = std::fmax(c, bar(0.9f - t, 0.5f, 0.9f, 1.0f));              // upper right
    if (on & 0x04) c = std::fmax(c, bar(0.9f - t, 0.0f, 0.9f, 0.5f));              // lower right
    if (on & 0x08) c = std::fmax(c, bar(0.1f, 0.0f, 0.9f, t));                     // bottom
    if (on & 0x10) c = std::fmax(c, bar(0.1f, 0.0f, 0.1f + t, 0.5f));              // lower left
    if (on & 0x20) c = std::fmax(c, bar(0.1f, 0.5f, 0.1f + t, 1.0f));              // upper left
    if (on & 0x40) c = std::fmax(c, bar(0.1f, 0.5f - t / 2, 0.9f, 0.5f + t / 2));  // middle
    return c;
}

// Two columns of place numbers, cells 0.36 x 0.125 of the sheet: rank r (0 the leader) sits in
// column r mod 2, row r div 2, and shows the place r + 1 on a plate.
Texture DrawRankBadge() {
    constexpr int sWidth = 200, sHeight = 256;
    constexpr float sCellW = 0.36f, sCellH = 0.125f;
    Texture texture(sWidth, sHeight);
    for (int y = 0; y < sHeight; ++y)
        for (int x = 0; x < sWidth; ++x) {
            const CellPoint p = Cell(x, y, sWidth, sHeight, sCellW, sCellH);
            if (p.column > 1) {
                texture.SetPixel(x, y, Color::Clear());
                continue;
            }
            const int place = p.row * 2 + p.column + 1;
            const float px = (p.x - 0.5f) * 2.25f, py = p.y - 0.5f;  // the cell is 2.25 times wider
            const float plate = std::fmax(std::fabs(px) - 0.95f, std::fabs(py) - 0.38f);
            Color out = plate < 0 ? Color(0.1f, 0.12f, 0.2f, 0.85f) : Color::Clear();
            // One or two digits, centred, 0.5 of the cell high.
            const int digits = place >= 10 ? 2 : 1;
            const float glyphW = 0.42f, glyphH = 0.56f;
            const float left = -glyphW * digits / 2;
            for (int i = 0; i < digits; ++i) {
                const int d = digits == 2 ? (i == 0 ? place / 10 : place % 10) : place;
                const float gx = (px - left - glyphW * float(i)) / glyphW, gy = (py + glyphH / 2) / glyphH;
                if (gx >= 0 && gx <= 1 && gy >= 0 && gy <= 1 && Digit(d, gx, gy) > 0)
                    out = Color(1.0f, 0.95f, 0.6f, 1.0f);
            }
            texture.SetPixel(x, y, out);
        }
    return texture;
}

// A 4 x 4 sheet of faces: the upper two rows unhappy, the lower two happy; each column tints
// the face a little differently.
Texture DrawEmoji() {
    constexpr int sSize = 256;
    Texture texture(sSize, sSize);
    const Color faces[4] = {Color(1.0f, 0.85f, 0.2f), Color(1.0f, 0.7f, 0.25f), Color(0.95f, 0.9f, 0.35f),
                            Color(1.0f, 0.6f, 0.3f)};
    for (int y = 0; y < sSize; ++y)
        for (int x = 0; x < sSize; ++x) {
            const CellPoint p = Cell(x, y, sSize, sSize, 0.25f, 0.25f);
            const bool happy = p.row >= 2;
            const float fx = p.x - 0.5f, fy = p.y - 0.5f;
            const float r = std::sqrt(fx * fx + fy * fy);
            Color out = Color::Clear();
            const float face = Smooth(r - 0.42f, 0.02f);
            if (face > 0) {
                out = faces[p.column];
                out.a = face;
                const float eye =
                    std::fmin(std::hypot(fx + 0.14f, fy - 0.1f), std::hypot(fx - 0.14f, fy - 0.1f));
                // A mouth on a circle: the lower arc smiles, the upper one frowns; the second row
                // of each kind frowns or smiles harder.
                const float bend = (p.row % 2 == 0) ? 0.2f : 0.26f;
                const float mouthCentre = happy ? 0.0f : -0.36f;
                const float arc = std::fabs(std::hypot(fx, fy - mouthCentre) - bend) - 0.025f;
                const bool arcSide = happy ? fy < mouthCentre - 0.05f : fy > mouthCentre + 0.05f;
                if (eye < 0.05f || (arc < 0 && arcSide && std::fabs(fx) < 0.22f))
                    out = Color(0.25f, 0.15f, 0.1f, 1.0f);
            }
            texture.SetPixel(x, y, out);
        }
    return texture;
}

// The effects' particle: white with a round soft edge, so the particle's own colour tints it and
// the square quad it is drawn on never shows; the alpha falls smoothly to nothing at the rim, so
// stacked additive glows show no ring.
Texture DrawParticle() {
    constexpr int sSize = 64;
    Texture texture(sSize, sSize);
    for (int y = 0; y < sSize; ++y)
        for (int x = 0; x < sSize; ++x) {
            const float fx = (x + 0.5f) / sSize * 2 - 1, fy = (y + 0.5f) / sSize * 2 - 1;
            const float r = std::fmin(1.0f, std::hypot(fx, fy));
            const float edge = 1.0f - r * r;
            texture.SetPixel(x, y, Color(1, 1, 1, edge * edge));
        }
    return texture;
}

// The speed-line streak: a thin horizontal line, brightest in its middle and fading to both tips,
// so the camera-facing quads of the lines at the view's sides read as strokes toward its centre.
Texture DrawStreak() {
    constexpr int sWidth = 128, sHeight = 16;
    Texture texture(sWidth, sHeight);
    for (int y = 0; y < sHeight; ++y)
        for (int x = 0; x < sWidth; ++x) {
            const float fx = (x + 0.5f) / sWidth * 2 - 1, fy = (y + 0.5f) / sHeight * 2 - 1;
            const float along = 1.0f - fx * fx;
            const float across = std::fmax(0.0f, 1.0f - std::fabs(fy) * 1.6f);
            texture.SetPixel(x, y, Color(1, 1, 1, along * across * across));
        }
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: worldtexgen RESOURCES_DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    bool ok = true;
    for (const Banner& b : sBanners)
        ok &=
            Write(DrawBanner(b), root / "Textures/Localized" / (std::string("billboard_") + b.code + ".png"));
    for (const Shadow& s : sShadows)
        ok &= Write(DrawShadow(s), root / "Textures/Shadow" / (std::string(s.name) + ".png"));
    for (const RiderSkin& s : sRiderSkins)
        ok &= Write(DrawRiderSkin(s), root / "Textures/Rider" / (std::string(s.name) + ".png"));
    ok &= Write(DrawRankBadge(), root / "Textures/Information/rank_badge.png");
    ok &= Write(DrawEmoji(), root / "Textures/Information/emoji.png");
    ok &= Write(DrawParticle(), root / "Textures/Effect/particle.png");
    ok &= Write(DrawStreak(), root / "Textures/Effect/speedline.png");
    return ok ? 0 : 1;
}
