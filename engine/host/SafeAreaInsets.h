#pragma once
#include <optional>
#include <string>
#include <string_view>

class Screen;

/// What a simulated phone cuts off each edge of the screen (notch, camera hole, rounded
/// corners, home bar), so a desktop run shows the layouts fitted to it. Either fixed pixels
/// or a named phone shape whose cut-outs scale with the screen.
class SafeAreaInsets {
public:
    /// No insets: the whole screen is safe.
    SafeAreaInsets() = default;
    /// Screen pixels off each edge.
    static SafeAreaInsets Pixels(float left, float top, float right, float bottom);

    /// "L,T,R,B" in pixels (non-negative numbers), or a shape's name (see ShapeNames).
    /// Nullopt with error filled on anything else.
    static std::optional<SafeAreaInsets> Parse(std::string_view text, std::string& error);
    /// The names Parse accepts, comma separated, for usage texts.
    static std::string ShapeNames();

    /// Sets the screen's insets for its current size; call again after the size changes.
    void ApplyTo(Screen& screen) const;

    bool operator==(const SafeAreaInsets&) const = default;

private:
    // Pixels, or fractions of the screen's width (left, right) and height (top, bottom).
    float mLeft = 0.0f;
    float mTop = 0.0f;
    float mRight = 0.0f;
    float mBottom = 0.0f;
    bool mFractions = false;
};
