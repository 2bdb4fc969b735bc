#pragma once
#include <span>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

class Material;
class RenderTexture;
class Texture;

/// Immediate-mode drawing into a render texture in pixel coordinates, one shader pass per
/// call. Rasterised on the CPU on every backend, so headless runs produce the same pixels
/// as a window. A pixel is covered when its centre is inside a triangle; shared edges go to
/// exactly one triangle, so strips never blend a pixel twice.
class PixelCanvas {
public:
    /// yDown: y grows downward from the texture's top row (the usual pixel layout); else
    /// upward from the bottom row.
    explicit PixelCanvas(RenderTexture& target, bool yDown = true) : mTarget(target), mYDown(yDown) {}

    /// A textured rectangle in pixels; uv is the part of the texture shown, upright. A null
    /// texture samples white.
    void DrawQuad(const Rect& pixels, const Texture* texture, const Material& material, int pass,
                  const Rect& uv = Rect(0, 0, 1, 1));
    /// Triangles (0,1,2), (1,2,3), ... with a texture coordinate per vertex.
    void DrawTriangleStrip(std::span<const Vec2> pixels, std::span<const Vec2> uvs, const Texture* texture,
                           const Material& material, int pass);

    /// Every destination pixel runs pass with the source sampled at its centre.
    static void Blit(const Texture* source, RenderTexture& destination, const Material& material, int pass);

private:
    void Triangle(Vec2 a, Vec2 b, Vec2 c, Vec2 ua, Vec2 ub, Vec2 uc, const Texture* texture,
                  const Material& material, int pass);

    RenderTexture& mTarget;
    bool mYDown;
};
