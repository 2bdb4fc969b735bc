#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/render/GlOverlay.h"
#include "engine/render/GlRenderTargets.h"
#include "engine/render/RenderBackend.h"

class Material;
class Mesh;
class ViewCulling;
struct RenderSettings;

/// OpenGL 3.3 core. Needs a current context (the SDL host makes one) for its whole life:
/// construct after making the context current, destroy before deleting it.
///
/// Each camera draws only what its view volume holds (bent geometry tested where the bend
/// draws it), skips the far side of closed meshes, draws opaque work grouped by program and
/// material, and sets a program's camera-wide and material values only when they change.
class GlBackend final : public RenderBackend {
public:
    /// What the last frame drew, every camera together.
    struct FrameStats {
        int drawn = 0;            // submeshes drawn
        int culled = 0;           // renderers and one-off draws outside their camera's view
        int programChanges = 0;   // glUseProgram calls
        int materialChanges = 0;  // material values set
    };

    GlBackend();
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    void BeginFrame(Graphics& graphics) override;
    void RenderCamera(Graphics& graphics, Camera& camera, std::span<Renderer* const> visible,
                      std::span<const MeshDraw> draws) override;
    void EndFrame(Graphics& graphics) override;
    void DrawOverlay(Graphics& graphics, std::span<const OverlayLayer> layers) override;
    std::shared_ptr<Texture> CaptureScreen() override;

    const FrameStats& lastFrameStats() const { return mLastStats; }
    /// Render-texture pixels copied back from the GPU so far (only when read).
    int readBacks() const { return mTargets.readBacks(); }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        uint32_t version = 0;
        std::vector<std::pair<int, int>> submeshes;  // (first index, count)
        int lastUsed = 0;
    };
    struct GpuTexture {
        unsigned id = 0;
        uint32_t version = 0;
        int lastUsed = 0;
    };
    struct Program {
        unsigned id = 0;
        int model, view, proj, camPos, bend, color, mainTex, mainTexSt, fogMode, fogColor, fogParams;
        int lightCount, lightPos, lightDir, lightColor, lightParams, ambientSky, ambientEquator,
            ambientGround;
        int shadowMap, shadowParams, shadowFactor, coverage, stampTex, stampOffsetZ, stampTexel, invViewProj,
            top, horizon, bottom;
        int vignette, lens, texel;
        // What this program was last given, so unchanged values are not sent again.
        int pass = -1;                   // camera pass of the camera-wide values
        uint64_t lights = ~uint64_t(0);  // which lights (bit per scene light) it holds
        const Material* material = nullptr;
    };
    /// The GL state the draw loop last set; -1 (or ~0) when unknown.
    struct State {
        unsigned program = ~0u, vao = ~0u, texture0 = ~0u;
        int blend = -1, depthWrite = -1, cull = -1, frontClockwise = -1;
    };
    struct Item;
    struct Pass;

    Program& ProgramFor(int program);
    GpuMesh& Upload(const Mesh& mesh);
    unsigned TextureFor(const Texture* texture);
    void BindTexture0(unsigned id);
    void CollectItems(const Camera& camera, const ViewCulling& culling, std::span<Renderer* const> visible,
                      std::span<const MeshDraw> draws, std::vector<Item>& items);
    void DrawItem(const Pass& pass, const Item& item);
    void SetCameraUniforms(const Pass& pass, Program& p);
    void SetLights(const Pass& pass, Program& p, int layer);
    void DrawSkybox(const Material& skybox, const Mat4& view, const Mat4& proj);
    void DrawVignette(float intensity);
    /// Blurs the camera's picture toward its edges and splits its colours outward there; both
    /// amounts as the vignette gives them (blur times spread, aberration).
    void DrawLensEdges(int width, int height, float blur, float aberration);
    void Collect();

    std::array<Program, 17> mPrograms{};
    std::map<uint64_t, GpuMesh> mMeshes;
    std::map<uint64_t, GpuTexture> mTextures;
    GlRenderTargets mTargets;
    GlOverlay mOverlay;
    State mState;
    std::vector<Item> mItems;  // reused by every camera to keep its storage
    FrameStats mStats, mLastStats;
    unsigned mWhite = 0;
    unsigned mEmptyVao = 0;
    unsigned mSceneCopy = 0;  // the camera's picture the lens pass reads, made on first use
    int mSceneCopyWidth = 0, mSceneCopyHeight = 0;
    int mFrame = 0;
    int mPass = 0;
    int mScreenWidth = 0;
    int mScreenHeight = 0;
};
