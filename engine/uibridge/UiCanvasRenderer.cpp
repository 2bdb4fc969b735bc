/*
 * Turns the UI's draw list into rendering twice per frame. When rendering begins, world-space
 * layers become meshes queued with Graphics; later the render hook copies the remaining layers
 * into overlay layers and hands them to the backend. Both paths resolve textures through
 * TextureFor, which caches them and stamps named and pixel entries with the frame counter. The
 * render hook advances that counter and regularly sweeps out entries left unused. Layer storage is
 * refilled by position, not by canvas, so nothing in a slot may be assumed to belong to the same
 * canvas next frame.
 */
#include "engine/uibridge/UiCanvasRenderer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAsset.h"
#include "engine/resources/Resources.h"
#include "engine/text/TextService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PixelTexture.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiService.h"

namespace {

// A kind without a case of its own falls out of the switch and is drawn as a plain batch.
OverlayBatchKind KindOf(UiBatchKind kind) {
    switch (kind) {
    case UiBatchKind::StencilWrite:
        return OverlayBatchKind::StencilWrite;
    case UiBatchKind::StencilPop:
        return OverlayBatchKind::StencilPop;
    case UiBatchKind::Draw:
        break;
    }
    return OverlayBatchKind::Draw;
}

}  // namespace

UiCanvasRenderer::UiCanvasRenderer(World& world) : mWorld(world) {
    // Both render hooks must exist before ours: we draw the list the UI built this frame,
    // after the cameras.
    world.Service<UiService>();
    Graphics& graphics = world.Service<Graphics>();
    mHook = world.loop().AddHook(FrameStage::Render, [this](float) { Draw(); });
    // World canvases must be queued before the cameras draw, whichever render hook runs first.
    mRenderBegin = graphics.onRenderBegin.Add([this](Graphics& g) { QueueWorldCanvases(g); });
}

// Both callbacks capture this, so they must be unregistered before the object goes. FindService
// may return null, and then there is no event left to unsubscribe from.
UiCanvasRenderer::~UiCanvasRenderer() {
    mWorld.loop().RemoveHook(mHook);
    if (Graphics* graphics = mWorld.FindService<Graphics>()) graphics->onRenderBegin.Remove(mRenderBegin);
}

void UiCanvasRenderer::QueueWorldCanvases(Graphics& graphics) {
    // This builds the frame's list if nobody has yet, so Draw can later read the same list without
    // building it again.
    const UiDrawList& list = mWorld.Service<UiService>().BuildDrawListForRender();
    const std::shared_ptr<Shader> shader = graphics.FindShader("UI/Default");
    if (!shader) return;
    size_t used = 0;
    for (const UiDrawLayer& src : list.layers) {
        const Canvas* canvas = src.canvas.Get();
        // The canvas reference is checked because the list can outlast its canvas, whose object
        // supplies the layer for DrawMesh below.
        if (src.mode != RenderMode::WorldSpace || !canvas || src.indices.empty()) continue;
        if (used == mWorldLayers.size()) mWorldLayers.push_back({std::make_shared<Mesh>("WorldCanvas"), {}});
        WorldLayer& dst = mWorldLayers[used++];
        std::vector<Vec3> positions(src.vertices.size());
        std::vector<Vec2> uv(src.vertices.size());
        std::vector<Color> colors(src.vertices.size());
        for (size_t i = 0; i < src.vertices.size(); ++i) {
            positions[i] = src.vertices[i].position;
            uv[i] = src.vertices[i].uv;
            colors[i] = src.vertices[i].color;
        }
        // Only the batches that show colour: mask shapes that hide their graphic and stencil
        // pops draw nothing without a stencil.
        std::vector<const UiBatch*> shown;
        // The range test keeps the iterator arithmetic below inside the index array: a batch with
        // firstIndex 6 and indexCount 6 needs at least 12 indices.
        for (const UiBatch& b : src.batches)
            if (b.indexCount > 0 && b.kind != UiBatchKind::StencilPop && b.colorWrite &&
                size_t(b.firstIndex) + b.indexCount <= src.indices.size())
                shown.push_back(&b);
        // Gives the slot back, so the next world canvas reuses it and the final resize counts only
        // canvases that were queued.
        if (shown.empty()) {
            --used;
            continue;
        }
        dst.mesh->SetGeometry(std::move(positions), {}, std::move(uv), std::move(colors), {});
        dst.mesh->setSubMeshCount(int(shown.size()));
        // Position in shown, not in src.batches, numbers the submesh and its material. If batches
        // 0, 1 and 2 are a draw, a stencil pop and a draw, batches 0 and 2 become submeshes 0 and
        // 1.
        for (size_t i = 0; i < shown.size(); ++i) {
            const UiBatch& b = *shown[i];
            const auto first = src.indices.begin() + std::ptrdiff_t(b.firstIndex);
            // Indices are copied unshifted because every submesh shares the layer's whole vertex
            // array.
            dst.mesh->SetTriangles(std::vector<int>(first, first + std::ptrdiff_t(b.indexCount)), int(i));
            // Each batch needs its own material: the texture is set now but the cameras draw
            // later, so a shared one would show the last texture everywhere. Materials from
            // earlier frames are reused.
            if (dst.materials.size() <= i)
                dst.materials.push_back(std::make_shared<Material>(shader, "WorldCanvas"));
            // The material only samples the texture; it never writes it.
            dst.materials[i]->setMainTexture(std::const_pointer_cast<Texture>(TextureFor(b.texture)));
            // The identity matrix means the vertex positions are taken as world coordinates
            // already.
            graphics.DrawMesh(dst.mesh, Mat4::Identity(), dst.materials[i], canvas->object().layer(), int(i));
        }
    }
    mWorldLayers.resize(used);
}

