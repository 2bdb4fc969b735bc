// Draws the interface sprites from shapes and gradients into PNG atlases, each with a JSON
// index by name, and a few loose sprite textures. Usage: spritegen RESOURCES_DIR
#include <algorithm>
#include <cmath>
#include <cstdint>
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

// A colour of full saturation at `hue` (0..1 round the wheel).
Color Hue(float hue, float value = 0.95f) {
    const float h = (hue - std::floor(hue)) * 6.0f;
    const float f = h - std::floor(h);
    const float p = 0.25f * value, q = value * (1 - 0.75f * f), t = value * (0.25f + 0.75f * f);
    switch (int(h) % 6) {
    case 0:
        return {value, t, p};
    case 1:
        return {q, value, p};
    case 2:
        return {p, value, t};
    case 3:
        return {p, q, value};
    case 4:
        return {t, p, value};
    default:
        return {value, p, q};
    }
}

// A stable hue per name, so every item's icon differs from its neighbours'.
float NameHue(const std::string& name) {
    uint32_t h = 2166136261u;
    for (char c : name)
        h = (h ^ uint8_t(c)) * 16777619u;
    return float(h % 997) / 997.0f;
}

// A round badge of `back` with `front` drawn over it: the shape of every lobby icon.
Shader OnDisc(Color back, Shader front, float size = 64) {
    return [=](Vec2 p) {
        const Vec2 c{size / 2, size / 2};
        Color out = WithAlpha(Color::Lerp(back, Color::White(), 0.25f * p.y / size),
                              Cover(Circle(p, c, size / 2 - 2)));
        out = Over(WithAlpha(Color(0.1f, 0.1f, 0.15f), Cover(std::fabs(Circle(p, c, size / 2 - 2)) - 1.5f)),
                   out);
        return Over(front(p), out);
    };
}

Shader Skull() {
    return [](Vec2 p) {
        const float head = Circle(p, {32, 36}, 16);
        const float jaw = RoundedBox(p, {32, 20}, {9, 6}, 2);
        const float eyes = std::min(Circle(p, {26, 38}, 4.5f), Circle(p, {38, 38}, 4.5f));
        const Color bone{0.97f, 0.95f, 0.9f};
        Color out = WithAlpha(bone, Cover(std::min(head, jaw)));
        return Over(WithAlpha(Color(0.15f, 0.1f, 0.1f), Cover(eyes)), out);
    };
}

Shader GemOf(Color top, Color bottom) {
    return [=](Vec2 p) {
        const Vec2 c{32, 30};
        const float d = (std::fabs(p.x - c.x) + std::fabs(p.y - c.y) * 1.2f) * 0.7071f - 18;
        return WithAlpha(Color::Lerp(bottom, top, p.y / 64), Cover(d));
    };
}

Shader Play() {
    return [](Vec2 p) {
        const Color back{0.95f, 0.3f, 0.6f};
        const float box = RoundedBox(p, {32, 32}, {28, 20}, 8);
        // A triangle pointing right: three half-planes.
        const float tri = std::max({-(p.x - 24), (p.x - 24) * 0.5f + std::fabs(p.y - 32) - 13});
        Color out = WithAlpha(back, Cover(box));
        return Over(WithAlpha(Color::White(), Cover(tri)), out);
    };
}

Shader Arrow(Color colour) {
    return [=](Vec2 p) {
        const float shaft = RoundedBox(p, {16, 12}, {5, 9}, 2);
        const float head = std::max(-(p.y - 18), std::fabs(p.x - 16) + (p.y - 18) - 12);
        return WithAlpha(colour, Cover(std::min(shaft, head)));
    };
}

// The shops' browse arrow: the upgrade arrow turned to point right, with a dark rim so it
// reads over the showroom's grey walls; the previous arrow is this one mirrored.
Shader SideArrow(Color colour) {
    const Shader up = Arrow(colour);
    return [=](Vec2 p) {
        const Vec2 turned{32 - p.y, p.x};
        const Color fill = up(turned);
        const Vec2 rimCentre{16, 16};
        // The rim: the same arrow sampled a little larger around its middle.
        const Color rim = up(rimCentre + (turned - rimCentre) * 0.84f);
        return Over(fill, WithAlpha(Color(0.08f, 0.2f, 0.08f), rim.a));
    };
}

