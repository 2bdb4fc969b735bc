#pragma once
#include <memory>
#include <span>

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
    /// After every camera: the overlay (interface) pass and presenting.
    virtual void EndFrame(Graphics& graphics) { (void)graphics; }
    /// The screen as last rendered, bottom row first; null when there is no screen.
    virtual std::shared_ptr<Texture> CaptureScreen() { return nullptr; }
};
