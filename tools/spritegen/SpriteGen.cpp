// Draws the interface sprites from shapes and gradients into PNG atlases, each with a JSON
// index by name, and a few loose sprite textures. Usage: spritegen RESOURCES_DIR
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Maths.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"

namespace {

using Shader = std::function<Color(Vec2 p)>;  // p in pixels from the sprite's bottom left

struct Sprite {
    std::string name;
    int width, height;
    int border[4];  // left, bottom, right, top: the part that does not stretch (sliced images)
    Shader shade;
};

// Coverage of a shape from its signed distance (negative inside), one pixel of antialiasing.
float Cover(float distance) {
    return Maths::Clamp01(0.5f - distance);
}

float RoundedBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    const Vec2 q{std::fabs(p.x - centre.x) - half.x + radius, std::fabs(p.y - centre.y) - half.y + radius};
    const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Magnitude() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Circle(Vec2 p, Vec2 centre, float radius) {
    return (p - centre).Magnitude() - radius;
}

Color Over(Color top, Color bottom) {
    const float a = top.a + bottom.a * (1 - top.a);
    if (a <= 0) return Color::Clear();
    auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a};
}

Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}

// A vertical gradient button or panel with a darker rim.
Shader Panel(int w, int h, float radius, Color top, Color bottom, Color rim) {
    return [=](Vec2 p) {
        const Vec2 c{w / 2.0f, h / 2.0f};
        const Vec2 half{w / 2.0f - 1, h / 2.0f - 1};
        const float d = RoundedBox(p, c, half, radius);
        const Color fill = Color::Lerp(bottom, top, p.y / float(h));
        const Color inner = WithAlpha(fill, Cover(d + 3));
        return Over(inner, WithAlpha(rim, Cover(d)));
    };
}

Shader Coin() {
    return [](Vec2 p) {
        const Vec2 c{32, 32};
        const Color gold{1.0f, 0.78f, 0.2f}, dark{0.8f, 0.5f, 0.1f};
        Color out = WithAlpha(dark, Cover(Circle(p, c, 30)));
        out = Over(WithAlpha(Color::Lerp(dark, gold, p.y / 64), Cover(Circle(p, c, 25))), out);
        // A raised bar across the face.
        return Over(WithAlpha(Color(1, 0.92f, 0.55f), Cover(RoundedBox(p, c, {5, 14}, 3))), out);
    };
}

Shader Gem() {
    return [](Vec2 p) {
        const Vec2 c{32, 32};
        const float d = (std::fabs(p.x - c.x) + std::fabs(p.y - c.y)) * 0.7071f - 20;
        const Color base = Color::Lerp(Color(0.2f, 0.3f, 0.9f), Color(0.6f, 0.9f, 1.0f), p.y / 64);
        return WithAlpha(base, Cover(d));
    };
}

// A reward pile for the gift popups: three of `one` (a 64-pixel shader) on a soft glow.
Shader RewardPile(Shader one) {
    return [one](Vec2 p) {
        const Vec2 c{88, 60};
        Color out = WithAlpha(Color(1, 0.95f, 0.6f), 0.5f * Cover(Circle(p, c, 56) / 4));
        const Vec2 places[] = {{28, 22}, {84, 22}, {56, 52}};
        for (const Vec2& at : places) {
            const Vec2 q = p - at;
            if (q.x >= 0 && q.y >= 0 && q.x < 64 && q.y < 64) out = Over(one(q), out);
        }
        return out;
    };
}

Shader Ring() {
    return [](Vec2 p) {
        const float d = std::fabs(Circle(p, {32, 32}, 26)) - 4;
        return WithAlpha(Color::White(), Cover(d));
    };
}

Shader Badge() {
    return [](Vec2 p) {
        const Vec2 c{24, 24};
        const Vec2 v = p - c;
        const float a = std::atan2(v.y, v.x);
        // A round badge with a scalloped edge.
        const float r = 20 + 2.5f * std::cos(a * 10);
        const Color red{0.9f, 0.2f, 0.2f};
        return Over(WithAlpha(Color::White(), Cover(Circle(p, c, 6))),
                    WithAlpha(red, Cover(v.Magnitude() - r)));
    };
}

Shader Hand() {
    return [](Vec2 p) {
        const Color skin{1.0f, 0.85f, 0.7f}, line{0.45f, 0.3f, 0.2f};
        // Palm, then a pointing finger upward; an outline keeps it readable on any background.
        const float palm = RoundedBox(p, {40, 34}, {22, 24}, 12);
        const float finger = RoundedBox(p, {30, 74}, {8, 24}, 8);
        const float d = std::min(palm, finger);
        return Over(WithAlpha(skin, Cover(d + 2.5f)), WithAlpha(line, Cover(d)));
    };
}

