#pragma once
#include <cstdint>
#include <string>
#include <vector>

/// Video playback of a URL into a texture, as the desktop does it: no decoding,
/// a flat placeholder picture of the requested size (RGBA, 8 bits a channel,
/// rows bottom-up like the engine's textures) that the render area uploads.
class PlaceholderVideo {
public:
    /// Width and height in pixels, at least 1.
    void Play(std::string url, int width, int height, bool loop);
    void Stop();

    bool isPlaying() const { return mPlaying; }
    bool hasTexture() const { return !mPixels.empty(); }
    const std::string& url() const { return mUrl; }
    bool loop() const { return mLoop; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    const std::vector<uint8_t>& pixels() const { return mPixels; }

private:
    std::string mUrl;
    int mWidth = 0;
    int mHeight = 0;
    bool mLoop = false;
    bool mPlaying = false;
    std::vector<uint8_t> mPixels;
};