Shader Lines() {
    return [](Vec2 p) {
        float d = RoundedBox(p, {32, 32}, {14, 18}, 3);
        const float paper = d;
        d = 1e9f;
        for (int i = 0; i < 3; ++i)
            d = std::min(d, RoundedBox(p, {32, 22.0f + 10.0f * float(i)}, {9, 1.6f}, 1));
        return Over(WithAlpha(Color(0.3f, 0.3f, 0.4f), Cover(d)), WithAlpha(Color::White(), Cover(paper)));
    };
}

Shader Calendar() {
    return [](Vec2 p) {
        const float page = RoundedBox(p, {32, 30}, {16, 15}, 3);
        const float top = RoundedBox(p, {32, 42}, {16, 4}, 2);
        const float check =
            std::fabs(p.y - 26 - 0.8f * std::fabs(p.x - 30)) - 2 + (p.x < 24 || p.x > 40 ? 20 : 0);
        Color out = WithAlpha(Color::White(), Cover(page));
        out = Over(WithAlpha(Color(0.9f, 0.25f, 0.25f), Cover(top)), out);
        return Over(WithAlpha(Color(0.2f, 0.7f, 0.3f), Cover(check)), out);
    };
}

Shader Gear() {
    return [](Vec2 p) {
        const Vec2 v = p - Vec2(32, 32);
        const float a = std::atan2(v.y, v.x);
        const float r = 20 + 4 * (std::cos(a * 8) > 0 ? 1.0f : -1.0f);
        const float outer = v.Magnitude() - r;
        const float hole = 8 - v.Magnitude();
        return WithAlpha(Color(0.85f, 0.87f, 0.92f), Cover(std::max(outer, hole)));
    };
}

Shader Mountain(Color colour) {
    return [=](Vec2 p) {
        const float peak = std::fabs(p.x - 30) + (p.y - 44) * 1.1f;
        const float ground = p.y - 18;
        return Over(WithAlpha(Color(1, 1, 1), Cover(std::max(peak + 12, -(p.y - 36)))),
                    WithAlpha(colour, Cover(std::max(peak, -ground))));
    };
}

Shader Dot() {
    return [](Vec2 p) {
        const Vec2 c{16, 16};
        return Over(WithAlpha(Color(1.0f, 0.3f, 0.3f), Cover(Circle(p, c, 10))),
                    WithAlpha(Color::White(), Cover(Circle(p, c, 13))));
    };
}

// The toast's background: a dark translucent pill whose round ends are its borders.
Shader Toast() {
    return [](Vec2 p) {
        const float d = RoundedBox(p, {48, 24}, {47, 23}, 22);
        return WithAlpha(Color(0.05f, 0.05f, 0.08f, 0.8f), Cover(d));
    };
}

// A round side button of the race screen: a dark disc with a light rim under its symbol.
Color SideButtonBase(Vec2 p) {
    const Vec2 c{48, 48};
    const Color out = WithAlpha(Color(0.9f, 0.9f, 1.0f, 0.9f), Cover(Circle(p, c, 46)));
    return Over(WithAlpha(Color(0.12f, 0.14f, 0.22f, 0.9f), Cover(Circle(p, c, 42))), out);
}

// The challenge's way back: a chevron pointing left.
Shader BackArrow() {
    return [](Vec2 p) {
        const Vec2 d = p - Vec2{52, 48};
        // Two bars meeting at the tip, each a thick line at 45 degrees.
        const float upper = std::fabs((d.x + d.y) * 0.7071f) - 7;
        const float lower = std::fabs((d.x - d.y) * 0.7071f) - 7;
        const float along = std::max(-d.x - 22, d.x - 6);
        const float arrow = std::max(std::min(d.y >= 0 ? lower : upper, 99.0f), along);
        return Over(WithAlpha(Color::White(), Cover(arrow)), SideButtonBase(p));
    };
}

Shader PauseBars() {
    return [](Vec2 p) {
        const float bars = std::min(RoundedBox(p, {36, 48}, {7, 22}, 3), RoundedBox(p, {60, 48}, {7, 22}, 3));
        return Over(WithAlpha(Color::White(), Cover(bars)), SideButtonBase(p));
    };
}