Shader SoftDot() {
    return [](Vec2 p) {
        const float r = (p - Vec2(16, 16)).Magnitude() / 16;
        const float a = Maths::Clamp01(1 - r);
        return WithAlpha(Color::White(), a * a);
    };
}

Shader Flag() {
    return [](Vec2 p) {
        const Color pole{0.55f, 0.4f, 0.25f}, red{0.95f, 0.25f, 0.2f};
        const float mast = RoundedBox(p, {14, 32}, {3, 28}, 2);
        // A cloth that waves a little along its length.
        const float wave = 3.0f * std::sin(p.x * 0.25f);
        const float cloth = RoundedBox(p, {36, 44 + wave}, {20, 12}, 3);
        return Over(WithAlpha(red, Cover(cloth)), WithAlpha(pole, Cover(mast)));
    };
}

Shader Wheel() {
    return [](Vec2 p) {
        const Vec2 c{32, 32};
        const float tyre = std::fabs(Circle(p, c, 24)) - 6;
        const float hub = Circle(p, c, 7);
        return Over(WithAlpha(Color(0.75f, 0.75f, 0.8f), Cover(hub)),
                    WithAlpha(Color(0.1f, 0.1f, 0.12f), Cover(tyre)));
    };
}

Shader Blade() {
    return [](Vec2 p) {
        // A sword drawn upright: a long blade over a crossguard and grip.
        const float blade = RoundedBox(p, {32, 40}, {5, 22}, 4);
        const float guard = RoundedBox(p, {32, 16}, {14, 3}, 2);
        const float grip = RoundedBox(p, {32, 8}, {3, 6}, 2);
        const Color steel = Color::Lerp(Color(0.6f, 0.65f, 0.7f), Color::White(), p.y / 64);
        Color out = WithAlpha(Color(0.45f, 0.3f, 0.15f), Cover(grip));
        out = Over(WithAlpha(Color(0.85f, 0.7f, 0.2f), Cover(guard)), out);
        return Over(WithAlpha(steel, Cover(blade)), out);
    };
}

// The toast's background: a dark translucent pill whose round ends are its borders.
Shader Toast() {
    return [](Vec2 p) {
        const float d = RoundedBox(p, {48, 24}, {47, 23}, 22);
        return WithAlpha(Color(0.05f, 0.05f, 0.08f, 0.8f), Cover(d));
    };
}

std::vector<Sprite> Sprites() {
    return {
        {"button_green",
         96,
         48,
         {16, 16, 16, 16},
         Panel(96, 48, 14, {0.45f, 0.85f, 0.35f}, {0.2f, 0.6f, 0.2f}, {0.1f, 0.35f, 0.1f})},
        {"button_yellow",
         96,
         48,
         {16, 16, 16, 16},
         Panel(96, 48, 14, {1.0f, 0.85f, 0.3f}, {0.95f, 0.6f, 0.1f}, {0.55f, 0.3f, 0.05f})},
        {"button_grey",
         96,
         48,
         {16, 16, 16, 16},
         Panel(96, 48, 14, {0.8f, 0.8f, 0.82f}, {0.55f, 0.55f, 0.6f}, {0.3f, 0.3f, 0.35f})},
        {"panel",
         64,
         64,
         {20, 20, 20, 20},
         Panel(64, 64, 18, {0.22f, 0.26f, 0.38f}, {0.14f, 0.16f, 0.26f}, {0.9f, 0.9f, 1.0f})},
        {"bar_back",
         64,
         16,
         {8, 8, 8, 8},
         Panel(64, 16, 7, {0.15f, 0.15f, 0.18f}, {0.25f, 0.25f, 0.3f}, {0.05f, 0.05f, 0.08f})},
        {"bar_fill",
         64,
         16,
         {8, 8, 8, 8},
         Panel(64, 16, 7, {1.0f, 0.5f, 0.3f}, {0.85f, 0.2f, 0.1f}, {0.5f, 0.1f, 0.05f})},
        {"icon_coin", 64, 64, {0, 0, 0, 0}, Coin()},
        {"icon_gem", 64, 64, {0, 0, 0, 0}, Gem()},
        {"ring", 64, 64, {0, 0, 0, 0}, Ring()},
        {"badge_dot", 48, 48, {0, 0, 0, 0}, Badge()},
        {"finger_hand", 80, 100, {0, 0, 0, 0}, Hand()},
        {"soft_dot", 32, 32, {0, 0, 0, 0}, SoftDot()},
        {"white", 8, 8, {2, 2, 2, 2}, [](Vec2) { return Color::White(); }},
    };
}

