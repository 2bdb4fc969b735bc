/*
 * Holds a shader's description and runs its per-pixel passes on the CPU, falling back to alpha
 * blending when the pass index is out of range or its function is empty.
 */
#include "engine/render/Shader.h"

Shader::Shader(std::string name, ShaderProgram program, std::vector<ShaderProperty> properties,
               int renderQueue)
    : mName(std::move(name)), mProgram(program), mProperties(std::move(properties)),
      mRenderQueue(renderQueue) {}

const ShaderProperty* Shader::FindProperty(std::string_view name) const {
    for (const ShaderProperty& p : mProperties)
        if (p.name == name) return &p;
    return nullptr;
}

Color Shader::RunPass(int pass, Color dst, Color texel, Color tint) const {
    if (pass >= 0 && pass < int(mPasses.size()) && mPasses[size_t(pass)])
        return mPasses[size_t(pass)](dst, texel, tint);
    // Red 1 at alpha 0.5 over opaque black gives red 0.5 and alpha 0.5 + 1 * 0.5 = 1.
    const Color src = texel * tint;
    const float a = src.a;
    return {src.r * a + dst.r * (1 - a), src.g * a + dst.g * (1 - a), src.b * a + dst.b * (1 - a),
            a + dst.a * (1 - a)};
}
