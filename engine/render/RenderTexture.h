#pragma once
#include "engine/render/Texture.h"

/// A texture cameras and immediate-mode drawing render into. Its CPU pixels are the truth
/// for immediate-mode drawing (so headless runs rasterise exactly what a window shows);
/// a camera rendering into it on the GL backend writes them back after the frame.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool depth = false,
                  std::string name = {})
        : Texture(width, height, format, std::move(name)), mDepth(depth) {}

    bool hasDepth() const { return mDepth; }
    /// Handed out by Graphics::GetTemporary and not yet released.
    bool inUse() const { return mInUse; }

private:
    friend class Graphics;
    bool mDepth;
    bool mInUse = false;
};
