#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/WorldService.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/PrimitiveType.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Texture.h"

class Camera;
class Light;
class Material;
class Mesh;
class RenderBackend;
class RenderTexture;
class Renderer;
class Shader;
class World;

/// The world's rendering state: the backend, the screen, shaders, global shader values,
/// fog/ambient/skybox, and every live camera, renderer and light. Renders all cameras at
/// the frame's render stage, in ascending depth.
class Graphics final : public WorldService {
public:
    static constexpr int sDefaultWidth = 540;  // pixels: 9:16 of the 1080 × 1920 reference
    static constexpr int sDefaultHeight = 960;

    explicit Graphics(World& world);
    ~Graphics() override;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    World& world() const { return mWorld; }

    /// The null backend until a windowed host installs another; null restores it.
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() const { return *mBackend; }

    int screenWidth() const { return mScreenWidth; }    // pixels
    int screenHeight() const { return mScreenHeight; }  // pixels
    void SetScreenSize(int width, int height);
    /// Frames per second the windowed host caps at; -1 for no cap beyond the display's.
    int targetFrameRate() const { return mTargetFrameRate; }
    void setTargetFrameRate(int fps) { mTargetFrameRate = fps; }

    /// Null when no shader has that name, so callers can fall back.
    std::shared_ptr<Shader> FindShader(std::string_view name) const;
    /// Replaces a shader of the same name.
    void RegisterShader(std::shared_ptr<Shader> shader);
    /// Lit white, shared by primitives made without a material.
    const std::shared_ptr<Material>& defaultMaterial() const { return mDefaultMaterial; }
    std::shared_ptr<Mesh> SharedPrimitive(PrimitiveType type);

    ShaderGlobals& globals() { return mGlobals; }
    const ShaderGlobals& globals() const { return mGlobals; }
    RenderSettings& settings() { return mSettings; }
    const RenderSettings& settings() const { return mSettings; }

    const std::vector<Camera*>& cameras() const { return mCameras; }
    const std::vector<Renderer*>& renderers() const { return mRenderers; }
    /// The scene's live lights.
    const std::vector<Light*>& lights() const { return mLights; }
    /// Live renderers whose layer the camera sees.
    std::vector<Renderer*> VisibleRenderers(const Camera& camera) const;

    /// Draws mesh this frame only, for every camera that sees layer (or only camera).
    void DrawMesh(std::shared_ptr<Mesh> mesh, const Mat4& localToWorld, std::shared_ptr<Material> material,
                  int layer, int submesh = 0, Camera* camera = nullptr);
    /// One-off draws waiting for this frame's render.
    const std::vector<MeshDraw>& pendingDraws() const { return mDraws; }

    /// A render texture from the pool (contents undefined) until ReleaseTemporary.
    std::shared_ptr<RenderTexture>
    GetTemporary(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool depth = false);
    void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

    /// At the start of each render stage, before any camera draws: the last moment to queue
    /// this frame's one-off draws.
    Event<Graphics&> onRenderBegin;

    /// Frames rendered so far.
    int renderedFrames() const { return mRenderedFrames; }
    /// The render stage: every camera, then the backend's end of frame. Hosts need not call it.
    void RenderFrame();
    /// Renders one camera now, outside the render stage, into its target (or the screen), with
    /// the one-off draws queued for it so far; the frame's own render is not disturbed. A
    /// disabled camera renders too, which is how a camera kept off for snapshots is used.
    void RenderCameraOnce(Camera& camera);

    // Registration by the components themselves.
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void AddRenderer(Renderer& renderer);
    void RemoveRenderer(Renderer& renderer);
    void AddLight(Light& light);
    void RemoveLight(Light& light);

private:
    void DrawCamera(Camera& camera, bool onlyWhileEnabled);

    World& mWorld;
    int mHook = 0;
    std::unique_ptr<RenderBackend> mBackend;
    int mScreenWidth = sDefaultWidth;
    int mScreenHeight = sDefaultHeight;
    int mTargetFrameRate = 60;
    std::vector<std::shared_ptr<Shader>> mShaders;
    std::shared_ptr<Material> mDefaultMaterial;
    std::array<std::shared_ptr<Mesh>, 6> mPrimitives;
    ShaderGlobals mGlobals;
    RenderSettings mSettings;
    std::vector<Camera*> mCameras;      // live; each removes itself when disabled
    std::vector<Renderer*> mRenderers;  // live; each removes itself when disabled
    std::vector<Light*> mLights;        // live; each removes itself when disabled
    std::vector<MeshDraw> mDraws;
    std::vector<std::shared_ptr<RenderTexture>> mTemporaries;
    int mRenderedFrames = 0;
};
