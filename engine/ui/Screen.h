#pragma once
#include "engine/core/WorldService.h"
#include "engine/math/Rect.h"

class World;

enum class ScreenOrientation { Portrait, Landscape };

/// The window's size in pixels, its dpi and the safe area. The host sets the size;
/// headless runs keep the portrait phone default. Insets simulate a notched phone.
class Screen final : public WorldService {
public:
    explicit Screen(World&) {}

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    void SetSize(int width, int height);
    float dpi() const { return mDpi; }
    void setDpi(float dpi) { mDpi = dpi; }
    ScreenOrientation orientation() const {
        return mHeight >= mWidth ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
    }
    /// Pixels cut off each edge (notch, rounded corners, home bar).
    void SetSafeAreaInsets(float left, float bottom, float right, float top);
    /// The safe rectangle in screen pixels, origin bottom-left; the whole screen without insets.
    Rect safeArea() const;

private:
    int mWidth = 1080;
    int mHeight = 1920;
    float mDpi = 160.0f;
    float mInsetLeft = 0.0f;
    float mInsetBottom = 0.0f;
    float mInsetRight = 0.0f;
    float mInsetTop = 0.0f;
};