// The game's interface atlases by name ("UI/<name>"), the icons the wallet and the toast use.
std::vector<Sprite> GameSprites() {
    return {
        {"game_coin1", 64, 64, {0, 0, 0, 0}, Coin()},
        {"game_diamond", 64, 64, {0, 0, 0, 0}, Gem()},
        {"game_flag", 64, 64, {0, 0, 0, 0}, Flag()},
        {"tips_bg", 96, 48, {24, 8, 24, 8}, Toast()},
    };
}

std::vector<Sprite> MotorSprites() {
    return {{"motor_wheel", 64, 64, {0, 0, 0, 0}, Wheel()}};
}

std::vector<Sprite> ArmsSprites() {
    return {{"arms_blade", 64, 64, {0, 0, 0, 0}, Blade()}};
}

void Draw(Texture& texture, int x, int y, const Sprite& s) {
    for (int py = 0; py < s.height; ++py)
        for (int px = 0; px < s.width; ++px)
            texture.SetPixel(x + px, y + py, s.shade({float(px) + 0.5f, float(py) + 0.5f}));
}

// One PNG atlas of `size` pixels square and its index beside it, both named `name`.
bool WriteAtlas(const std::filesystem::path& folder, const std::string& name, std::vector<Sprite> sprites,
                int size) {
    std::filesystem::create_directories(folder);
    constexpr int sPad = 2;  // pixels between sprites so filtering never bleeds
    Texture atlas(size, size, TextureFormat::RGBA32, name);
    atlas.Fill(Color::Clear());
    nlohmann::json index;
    index["atlas"] = name;
    index["width"] = size;
    index["height"] = size;
    // Shelf packing, tallest first, from the top-left down (y in the index counts from the bottom).
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const Sprite& a, const Sprite& b) { return a.height > b.height; });
    int x = 0, shelfTop = size, shelfHeight = 0;
    for (const Sprite& s : sprites) {
        if (x + s.width > size) {
            x = 0;
            shelfTop -= shelfHeight + sPad;
            shelfHeight = 0;
        }
        const int y = shelfTop - s.height;
        if (y < 0) {
            std::fprintf(stderr, "spritegen: atlas %s full at %s\n", name.c_str(), s.name.c_str());
            return false;
        }
        Draw(atlas, x, y, s);
        index["sprites"][s.name] = {{"x", x},
                                    {"y", y},
                                    {"width", s.width},
                                    {"height", s.height},
                                    {"border", {s.border[0], s.border[1], s.border[2], s.border[3]}}};
        x += s.width + sPad;
        shelfHeight = std::max(shelfHeight, s.height);
    }
    if (!atlas.WritePng((folder / (name + ".png")).string())) return false;
    std::ofstream json(folder / (name + ".json"));
    json << index.dump(2) << "\n";
    std::printf("spritegen: %zu sprites into %s\n", sprites.size(),
                (folder / (name + ".png")).string().c_str());
    return bool(json);
}

// A sprite on its own, as a plain texture the sprite lookup shows whole.
bool WriteLoose(const std::filesystem::path& folder, const Sprite& s) {
    std::filesystem::create_directories(folder);
    Texture texture(s.width, s.height, TextureFormat::RGBA32, s.name);
    texture.Fill(Color::Clear());
    Draw(texture, 0, 0, s);
    return texture.WritePng((folder / (s.name + ".png")).string());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: spritegen RESOURCES_DIR\n");
        return 2;
    }
    const std::filesystem::path resources = argv[1];
    const std::filesystem::path ui = resources / "UI";
    const bool written = WriteAtlas(resources / "Sprites", "UiAtlas", Sprites(), 256) &&
                         WriteAtlas(ui, "game", GameSprites(), 256) &&
                         WriteAtlas(ui, "motor", MotorSprites(), 64) &&
                         WriteAtlas(ui, "arms", ArmsSprites(), 64) &&
                         WriteLoose(ui, {"sign_diamond", 64, 64, {0, 0, 0, 0}, Gem()}) &&
                         WriteLoose(ui, {"game_coin", 64, 64, {0, 0, 0, 0}, Coin()}) &&
                         WriteLoose(ui, {"remind_dom", 176, 120, {0, 0, 0, 0}, RewardPile(Gem())}) &&
                         WriteLoose(ui, {"remind_coin", 176, 120, {0, 0, 0, 0}, RewardPile(Coin())});
    return written ? 0 : 1;
}
