#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/render/GlOverlay.h"
#include "engine/render/RenderBackend.h"

class Material;
class Mesh;
struct RenderSettings;

/// OpenGL 3.3 core. Needs a current context (the SDL host makes one) for its whole life:
/// construct after making the context current, destroy before deleting it.
class GlBackend final : public RenderBackend {
public:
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
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        int lastUsed = 0;
    };
    struct Program {
        unsigned id = 0;
        int model, view, proj, camPos, bend, color, mainTex, mainTexSt, fogMode, fogColor, fogParams;
        int lightCount, lightPos, lightDir, lightColor, lightParams, ambientSky, ambientEquator,
            ambientGround;
        int shadowMap, shadowParams, stampTex, stampOffsetZ, stampTexel, invViewProj, top, horizon, bottom;
        int vignette;
    };
    struct Item;

    Program& ProgramFor(int program);
    GpuMesh& Upload(const Mesh& mesh);
    unsigned TextureFor(const Texture* texture);
    void DrawItem(Graphics& graphics, const Camera& camera, const Item& item, const Mat4& view,
                  const Mat4& proj);
    void SetFrameUniforms(Graphics& graphics, const Camera& camera, Program& p, const Mat4& view,
                          const Mat4& proj, int layer);
    void DrawSkybox(const Material& skybox, const Mat4& view, const Mat4& proj);
    void DrawVignette(float intensity);
    void Collect();

    std::array<Program, 16> mPrograms{};
    std::map<uint64_t, GpuMesh> mMeshes;
    std::map<uint64_t, GpuTexture> mTextures;
    std::map<uint64_t, Target> mTargets;
    GlOverlay mOverlay;
    unsigned mWhite = 0;
    unsigned mEmptyVao = 0;
    int mFrame = 0;
    int mScreenWidth = 0;
    int mScreenHeight = 0;
};