// A cog: a ring with teeth around a hole.
Shader Cog() {
    return [](Vec2 p) {
        const Vec2 d = p - Vec2{48, 48};
        const float angle = std::atan2(d.y, d.x);
        const float teeth = std::cos(angle * 8) > 0.3f ? 28.0f : 22.0f;
        const float ring = std::max(d.Magnitude() - teeth, 10 - d.Magnitude());
        return Over(WithAlpha(Color::White(), Cover(ring)), SideButtonBase(p));
    };
}

// Distance to the segment from a to b, pixels.
float Segment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = Maths::Clamp01(Vec2::Dot(p - a, ab) / Vec2::Dot(ab, ab));
    return (p - (a + ab * t)).Magnitude();
}

// The claimed mark: a white tick on a green disc.
Shader Tick() {
    return [](Vec2 p) {
        const Vec2 c{32, 32};
        const Color out = WithAlpha(Color(0.2f, 0.72f, 0.32f), Cover(Circle(p, c, 28)));
        const float tick = std::min(Segment(p, {18, 33}, {28, 22}), Segment(p, {28, 22}, {47, 43})) - 4.5f;
        return Over(WithAlpha(Color::White(), Cover(tick)), out);
    };
}

// A white cross, for close buttons.
Shader Cross() {
    return [](Vec2 p) {
        const float d = std::min(Segment(p, {21, 21}, {43, 43}), Segment(p, {21, 43}, {43, 21})) - 4.5f;
        return WithAlpha(Color::White(), Cover(d));
    };
}

// A treasure chest: a brown box, a darker lid line and a gold lock.
Shader Chest() {
    return [](Vec2 p) {
        const Color wood{0.62f, 0.36f, 0.16f}, dark{0.38f, 0.2f, 0.08f}, gold{1.0f, 0.8f, 0.25f};
        Color out = WithAlpha(dark, Cover(RoundedBox(p, {32, 28}, {27, 20}, 5)));
        out = Over(WithAlpha(Color::Lerp(dark, wood, p.y / 64), Cover(RoundedBox(p, {32, 28}, {24, 17}, 4))),
                   out);
        out = Over(WithAlpha(dark, Cover(RoundedBox(p, {32, 33}, {25, 1.5f}, 0))), out);
        return Over(WithAlpha(gold, Cover(RoundedBox(p, {32, 31}, {5, 6}, 2))), out);
    };
}

// A plain white disc the interface tints.
Shader WhiteDot() {
    return [](Vec2 p) { return WithAlpha(Color::White(), Cover(Circle(p, {16, 16}, 14))); };
}

