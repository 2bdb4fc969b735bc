/*
 * Draws each camera's view with OpenGL, using programs linked on first use and GPU copies of
 * meshes and textures that are refreshed when the source's version changes. BeginFrame comes
 * first, as it sets the frame number and screen size the rest relies on. RenderCamera then clears,
 * collects the visible work into items, sorts them and draws them one by one, followed by any
 * vignette passes. mState records the GL state last set so that repeats are skipped, and it is
 * reset where other code may have changed that state. EndFrame publishes the statistics and at
 * intervals drops copies that have gone unused.
 */
#include "engine/render/GlBackend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/GlTextureSampling.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ViewCulling.h"
#include "engine/render/Vignette.h"
#include "engine/render/WorldBend.h"

namespace {

// These three share the mPrograms array with the ShaderProgram values, which index it directly, so
// no enum value may take these numbers and the array must hold more than 16 entries.
constexpr int sSkyboxProgram = 14;
constexpr int sVignetteProgram = 15;
constexpr int sLensProgram = 16;
constexpr int sMaxLights = 4;
constexpr int sEvictAfterFrames = 120;  // GPU copies nobody drew for two seconds go
constexpr int sSeeThroughQueue = 2500;  // from here on items blend and sort back to front

enum class Blend { Off, Alpha, Add };

// Only the sign is used: a scale of (-1, 1, 1) gives -1, which marks a transform that mirrors its
// mesh and so reverses the winding of its triangles.
float Determinant3x3(const Mat4& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
           m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

}  // namespace

// One submesh to draw. The pointers own nothing, so the mesh and material must outlive the
// camera's draw loop.
struct GlBackend::Item {
    const Mesh* mesh;
    Mat4 matrix;
    const Material* material;
    ShaderProgram program;
    int submesh;
    int layer;
    int queue;
    float distance;  // metres from the camera: opaque work front to back, see-through back to front
};

/// One camera's drawing: its matrices and the values every program takes from it.
struct GlBackend::Pass {
    // The lights that reach one layer, packed as the uniforms take them: position plus type,
    // direction, colour already multiplied by intensity, then range, outer cosine, inner cosine
    // and a last value left at 0.
    struct Lights {
        bool ready = false;
        uint64_t mask = 0;  // bit i: scene light i lights the layer
        int count = 0;
        float pos[sMaxLights * 4] = {}, dir[sMaxLights * 3] = {}, color[sMaxLights * 3] = {},
                               params[sMaxLights * 4] = {};
    };
    Graphics& graphics;
    const Camera& camera;
    Mat4 view, proj;
    Vec3 eye, bend;
    // Differs for each RenderCamera call; a program whose own pass number is not this one still
    // holds another camera's uniforms.
    int id;
    mutable std::array<Lights, 32> lights;  // by layer, filled on first use
};

GlBackend::GlBackend() {
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &mWhite);
    glBindTexture(GL_TEXTURE_2D, mWhite);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // TextureFor hands out this texel for a null texture. The nearest filter matters, since the
    // default minifying filter expects mipmaps and none are made.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // A core-profile context refuses to draw with no vertex array bound, even when the vertex
    // shader takes no attributes, so the full-screen passes bind this empty one.
    glGenVertexArrays(1, &mEmptyVao);
}

