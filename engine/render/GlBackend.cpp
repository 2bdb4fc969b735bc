#include "engine/render/GlBackend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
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

// One source, specialised per program by defines. The vertex bend must match WorldBend::Apply.
const char* sVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProj;
uniform vec3 uCamPos;
uniform vec3 uBend;
uniform vec4 uMainTexST;
out vec3 vWorld;
out vec3 vFlatWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
vec3 Bend(vec3 p) {
    float d = (p.z - uCamPos.z) * 0.01;
    float a = max(d, 0.0) * 2.0 * uBend.z;
    float c = cos(a), s = sin(a);
    return vec3(p.x * c - p.y * s + d * d * uBend.x * 32.0, p.y * c + p.x * s + d * d * uBend.y, p.z);
}
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vFlatWorld = w.xyz;
#ifdef BEND
    w.xyz = Bend(w.xyz);
#endif
    vWorld = w.xyz;
    vNormal = mat3(uModel) * aNormal;
    vUv = aUv * uMainTexST.xy + uMainTexST.zw;
    vColor = aColor;
    vec4 viewPos = uView * w;
    vDepth = viewPos.z;
    gl_Position = uProj * viewPos;
}
)";

const char* sFragment = R"(
in vec3 vWorld;
in vec3 vFlatWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vDepth;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform int uFogMode;
uniform vec4 uFogColor;
uniform vec3 uFogParams;
uniform int uLightCount;
uniform vec4 uLightPos[4];
uniform vec3 uLightDir[4];
uniform vec3 uLightColor[4];
uniform vec4 uLightParams[4];
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform sampler2D uShadowMap;
uniform vec4 uShadowParams;
uniform sampler2D uStampTex;
uniform float uStampOffsetZ;
uniform vec4 uStampTexel;
out vec4 oColor;
vec3 Lighting(vec3 n) {
    vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
    vec3 sum = ambient;
    for (int i = 0; i < uLightCount; ++i) {
        if (uLightPos[i].w < 0.5) {
            sum += uLightColor[i] * max(dot(n, -uLightDir[i]), 0.0);
        } else {
            vec3 toLight = uLightPos[i].xyz - vWorld;
            float dist = length(toLight);
            vec3 l = toLight / max(dist, 1e-4);
            float range = uLightParams[i].x;
            float atten = clamp(1.0 - dist / range, 0.0, 1.0);
            atten *= atten;
            if (uLightPos[i].w < 1.5) {
                float c = dot(-l, uLightDir[i]);
                atten *= smoothstep(uLightParams[i].y, uLightParams[i].z, c);
            }
            sum += uLightColor[i] * max(dot(n, l), 0.0) * atten;
        }
    }
    return sum;
}
vec3 Fog(vec3 c, vec3 fogColor) {
    if (uFogMode == 0) return c;
    float d = max(vDepth, 0.0);
    float keep = uFogMode == 1 ? clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0)
                               : exp(-uFogParams.z * d);
    return mix(fogColor, c, keep);
}
void main() {
    vec4 c = texture(uMainTex, vUv) * uColor * vColor;
#ifdef LIT
    c.rgb *= Lighting(normalize(vNormal));
#endif
#ifdef GROUND_SHADOW
    if (uShadowParams.w > 0.5) {
        vec2 suv = vec2(vFlatWorld.x / max(uShadowParams.x, 1e-4) + 0.5, (vFlatWorld.z - uShadowParams.z) / max(uShadowParams.y, 1e-4));
        c.rgb *= 1.0 - 0.5 * texture(uShadowMap, suv).a;
    }
#endif
#ifdef STAMP
    vec2 st = vec2(vFlatWorld.x * uStampTexel.x + 0.5, (vFlatWorld.z - uStampOffsetZ) * uStampTexel.y);
    if (uStampTexel.w > 0.0 && st.x >= 0.0 && st.x <= 1.0 && st.y >= 0.0 && st.y <= 1.0)
        c.rgb *= 1.0 - 0.6 * texture(uStampTex, st).r;
#endif
#ifdef ADDITIVE
    c.rgb = Fog(c.rgb * c.a, vec3(0.0));
#else
    c.rgb = Fog(c.rgb, uFogColor.rgb);
#endif
    oColor = c;
}
)";

const char* sFullScreenVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* sSkyboxFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uBottom;
out vec4 oColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCamPos);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon.rgb, uTop.rgb, sqrt(dir.y)) : mix(uHorizon.rgb, uBottom.rgb, sqrt(-dir.y));
    oColor = vec4(c, 1.0);
}
)";

// The interface: screen pixels (origin bottom-left, like GL's window) straight to clip space.
const char* sOverlayVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* sOverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uCoverage;
uniform int uAlphaClip;
out vec4 oColor;
void main() {
    vec4 t = texture(uTex, vUv);
    if (uCoverage == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    vec4 c = t * vColor;
    // A mask's see-through pixels must not mark the stencil.
    if (uAlphaClip == 1 && c.a < 0.004) discard;
    oColor = c;
}
)";

const char* sVignetteFragment = R"(
in vec2 vNdc;
uniform float uVignette;
out vec4 oColor;
void main() {
    float r = length(vNdc) * 0.7071;
    oColor = vec4(0.0, 0.0, 0.0, uVignette * smoothstep(0.35, 1.0, r));
}
)";

unsigned Compile(GLenum type, const std::string& source) {
    const unsigned s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("[Render] shader does not compile: {}", log);
    }
    return s;
}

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
    if (mOverlay.program) {
        glDeleteProgram(mOverlay.program);
        glDeleteVertexArrays(1, &mOverlay.vao);
        glDeleteBuffers(1, &mOverlay.vbo);
        glDeleteBuffers(1, &mOverlay.ebo);
        glDeleteSamplers(1, &mOverlay.linear);
        glDeleteSamplers(1, &mOverlay.nearest);
    }
    glDeleteTextures(1, &mWhite);
    glDeleteVertexArrays(1, &mEmptyVao);
}

