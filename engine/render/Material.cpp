/*
 * Holds property values by name on top of a shader's defaults. Colours, floats and vectors all
 * live in one Vec4 table, while textures and their scale and offset have tables of their own.
 * Setters accept names the shader does not declare; HasProperty is the way to ask.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : mName(std::move(name)), mShader(std::move(shader)) {
    ApplyDefaults();
}

void Material::setShader(std::shared_ptr<Shader> shader) {
    mShader = std::move(shader);
    ApplyDefaults();
}

void Material::ApplyDefaults() {
    if (!mShader) return;
    // Fills gaps only. Defaults taken from an earlier shader count as set, so if that one gave 0.5
    // and the new one says 1, the value stays 0.5. Textures are skipped, and an unset one reads as
    // null.
    for (const ShaderProperty& p : mShader->properties())
        if (p.type != ShaderPropertyType::Texture && !mValues.contains(p.name))
            mValues.emplace(p.name, p.defaultValue);
}

int Material::renderQueue() const {
    // Any negative override means none, not just -1.
    if (mRenderQueue >= 0) return mRenderQueue;
    return mShader ? mShader->renderQueue() : Shader::sOpaqueQueue;
}

bool Material::HasProperty(std::string_view name) const {
    return mShader && mShader->HasProperty(name);
}

Color Material::GetColor(std::string_view name) const {
    const auto it = mValues.find(name);
    // White leaves a tinted surface unchanged when nobody has set a colour.
    if (it == mValues.end()) return name == "_Color" ? Color::White() : Color::Clear();
    return {it->second.x, it->second.y, it->second.z, it->second.w};
}

void Material::SetColor(std::string_view name, Color value) {
    mValues.insert_or_assign(std::string(name), Vec4(value.r, value.g, value.b, value.a));
}

float Material::GetFloat(std::string_view name) const {
    const auto it = mValues.find(name);
    // Reads the first component, so asking for a colour as a float gives its red.
    return it == mValues.end() ? 0.0f : it->second.x;
}

void Material::SetFloat(std::string_view name, float value) {
    // Replaces the whole entry: a vector stored under the same name loses its y, z and w.
    mValues.insert_or_assign(std::string(name), Vec4(value, 0, 0, 0));
}

Vec4 Material::GetVector(std::string_view name) const {
    const auto it = mValues.find(name);
    return it == mValues.end() ? Vec4::Zero() : it->second;
}

void Material::SetVector(std::string_view name, Vec4 value) {
    mValues.insert_or_assign(std::string(name), value);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const auto it = mTextures.find(name);
    return it == mTextures.end() ? nullptr : it->second;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    mTextures.insert_or_assign(std::string(name), std::move(texture));
}

Vec2 Material::GetTextureScale(std::string_view name) const {
    const auto it = mTextureTransforms.find(name);
    return it == mTextureTransforms.end() ? Vec2::One() : Vec2(it->second.x, it->second.y);
}

void Material::SetTextureScale(std::string_view name, Vec2 scale) {
    // A new entry starts as scale 1, offset 0, so setting one half leaves the other neutral. Scale
    // (2, 3) followed by offset (0.5, 0) stores (2, 3, 0.5, 0).
    auto [it, added] = mTextureTransforms.try_emplace(std::string(name), Vec4(1, 1, 0, 0));
    it->second.x = scale.x;
    it->second.y = scale.y;
}

Vec2 Material::GetTextureOffset(std::string_view name) const {
    const auto it = mTextureTransforms.find(name);
    return it == mTextureTransforms.end() ? Vec2::Zero() : Vec2(it->second.z, it->second.w);
}

void Material::SetTextureOffset(std::string_view name, Vec2 offset) {
    auto [it, added] = mTextureTransforms.try_emplace(std::string(name), Vec4(1, 1, 0, 0));
    it->second.z = offset.x;
    it->second.w = offset.y;
}
