#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Vec4.h"

class Texture;

/// Values every shader reads, by name: the world bend, the ground shadow, the stamp texture.
class ShaderGlobals {
public:
    /// 0 when never set.
    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    void SetFloat(std::string_view name, float value) { SetVector(name, Vec4(value, 0, 0, 0)); }
    Vec4 GetVector(std::string_view name) const {
        const auto it = mValues.find(name);
        return it == mValues.end() ? Vec4::Zero() : it->second;
    }
    void SetVector(std::string_view name, Vec4 value) { mValues.insert_or_assign(std::string(name), value); }
    /// Null when never set or cleared.
    std::shared_ptr<Texture> GetTexture(std::string_view name) const {
        const auto it = mTextures.find(name);
        return it == mTextures.end() ? nullptr : it->second;
    }
    /// A null texture clears the value.
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
        if (texture)
            mTextures.insert_or_assign(std::string(name), std::move(texture));
        else if (const auto it = mTextures.find(name); it != mTextures.end())
            mTextures.erase(it);
    }

    const std::map<std::string, Vec4, std::less<>>& values() const { return mValues; }
    const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& textures() const { return mTextures; }

private:
    std::map<std::string, Vec4, std::less<>> mValues;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> mTextures;
};
