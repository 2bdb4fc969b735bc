/*
 * Holds the GLSL text for the scene, sky, lens, vignette and interface. The overlay pair carries
 * its own version line; the other sources have none, so one must be put in front, along with the
 * defines that choose the world shader's branches. The world vertex stage passes on both the bent
 * and the flat position: lights measure from the bent one, while ground shadow and stamps are
 * placed by the flat one. The full-screen vertex stage supplies the vNdc that the sky, lens and
 * vignette read. Uniform names must match those looked up from C++, as GL silently ignores values
 * set on a location of -1.
 */
#include "engine/render/GlShaderSources.h"

// One source, specialised per program by defines. The vertex bend must match WorldBend::Apply.
const char* const GlShaderSources::sWorldVertex = R"(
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

// Light kind sits in uLightPos.w: below 0.5 directional, below 1.5 spot, otherwise point. Falloff
// is squared, so half the range leaves a quarter of the light. A spot fades between two cosines, y
// at the outer edge and z at the inner, so y must be the smaller. uLightCount may not exceed the
// array size of 4. Fog mode 1 is linear: from 10 to 30, depth 20 keeps half the colour; other
// nonzero modes are exponential. Additive surfaces fade to black instead of the fog colour, which
// would otherwise be added on top of the scene.
const char* const GlShaderSources::sWorldFragment = R"(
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
uniform float uShadowFactor;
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
uniform int uCoverage;
void main() {
    vec4 t = texture(uMainTex, vUv);
#ifdef UI
    // Glyph pages hold coverage in their one channel: the vertex colour shows through it.
    if (uCoverage == 1) t = vec4(1.0, 1.0, 1.0, t.r);
#endif
#ifdef TINT
    // The colour's alpha is how much of it replaces the texture's; the surface stays opaque.
    vec4 c = t * vColor;
    c.rgb = mix(c.rgb, uColor.rgb, uColor.a);
#else
    vec4 c = t * uColor * vColor;
#endif
#ifdef LIT
    c.rgb *= Lighting(normalize(vNormal));
#endif
#ifdef GROUND_SHADOW
    // The shadow texture lies flat over the road: width metres across x centred on 0, height
    // metres along z from the offset. Its colour darkens by its alpha; nothing outside it.
    if (uShadowParams.w > 0.5 && uShadowFactor > 0.0) {
        vec2 suv = vec2(vFlatWorld.x / max(uShadowParams.x, 1e-4) + 0.5, (vFlatWorld.z - uShadowParams.z) / max(uShadowParams.y, 1e-4));
        if (suv.x >= 0.0 && suv.x <= 1.0 && suv.y >= 0.0 && suv.y <= 1.0) {
            vec4 s = texture(uShadowMap, suv);
            c.rgb *= mix(vec3(1.0), s.rgb, clamp(s.a * uShadowFactor, 0.0, 1.0));
        }
    }
#endif
#ifdef STAMP
    vec2 st = vec2(vFlatWorld.x * uStampTexel.x + 0.5, (vFlatWorld.z - uStampOffsetZ) * uStampTexel.y);
    if (uStampTexel.w > 0.0 && st.x >= 0.0 && st.x <= 1.0 && st.y >= 0.0 && st.y <= 1.0)
        c.rgb *= 1.0 - 0.6 * texture(uStampTex, st).r;
#endif
#ifdef ADDITIVE
    c.rgb = Fog(c.rgb * c.a, vec3(0.0));
#elif defined(UI)
    // Interface in the scene (signs, bars over heads) stays readable in fog.
#else
    c.rgb = Fog(c.rgb, uFogColor.rgb);
#endif
    oColor = c;
}
)";

// Needs no vertex data: drawing three vertices gives the corners (-1, -1), (3, -1) and (-1, 3),
// one triangle that covers the whole screen, with vNdc running from -1 to 1 across the visible
// part. Core profile still wants some vertex array bound. Depth comes out as exactly 1, the far
// plane, so a strict less-than test against a cleared depth buffer would reject every pixel.
const char* const GlShaderSources::sFullScreenVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Takes the pixel's point on the far plane back to world space and subtracts the camera position
// to get the view direction. The matrix must therefore invert projection times view with the
// camera's translation included. The square root makes the colour change fastest near the horizon:
// a direction with y 0.25 is already halfway to the top colour.
const char* const GlShaderSources::sSkyboxFragment = R"(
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
const char* const GlShaderSources::sOverlayVertex = R"(#version 330 core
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

// The clip limit lies just above 1/255, so in 8-bit terms alpha 0 and 1 are discarded and 2 is
// kept. A discarded pixel leaves the stencil alone, which lets a mask follow its image's shape
// instead of its quad. Colour leaves with alpha not multiplied in, as the source-alpha blending in
// GlOverlay::Draw expects.
const char* const GlShaderSources::sOverlayFragment = R"(#version 330 core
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

// uLens: x = blur (blur times spread), y = chromatic aberration. Both act from a third of the way
// out and grow to the corners: at 1 the blur reaches 24 pixels there and each unit of aberration
// moves red outward and blue inward by 3 pixels.
const char* const GlShaderSources::sLensFragment = R"(
in vec2 vNdc;
uniform sampler2D uMainTex;
uniform vec2 uLens;
uniform vec2 uTexel;
out vec4 oColor;
const vec2 sTaps[8] = vec2[8](vec2(1.0, 0.0), vec2(0.7071, 0.7071), vec2(0.0, 1.0), vec2(-0.7071, 0.7071),
                              vec2(-1.0, 0.0), vec2(-0.7071, -0.7071), vec2(0.0, -1.0), vec2(0.7071, -0.7071));
vec3 Split(vec2 uv, vec2 shift) {
    return vec3(texture(uMainTex, uv + shift).r, texture(uMainTex, uv).g, texture(uMainTex, uv - shift).b);
}
void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    float edge = smoothstep(0.33, 1.0, length(vNdc) * 0.7071);
    vec2 shift = vNdc * 0.7071 * uLens.y * edge * 3.0 * uTexel;
    float radius = uLens.x * edge * 24.0;
    vec3 sum = Split(uv, shift);
    for (int i = 0; i < 8; ++i)
        sum += Split(uv + sTaps[i] * radius * uTexel, shift);
    oColor = vec4(sum / 9.0, 1.0);
}
)";

const char* const GlShaderSources::sVignetteFragment = R"(
in vec2 vNdc;
uniform float uVignette;
out vec4 oColor;
void main() {
    float r = length(vNdc) * 0.7071;
    oColor = vec4(0.0, 0.0, 0.0, uVignette * smoothstep(0.35, 1.0, r));
}
)";
