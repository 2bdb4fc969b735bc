/*
 * Keeps the pixels in one row-by-row array, at index y * width + x.
 */
#include "engine/ui/PixelTexture.h"

#include <algorithm>

// Sizes are raised to at least 1, so the clamp in GetPixel has a valid range even for a requested
// size of 0.
PixelTexture::PixelTexture(std::string name, int width, int height)
    : mName(std::move(name)), mWidth(std::max(1, width)), mHeight(std::max(1, height)),
      mPixels(size_t(mWidth) * size_t(mHeight), Rgba32{0, 0, 0, 0}) {}

Rgba32 PixelTexture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, mWidth - 1);
    y = std::clamp(y, 0, mHeight - 1);
    return mPixels[size_t(y) * size_t(mWidth) + size_t(x)];
}

void PixelTexture::SetPixel(int x, int y, Rgba32 c) {
    // Writes outside are dropped, not clamped, so shapes may overlap the border without smearing
    // it.
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
    mPixels[size_t(y) * size_t(mWidth) + size_t(x)] = c;
}

void PixelTexture::Fill(Rgba32 c) {
    std::fill(mPixels.begin(), mPixels.end(), c);
}
