/*
 * Stores an image as tightly packed bytes, bottom row first, and converts between those bytes,
 * colours and encoded image files. A fetch may be pending that still has to fill the pixels, so
 * code that reads or edits them resolves it first, while Fill discards it. Pixel access goes
 * through Index, which applies the wrap mode, and SetPixel and Fill end with Touch. Loading and
 * PNG writing both flip the rows, because image files start at the top.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace {
// Atomic, so textures built on different threads still get distinct ids. Counting starts at 1.
std::atomic<uint64_t> sNextId{1};

int Wrap(int i, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) return std::clamp(i, 0, size - 1);
    // The remainder keeps the sign of i, so negatives are shifted up: at size 4, -1 becomes 3 and
    // 5 becomes 1.
    const int m = i % size;
    return m < 0 ? m + size : m;
}

uint8_t ToByte(float f) {
    // Clamping first keeps the result within a byte, and rounding to nearest turns 0.5 (127.5)
    // into 128 rather than 127.
    return uint8_t(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

// Sizes below 1 are raised to 1, so there is at least one pixel and wrapping never divides by
// zero.
Texture::Texture(int width, int height, TextureFormat format, std::string name)
    : mName(std::move(name)), mWidth(std::max(1, width)), mHeight(std::max(1, height)), mFormat(format),
      mPixels(size_t(mWidth) * size_t(mHeight) * size_t(bytesPerPixel()), 0), mId(sNextId++) {
    // RGBA32 textures start opaque black, not transparent; R8 has no alpha and stays zero.
    if (format == TextureFormat::RGBA32)
        for (size_t i = 3; i < mPixels.size(); i += 4)
            mPixels[i] = 255;
}

int Texture::Index(int x, int y) const {
    return (Wrap(y, mHeight, mWrap) * mWidth + Wrap(x, mWidth, mWrap)) * bytesPerPixel();
}

void Texture::RunPendingFetch() const {
    // Dropped first: a fetch that reads this texture back must not run itself again.
    const auto fetch = std::move(mFetch);
    // A moved-from function may still hold something, so it is emptied explicitly.
    mFetch = nullptr;
    fetch(mPixels);
}

Color Texture::GetPixel(int x, int y) const {
    ResolvePendingFetch();
    const uint8_t* p = &mPixels[size_t(Index(x, y))];
    if (mFormat == TextureFormat::R8) return {p[0] / 255.0f, 0.0f, 0.0f, 1.0f};
    return Color::FromRgba32(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color color) {
    ResolvePendingFetch();
    uint8_t* p = &mPixels[size_t(Index(x, y))];
    p[0] = ToByte(color.r);
    // R8 keeps the red channel and drops the rest.
    if (mFormat == TextureFormat::RGBA32) {
        p[1] = ToByte(color.g);
        p[2] = ToByte(color.b);
        p[3] = ToByte(color.a);
    }
    Touch();
}

Color Texture::GetPixelBilinear(float u, float v) const {
    // Texel centres lie at half steps, hence the 0.5. At width 2, u 0.25 falls exactly on texel 0
    // and u 0.5 mixes texels 0 and 1 equally.
    const float x = u * float(mWidth) - 0.5f;
    const float y = v * float(mHeight) - 0.5f;
    // Floor, not a plain cast: x -0.5 must give texel -1 with weight 0.5, whereas a cast would
    // give 0. GetPixel then wraps or clamps the neighbours that fall outside.
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    const Color a = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), fx);
    const Color b = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), fx);
    return Color::Lerp(a, b, fy);
}

void Texture::Fill(Color color) {
    mFetch = nullptr;  // every pixel is overwritten: nothing to fetch
    const uint8_t px[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    const int bpp = bytesPerPixel();
    for (size_t i = 0; i < mPixels.size(); i += size_t(bpp))
        std::copy(px, px + bpp, mPixels.begin() + std::ptrdiff_t(i));
    Touch();
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("[Render] texture file {} not found", path);
        return nullptr;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = FromEncoded(bytes, path);
    if (!texture) Log::Warning("[Render] texture file {} is not a readable image", path);
    return texture;
}

std::shared_ptr<Texture> Texture::FromEncoded(std::span<const uint8_t> bytes, std::string name) {
    if (bytes.empty()) return nullptr;
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes the decoder expand grey or RGB images to RGBA, which is why the
    // row size below uses 4 whatever the file holds.
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!decoded) return nullptr;
    auto texture = std::make_shared<Texture>(w, h, TextureFormat::RGBA32, std::move(name));
    // Image files store the top row first; we keep the bottom row first.
    std::vector<uint8_t>& px = texture->mPixels;
    const size_t row = size_t(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy(decoded + size_t(h - 1 - y) * row, decoded + size_t(h - y) * row,
                  px.begin() + std::ptrdiff_t(size_t(y) * row));
    // The decoder's buffer belongs to us and can go once the rows are copied.
    stbi_image_free(decoded);
    return texture;
}

std::vector<uint8_t> Texture::EncodePng() const {
    ResolvePendingFetch();
    const int bpp = bytesPerPixel();
    const size_t row = size_t(mWidth) * size_t(bpp);
    // The flip goes into a copy, leaving the texture as it was. With height 3, output row 0 comes
    // from stored row 2.
    std::vector<uint8_t> flipped(mPixels.size());
    for (int y = 0; y < mHeight; ++y)
        std::copy(mPixels.begin() + std::ptrdiff_t(size_t(mHeight - 1 - y) * row),
                  mPixels.begin() + std::ptrdiff_t(size_t(mHeight - y) * row),
                  flipped.begin() + std::ptrdiff_t(size_t(y) * row));
    std::vector<uint8_t> out;
    // The writer hands its output to the callback, which appends, so the result is right even if
    // it arrives in several pieces. An R8 texture is written as a one-channel image.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* o = static_cast<std::vector<uint8_t>*>(context);
            o->insert(o->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &out, mWidth, mHeight, bpp, flipped.data(), int(row));
    return out;
}

bool Texture::WritePng(const std::string& path) const {
    const std::vector<uint8_t> png = EncodePng();
    std::ofstream out(path, std::ios::binary);
    // An empty result means encoding failed, and is reported the same way as a file that will not
    // open.
    if (!out || png.empty()) {
        Log::Warning("[Render] could not write {}", path);
        return false;
    }
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    return bool(out);
}