void UiCanvasRenderer::Draw() {
    ++mFrame;
    // Reads the last built list without starting a build, so the frame's build must have happened
    // before this hook runs.
    const UiDrawList& list = mWorld.Service<UiService>().drawList();
    size_t used = 0;
    for (const UiDrawLayer& src : list.layers) {
        // World canvases stand in the 3D scene; the overlay only knows screen pixels.
        if (src.mode == RenderMode::WorldSpace) continue;
        if (used == mLayers.size()) mLayers.emplace_back();
        OverlayLayer& dst = mLayers[used++];
        dst.vertices.resize(src.vertices.size());
        for (size_t i = 0; i < src.vertices.size(); ++i)
            dst.vertices[i] = {src.vertices[i].position, src.vertices[i].uv, src.vertices[i].color};
        dst.indices.assign(src.indices.begin(), src.indices.end());
        dst.batches.clear();
        // Batches keep their source order, since stencil writes and pops affect the batches drawn
        // after them.
        for (const UiBatch& b : src.batches) {
            OverlayBatch o;
            o.kind = KindOf(b.kind);
            o.texture = TextureFor(b.texture);
            o.clipEnabled = b.clipEnabled;
            o.clipRect = b.clipRect;
            o.stencilDepth = b.stencilDepth;
            o.colorWrite = b.colorWrite;
            o.firstIndex = b.firstIndex;
            o.indexCount = b.indexCount;
            dst.batches.push_back(std::move(o));
        }
    }
    // Drops slots left from a frame with more layers, which the backend would otherwise draw
    // again. With no screen layers the backend still gets a call, with an empty list.
    mLayers.resize(used);
    Graphics& graphics = mWorld.Service<Graphics>();
    graphics.backend().DrawOverlay(graphics, mLayers);
    if (mFrame % 60 == 0) Forget();
}

