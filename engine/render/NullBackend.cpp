/*
 * Records what would be drawn. Camera passes gather in mCurrent from BeginFrame on, and EndFrame
 * moves them to mDone, so the last finished frame stays readable while the next one builds.
 * Overlay records are separate and replaced by each DrawOverlay.
 */
#include "engine/render/NullBackend.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"

void NullBackend::BeginFrame(Graphics&) {
    mCurrent.clear();
}

void NullBackend::RenderCamera(Graphics& graphics, Camera& camera, std::span<Renderer* const> visible,
                               std::span<const MeshDraw> draws) {
    CameraPass pass;
    pass.camera = &camera;
    // Copied, so the name can be read without going through the camera reference.
    pass.cameraName = camera.name();
    for (Renderer* r : visible)
        pass.renderers.emplace_back(r);
    // The span only views the caller's list, so the draws are copied.
    pass.draws.assign(draws.begin(), draws.end());
    pass.fog = graphics.settings().fog;
    mCurrent.push_back(std::move(pass));
}

void NullBackend::EndFrame(Graphics&) {
    mDone = std::move(mCurrent);
    mCurrent.clear();
}

void NullBackend::DrawOverlay(Graphics&, std::span<const OverlayLayer> layers) {
    mOverlayBatches.clear();
    mOverlayLayers = layers.size();
    mOverlayTriangles = 0;
    for (const OverlayLayer& layer : layers) {
        mOverlayBatches.insert(mOverlayBatches.end(), layer.batches.begin(), layer.batches.end());
        mOverlayTriangles += layer.indices.size() / 3;
    }
}
