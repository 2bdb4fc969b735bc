#pragma once
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec4.h"
#include "engine/ui/PixelTexture.h"

/// A region of a texture drawn by images. The resource store fills these in from
/// atlases and loose sprites; run-time sprites point at a PixelTexture instead.
struct Sprite {
    std::string name;
    std::string texture;     // resource path of the texture the renderer binds; empty with pixels
    Vec2 textureSize;        // pixels
    Rect rect;               // pixels in the texture, origin bottom-left
    Vec4 border;             // pixels: left, bottom, right, top (9-slice)
    Vec2 pivot{0.5f, 0.5f};  // normalised within rect
    float pixelsPerUnit = 100.0f;
    std::shared_ptr<PixelTexture> pixels;  // run-time texture, also read by alpha hit tests

    /// A sprite over a rect of a pixel texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<PixelTexture> texture, const Rect& rect,
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          Vec4 border = {});
    /// Texture coordinates of the rect (0..1, v up).
    Rect uvRect() const;
};

using SpriteHandle = std::shared_ptr<const Sprite>;
