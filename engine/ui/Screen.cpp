/*
 * Clamps the window size and edge insets as they are set, and works out the safe rectangle from
 * them on each request.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

void Screen::SetSize(int width, int height) {
    mWidth = std::max(1, width);
    mHeight = std::max(1, height);
}

void Screen::SetSafeAreaInsets(float left, float bottom, float right, float top) {
    mInsetLeft = std::max(0.0f, left);
    mInsetBottom = std::max(0.0f, bottom);
    mInsetRight = std::max(0.0f, right);
    mInsetTop = std::max(0.0f, top);
}

Rect Screen::safeArea() const {
    // Insets of 700 and 600 on a 1080 wide screen give width 0, not -220.
    const float w = std::max(0.0f, float(mWidth) - mInsetLeft - mInsetRight);
    const float h = std::max(0.0f, float(mHeight) - mInsetBottom - mInsetTop);
    return Rect(std::min(mInsetLeft, float(mWidth)), std::min(mInsetBottom, float(mHeight)), w, h);
}
