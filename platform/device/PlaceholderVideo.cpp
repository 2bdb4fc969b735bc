#include "platform/device/PlaceholderVideo.h"

#include <algorithm>

void PlaceholderVideo::Play(std::string url, int width, int height, bool loop) {
    mUrl = std::move(url);
    mWidth = std::max(1, width);
    mHeight = std::max(1, height);
    mLoop = loop;
    mPlaying = true;
    // Dark grey with a lighter diagonal band, so a placeholder reads as "video here" on any background.
    mPixels.assign(size_t(mWidth) * size_t(mHeight) * 4, 0);
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x) {
            const bool band = std::abs(x * mHeight - y * mWidth) < mWidth * mHeight / 12;
            uint8_t* p = &mPixels[(size_t(y) * size_t(mWidth) + size_t(x)) * 4];
            p[0] = p[1] = p[2] = band ? 96 : 48;
            p[3] = 255;
        }
}

void PlaceholderVideo::Stop() {
    mPlaying = false;
    mPixels.clear();
}