GlBackend::~GlBackend() {
    for (auto& [id, m] : mMeshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (auto& [id, t] : mTextures)
        glDeleteTextures(1, &t.id);
    for (Program& p : mPrograms)
        if (p.id) glDeleteProgram(p.id);
    glDeleteTextures(1, &mWhite);
    if (mSceneCopy) glDeleteTextures(1, &mSceneCopy);
    glDeleteVertexArrays(1, &mEmptyVao);
}

// Links a program the first time its index is asked for; a zero id marks one not yet made. The
// world programs share one source pair whose features are switched by the defines chosen here, so
// a new ShaderProgram kind gets none of them, apart from BEND, until it is listed below. Linking
// also leaves the program current, which mState is told at once.
GlBackend::Program& GlBackend::ProgramFor(int index) {
    Program& p = mPrograms[size_t(index)];
    if (p.id) return p;
    std::string defines = "#version 330 core\n";
    std::string vertex = GlShaderSources::sWorldVertex, fragment = GlShaderSources::sWorldFragment;
    if (index == sSkyboxProgram || index == int(ShaderProgram::Skybox)) {
        vertex = GlShaderSources::sFullScreenVertex;
        fragment = GlShaderSources::sSkyboxFragment;
    } else if (index == sVignetteProgram) {
        vertex = GlShaderSources::sFullScreenVertex;
        fragment = GlShaderSources::sVignetteFragment;
    } else if (index == sLensProgram) {
        vertex = GlShaderSources::sFullScreenVertex;
        fragment = GlShaderSources::sLensFragment;
    } else {
        const auto kind = ShaderProgram(index);
        if (Shader::Bends(kind)) defines += "#define BEND\n";
        if (kind == ShaderProgram::Lit || kind == ShaderProgram::GroundShadow ||
            kind == ShaderProgram::Stamp || kind == ShaderProgram::Curved ||
            kind == ShaderProgram::CurvedTint)
            defines += "#define LIT\n";
        if (kind == ShaderProgram::GroundShadow || kind == ShaderProgram::Curved ||
            kind == ShaderProgram::CurvedTint)
            defines += "#define GROUND_SHADOW\n";
        if (kind == ShaderProgram::CurvedTint) defines += "#define TINT\n";
        if (kind == ShaderProgram::Stamp) defines += "#define STAMP\n";
        if (kind == ShaderProgram::Additive) defines += "#define ADDITIVE\n";
        if (kind == ShaderProgram::Ui) defines += "#define UI\n";
    }
    // GLSL wants #version ahead of any other code, so the defines string opens with it and goes in
    // front of both stages.
    p.id = GlProgram::Link(defines + vertex, defines + fragment, "world");
    glUseProgram(p.id);
    mState.program = p.id;
    // A uniform that a variant does not use comes back as -1, and GL ignores writes to -1, so the
    // setters need no check per program.
    auto u = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.model = u("uModel");
    p.view = u("uView");
    p.proj = u("uProj");
    p.camPos = u("uCamPos");
    p.bend = u("uBend");
    p.color = u("uColor");
    p.mainTex = u("uMainTex");
    p.mainTexSt = u("uMainTexST");
    p.fogMode = u("uFogMode");
    p.fogColor = u("uFogColor");
    p.fogParams = u("uFogParams");
    p.lightCount = u("uLightCount");
    p.lightPos = u("uLightPos");
    p.lightDir = u("uLightDir");
    p.lightColor = u("uLightColor");
    p.lightParams = u("uLightParams");
    p.ambientSky = u("uAmbientSky");
    p.ambientEquator = u("uAmbientEquator");
    p.ambientGround = u("uAmbientGround");
    p.shadowMap = u("uShadowMap");
    p.shadowParams = u("uShadowParams");
    p.shadowFactor = u("uShadowFactor");
    p.coverage = u("uCoverage");
    p.stampTex = u("uStampTex");
    p.stampOffsetZ = u("uStampOffsetZ");
    p.stampTexel = u("uStampTexel");
    p.invViewProj = u("uInvViewProj");
    p.top = u("uTop");
    p.horizon = u("uHorizon");
    p.bottom = u("uBottom");
    p.vignette = u("uVignette");
    p.lens = u("uLens");
    p.texel = u("uTexel");
    // Texture units never change: main texture 0, ground shadow 1, stamps 2.
    glUniform1i(p.mainTex, 0);
    glUniform1i(p.shadowMap, 1);
    glUniform1i(p.stampTex, 2);
    return p;
}

// Returns the GPU copy of a mesh, rebuilding it only when the mesh's version differs from the one
// uploaded. DrawItem calls it for each item, and the lastUsed stamp is what keeps the copy from
// being dropped by Collect.
GlBackend::GpuMesh& GlBackend::Upload(const Mesh& mesh) {
    GpuMesh& g = mMeshes[mesh.id()];
    g.lastUsed = mFrame;
    if (g.vao && g.version == mesh.version()) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
    }
    const auto& v = mesh.vertices();
    std::vector<float> data;
    data.reserve(v.size() * 12);
    for (size_t i = 0; i < v.size(); ++i) {
        // Short or missing normal, uv and colour lists are filled in with up, (0, 0) and white, so
        // each vertex has the 12 floats the attribute layout counts on.
        const Vec3 n = i < mesh.normals().size() ? mesh.normals()[i] : Vec3::Up();
        const Vec2 t = i < mesh.uv().size() ? mesh.uv()[i] : Vec2::Zero();
        const Color c = i < mesh.colors().size() ? mesh.colors()[i] : Color::White();
        data.insert(data.end(), {v[i].x, v[i].y, v[i].z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a});
    }
    std::vector<uint32_t> indices;
    g.submeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tris = mesh.GetTriangles(s);
        // First index and index count within the shared buffer: submeshes of 6 and 3 indices
        // become (0, 6) and (6, 3). Empty ones keep their place, so positions still match the
        // mesh's submesh numbers.
        g.submeshes.emplace_back(int(indices.size()), int(tris.size()));
        indices.insert(indices.end(), tris.begin(), tris.end());
    }
    // The vertex array must be bound before the index buffer, because it stores that binding along
    // with the attribute pointers.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_DYNAMIC_DRAW);
    const GLsizei stride = 12 * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4};
    // Counts floats, growing to 3, 6, 8 and 12, so uv (attribute 2) starts at byte 24 of a 48-byte
    // vertex.
    size_t offset = 0;
    for (unsigned a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset * sizeof(float)));
        offset += size_t(sizes[a]);
    }
    glBindVertexArray(0);
    mState.vao = 0;
    g.version = mesh.version();
    return g;
}

