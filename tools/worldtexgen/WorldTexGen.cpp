// Draws the finish banners of every language, the levels' ground shadow textures and the
// rider's skin textures.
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
};

Texture DrawRiderSkin(const RiderSkin& skin) {
    constexpr int sSize = 32;
    Texture texture(sSize, sSize);
    for (int y = 0; y < sSize; ++y)
        for (int x = 0; x < sSize; ++x)
            texture.SetPixel(x, y, y >= 12 && y < 20 ? skin.stripe : skin.suit);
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
    return ok ? 0 : 1;
}
