#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

/// 8-bit-per-channel colour as stored in images and hex strings.
struct Rgba32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
    friend constexpr bool operator==(const Rgba32&, const Rgba32&) = default;
};

/// Linear float colour; channels normally in 0..1, alpha 1 is opaque.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    /// Opaque black.
    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    /// Transparent black.
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    /// Per channel, alpha included; t is clamped to [0, 1].
    static Color Lerp(Color a, Color b, float t);
    static constexpr Color FromRgba32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color FromRgba32(Rgba32 c) { return FromRgba32(c.r, c.g, c.b, c.a); }
    /// Channels clamped to 0..1, then rounded to the nearest 8-bit value.
    Rgba32 ToRgba32() const;
    /// "#RRGGBB" (opaque) or "#RRGGBBAA", either letter case; nullopt for anything else.
    static std::optional<Color> FromHex(std::string_view hex);
    /// Perceived brightness (Rec. 601 weights), 0..1 for in-range colours.
    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    /// Per channel, alpha included.
    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    /// Scales every channel, alpha included.
    friend constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
    friend constexpr Color operator*(float s, Color c) { return c * s; }
    /// Exact.
    friend constexpr bool operator==(const Color&, const Color&) = default;
};