// Gives the GL name of a texture, uploading only when its version has moved. A cached or
// render-target texture is returned without being bound, so the caller still has to bind the
// result.
unsigned GlBackend::TextureFor(const Texture* texture) {
    if (!texture) return mWhite;
    // A camera's target texture is sampled where the camera left it, without a round trip.
    if (const unsigned color = mTargets.ColorFor(*texture)) return color;
    GpuTexture& g = mTextures[texture->id()];
    g.lastUsed = mFrame;
    if (g.id && g.version == texture->version()) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    // Rows are tightly packed; with the default alignment of 4, a 5-pixel wide R8 texture would be
    // read as if each row took 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture->format() == TextureFormat::R8) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture->width(), texture->height(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, texture->data().data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->data().data());
    }
    GlTextureSampling::Apply(*texture);
    g.version = texture->version();
    mState.texture0 = g.id;  // every caller uploads with unit 0 active
    return g.id;
}

void GlBackend::BindTexture0(unsigned id) {
    if (mState.texture0 == id) return;
    glBindTexture(GL_TEXTURE_2D, id);
    mState.texture0 = id;
}

void GlBackend::BeginFrame(Graphics& graphics) {
    ++mFrame;
    mStats = {};
    mScreenWidth = graphics.screenWidth();
    mScreenHeight = graphics.screenHeight();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, mScreenWidth, mScreenHeight);
    // Whatever no camera covers stays black, not last frame's leftovers.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    // glClear leaves depth alone while the depth mask is off, hence the mask being opened first.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Sends what is the same for every item of a pass. glUniform calls act on the current program, so
