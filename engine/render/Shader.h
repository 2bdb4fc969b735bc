#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec4.h"

/// Which GPU program draws a shader; several named shaders can share one.
enum class ShaderProgram {
    Unlit,
    Lit,
    Transparent,
    Additive,
    Particle,
    Skybox,
    GroundShadow,
    Stamp,
    Brush,
    Ui,
    Curved,     // lit, bent with the curved world, and shaded by the ground shadow texture
    CurvedTint  // as Curved, but "_Color" is a tint blended over the texture by its alpha
};

enum class ShaderPropertyType { Color, Float, Vector, Texture };

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type;
    Vec4 defaultValue;  // colours as (r, g, b, a); floats in x
};

/// A named shader: the properties its materials have, its render queue and, for
/// immediate-mode drawing into render textures, one pixel function per pass.
class Shader {
public:
    /// dst: the target pixel now; texel: the main texture's sample; tint: the material's "_Color".
    using PixelPass = std::function<Color(Color dst, Color texel, Color tint)>;

    static constexpr int sOpaqueQueue = 2000;
    static constexpr int sTransparentQueue = 3000;

    Shader(std::string name, ShaderProgram program, std::vector<ShaderProperty> properties,
           int renderQueue = sOpaqueQueue);

    const std::string& name() const { return mName; }
    ShaderProgram program() const { return mProgram; }
    /// Drawn through the curved-world bend: the curved shaders and the stamped road under them.
    static bool Bends(ShaderProgram program) {
        return program == ShaderProgram::Curved || program == ShaderProgram::CurvedTint ||
               program == ShaderProgram::Stamp;
    }
    bool bends() const { return Bends(mProgram); }
    int renderQueue() const { return mRenderQueue; }
    const std::vector<ShaderProperty>& properties() const { return mProperties; }
    const ShaderProperty* FindProperty(std::string_view name) const;
    bool HasProperty(std::string_view name) const { return FindProperty(name) != nullptr; }

    /// Passes for immediate-mode drawing; a shader with none draws as "texel times tint, alpha blended".
    void SetPasses(std::vector<PixelPass> passes) { mPasses = std::move(passes); }
    int passCount() const { return mPasses.empty() ? 1 : int(mPasses.size()); }
    /// The pass at index, or the default blend for an index out of range.
    Color RunPass(int pass, Color dst, Color texel, Color tint) const;

private:
    std::string mName;
    ShaderProgram mProgram;
    std::vector<ShaderProperty> mProperties;
    int mRenderQueue;
    std::vector<PixelPass> mPasses;
};
