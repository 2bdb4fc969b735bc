#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

/// An RGBA texture written pixel by pixel on the CPU (masks, run-time sprites).
/// Starts transparent black; row 0 is the bottom row. The renderer uploads it again when version() changes.
class PixelTexture {
public:
    PixelTexture(std::string name, int width, int height);

    const std::string& name() const { return mName; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    /// Out-of-range coordinates are clamped, like a clamped sampler.
    Rgba32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba32 c);
    void Fill(Rgba32 c);
    /// Publishes the pixels written since the last Apply.
    void Apply() { ++mVersion; }
    uint32_t version() const { return mVersion; }
    const std::vector<Rgba32>& pixels() const { return mPixels; }

private:
    std::string mName;
    int mWidth = 0;
    int mHeight = 0;
    std::vector<Rgba32> mPixels;
    uint32_t mVersion = 0;
};