// A switch or slider knob: a white disc with a soft grey rim and a faint shade below, so it
// reads against a white panel; the image's colour tints it.
Shader Knob() {
    return [](Vec2 p) {
        const Vec2 c{32, 33};
        Color out = WithAlpha(Color(0, 0, 0), 0.25f * Cover(Circle(p, c - Vec2(0, 3), 29)));
        out = Over(WithAlpha(Color(0.78f, 0.78f, 0.8f), Cover(Circle(p, c, 28))), out);
        return Over(WithAlpha(Color::Lerp(Color(0.92f, 0.92f, 0.94f), Color::White(), p.y / 64),
                              Cover(Circle(p, c, 25))),
                    out);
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

// A padlock: the shop's level lock.
Shader Lock() {
    return [](Vec2 p) {
        const Vec2 c{32, 24};
        const float shackle = std::fabs(Circle(p, {32, 38}, 13)) - 4.0f;
        Color out = WithAlpha(Color(0.55f, 0.57f, 0.62f), Cover(p.y > 34 ? shackle : 1e3f));
        out = Over(WithAlpha(Color(0.95f, 0.72f, 0.2f), Cover(RoundedBox(p, c, {19, 15}, 4))), out);
        return Over(WithAlpha(Color(0.35f, 0.22f, 0.05f), Cover(Circle(p, {32, 26}, 4))), out);
    };
}

// An upward arrow: the level the upgrade gains.
Shader UpArrow() {
    return [](Vec2 p) {
        const float head = std::min(Segment(p, {32, 54}, {14, 34}), Segment(p, {32, 54}, {50, 34})) - 6.0f;
        const float shaft = Segment(p, {32, 50}, {32, 10}) - 7.0f;
        return WithAlpha(Color(0.35f, 0.95f, 0.35f), Cover(std::min(head, shaft)));
    };
}

// The game's interface atlases by name ("UI/<name>"): the icons the wallet, the toast and the race
// screen's side buttons use.

// Seven-segment digit d at p inside a box (origin bottom left, w x h): its distance field.
float SegmentDigit(int d, Vec2 p, Vec2 origin, float w, float h) {
    static const int sSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const int on = sSegments[d % 10];
    const float t = w * 0.11f;  // half the stroke
    const Vec2 q = p - origin;
    float best = 1e9f;
    auto bar = [&](bool lit, Vec2 centre, Vec2 half) {
        if (lit) best = std::min(best, RoundedBox(q, centre, half, t * 0.8f));
    };
    bar(on & 0x01, {w / 2, h - t}, {w / 2 - t, t});          // top
    bar(on & 0x02, {w - t, h * 0.75f}, {t, h / 4 - t / 2});  // upper right
    bar(on & 0x04, {w - t, h * 0.25f}, {t, h / 4 - t / 2});  // lower right
    bar(on & 0x08, {w / 2, t}, {w / 2 - t, t});              // bottom
    bar(on & 0x10, {t, h * 0.25f}, {t, h / 4 - t / 2});      // lower left
    bar(on & 0x20, {t, h * 0.75f}, {t, h / 4 - t / 2});      // upper left
    bar(on & 0x40, {w / 2, h / 2}, {w / 2 - t, t});          // middle
    return best;
}

// The combo counter "x n": a white cross and digit with a dark outline.
Shader ComboNumber(int n) {
    return [n](Vec2 p) {
        const Vec2 c{20, 24};
        const Vec2 v = p - c;
        const float arm = std::min(RoundedBox({v.x + v.y, v.y - v.x}, {0, 0}, {12, 3}, 2),
                                   RoundedBox({v.x - v.y, v.y + v.x}, {0, 0}, {12, 3}, 2)) *
                          0.7071f;
        const float digit = SegmentDigit(n, p, {38, 6}, 24, 36);
        const float d = std::min(arm, digit);
        return Over(WithAlpha(Color(1, 0.95f, 0.75f), Cover(d)),
                    WithAlpha(Color(0.35f, 0.05f, 0.05f), Cover(d - 3)));
    };
}

// The banner of the n-th kill of a run: a ribbon hotter with every kill, n skulls across it, and
// a band in the language's colour so each table's banners tell apart.
Shader ComboKill(int n, Color band) {
    return [n, band](Vec2 p) {
        const float heat = float(n - 1) / 4.0f;
        const Color top = Color::Lerp(Color(1.0f, 0.8f, 0.2f), Color(1.0f, 0.35f, 0.15f), heat);
        const Color bottom = Color::Lerp(Color(0.9f, 0.4f, 0.1f), Color(0.6f, 0.05f, 0.1f), heat);
        const float ribbon = RoundedBox(p, {80, 24}, {78, 20}, 10);
        Color out = WithAlpha(Color::Lerp(bottom, top, p.y / 48), Cover(ribbon));
        out = Over(WithAlpha(band, Cover(RoundedBox(p, {80, 8}, {70, 3}, 2))), out);
        out = Over(WithAlpha(Color(0.25f, 0.05f, 0.05f), Cover(std::fabs(ribbon) - 1.5f)), out);
        const float spacing = 26;
        const float first = 80 - spacing * float(n - 1) / 2;
        for (int i = 0; i < n; ++i) {
            const Vec2 at{first + spacing * float(i), 26};
            const float head = Circle(p, at, 8);
            const float jaw = RoundedBox(p, at - Vec2(0, 7), {4.5f, 3}, 1);
            const float eyes = std::min(Circle(p, at + Vec2(-3, 1), 2.2f), Circle(p, at + Vec2(3, 1), 2.2f));
            out = Over(WithAlpha(Color(0.97f, 0.95f, 0.9f), Cover(std::min(head, jaw))), out);
            out = Over(WithAlpha(Color(0.15f, 0.1f, 0.1f), Cover(eyes)), out);
        }
        return out;
    };
}

// The combo banner and counter of every combo table: one banner per kill and language, one
// counter per number the tables name.
std::vector<Sprite> ComboSprites() {
    struct Language {
        const char* suffix;
        Color band;
    };
    const Language languages[] = {{"en", Color(0.2f, 0.45f, 0.95f)},
                                  {"zh", Color(0.95f, 0.85f, 0.1f)},
                                  {"zht", Color(0.9f, 0.5f, 0.1f)},
                                  {"ko", Color(0.4f, 0.3f, 0.8f)}};
    std::vector<Sprite> sprites;
    for (const Language& language : languages)
        for (int n = 1; n <= 5; ++n)
            sprites.push_back({"combo_kill_" + std::to_string(n) + "_" + language.suffix,
                               160,
                               48,
                               {0, 0, 0, 0},
                               ComboKill(n, language.band)});
    for (int n = 2; n <= 6; ++n)
        sprites.push_back({"combo_number_" + std::to_string(n), 64, 48, {0, 0, 0, 0}, ComboNumber(n)});
    return sprites;
}

// A gun sight: a thin ring, four ticks pointing in and a centre dot.
Shader Crosshair() {
    return [](Vec2 p) {
        const Vec2 c{32, 32};
        float d = std::fabs(Circle(p, c, 22)) - 2.5f;
        d = std::min({d, Segment(p, {32, 4}, {32, 16}) - 2.5f, Segment(p, {32, 48}, {32, 60}) - 2.5f,
                      Segment(p, {4, 32}, {16, 32}) - 2.5f, Segment(p, {48, 32}, {60, 32}) - 2.5f,
                      Circle(p, c, 3.5f)});
        return WithAlpha(Color(1.0f, 0.25f, 0.2f), Cover(d));
    };
}

// The race HUD's own art: the urgent tasks' icons and done mark, the health node and the sight.
std::vector<Sprite> HudSprites() {
    const Color task{0.98f, 0.55f, 0.15f};
    return {
        {"urgent_accelerate", 64, 64, {0, 0, 0, 0}, OnDisc(task, UpArrow())},
        {"urgent_beat", 64, 64, {0, 0, 0, 0}, OnDisc(task, Skull())},
        {"urgent_gem", 64, 64, {0, 0, 0, 0}, OnDisc(task, Gem())},
        {"urgent_obstacle", 64, 64, {0, 0, 0, 0}, OnDisc(task, Cross())},
        {"urgent_jump", 64, 64, {0, 0, 0, 0}, OnDisc(task, Flag())},
        {"urgent_treasure", 64, 64, {0, 0, 0, 0}, OnDisc(task, Chest())},
        {"urgent_done", 64, 64, {0, 0, 0, 0}, Tick()},
        {"urgent_card",
         96,
         48,
         {16, 16, 16, 16},
         Panel(96, 48, 14, {0.2f, 0.22f, 0.32f}, {0.12f, 0.13f, 0.2f}, {1.0f, 0.7f, 0.25f})},
        {"hud_hp_node",
         64,
         64,
         {20, 20, 20, 20},
         Panel(64, 64, 18, {0.2f, 0.2f, 0.24f}, {0.1f, 0.1f, 0.14f}, {0.9f, 0.9f, 1.0f})},
        {"hud_hp_fill",
         64,
         64,
         {20, 20, 20, 20},
         Panel(64, 64, 16, {0.45f, 0.95f, 0.45f}, {0.2f, 0.7f, 0.3f}, {0.1f, 0.4f, 0.15f})},
        {"hud_crosshair", 64, 64, {0, 0, 0, 0}, Crosshair()},
    };
}

std::vector<Sprite> GameSprites() {
    std::vector<Sprite> sprites = {
        {"game_coin1", 64, 64, {0, 0, 0, 0}, Coin()},
        {"game_diamond", 64, 64, {0, 0, 0, 0}, Gem()},
        {"game_diamond1", 64, 64, {0, 0, 0, 0}, Gem()},
        {"shop_lock", 64, 64, {0, 0, 0, 0}, Lock()},
        {"shop_upgrade_arrow", 64, 64, {0, 0, 0, 0}, UpArrow()},
        {"game_flag", 64, 64, {0, 0, 0, 0}, Flag()},
        // The gem result's claim button.
        {"game_diamond1", 64, 64, {0, 0, 0, 0}, GemOf({0.75f, 1.0f, 1.0f}, {0.1f, 0.55f, 0.95f})},
        // The sign-in, task and challenge popups and the challenge strip.
        {"sign_coin1", 64, 64, {0, 0, 0, 0}, Coin()},
        {"sign_coin", 64, 64, {0, 0, 0, 0}, Coin()},
        {"sign_chest", 64, 64, {0, 0, 0, 0}, Chest()},
        {"sign_tick", 64, 64, {0, 0, 0, 0}, Tick()},
        {"store_button1",
         96,
         48,
         {16, 16, 16, 16},
         Panel(96, 48, 14, {0.45f, 0.85f, 0.35f}, {0.2f, 0.6f, 0.2f}, {0.1f, 0.35f, 0.1f})},
        {"store_button2",
         96,
         48,
         {16, 16, 16, 16},
         Panel(96, 48, 14, {0.4f, 0.7f, 1.0f}, {0.15f, 0.4f, 0.85f}, {0.05f, 0.2f, 0.5f})},
        {"store_button3",
         96,
         48,
         {16, 16, 16, 16},
         Panel(96, 48, 14, {1.0f, 0.7f, 0.3f}, {0.92f, 0.45f, 0.1f}, {0.55f, 0.25f, 0.05f})},
        {"popup_button_yellow",
         96,
         48,
         {16, 16, 16, 16},
         Panel(96, 48, 14, {1.0f, 0.85f, 0.3f}, {0.95f, 0.6f, 0.1f}, {0.55f, 0.3f, 0.05f})},
        {"popup_button_grey",
         96,
         48,
         {16, 16, 16, 16},
         Panel(96, 48, 14, {0.62f, 0.62f, 0.66f}, {0.42f, 0.42f, 0.47f}, {0.25f, 0.25f, 0.3f})},
        {"popup_panel",
         64,
         64,
         {22, 22, 22, 22},
         Panel(64, 64, 18, {1.0f, 0.97f, 0.9f}, {0.93f, 0.89f, 0.8f}, {0.45f, 0.35f, 0.25f})},
        {"popup_close", 64, 64, {0, 0, 0, 0}, OnDisc({0.9f, 0.25f, 0.2f}, Cross())},
        {"signin_slot",
         64,
         64,
         {20, 20, 20, 20},
         Panel(64, 64, 14, Color::White(), {0.94f, 0.94f, 0.94f}, {0.6f, 0.6f, 0.6f})},
        {"signin_badge",
         48,
         32,
         {14, 14, 14, 14},
         Panel(48, 32, 13, {1.0f, 0.35f, 0.3f}, {0.85f, 0.15f, 0.1f}, {0.5f, 0.05f, 0.05f})},
        {"task_row",
         64,
         64,
         {20, 20, 20, 20},
         Panel(64, 64, 14, Color::White(), {0.96f, 0.96f, 0.96f}, {0.7f, 0.7f, 0.7f})},
        {"task_bar",
         32,
         16,
         {7, 7, 7, 7},
         Panel(32, 16, 7, Color::White(), Color::White(), {0.55f, 0.55f, 0.55f})},
        // The pause popup's switches and slider: white, tinted by their images.
        {"pause_switch_track",
         96,
         48,
         {23, 23, 23, 23},
         Panel(96, 48, 23, Color::White(), {0.93f, 0.93f, 0.93f}, {0.82f, 0.82f, 0.82f})},
        {"pause_slider_track",
         64,
         32,
         {15, 15, 15, 15},
         Panel(64, 32, 15, Color::White(), {0.95f, 0.95f, 0.95f}, {0.7f, 0.7f, 0.7f})},
        {"pause_switch_knob", 64, 64, {0, 0, 0, 0}, Knob()},
        {"challengebar_diamond", 64, 64, {0, 0, 0, 0}, Gem()},
        {"challengebar_dot", 32, 32, {0, 0, 0, 0}, WhiteDot()},
        {"tips_bg", 96, 48, {24, 8, 24, 8}, Toast()},
        // The race screen's side buttons.
        {"end_back", 96, 96, {0, 0, 0, 0}, BackArrow()},
        {"game_pause", 96, 96, {0, 0, 0, 0}, PauseBars()},
        {"game_setting", 96, 96, {0, 0, 0, 0}, Cog()},
        // The lobby: progress-bar stages, the cards and the feature buttons.
        {"home_levelboss", 64, 64, {0, 0, 0, 0}, OnDisc({0.75f, 0.15f, 0.2f}, Skull())},
        {"home_leveldiamond", 64, 64, {0, 0, 0, 0}, GemOf({0.6f, 0.95f, 1.0f}, {0.15f, 0.4f, 0.95f})},
        {"home_leveldiamond2", 64, 64, {0, 0, 0, 0}, GemOf({1.0f, 0.7f, 1.0f}, {0.6f, 0.2f, 0.85f})},
        {"home_card",
         96,
         96,
         {28, 28, 28, 28},
         Panel(96, 96, 24, {0.98f, 0.93f, 0.78f}, {0.95f, 0.75f, 0.45f}, {0.45f, 0.25f, 0.1f})},
        {"home_topbar",
         64,
         48,
         {22, 22, 22, 22},
         Panel(64, 48, 20, {0.12f, 0.14f, 0.22f}, {0.08f, 0.09f, 0.15f}, {0.35f, 0.4f, 0.6f})},
        {"home_video", 64, 64, {0, 0, 0, 0}, Play()},
        {"home_arrow", 32, 32, {0, 0, 0, 0}, Arrow({0.3f, 0.9f, 0.3f})},
        {"shop_browse_arrow", 32, 32, {0, 0, 0, 0}, SideArrow({0.3f, 0.9f, 0.3f})},
        {"home_dot", 32, 32, {0, 0, 0, 0}, Dot()},
        {"home_btn_motor", 64, 64, {0, 0, 0, 0}, OnDisc({1.0f, 0.55f, 0.15f}, Wheel())},
        {"home_btn_weapon", 64, 64, {0, 0, 0, 0}, OnDisc({0.25f, 0.5f, 0.95f}, Blade())},
        {"home_btn_task", 64, 64, {0, 0, 0, 0}, OnDisc({0.3f, 0.75f, 0.4f}, Lines())},
        {"home_btn_signin", 64, 64, {0, 0, 0, 0}, OnDisc({0.95f, 0.8f, 0.2f}, Calendar())},
        {"home_btn_challenge", 64, 64, {0, 0, 0, 0}, OnDisc({0.6f, 0.3f, 0.85f}, Flag())},
        {"home_btn_settings", 64, 64, {0, 0, 0, 0}, OnDisc({0.3f, 0.33f, 0.42f}, Gear())},
        {"theme_icon_harbor",
         64,
         64,
         {0, 0, 0, 0},
         OnDisc({0.35f, 0.65f, 0.95f}, Mountain({0.2f, 0.4f, 0.6f}))},
        {"theme_icon_canyon",
         64,
         64,
         {0, 0, 0, 0},
         OnDisc({0.95f, 0.6f, 0.3f}, Mountain({0.7f, 0.3f, 0.15f}))},
        {"theme_icon_frost", 64, 64, {0, 0, 0, 0}, OnDisc({0.8f, 0.9f, 1.0f}, Mountain({0.45f, 0.6f, 0.8f}))},
        {"theme_icon_arena",
         64,
         64,
         {0, 0, 0, 0},
         OnDisc({0.35f, 0.25f, 0.6f}, Mountain({0.2f, 0.1f, 0.35f}))},
    };
    for (Sprite& combo : ComboSprites())
        sprites.push_back(std::move(combo));
    for (Sprite& hud : HudSprites())
        sprites.push_back(std::move(hud));
    return sprites;
}

// Item icons: one disc of the item's own colour a row of the tables names.
std::vector<Sprite> ItemIcons(const std::vector<std::string>& names, Shader front) {
    std::vector<Sprite> sprites;
    for (const std::string& name : names)
        sprites.push_back({name, 64, 64, {0, 0, 0, 0}, OnDisc(Hue(NameHue(name)), front)});
    return sprites;
}

std::vector<Sprite> MotorSprites() {
    std::vector<Sprite> sprites = ItemIcons(
        {"trial_motor1", "trial_motor2", "trial_motor3", "trial_motor4", "trial_motor5", "trial_motor7",
         "trial_motor9", "trial_motor10", "trial_motor11", "trial_motor12", "trial_motor13", "trial_motor14",
         "trial_motor15", "trial_motor16", "trial_motor18", "trial_motor19"},
        Wheel());
    sprites.push_back({"motor_wheel", 64, 64, {0, 0, 0, 0}, Wheel()});
    return sprites;
}

std::vector<Sprite> ArmsSprites() {
    std::vector<Sprite> sprites =
        ItemIcons({"trial_arms1", "trial_arms3", "trial_arms4", "trial_arms5", "trial_arms6", "trial_arms8",
                   "trial_arms10", "trial_arms11", "trial_arms12", "trial_arms13", "arms1_trial_arms7",
                   "arms1_trial_arms9"},
                  Blade());
    sprites.push_back({"arms_blade", 64, 64, {0, 0, 0, 0}, Blade()});
    return sprites;
}

// Soft round ground-mark brushes: white, fading to clear at the rim.
Shader SoftBrush(float hardness) {
    return [hardness](Vec2 p) {
        const float r = (p - Vec2(32, 32)).Magnitude() / 32;
        const float a = Maths::Clamp01((1 - r) / (1 - hardness));
        return WithAlpha(Color::White(), std::min(1.0f, a));
    };
}

void Draw(Texture& texture, int x, int y, const Sprite& s) {
    for (int py = 0; py < s.height; ++py)
        for (int px = 0; px < s.width; ++px)
            texture.SetPixel(x + px, y + py, s.shade({float(px) + 0.5f, float(py) + 0.5f}));
}

// One PNG atlas of `size` pixels square and its index beside it, both named `name`.
bool WriteAtlas(const std::filesystem::path& folder, const std::string& name, std::vector<Sprite> sprites,
                int size, int height = 0) {
    const int width = size;
    if (height <= 0) height = size;
    std::filesystem::create_directories(folder);
    constexpr int sPad = 2;  // pixels between sprites so filtering never bleeds
    Texture atlas(width, height, TextureFormat::RGBA32, name);
    atlas.Fill(Color::Clear());
    nlohmann::json index;
    index["atlas"] = name;
    index["width"] = width;
    index["height"] = height;
    // Shelf packing, tallest first, from the top-left down (y in the index counts from the bottom).
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const Sprite& a, const Sprite& b) { return a.height > b.height; });
    int x = 0, shelfTop = height, shelfHeight = 0;
    for (const Sprite& s : sprites) {
        if (x + s.width > width) {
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
    const bool written =
        WriteAtlas(resources / "Sprites", "UiAtlas", Sprites(), 256) &&
        WriteAtlas(ui, "game", GameSprites(), 512, 1024) && WriteAtlas(ui, "motor", MotorSprites(), 512) &&
        WriteAtlas(ui, "arms", ArmsSprites(), 512) &&
        WriteLoose(resources / "Brush/Stamp", {"tire_01", 64, 64, {0, 0, 0, 0}, SoftBrush(0.6f)}) &&
        WriteLoose(resources / "Brush/Stamp", {"hoof_01", 64, 64, {0, 0, 0, 0}, SoftBrush(0.3f)}) &&
        WriteLoose(ui, {"sign_diamond", 64, 64, {0, 0, 0, 0}, Gem()}) &&
        WriteLoose(ui, {"game_coin", 64, 64, {0, 0, 0, 0}, Coin()}) &&
        WriteLoose(ui, {"remind_dom", 176, 120, {0, 0, 0, 0}, RewardPile(Gem())}) &&
        WriteLoose(ui, {"remind_coin", 176, 120, {0, 0, 0, 0}, RewardPile(Coin())});
    return written ? 0 : 1;
}