GlBackend::Program& GlBackend::ProgramFor(int index) {
    Program& p = mPrograms[size_t(index)];
    if (p.id) return p;
    std::string defines = "#version 330 core\n";
    std::string vertex = sVertex, fragment = sFragment;
    if (index == sSkyboxProgram || index == int(ShaderProgram::Skybox)) {
        vertex = sFullScreenVertex;
        fragment = sSkyboxFragment;
    } else if (index == sVignetteProgram) {
        vertex = sFullScreenVertex;
        fragment = sVignetteFragment;
    } else {
        const auto kind = ShaderProgram(index);
        if (IsWorldProgram(kind)) defines += "#define BEND\n";
        if (kind == ShaderProgram::Lit || kind == ShaderProgram::GroundShadow || kind == ShaderProgram::Stamp)
            defines += "#define LIT\n";
        if (kind == ShaderProgram::GroundShadow) defines += "#define GROUND_SHADOW\n";
        if (kind == ShaderProgram::Stamp) defines += "#define STAMP\n";
        if (kind == ShaderProgram::Additive) defines += "#define ADDITIVE\n";
    }
    const unsigned vs = Compile(GL_VERTEX_SHADER, defines + vertex);
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, defines + fragment);
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    int ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        Log::Error("[Render] shader program does not link: {}", log);
    }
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

void GlBackend::SetUpOverlay() {
    const unsigned vs = Compile(GL_VERTEX_SHADER, sOverlayVertex);
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, sOverlayFragment);
    Overlay& o = mOverlay;
    o.program = glCreateProgram();
    glAttachShader(o.program, vs);
    glAttachShader(o.program, fs);
    glLinkProgram(o.program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    int ok = 0;
    glGetProgramiv(o.program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(o.program, sizeof log, nullptr, log);
        Log::Error("[Render] interface shader does not link: {}", log);
    }
    o.screen = glGetUniformLocation(o.program, "uScreen");
    o.texture = glGetUniformLocation(o.program, "uTex");
    o.coverage = glGetUniformLocation(o.program, "uCoverage");
    o.alphaClip = glGetUniformLocation(o.program, "uAlphaClip");

    glGenVertexArrays(1, &o.vao);
    glGenBuffers(1, &o.vbo);
    glGenBuffers(1, &o.ebo);
    glBindVertexArray(o.vao);
    glBindBuffer(GL_ARRAY_BUFFER, o.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, o.ebo);
    static_assert(sizeof(OverlayVertex) == 9 * sizeof(float),
                  "the attribute layout below assumes packed floats");
    const GLsizei stride = sizeof(OverlayVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);

    // Textures shared with the 3D view may repeat; an interface quad must not bleed in the
    // opposite edge of its image, so the overlay samples through clamped samplers.
    for (unsigned* sampler : {&o.linear, &o.nearest}) {
        const GLint filter = sampler == &o.linear ? GL_LINEAR : GL_NEAREST;
        glGenSamplers(1, sampler);
        glSamplerParameteri(*sampler, GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(*sampler, GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
}

void GlBackend::DrawOverlayBatch(const OverlayBatch& batch) {
    if (batch.indexCount == 0) return;
    if (batch.clipEnabled) {
        const Rect& r = batch.clipRect;
        const int x0 = int(std::floor(r.x)), y0 = int(std::floor(r.y));
        const int x1 = int(std::ceil(r.x + r.width)), y1 = int(std::ceil(r.y + r.height));
        glEnable(GL_SCISSOR_TEST);
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glStencilFunc(GL_EQUAL, batch.stencilDepth, 0xFF);
    switch (batch.kind) {
    case OverlayBatchKind::Draw:
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        break;
    case OverlayBatchKind::StencilWrite:
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        break;
    case OverlayBatchKind::StencilPop:
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
        break;
    }
    const bool color = batch.colorWrite && batch.kind != OverlayBatchKind::StencilPop;
    glColorMask(color, color, color, color);
    glUniform1i(mOverlay.alphaClip, batch.kind == OverlayBatchKind::Draw ? 0 : 1);
    const Texture* texture = batch.texture.get();
    glUniform1i(mOverlay.coverage, texture && texture->format() == TextureFormat::R8 ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(texture));
    glBindSampler(0, texture && !texture->bilinear() ? mOverlay.nearest : mOverlay.linear);
    glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(size_t(batch.firstIndex) * sizeof(uint32_t)));
}

void GlBackend::DrawOverlay(Graphics& graphics, std::span<const OverlayLayer> layers) {
    if (layers.empty()) return;
    if (!mOverlay.program) SetUpOverlay();
    const int width = graphics.screenWidth(), height = graphics.screenHeight();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends over the 3D view; the window's alpha only accumulates coverage.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glUseProgram(mOverlay.program);
    glUniform2f(mOverlay.screen, float(std::max(width, 1)), float(std::max(height, 1)));
    glUniform1i(mOverlay.texture, 0);
    glBindVertexArray(mOverlay.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mOverlay.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mOverlay.ebo);
    for (const OverlayLayer& layer : layers) {
        if (layer.batches.empty() || layer.indices.empty()) continue;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(layer.vertices.size() * sizeof(OverlayVertex)),
                     layer.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(layer.indices.size() * sizeof(uint32_t)),
                     layer.indices.data(), GL_STREAM_DRAW);
        for (const OverlayBatch& batch : layer.batches)
            DrawOverlayBatch(batch);
    }
    glBindVertexArray(0);
    glBindSampler(0, 0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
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
