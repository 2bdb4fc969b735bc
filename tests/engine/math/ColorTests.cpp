/*
 * Checks colour parsing, conversion to and from bytes, and arithmetic. Channels are floats that
 * may leave the range 0 to 1; conversion to bytes is where they are clamped.
 */
#include "MathPrinters.h"
#include "engine/math/Color.h"

#include <gtest/gtest.h>

TEST(Color, ParsesHexStrings) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // A leading # and exactly six or eight hex digits of either case are accepted; the last pair
    // of eight is alpha, so 80 gives 128 / 255.
    const Case cases[] = {
        {"#FF0000", Color::Red()},
        {"#00ff00", Color::Green()},
        {"#0000FF80", Color(0, 0, 1, 128 / 255.0f)},
        {"#ffffff00", Color(1, 1, 1, 0)},
        {"FF0000", std::nullopt},
        {"#FF00", std::nullopt},
        {"#FF00000", std::nullopt},
        {"#GG0000", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Color::FromHex(c.text), c.expected);
    }
}

TEST(Color, BytesRoundTripAndClamp) {
    for (int v : {0, 1, 127, 128, 254, 255}) {
        const auto b = static_cast<uint8_t>(v);
        EXPECT_EQ(Color::FromRgba32(b, b, b, b).ToRgba32(), (Rgba32{b, b, b, b}));
    }
    // Out-of-range channels are clamped rather than wrapped, and 0.5 × 255 = 127.5 rounds up to
    // 128.
    EXPECT_EQ(Color(2.0f, -1.0f, 0.5f, 1.0f).ToRgba32(), (Rgba32{255, 0, 128, 255}));
    EXPECT_EQ(Color::FromRgba32(255, 0, 0), Color::Red());
}

TEST(Color, LerpClampsAndOperatorsScaleEveryChannel) {
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 3.0f), Color::White());
    EXPECT_EQ(Color::Lerp(Color::Clear(), Color::White(), -1.0f), Color::Clear());
    // Scaling by a number includes alpha, so half of opaque white is also half transparent.
    EXPECT_EQ(Color::White() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color(1, 0.5f, 0, 1) * Color(0.5f, 0.5f, 1, 0.5f), Color(0.5f, 0.25f, 0, 0.5f));
    // Floats near 0.5 are about 6e-8 apart, so adding 1e-6 really gives a different value.
    EXPECT_NE(Color(0.5f, 0, 0), Color(0.5f + 1e-6f, 0, 0));  // exact comparison
    EXPECT_EQ(Color().a, 1.0f);
    EXPECT_NEAR(Color::White().Grayscale(), 1.0f, 1e-6f);
    EXPECT_NEAR(Color::Green().Grayscale(), 0.587f, 1e-6f);
}
