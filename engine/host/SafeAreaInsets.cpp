/*
 * Turns a safe area given as text into insets and hands them to the interface's screen. Parse
 * accepts either a shape name, stored as fractions, or four pixel values; a flag records which.
 * Fractions become pixels only in ApplyTo, so the screen's size must be set before that call.
 */
#include "engine/host/SafeAreaInsets.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/ui/Screen.h"

namespace {

struct Shape {
    std::string_view name;
    float left, top, right, bottom;  // fractions of the screen's width or height
};

// Portrait phones: a notch with a home bar below (about 132 and 102 of 2436 pixels), and a
// punched camera hole in a status bar with nothing below.
constexpr std::array<Shape, 3> sShapes{{
    {"notch", 0.0f, 0.054f, 0.0f, 0.042f},
    {"hole", 0.0f, 0.04f, 0.0f, 0.0f},
    {"none", 0.0f, 0.0f, 0.0f, 0.0f},
}};

bool ReadNumber(std::string_view text, float& out) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character it can't use, so "12px" fails the end check. It also
    // accepts "inf" and "nan", which isfinite rejects.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

}  // namespace

SafeAreaInsets SafeAreaInsets::Pixels(float left, float top, float right, float bottom) {
    SafeAreaInsets insets;
    insets.mLeft = left;
    insets.mTop = top;
    insets.mRight = right;
    insets.mBottom = bottom;
    return insets;
}

std::optional<SafeAreaInsets> SafeAreaInsets::Parse(std::string_view text, std::string& error) {
    for (const Shape& shape : sShapes)
        if (text == shape.name) {
            SafeAreaInsets insets = Pixels(shape.left, shape.top, shape.right, shape.bottom);
            // Pixels leaves the values unscaled; this flag makes ApplyTo multiply them by the
            // screen's size.
            insets.mFractions = true;
            return insets;
        }
    // The loop below eats text from the front, so the error message needs its own copy.
    const std::string original(text);
    std::array<float, 4> values{};
    size_t count = 0;
    while (true) {
        const size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        // The count is tested first, so a fifth part never indexes past the array. An empty part,
        // as in "1,,2,3", fails in ReadNumber.
        if (count == values.size() || !ReadNumber(part, values[count]) || values[count] < 0.0f) {
            error = "safe area \"" + original + "\" is neither L,T,R,B in pixels (four numbers, 0 or " +
                    "more) nor a phone shape (" + ShapeNames() + ")";
            return std::nullopt;
        }
        ++count;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    // Reached with too few parts: "10,20" leaves count at 2.
    if (count != values.size()) {
        error = "safe area needs four pixel insets L,T,R,B or a phone shape (" + ShapeNames() + ")";
        return std::nullopt;
    }
    return Pixels(values[0], values[1], values[2], values[3]);
}

std::string SafeAreaInsets::ShapeNames() {
    std::string names;
    for (const Shape& shape : sShapes) {
        if (!names.empty()) names += ", ";
        names += shape.name;
    }
    return names;
}

void SafeAreaInsets::ApplyTo(Screen& screen) const {
    if (!mFractions) {
        screen.SetSafeAreaInsets(mLeft, mBottom, mRight, mTop);
        return;
    }
    // Whole pixels, as a phone reports them.
    const float w = float(screen.width()), h = float(screen.height());
    // The setter takes left, bottom, right, top, unlike the order used elsewhere here. On a 540 by
    // 960 screen "notch" gives a top of 0.054 * 960 = 51.84, rounded to 52, and a bottom of 40.32,
    // rounded to 40.
    screen.SetSafeAreaInsets(std::round(mLeft * w), std::round(mBottom * h), std::round(mRight * w),
                             std::round(mTop * h));
}
