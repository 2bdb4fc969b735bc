#pragma once

class Texture;

/// How the bound 2D texture is sampled, from a texture's own settings; needs a current context.
class GlTextureSampling {
public:
    GlTextureSampling() = delete;

    /// Bilinear or nearest filtering both ways, clamped or repeating in both directions.
    static void Apply(const Texture& texture);
};
