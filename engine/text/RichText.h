#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/text/Font.h"

/// A stretch of text with one look. size and color are unset where the text's own apply.
struct TextSpan {
    std::u32string text;
    FontStyle style = FontStyle::Normal;
    std::optional<int> size;  // font size in canvas units
    std::optional<Color> color;
};

/// Splits markup with <b>, <i>, <size=N> and <color=#RRGGBB[AA] or a name> into spans.
/// Tags nest; a tag that is malformed or never opened is kept as literal text.
class RichText {
public:
    static std::vector<TextSpan> Parse(std::u32string_view text, bool richText);
    /// The text without any recognised tags.
    static std::u32string StripTags(std::u32string_view text);
};
