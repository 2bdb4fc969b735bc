#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class RenderTexture;
class Texture;

/// The framebuffers cameras render into for their target textures. A camera's result stays on
/// the GPU: the texture's CPU pixels are fetched only when something reads or writes them,
/// and shaders sampling the texture meanwhile use the GPU copy. Needs a current context.
class GlRenderTargets {
public:
    GlRenderTargets() = default;
    /// Fetches what nobody read yet, so no texture is left waiting on a framebuffer that is gone.
    ~GlRenderTargets();
    GlRenderTargets(const GlRenderTargets&) = delete;
    GlRenderTargets& operator=(const GlRenderTargets&) = delete;

    /// Binds texture's framebuffer (made, or remade at a new size) and its viewport.
    void Bind(const std::shared_ptr<RenderTexture>& texture, int frame);
    /// A camera has drawn into texture: its CPU pixels now wait for a reader.
    void Finished(RenderTexture& texture);
    /// The GL texture holding texture's newest pixels when a camera drew them and nobody has
    /// changed them on the CPU since; 0 otherwise.
    unsigned ColorFor(const Texture& texture) const;
    /// Drops framebuffers no camera used for more than frames.
    void Collect(int frame, int frames);
    /// Pixel fetches so far.
    int readBacks() const { return mReadBacks; }

private:
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        int lastUsed = 0;
        std::weak_ptr<RenderTexture> texture;
        uint32_t renderedVersion = 0;  // the texture's version when a camera last drew into it
    };
    void Fetch(uint64_t id, std::vector<uint8_t>& pixels);
    void Release(Target& target);

    std::map<uint64_t, Target> mTargets;  // by texture id
    int mReadBacks = 0;
};