// p must already be in use, as DrawItem makes sure.
void GlBackend::SetCameraUniforms(const Pass& pass, Program& p) {
    const RenderSettings& s = pass.graphics.settings();
    const ShaderGlobals& globals = pass.graphics.globals();
    glUniformMatrix4fv(p.view, 1, GL_FALSE, pass.view.Data());
    glUniformMatrix4fv(p.proj, 1, GL_FALSE, pass.proj.Data());
    glUniform3f(p.camPos, pass.eye.x, pass.eye.y, pass.eye.z);
    glUniform3f(p.bend, pass.bend.x, pass.bend.y, pass.bend.z);
    glUniform1i(p.fogMode, !s.fog ? 0 : (s.fogMode == FogMode::Linear ? 1 : 2));
    glUniform4f(p.fogColor, s.fogColor.r, s.fogColor.g, s.fogColor.b, s.fogColor.a);
    glUniform3f(p.fogParams, s.fogStartDistance, s.fogEndDistance, s.fogDensity);
    // Flat and trilight colours are used as set: the intensity scales only a skybox's ambient,
    // and the scene writers that want it brighter scale the colours themselves.
    const bool tri = s.ambientMode == AmbientMode::Trilight;
    const Color sky = tri ? s.ambientSkyColor : s.ambientLight;
    const Color eq = tri ? s.ambientEquatorColor : s.ambientLight;
    const Color ground = tri ? s.ambientGroundColor : s.ambientLight;
    glUniform3f(p.ambientSky, sky.r, sky.g, sky.b);
    glUniform3f(p.ambientEquator, eq.r, eq.g, eq.b);
    glUniform3f(p.ambientGround, ground.r, ground.g, ground.b);
    // With no shadow map the bound texture is plain white, so the fourth value tells the shader
    // whether a real one is there.
    const bool shadow = bool(globals.GetTexture("_Global_ShadowMap"));
    glUniform4f(p.shadowParams, globals.GetFloat("_Global_ShadowMap_Width"),
                globals.GetFloat("_Global_ShadowMap_Height"), globals.GetFloat("_Global_ShadowMap_Offset"),
                shadow ? 1.0f : 0.0f);
    glUniform1f(p.stampOffsetZ, globals.GetFloat("_Global_Stamp_OffsetZ"));
    const Vec4 texel = globals.GetTexture("_Global_Stamp_Texture")
                           ? globals.GetVector("_Global_Stamp_TexelSize")
                           : Vec4::Zero();
    glUniform4f(p.stampTexel, texel.x, texel.y, texel.z, texel.w);
    p.pass = pass.id;
    // The light and material records may date from an earlier camera, so both are cleared to force
    // a resend. All bits set cannot be a real light set, as a set holds at most four lights.
    p.lights = ~uint64_t(0);
    p.material = nullptr;
}

// Works out a layer's lights once per pass and sends them only if the program holds another set.
// The first four in list order that reach the layer win, with no ranking by distance or
// brightness. With lights 0 and 2 reaching a layer the mask is 101 in binary and the count 2; a
// second layer lit by the same two has the same mask, so nothing is sent again.
void GlBackend::SetLights(const Pass& pass, Program& p, int layer) {
    Pass::Lights& set = pass.lights[size_t(std::clamp(layer, 0, 31))];
    if (!set.ready) {
        set.ready = true;
        float* pos = set.pos;
        float* dir = set.dir;
        float* color = set.color;
        float* params = set.params;
        int n = 0, index = -1;
        for (const Light* light : pass.graphics.lights()) {
            ++index;
            if (n == sMaxLights) break;
            if (!light->Lights(layer)) continue;
            if (index < 64) set.mask |= uint64_t(1) << index;
            const Vec3 lp = light->transform().position(), ld = light->transform().forward();
            const float type = light->lightType() == LightType::Directional ? 0.0f
                               : light->lightType() == LightType::Spot      ? 1.0f
                                                                            : 2.0f;
            pos[n * 4 + 0] = lp.x, pos[n * 4 + 1] = lp.y, pos[n * 4 + 2] = lp.z, pos[n * 4 + 3] = type;
            dir[n * 3 + 0] = ld.x, dir[n * 3 + 1] = ld.y, dir[n * 3 + 2] = ld.z;
            const Color c = light->color();
            color[n * 3 + 0] = c.r * light->intensity(), color[n * 3 + 1] = c.g * light->intensity(),
                          color[n * 3 + 2] = c.b * light->intensity();
            params[n * 4 + 0] = std::max(light->range(), 1e-3f);
            params[n * 4 + 1] = std::cos(light->spotAngle() * 0.5f * Maths::Deg2Rad);
            // The inner angle is held at least 0.1 degrees under the outer so the two cosines stay
            // apart: a spot of 30 with an inner 40 uses 29.9 and 30, halved to 14.95 and 15.
            params[n * 4 + 2] = std::cos(std::min(light->innerSpotAngle(), light->spotAngle() - 0.1f) * 0.5f *
                                         Maths::Deg2Rad);
            ++n;
        }
        set.count = n;
        // Past 64 lights the mask cannot tell sets apart: such a set is always sent.
        if (index >= 64) set.mask = ~uint64_t(0) - 1;
    }
    if (p.lights == set.mask && set.mask != ~uint64_t(0) - 1) return;
    glUniform1i(p.lightCount, set.count);
    glUniform4fv(p.lightPos, sMaxLights, set.pos);
    glUniform3fv(p.lightDir, sMaxLights, set.dir);
    glUniform3fv(p.lightColor, sMaxLights, set.color);
    glUniform4fv(p.lightParams, sMaxLights, set.params);
    p.lights = set.mask;
}

