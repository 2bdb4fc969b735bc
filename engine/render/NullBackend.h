#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/RenderBackend.h"

/// Draws nothing and remembers what each camera would have drawn in the last frame, so
/// tests can check culling, order and one-off draws without a GPU.
class NullBackend final : public RenderBackend {
public:
    struct CameraPass {
        Ref<Camera> camera;
        std::string cameraName;
        std::vector<Ref<Renderer>> renderers;
        std::vector<MeshDraw> draws;
        bool fog = false;  // the fog switch while this camera drew
    };

    void BeginFrame(Graphics& graphics) override;
    void RenderCamera(Graphics& graphics, Camera& camera, std::span<Renderer* const> visible,
                      std::span<const MeshDraw> draws) override;
    void EndFrame(Graphics& graphics) override;
    void DrawOverlay(Graphics& graphics, std::span<const OverlayLayer> layers) override;

    /// The last frame's camera passes in the order they ran.
    const std::vector<CameraPass>& lastFrame() const { return mDone; }
    /// The last overlay's batches, every layer's in drawing order (textures kept alive with them).
    const std::vector<OverlayBatch>& lastOverlayBatches() const { return mOverlayBatches; }
    size_t lastOverlayLayerCount() const { return mOverlayLayers; }
    /// Triangles of the last overlay, all layers.
    size_t lastOverlayTriangleCount() const { return mOverlayTriangles; }

private:
    std::vector<CameraPass> mCurrent;
    std::vector<CameraPass> mDone;
    std::vector<OverlayBatch> mOverlayBatches;
    size_t mOverlayLayers = 0;
    size_t mOverlayTriangles = 0;
};
