#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec4.h"

class Shader;
class Texture;

/// A shader plus property values. Copying makes an independent instance (a renderer's own
/// material); sharing the std::shared_ptr shares it.
class Material {
public:
    /// Starts with the shader's default values.
    explicit Material(std::shared_ptr<Shader> shader, std::string name = {});

    const std::string& name() const { return mName; }
    void setName(std::string name) { mName = std::move(name); }
    const std::shared_ptr<Shader>& shader() const { return mShader; }
    /// Values already set stay; properties the new shader adds take its defaults.
    void setShader(std::shared_ptr<Shader> shader);
    /// The shader's queue unless overridden (-1 restores the shader's).
    int renderQueue() const;
    void setRenderQueue(int queue) { mRenderQueue = queue; }

    /// The shader declares the property.
    bool HasProperty(std::string_view name) const;

    /// Unset values read as zero (white for "_Color"), null textures, scale 1 and offset 0.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    Vec4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vec4 value);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    Vec2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vec2 scale);
    Vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vec2 offset);

    // The common names.
    Color color() const { return GetColor("_Color"); }
    void setColor(Color c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

    /// Every value, for backends: colours, floats and vectors share one table.
    const std::map<std::string, Vec4, std::less<>>& values() const { return mValues; }
    const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& textures() const { return mTextures; }

private:
    void ApplyDefaults();

    std::string mName;
    std::shared_ptr<Shader> mShader;
    int mRenderQueue = -1;
    std::map<std::string, Vec4, std::less<>> mValues;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> mTextures;
    std::map<std::string, Vec4, std::less<>> mTextureTransforms;  // (scale x, scale y, offset x, offset y)
};