// Draws one submesh, changing only the GL state that differs from what mState records. Upload
// comes first because a rebuild unbinds the vertex array. Out-of-range and empty submeshes return
// before the program is touched and count neither as drawn nor as culled.
void GlBackend::DrawItem(const Pass& pass, const Item& item) {
    GpuMesh& g = Upload(*item.mesh);
    if (item.submesh < 0 || item.submesh >= int(g.submeshes.size()) ||
        g.submeshes[size_t(item.submesh)].second == 0)
        return;
    Program& p = ProgramFor(int(item.program));
    if (mState.program != p.id) {
        glUseProgram(p.id);
        mState.program = p.id;
        ++mStats.programChanges;
    }
    // This has to come after the program is in use and before SetLights, since it clears the light
    // record that SetLights compares with.
    if (p.pass != pass.id) SetCameraUniforms(pass, p);
    SetLights(pass, p, item.layer);
    if (p.material != item.material) {
        const Material& m = *item.material;
        const Color c = m.color();
        glUniform4f(p.color, c.r, c.g, c.b, c.a);
        const Vec2 scale = m.GetTextureScale("_MainTex"), offset = m.GetTextureOffset("_MainTex");
        glUniform4f(p.mainTexSt, scale.x, scale.y, offset.x, offset.y);
        // The plain ground-shadow shader always takes the shadow; curved materials say how much.
        glUniform1f(p.shadowFactor,
                    item.program == ShaderProgram::Curved || item.program == ShaderProgram::CurvedTint
                        ? m.GetFloat("_SMFactor")
                        : 1.0f);
        const Texture* texture = m.mainTexture().get();
        glUniform1i(p.coverage, texture && texture->format() == TextureFormat::R8 ? 1 : 0);
        BindTexture0(TextureFor(texture));
        p.material = item.material;
        ++mStats.materialChanges;
    }
    glUniformMatrix4fv(p.model, 1, GL_FALSE, item.matrix.Data());

    const bool seeThrough = item.queue >= sSeeThroughQueue;
    // Additive work blends whatever its queue; for the rest the queue alone decides.
    const Blend blend = item.program == ShaderProgram::Additive ? Blend::Add
                        : seeThrough                            ? Blend::Alpha
                                                                : Blend::Off;
    if (mState.blend != int(blend)) {
        if (blend == Blend::Off) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            if (blend == Blend::Add)
                glBlendFunc(GL_ONE, GL_ONE);
            else
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        mState.blend = int(blend);
    }
    // See-through items are still tested against opaque depth but write none themselves, so they
    // do not cut one another away.
    if (mState.depthWrite != int(!seeThrough)) {
        glDepthMask(seeThrough ? GL_FALSE : GL_TRUE);
        mState.depthWrite = int(!seeThrough);
    }
    // Run-time meshes (cut obstacles, ribbons, particles) are not reliably closed: only meshes
    // that say so lose their far side.
    const bool cull = item.mesh->closed();
    if (mState.cull != int(cull)) {
        if (cull)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        mState.cull = int(cull);
    }
    if (cull) {
        // Clockwise faces the viewer; a mirroring transform turns that around.
        const bool clockwise = Determinant3x3(item.matrix) >= 0;
        if (mState.frontClockwise != int(clockwise)) {
            glFrontFace(clockwise ? GL_CW : GL_CCW);
            mState.frontClockwise = int(clockwise);
        }
    }
    if (mState.vao != g.vao) {
        glBindVertexArray(g.vao);
        mState.vao = g.vao;
    }
    // The last draw argument is a byte offset into the bound index buffer: a submesh starting at
    // index 6 begins at byte 24.
    const auto [first, count] = g.submeshes[size_t(item.submesh)];
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(size_t(first) * sizeof(uint32_t)));
    ++mStats.drawn;
}

