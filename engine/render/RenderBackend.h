#pragma once
#include <memory>
#include <span>

#include "engine/render/OverlayDraw.h"

class Camera;
class Graphics;
class Renderer;
class Texture;
struct MeshDraw;

/// Where frames go: the null backend (headless, keeps what was drawn) or OpenGL.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void BeginFrame(Graphics& graphics) { (void)graphics; }
    /// visible: the live renderers on layers the camera sees, in registration order;
    /// draws: this frame's one-off mesh draws for this camera.
    virtual void RenderCamera(Graphics& graphics, Camera& camera, std::span<Renderer* const> visible,
                              std::span<const MeshDraw> draws) = 0;
    /// After every camera.
    virtual void EndFrame(Graphics& graphics) { (void)graphics; }
    /// The interface over every camera, layers in order. Whoever draws the interface calls it
    /// each frame after the render stage's EndFrame and before the host presents; no layers
    /// when nothing is on screen.
    virtual void DrawOverlay(Graphics& graphics, std::span<const OverlayLayer> layers) {
        (void)graphics;
        (void)layers;
    }
    /// The screen as last rendered, bottom row first; null when there is no screen.
    virtual std::shared_ptr<Texture> CaptureScreen() { return nullptr; }
};
