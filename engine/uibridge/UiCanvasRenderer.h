#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/WorldService.h"
#include "engine/render/OverlayDraw.h"

class Graphics;
class Material;
class Mesh;
class PixelTexture;
class Texture;
class World;
struct UiTextureKey;

/// Draws the interface each frame: screen-space canvases over the cameras, as overlay layers
/// for the render backend, and world-space canvases in the scene, as one-off see-through
/// meshes that every camera seeing the canvas's layer draws with the others. Texture keys
/// become textures (resource paths through the store, run-time pixel textures and glyph
/// pages copied when their version changes). World canvases are neither clipped nor masked.
class UiCanvasRenderer final : public WorldService {
public:
    explicit UiCanvasRenderer(World& world);
    ~UiCanvasRenderer() override;
    UiCanvasRenderer(const UiCanvasRenderer&) = delete;
    UiCanvasRenderer& operator=(const UiCanvasRenderer&) = delete;

    /// The layers handed to the backend last frame.
    const std::vector<OverlayLayer>& lastLayers() const { return mLayers; }
    /// Null for white, and for a path the store cannot load (drawn plain; the store warns).
    std::shared_ptr<const Texture> TextureFor(const UiTextureKey& key);

private:
    static constexpr int sForgetAfterFrames = 120;  // textures no batch used for two seconds are let go

    struct Named {
        std::shared_ptr<Texture> texture;  // null: missing
        int lastUsed = 0;
    };
    struct Copied {
        std::weak_ptr<PixelTexture> source;
        std::shared_ptr<Texture> texture;
        uint32_t version = 0;
        int lastUsed = 0;
    };
    struct GlyphCopy {
        std::shared_ptr<Texture> texture;
        uint32_t version = 0;
    };

    /// A world canvas's drawing, kept from frame to frame to keep its storage.
    struct WorldLayer {
        std::shared_ptr<Mesh> mesh;
        std::vector<std::shared_ptr<Material>> materials;  // one per drawn batch
    };

    void QueueWorldCanvases(Graphics& graphics);
    void Draw();
    void Forget();

    World& mWorld;
    int mHook = 0;
    EventToken mRenderBegin = 0;
    int mFrame = 0;
    std::vector<OverlayLayer> mLayers;  // reused each frame to keep its storage
    std::vector<WorldLayer> mWorldLayers;
    std::map<std::string, Named> mNamed;
    std::map<const PixelTexture*, Copied> mCopied;
    std::vector<GlyphCopy> mGlyphPages;  // by page index
};
