#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"

enum class TextureFormat { RGBA32, R8 };
enum class TextureWrapMode { Repeat, Clamp };

/// Pixels kept on the CPU (readable and writable at run time) and uploaded by the GL backend
/// when they change. Row 0 is the bottom row, so v = 0 is the bottom of the image.
class Texture {
public:
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32, std::string name = {});
    virtual ~Texture() = default;

    const std::string& name() const { return mName; }
    void setName(std::string name) { mName = std::move(name); }
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    TextureFormat format() const { return mFormat; }
    int bytesPerPixel() const { return mFormat == TextureFormat::R8 ? 1 : 4; }
    TextureWrapMode wrapMode() const { return mWrap; }
    void setWrapMode(TextureWrapMode wrap) { mWrap = wrap; }
    /// Bilinear when sampled by shaders (true) or nearest.
    bool bilinear() const { return mBilinear; }
    void setBilinear(bool on) { mBilinear = on; }

    /// Coordinates outside the image follow the wrap mode. An R8 texture reads as (v, 0, 0, 1),
    /// the way shaders see a one-channel texture.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    /// Bilinear between pixel centres; u and v in 0..1 across the image, wrapped or clamped.
    Color GetPixelBilinear(float u, float v) const;
    void Fill(Color color);

    /// Raw rows, bottom row first, bytesPerPixel() per pixel.
    const std::vector<uint8_t>& data() const {
        ResolvePendingFetch();
        return mPixels;
    }
    std::vector<uint8_t>& mutableData() {
        ResolvePendingFetch();
        Touch();
        return mPixels;
    }

    /// For a backend that drew into this texture on the GPU: fetch fills the pixels (as they
    /// are, without a version change) on the first CPU read or write after, and is then
    /// dropped; nothing is copied back while nobody looks. Fill drops it unrun.
    void SetPendingFetch(std::function<void(std::vector<uint8_t>& pixels)> fetch) {
        mFetch = std::move(fetch);
    }
    bool hasPendingFetch() const { return bool(mFetch); }
    /// Runs a pending fetch now (a backend about to lose its GPU copy calls it).
    void ResolvePendingFetch() const {
        if (mFetch) RunPendingFetch();
    }
    /// Call after writing mutableData() in place behind the texture's back; SetPixel does it itself.
    void Touch() { ++mVersion; }

    /// Null (with a warning) when the file is missing or not an image the decoder knows.
    static std::shared_ptr<Texture> LoadFile(const std::string& path);
    /// PNG (or any image stb_image reads) in memory; null when it does not decode.
    static std::shared_ptr<Texture> FromEncoded(std::span<const uint8_t> bytes, std::string name = {});
    /// PNG of the current pixels (grey for R8).
    std::vector<uint8_t> EncodePng() const;
    bool WritePng(const std::string& path) const;

    uint64_t id() const { return mId; }
    uint32_t version() const { return mVersion; }

private:
    int Index(int x, int y) const;
    void RunPendingFetch() const;

    std::string mName;
    int mWidth;
    int mHeight;
    TextureFormat mFormat;
    TextureWrapMode mWrap = TextureWrapMode::Repeat;
    bool mBilinear = true;
    mutable std::vector<uint8_t> mPixels;  // behind a pending fetch until it runs
    mutable std::function<void(std::vector<uint8_t>&)> mFetch;
    uint64_t mId;
    uint32_t mVersion = 1;
};