// Null is a valid answer and means the batch is drawn without a texture. Calling this also
// refreshes an entry's last-used frame, which keeps it from being swept.
std::shared_ptr<const Texture> UiCanvasRenderer::TextureFor(const UiTextureKey& key) {
    switch (key.kind) {
    case UiTextureKey::Kind::White:
        return nullptr;

    case UiTextureKey::Kind::Named: {
        // Only the first request for a path reaches the store; later ones find the entry, loaded
        // or null.
        auto [it, added] = mNamed.try_emplace(key.name);
        // A missing path stays cached as null so the store is not asked again every frame.
        if (added)
            if (auto asset = mWorld.Service<Resources>().Load<TextureAsset>(key.name))
                it->second.texture = asset->texture();
        it->second.lastUsed = mFrame;
        return it->second.texture;
    }

    case UiTextureKey::Kind::Pixels: {
        const PixelTexture* source = key.pixels.get();
        if (!source) return nullptr;
        // The map is keyed by raw address, which a later texture may reuse, so the weak pointer
        // below decides whether the entry still describes this source.
        Copied& c = mCopied[source];
        bool copy = c.version != source->version();
        if (!c.texture || c.source.lock() != key.pixels) {  // new, or a new texture at a freed address
            c.source = key.pixels;
            c.texture = std::make_shared<Texture>(source->width(), source->height(), TextureFormat::RGBA32,
                                                  source->name());
            c.texture->setWrapMode(TextureWrapMode::Clamp);
            copy = true;
        }
        // An unchanged source skips the copy. The byte count is capped by the smaller buffer; 2 x
        // 2 pixels make 16 bytes.
        if (copy) {
            static_assert(sizeof(Rgba32) == 4, "pixels are copied as RGBA bytes");
            std::vector<uint8_t>& dst = c.texture->mutableData();
            // Both keep the bottom row first.
            std::memcpy(dst.data(), source->pixels().data(),
                        std::min(dst.size(), source->pixels().size() * 4));
            c.version = source->version();
        }
        c.lastUsed = mFrame;
        return c.texture;
    }

    case UiTextureKey::Kind::Rendered:
        return key.rendered;

    case UiTextureKey::Kind::GlyphPage: {
        GlyphAtlas& atlas = mWorld.Service<TextService>().atlas();
        // Pages count from 0, so with three pages, key 3 is already out of range and gives null.
        if (key.page < 0 || size_t(key.page) >= atlas.pageCount()) return nullptr;
        const GlyphPage& page = atlas.page(size_t(key.page));
        // Grows up to the requested index; asking for page 2 first leaves empty entries for pages
        // 0 and 1, filled when they are used.
        if (mGlyphPages.size() <= size_t(key.page)) mGlyphPages.resize(size_t(key.page) + 1);
        GlyphCopy& g = mGlyphPages[size_t(key.page)];
        bool copy = g.version != page.version;
        // A page whose size changed needs a new texture, and that one must be filled even if the
        // version number matches.
        if (!g.texture || g.texture->width() != page.width || g.texture->height() != page.height) {
            g.texture = std::make_shared<Texture>(page.width, page.height, TextureFormat::R8,
                                                  "GlyphPage" + std::to_string(key.page));
            g.texture->setWrapMode(TextureWrapMode::Clamp);
            copy = true;
        }
        if (copy) {
            // Rows go in as the page keeps them, top row first: glyph UVs count v downwards,
            // so v = 0 is the first row uploaded either way.
            std::vector<uint8_t>& dst = g.texture->mutableData();
            std::copy_n(page.alpha.begin(), std::min(dst.size(), page.alpha.size()), dst.begin());
            g.version = page.version;
        }
        return g.texture;
    }
    }
    return nullptr;
}

// Runs every 60 frames, so entries go at the first sweep after their age passes 120. One last used
// at frame 60 has age 120 at frame 180 and stays, then goes at 240. A missing path is forgotten
// too, so its next use asks the store again. Glyph pages are not swept.
void UiCanvasRenderer::Forget() {
    for (auto it = mNamed.begin(); it != mNamed.end();)
        it = mFrame - it->second.lastUsed > sForgetAfterFrames ? mNamed.erase(it) : std::next(it);
    for (auto it = mCopied.begin(); it != mCopied.end();)
        it = it->second.source.expired() || mFrame - it->second.lastUsed > sForgetAfterFrames
                 ? mCopied.erase(it)
                 : std::next(it);
}