// Fills the view with a single triangle that needs no vertex buffers. Depth testing and writing
// are off, so whatever is drawn afterwards covers it. The state changes made here are not written
// to mState, and RenderCamera clears the record once more before it draws items.
void GlBackend::DrawSkybox(const Material& skybox, const Mat4& view, const Mat4& proj) {
    Program& p = ProgramFor(sSkyboxProgram);
    glUseProgram(p.id);
    mState = {};
    const Mat4 inv = (proj * view).Inverse();
    glUniformMatrix4fv(p.invViewProj, 1, GL_FALSE, inv.Data());
    const Mat4 camToWorld = view.Inverse();
    const Vec3 cam = camToWorld.MultiplyPoint3x4(Vec3::Zero());
    glUniform3f(p.camPos, cam.x, cam.y, cam.z);
    auto set = [&](int loc, const char* name) {
        const Color c = skybox.GetColor(name);
        glUniform4f(loc, c.r, c.g, c.b, c.a);
    };
    set(p.top, "_TopColor");
    set(p.horizon, "_HorizonColor");
    set(p.bottom, "_BottomColor");
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glBindVertexArray(mEmptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

// Blends a full-screen triangle over the finished picture. It runs after DrawLensEdges, so the
// lens pass does not copy the vignette along with the scene.
void GlBackend::DrawVignette(float intensity) {
    Program& p = ProgramFor(sVignetteProgram);
    glUseProgram(p.id);
    mState = {};
    glUniform1f(p.vignette, std::clamp(intensity, 0.0f, 1.0f));
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(mEmptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
}

// Redraws the picture through the lens program from a copy, since sampling a texture while drawing
// into it is undefined in GL. The copy is reallocated only when the size changes, and it stays
// bound to unit 0, where ProgramFor pointed the main texture. Depth writes are left off, and
// RenderCamera turns them back on.
void GlBackend::DrawLensEdges(int width, int height, float blur, float aberration) {
    if (width <= 0 || height <= 0) return;
    glActiveTexture(GL_TEXTURE0);
    if (!mSceneCopy || mSceneCopyWidth != width || mSceneCopyHeight != height) {
        if (!mSceneCopy) glGenTextures(1, &mSceneCopy);
        glBindTexture(GL_TEXTURE_2D, mSceneCopy);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        mSceneCopyWidth = width;
        mSceneCopyHeight = height;
    }
    glBindTexture(GL_TEXTURE_2D, mSceneCopy);
    // The picture drawn so far, from whichever framebuffer the camera draws into.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    Program& p = ProgramFor(sLensProgram);
    glUseProgram(p.id);
    mState = {};
    glUniform2f(p.lens, std::max(blur, 0.0f), std::max(aberration, 0.0f));
    glUniform2f(p.texel, 1.0f / float(width), 1.0f / float(height));
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glBindVertexArray(mEmptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
}

// Turns visible renderers and queued draws into items, one per submesh for a renderer and one per
// queued draw. A renderer is culled as a whole, before GeometryFor is asked for its mesh, so
// unseen ones cost no geometry work here.
void GlBackend::CollectItems(const Camera& camera, const ViewCulling& culling,
                             std::span<Renderer* const> visible, std::span<const MeshDraw> draws,
                             std::vector<Item>& items) {
    const Vec3 eye = camera.transform().position();
    auto add = [&](const Mesh* mesh, const Mat4& m, const Material* mat, int submesh, int layer) {
        const Shader* shader = mat->shader().get();
        // A material without a shader still draws, as Unlit. Skybox materials are dropped, since
        // DrawSkybox is what paints the sky.
        const ShaderProgram kind = shader ? shader->program() : ShaderProgram::Unlit;
        if (kind == ShaderProgram::Skybox) return;
        // Measured to the centre of the bounds, without the world bend, so large overlapping
        // see-through meshes are ordered by their middles.
        const float dist = (m.MultiplyPoint3x4(mesh->bounds().center) - eye).Magnitude();
        items.push_back({mesh, m, mat, kind, submesh, layer, mat->renderQueue(), dist});
    };
    for (Renderer* r : visible) {
        const auto& mats = r->sharedMaterials();
        if (mats.empty()) continue;
        // A renderer can mix bending and flat materials; it stays if the test for either kind it
        // has passes. An empty material slot counts as flat.
        bool bent = false, flat = false;
        for (const auto& mat : mats)
            (mat && mat->shader() && mat->shader()->bends() ? bent : flat) = true;
        const Bounds box = r->bounds();
        if (!(flat && culling.Sees(box)) && !(bent && culling.SeesBent(box))) {
            ++mStats.culled;
            continue;
        }
        Mat4 m;
        const Mesh* mesh = r->GeometryFor(camera, m);
        if (!mesh) continue;
        // Submeshes beyond the material list reuse the last material: with 2 materials, submesh 2
        // takes mats[1]. A null slot skips just its own submesh.
        for (int s = 0; s < mesh->subMeshCount(); ++s)
            if (const Material* mat = mats[size_t(std::min(s, int(mats.size()) - 1))].get())
                add(mesh, m, mat, s, r->object().layer());
    }
    for (const MeshDraw& d : draws) {
        // A queued draw has a single material, so just one of the two culling tests applies. Its
        // mesh and material must both be set.
        const Bounds box = Renderer::TransformBounds(d.mesh->bounds(), d.matrix);
        const Shader* shader = d.material->shader().get();
        if (!(shader && shader->bends() ? culling.SeesBent(box) : culling.Sees(box))) {
            ++mStats.culled;
            continue;
        }
        add(d.mesh.get(), d.matrix, d.material.get(), d.submesh, d.layer);
    }
}

void GlBackend::RenderCamera(Graphics& graphics, Camera& camera, std::span<Renderer* const> visible,
                             std::span<const MeshDraw> draws) {
    const std::shared_ptr<RenderTexture>& target = camera.targetTexture();
    if (target) {
        mTargets.Bind(target, mFrame);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, mScreenWidth, mScreenHeight);
    }
    // Whatever ran since the last camera (the interface, read-backs) may have changed any state.
    mState = {};
    glActiveTexture(GL_TEXTURE0);

    // Values follow the order in which Pass declares its members. The new id makes each program
    // resend its camera uniforms on first use, and the empty light sets are filled as layers come
    // up.
    const Pass pass{graphics,
                    camera,
                    camera.worldToCameraMatrix(),
                    camera.projectionMatrix(),
                    camera.transform().position(),
                    WorldBend::Current(graphics.globals()),
                    ++mPass,
                    {}};
    glEnable(GL_DEPTH_TEST);
    // Lets a surface drawn later at exactly the same depth show, which GL's default comparison
    // would reject.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    const Color bg = camera.backgroundColor();
    const auto& skybox = graphics.settings().skybox;
    // Skybox clears to the background first, so with no skybox material that colour shows, at full
    // alpha, while SolidColor keeps the background's own alpha. Depth keeps the picture of earlier
    // cameras and lets this one draw on top of it.
    switch (camera.clearFlags()) {
    case CameraClearFlags::Skybox:
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (skybox) DrawSkybox(*skybox, pass.view, pass.proj);
        break;
    case CameraClearFlags::SolidColor:
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }

    // The shadow and stamp textures are the same for every program of the pass.
    const ShaderGlobals& globals = graphics.globals();
    // Both lookups come before the unit switches, because an upload binds to the active unit and
    // is recorded as unit 0. A missing texture becomes the white one, so units 1 and 2 still have
    // something to sample.
    const unsigned shadow = TextureFor(globals.GetTexture("_Global_ShadowMap").get());
    const unsigned stamp = TextureFor(globals.GetTexture("_Global_Stamp_Texture").get());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, stamp);
    glActiveTexture(GL_TEXTURE0);
    mState = {};

    mItems.clear();
    CollectItems(camera, ViewCulling(pass.proj * pass.view, pass.eye, pass.bend), visible, draws, mItems);
    // Opaque work by queue, then grouped by program and material (front to back within one);
    // see-through work back to front, ties in the order given.
    std::stable_sort(mItems.begin(), mItems.end(), [](const Item& a, const Item& b) {
        // Queue 2000 goes before 3000 whatever the distances. Among see-through items the queue
        // plays no further part: one at 9 m in queue 3000 is drawn before one at 5 m in queue
        // 2600.
        const bool at = a.queue >= sSeeThroughQueue, bt = b.queue >= sSeeThroughQueue;
        if (at != bt) return bt;
        if (at) return a.distance > b.distance;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.program != b.program) return a.program < b.program;
        if (a.material != b.material) return a.material < b.material;
        return a.distance < b.distance;
    });
    for (const Item& item : mItems)
        DrawItem(pass, item);
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);

    if (const Vignette* v = camera.GetComponent<Vignette>(); v && v->isActiveAndEnabled()) {
        // Only a vignette asking for them pays for the copy and the extra pass.
        const float blur = v->blur * v->blurSpread;
        if (blur > 0 || v->chromaticAberration > 0)
            DrawLensEdges(target ? target->width() : mScreenWidth, target ? target->height() : mScreenHeight,
                          blur, v->chromaticAberration);
        if (v->intensity > 0) DrawVignette(v->intensity);
    }
    // The passes above may leave depth writes off and blending on, so both are put back before
    // other code draws.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    mState = {};

    if (target) {
        // Immediate-mode drawing and sampling work on the CPU copy: it is fetched when read.
        mTargets.Finished(*target);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, mScreenWidth, mScreenHeight);
    }
}

