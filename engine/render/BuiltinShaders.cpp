#include "engine/render/BuiltinShaders.h"

#include <algorithm>
#include <memory>

#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"

namespace {

ShaderProperty ColorProp(const char* name, Color c = Color::White()) {
    return {name, ShaderPropertyType::Color, Vec4(c.r, c.g, c.b, c.a)};
}
ShaderProperty FloatProp(const char* name, float v) {
    return {name, ShaderPropertyType::Float, Vec4(v, 0, 0, 0)};
}
ShaderProperty TextureProp(const char* name) {
    return {name, ShaderPropertyType::Texture, Vec4::Zero()};
}

void Add(Graphics& g, const char* name, ShaderProgram program, std::vector<ShaderProperty> props,
         int queue = Shader::sOpaqueQueue) {
    g.RegisterShader(std::make_shared<Shader>(name, program, std::move(props), queue));
}

}  // namespace

void BuiltinShaders::RegisterAll(Graphics& g) {
    const int transparent = Shader::sTransparentQueue;
    Add(g, "Unlit/Color", ShaderProgram::Unlit, {ColorProp("_Color")});
    Add(g, "Unlit/Texture", ShaderProgram::Unlit, {TextureProp("_MainTex"), ColorProp("_Color")});
    Add(g, "Unlit/Transparent", ShaderProgram::Transparent, {TextureProp("_MainTex"), ColorProp("_Color")},
        transparent);
    Add(g, "Standard", ShaderProgram::Lit, {TextureProp("_MainTex"), ColorProp("_Color")});
    // Only the curved shaders (and the stamped road under them) follow the world bend; the
    // game's material conversion looks for these names. "_SMFactor" is how much the ground
    // shadow texture darkens the surface: 0 ignores it, 1 takes it whole.
    Add(g, "Custom/Curved Diffuse", ShaderProgram::Curved,
        {TextureProp("_MainTex"), ColorProp("_Color"), FloatProp("_SMFactor", 0)});
    // Riders: "_Color" is a tint whose alpha is its weight, so (1, 1, 0, 0) leaves the skin as it is.
    Add(g, "Custom/Curved Tint", ShaderProgram::CurvedTint,
        {TextureProp("_MainTex"), ColorProp("_Color", Color(1, 1, 1, 0)), FloatProp("_SMFactor", 0)});
    // Normal maps are accepted and not drawn: the look does not depend on them.
    Add(g, "Custom/Curved Bump", ShaderProgram::Curved,
        {TextureProp("_MainTex"), ColorProp("_Color"), FloatProp("_SMFactor", 0), TextureProp("_Normalmap")});
    Add(g, "Custom/Ground Shadow", ShaderProgram::GroundShadow,
        {TextureProp("_MainTex"), ColorProp("_Color")});
    Add(g, "Custom/Stamp Road", ShaderProgram::Stamp, {TextureProp("_MainTex"), ColorProp("_Color")});
    Add(g, "Particles/Additive", ShaderProgram::Additive, {TextureProp("_MainTex"), ColorProp("_Color")},
        transparent);
    Add(g, "Particles/Alpha Blended", ShaderProgram::Particle, {TextureProp("_MainTex"), ColorProp("_Color")},
        transparent);
    Add(g, "Hidden/ShowcasePlanarShadow", ShaderProgram::Transparent,
        {ColorProp("_Color", Color(0, 0, 0, 0.38f))}, transparent);
    Add(g, "Skybox/Gradient", ShaderProgram::Skybox,
        {ColorProp("_TopColor", Color(0.35f, 0.55f, 0.9f)),
         ColorProp("_HorizonColor", Color(0.85f, 0.9f, 1.0f)),
         ColorProp("_BottomColor", Color(0.45f, 0.45f, 0.5f))});
    Add(g, "UI/Default", ShaderProgram::Ui, {TextureProp("_MainTex"), ColorProp("_Color")}, transparent);
    Add(g, "Sprites/Default", ShaderProgram::Transparent, {TextureProp("_MainTex"), ColorProp("_Color")},
        transparent);

    // The ground-mark brush works in one channel: red is how marked a road pixel is (0 clean,
    // 1 fully marked). A stamp lays the brush's coverage (red times alpha) down with a strength
    // from the tint's red channel, so wider marks read darker.
    auto brush =
        std::make_shared<Shader>("Custom/Brush", ShaderProgram::Brush,
                                 std::vector<ShaderProperty>{TextureProp("_MainTex"), ColorProp("_Color")});
    brush->SetPasses({
        [](Color dst, Color texel, Color tint) {
            const float w = std::clamp(texel.r * texel.a * tint.r, 0.0f, 1.0f);
            return Color(dst.r + (1 - dst.r) * w, dst.g, dst.b, dst.a + (1 - dst.a) * w);
        },
        [](Color, Color, Color) { return Color::Clear(); },
        [](Color, Color texel, Color) { return texel; },
    });
    g.RegisterShader(std::move(brush));
}
