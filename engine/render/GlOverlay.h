#pragma once
#include <functional>
#include <span>

#include "engine/render/OverlayDraw.h"

class Texture;

/// Draws the interface's overlay layers over the 3D view into the default framebuffer.
/// Needs a current context; its GL objects are made on the first draw.
class GlOverlay {
public:
    /// The GL texture for a texture (null: plain white), uploaded when needed.
    using TextureLookup = std::function<unsigned(const Texture*)>;

    GlOverlay() = default;
    ~GlOverlay();
    GlOverlay(const GlOverlay&) = delete;
    GlOverlay& operator=(const GlOverlay&) = delete;

    /// width, height: the screen in pixels. Leaves depth testing and writing on, blending,
    /// scissor and stencil off.
    void Draw(int width, int height, std::span<const OverlayLayer> layers, const TextureLookup& textureFor);

private:
    void SetUp();
    void DrawBatch(const OverlayBatch& batch, const TextureLookup& textureFor);

    unsigned mProgram = 0, mVao = 0, mVbo = 0, mEbo = 0;
    unsigned mLinear = 0, mNearest = 0;  // clamped samplers
    int mScreen = -1, mTexture = -1, mCoverage = -1, mAlphaClip = -1;
};
