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
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Vignette.h"
#include "engine/render/WorldBend.h"

namespace {

constexpr int sSkyboxProgram = 14;
constexpr int sVignetteProgram = 15;
constexpr int sMaxLights = 4;
constexpr int sEvictAfterFrames = 120;  // GPU copies nobody drew for two seconds go

bool IsWorldProgram(ShaderProgram p) {
    return p != ShaderProgram::Skybox && p != ShaderProgram::Ui && p != ShaderProgram::Brush;
}

}  // namespace

struct GlBackend::Item {
    const Mesh* mesh;
    Mat4 matrix;
    const Material* material;
    int submesh;
    int layer;
    int queue;
    float distance;  // metres from the camera, for sorting see-through items
};

GlBackend::GlBackend() {
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &mWhite);
    glBindTexture(GL_TEXTURE_2D, mWhite);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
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
    for (auto& [id, t] : mTargets) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }
    for (Program& p : mPrograms)
        if (p.id) glDeleteProgram(p.id);
    glDeleteTextures(1, &mWhite);
    glDeleteVertexArrays(1, &mEmptyVao);
}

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
    } else {
        const auto kind = ShaderProgram(index);
        if (IsWorldProgram(kind)) defines += "#define BEND\n";
        if (kind == ShaderProgram::Lit || kind == ShaderProgram::GroundShadow || kind == ShaderProgram::Stamp)
            defines += "#define LIT\n";
        if (kind == ShaderProgram::GroundShadow) defines += "#define GROUND_SHADOW\n";
        if (kind == ShaderProgram::Stamp) defines += "#define STAMP\n";
        if (kind == ShaderProgram::Additive) defines += "#define ADDITIVE\n";
    }
    p.id = GlProgram::Link(defines + vertex, defines + fragment, "world");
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
    p.stampTex = u("uStampTex");
    p.stampOffsetZ = u("uStampOffsetZ");
    p.stampTexel = u("uStampTexel");
    p.invViewProj = u("uInvViewProj");
    p.top = u("uTop");
    p.horizon = u("uHorizon");
    p.bottom = u("uBottom");
    p.vignette = u("uVignette");
    return p;
}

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
        const Vec3 n = i < mesh.normals().size() ? mesh.normals()[i] : Vec3::Up();
        const Vec2 t = i < mesh.uv().size() ? mesh.uv()[i] : Vec2::Zero();
        const Color c = i < mesh.colors().size() ? mesh.colors()[i] : Color::White();
        data.insert(data.end(), {v[i].x, v[i].y, v[i].z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a});
    }
    std::vector<uint32_t> indices;
    g.submeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tris = mesh.GetTriangles(s);
        g.submeshes.emplace_back(int(indices.size()), int(tris.size()));
        indices.insert(indices.end(), tris.begin(), tris.end());
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_DYNAMIC_DRAW);
    const GLsizei stride = 12 * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    for (unsigned a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset * sizeof(float)));
        offset += size_t(sizes[a]);
    }
    glBindVertexArray(0);
    g.version = mesh.version();
    return g;
}

unsigned GlBackend::TextureFor(const Texture* texture) {
    if (!texture) return mWhite;
    GpuTexture& g = mTextures[texture->id()];
    g.lastUsed = mFrame;
    if (g.id && g.version == texture->version()) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture->format() == TextureFormat::R8) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture->width(), texture->height(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, texture->data().data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->data().data());
    }
    const GLint filter = texture->bilinear() ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = texture->wrapMode() == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.version = texture->version();
    return g.id;
}

