#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/text/Font.h"

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

/// Everything that decides how a text is laid out. Sizes are canvas units; the
/// glyphs are rasterised at size × scaleFactor pixels so they stay crisp on screen.
struct TextSettings {
    std::string text;      // UTF-8
    Font* font = nullptr;  // null: the default font
    int fontSize = 14;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;  // multiple of the font's line height
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool bestFit = false;
    int minSize = 10;  // best fit's range
    int maxSize = 40;
    Color color = Color::White();
    Vec2 extents;              // the rect's size in units; 0 on an axis means unbounded
    float scaleFactor = 1.0f;  // screen pixels per unit

    /// Equal settings lay out alike, so a text keeps its layout until one of them changes.
    bool operator==(const TextSettings&) const = default;
};