// Frees GPU copies that have gone unused. The test is for more than 120 frames and EndFrame calls
// this every 60, so a copy goes 121 to 180 frames after its last use; one needed again is uploaded
// anew. erase returns the next entry, so the iterator advances only in the other branch.
void GlBackend::Collect() {
    for (auto it = mMeshes.begin(); it != mMeshes.end();)
        if (mFrame - it->second.lastUsed > sEvictAfterFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            it = mMeshes.erase(it);
        } else {
            ++it;
        }
    for (auto it = mTextures.begin(); it != mTextures.end();)
        if (mFrame - it->second.lastUsed > sEvictAfterFrames) {
            glDeleteTextures(1, &it->second.id);
            it = mTextures.erase(it);
        } else {
            ++it;
        }
    mTargets.Collect(mFrame, sEvictAfterFrames);
}

void GlBackend::EndFrame(Graphics&) {
    // BeginFrame zeroes mStats, so the totals are copied here to stay readable during the next
    // frame.
    mLastStats = mStats;
    if (mFrame % 60 == 0) Collect();
}

// Gives the overlay the same texture cache the cameras use, so a shared texture is uploaded once
// and counts as used. The overlay makes its own GL calls, so the state record is dropped
// afterwards.
void GlBackend::DrawOverlay(Graphics& graphics, std::span<const OverlayLayer> layers) {
    mOverlay.Draw(graphics.screenWidth(), graphics.screenHeight(), layers,
                  [this](const Texture* texture) { return TextureFor(texture); });
    mState = {};
}

// Reads the back buffer, so it has to run after drawing and before the buffers are swapped, which
// leaves the back buffer's contents undefined.
std::shared_ptr<Texture> GlBackend::CaptureScreen() {
    auto shot = std::make_shared<Texture>(mScreenWidth, mScreenHeight, TextureFormat::RGBA32, "Screenshot");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // GL reads the bottom row first, the order textures keep.
    glReadPixels(0, 0, mScreenWidth, mScreenHeight, GL_RGBA, GL_UNSIGNED_BYTE, shot->mutableData().data());
    // Bytes 3, 7, 11 and so on are alpha; whatever blending left there is replaced so that the
    // picture is opaque.
    for (size_t i = 3; i < shot->data().size(); i += 4)
        shot->mutableData()[i] = 255;
    return shot;
}