void GlBackend::BeginFrame(Graphics& graphics) {
    ++mFrame;
    mScreenWidth = graphics.screenWidth();
    mScreenHeight = graphics.screenHeight();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, mScreenWidth, mScreenHeight);
    // Whatever no camera covers stays black, not last frame's leftovers.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlBackend::SetFrameUniforms(Graphics& graphics, const Camera& camera, Program& p, const Mat4& view,
                                 const Mat4& proj, int layer) {
    const RenderSettings& s = graphics.settings();
    const ShaderGlobals& globals = graphics.globals();
    glUniformMatrix4fv(p.view, 1, GL_FALSE, view.Data());
    glUniformMatrix4fv(p.proj, 1, GL_FALSE, proj.Data());
    const Vec3 cam = camera.transform().position();
    glUniform3f(p.camPos, cam.x, cam.y, cam.z);
    const Vec3 bend = WorldBend::Current(globals);
    glUniform3f(p.bend, bend.x, bend.y, bend.z);
    glUniform1i(p.fogMode, !s.fog ? 0 : (s.fogMode == FogMode::Linear ? 1 : 2));
    glUniform4f(p.fogColor, s.fogColor.r, s.fogColor.g, s.fogColor.b, s.fogColor.a);
    glUniform3f(p.fogParams, s.fogStartDistance, s.fogEndDistance, s.fogDensity);
    const float k = s.ambientIntensity;
    const bool tri = s.ambientMode == AmbientMode::Trilight;
    const Color sky = tri ? s.ambientSkyColor : s.ambientLight;
    const Color eq = tri ? s.ambientEquatorColor : s.ambientLight;
    const Color ground = tri ? s.ambientGroundColor : s.ambientLight;
    glUniform3f(p.ambientSky, sky.r * k, sky.g * k, sky.b * k);
    glUniform3f(p.ambientEquator, eq.r * k, eq.g * k, eq.b * k);
    glUniform3f(p.ambientGround, ground.r * k, ground.g * k, ground.b * k);

    float pos[sMaxLights * 4] = {}, dir[sMaxLights * 3] = {}, color[sMaxLights * 3] = {},
                           params[sMaxLights * 4] = {};
    int n = 0;
    for (const Light* light : graphics.lights()) {
        if (n == sMaxLights) break;
        if (!light->Lights(layer)) continue;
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
        params[n * 4 + 2] =
            std::cos(std::min(light->innerSpotAngle(), light->spotAngle() - 0.1f) * 0.5f * Maths::Deg2Rad);
        ++n;
    }
    glUniform1i(p.lightCount, n);
    glUniform4fv(p.lightPos, sMaxLights, pos);
    glUniform3fv(p.lightDir, sMaxLights, dir);
    glUniform3fv(p.lightColor, sMaxLights, color);
    glUniform4fv(p.lightParams, sMaxLights, params);

    const auto shadow = globals.GetTexture("_Global_ShadowMap");
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, TextureFor(shadow.get()));
    glUniform1i(p.shadowMap, 1);
    glUniform4f(p.shadowParams, globals.GetFloat("_Global_ShadowMap_Width"),
                globals.GetFloat("_Global_ShadowMap_Height"), globals.GetFloat("_Global_ShadowMap_Offset"),
                shadow ? 1.0f : 0.0f);
    const auto stamp = globals.GetTexture("_Global_Stamp_Texture");
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, TextureFor(stamp.get()));
    glUniform1i(p.stampTex, 2);
    glUniform1f(p.stampOffsetZ, globals.GetFloat("_Global_Stamp_OffsetZ"));
    const Vec4 texel = stamp ? globals.GetVector("_Global_Stamp_TexelSize") : Vec4::Zero();
    glUniform4f(p.stampTexel, texel.x, texel.y, texel.z, texel.w);
    glActiveTexture(GL_TEXTURE0);
}

void GlBackend::DrawItem(Graphics& graphics, const Camera& camera, const Item& item, const Mat4& view,
                         const Mat4& proj) {
    const Shader* shader = item.material->shader().get();
    const ShaderProgram kind = shader ? shader->program() : ShaderProgram::Unlit;
    if (kind == ShaderProgram::Skybox) return;
    GpuMesh& g = Upload(*item.mesh);
    if (item.submesh < 0 || item.submesh >= int(g.submeshes.size()) ||
        g.submeshes[size_t(item.submesh)].second == 0)
        return;
    Program& p = ProgramFor(int(kind));
    glUseProgram(p.id);
    SetFrameUniforms(graphics, camera, p, view, proj, item.layer);
    glUniformMatrix4fv(p.model, 1, GL_FALSE, item.matrix.Data());
    const Color c = item.material->color();
    glUniform4f(p.color, c.r, c.g, c.b, c.a);
    const Vec2 scale = item.material->GetTextureScale("_MainTex"),
               offset = item.material->GetTextureOffset("_MainTex");
    glUniform4f(p.mainTexSt, scale.x, scale.y, offset.x, offset.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(item.material->mainTexture().get()));
    glUniform1i(p.mainTex, 0);

    const bool seeThrough = item.queue >= 2500;
    if (kind == ShaderProgram::Additive) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
    } else if (seeThrough) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glDepthMask(seeThrough ? GL_FALSE : GL_TRUE);
    glBindVertexArray(g.vao);
    const auto [first, count] = g.submeshes[size_t(item.submesh)];
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(size_t(first) * sizeof(uint32_t)));
    glBindVertexArray(0);
}

