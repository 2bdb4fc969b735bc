/*
 * Blends colours and converts them between floats, bytes and hex text. FromHex gathers bytes and
 * leaves the scaling to FromRgba32, while ToRgba32 goes the other way through ToByte.
 */
#include "engine/math/Color.h"

#include "engine/math/Maths.h"

namespace {

uint8_t ToByte(float channel) {
    // Clamping first keeps the cast from wrapping: 1.2 would round to 306 and come out as 50.
    return static_cast<uint8_t>(Maths::RoundToInt(Maths::Clamp01(channel) * 255.0f));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Color Color::Lerp(Color a, Color b, float t) {
    t = Maths::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba32 Color::ToRgba32() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (hex.empty() || hex[0] != '#') return std::nullopt;
    hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]);
        const int lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "80" becomes 8 * 16 + 0 = 128.
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return FromRgba32(bytes[0], bytes[1], bytes[2], bytes[3]);
}