void GlBackend::DrawSkybox(const Material& skybox, const Mat4& view, const Mat4& proj) {
    Program& p = ProgramFor(sSkyboxProgram);
    glUseProgram(p.id);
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

void GlBackend::DrawVignette(float intensity) {
    Program& p = ProgramFor(sVignetteProgram);
    glUseProgram(p.id);
    glUniform1f(p.vignette, std::clamp(intensity, 0.0f, 1.0f));
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(mEmptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
}

void GlBackend::RenderCamera(Graphics& graphics, Camera& camera, std::span<Renderer* const> visible,
                             std::span<const MeshDraw> draws) {
    RenderTexture* target = camera.targetTexture().get();
    if (target) {
        Target& t = mTargets[target->id()];
        t.lastUsed = mFrame;
        if (!t.fbo || t.width != target->width() || t.height != target->height()) {
            if (!t.fbo) {
                glGenFramebuffers(1, &t.fbo);
                glGenTextures(1, &t.color);
                glGenRenderbuffers(1, &t.depth);
            }
            t.width = target->width();
            t.height = target->height();
            glBindTexture(GL_TEXTURE_2D, t.color);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
            glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
            glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glViewport(0, 0, t.width, t.height);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, mScreenWidth, mScreenHeight);
    }

    const Mat4 view = camera.worldToCameraMatrix();
    const Mat4 proj = camera.projectionMatrix();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // run-time meshes (cut obstacles, ribbons) are not reliably closed
    glDepthMask(GL_TRUE);
    const Color bg = camera.backgroundColor();
    const auto& skybox = graphics.settings().skybox;
    switch (camera.clearFlags()) {
    case CameraClearFlags::Skybox:
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (skybox) DrawSkybox(*skybox, view, proj);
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

    std::vector<Item> items;
    const Vec3 eye = camera.transform().position();
    for (Renderer* r : visible) {
        Mat4 m;
        const Mesh* mesh = r->GeometryFor(camera, m);
        const auto& mats = r->sharedMaterials();
        if (!mesh || mats.empty()) continue;
        const float dist = (m.MultiplyPoint3x4(mesh->bounds().center) - eye).Magnitude();
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            const Material* mat = mats[size_t(std::min(s, int(mats.size()) - 1))].get();
            if (mat) items.push_back({mesh, m, mat, s, r->object().layer(), mat->renderQueue(), dist});
        }
    }
    for (const MeshDraw& d : draws) {
        const float dist = (d.matrix.MultiplyPoint3x4(d.mesh->bounds().center) - eye).Magnitude();
        items.push_back(
            {d.mesh.get(), d.matrix, d.material.get(), d.submesh, d.layer, d.material->renderQueue(), dist});
    }
    // Opaque first (front to back spares fill), then see-through back to front.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        const bool at = a.queue >= 2500, bt = b.queue >= 2500;
        if (a.queue != b.queue && (at != bt || at)) return a.queue < b.queue;
        return at ? a.distance > b.distance : a.distance < b.distance;
    });
    for (const Item& item : items)
        DrawItem(graphics, camera, item, view, proj);

    if (const Vignette* v = camera.GetComponent<Vignette>(); v && v->isActiveAndEnabled() && v->intensity > 0)
        DrawVignette(v->intensity);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    if (target) {
        // Immediate-mode drawing and sampling work on the CPU copy: bring the GPU result back.
        std::vector<uint8_t> rgba(size_t(target->width()) * size_t(target->height()) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, target->width(), target->height(), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::vector<uint8_t>& dst = target->mutableData();
        if (target->format() == TextureFormat::R8)
            for (size_t i = 0; i < dst.size(); ++i)
                dst[i] = rgba[i * 4];
        else
            dst = std::move(rgba);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, mScreenWidth, mScreenHeight);
    }
}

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
    for (auto it = mTargets.begin(); it != mTargets.end();)
        if (mFrame - it->second.lastUsed > sEvictAfterFrames) {
            glDeleteFramebuffers(1, &it->second.fbo);
            glDeleteTextures(1, &it->second.color);
            glDeleteRenderbuffers(1, &it->second.depth);
            it = mTargets.erase(it);
        } else {
            ++it;
        }
}

void GlBackend::EndFrame(Graphics&) {
    if (mFrame % 60 == 0) Collect();
}

void GlBackend::DrawOverlay(Graphics& graphics, std::span<const OverlayLayer> layers) {
    mOverlay.Draw(graphics.screenWidth(), graphics.screenHeight(), layers,
                  [this](const Texture* texture) { return TextureFor(texture); });
}

std::shared_ptr<Texture> GlBackend::CaptureScreen() {
    auto shot = std::make_shared<Texture>(mScreenWidth, mScreenHeight, TextureFormat::RGBA32, "Screenshot");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // GL reads the bottom row first, the order textures keep.
    glReadPixels(0, 0, mScreenWidth, mScreenHeight, GL_RGBA, GL_UNSIGNED_BYTE, shot->mutableData().data());
    for (size_t i = 3; i < shot->data().size(); i += 4)
        shot->mutableData()[i] = 255;
    return shot;
}
