#pragma once
#include <memory>
#include <string_view>

#include "engine/resources/Resource.h"

class Material;
class Resources;
class World;

/// A material shared by resource path (NAME.material.json):
///     {"shader": "Standard", "color": "#FF8800", "mainTexture": "Textures/Wood",
///      "mainTextureScale": [2, 2], "mainTextureOffset": [0, 0], "floats": {"_SMFactor": 1},
///      "colors": {"_TopColor": [0.3, 0.5, 0.9]}}
/// Every key is optional; the shader defaults to "Standard". Skyboxes are this format with the
/// "Skybox/Gradient" shader and its "_TopColor", "_HorizonColor" and "_BottomColor" colours.
/// The material is named after the file ("Materials/Steel" -> "Steel").
class MaterialAsset final : public Resource {
public:
    explicit MaterialAsset(std::shared_ptr<Material> material) : mMaterial(std::move(material)) {}

    /// Never null for a loaded asset; every renderer that loads the path shares it.
    const std::shared_ptr<Material>& material() const { return mMaterial; }

    /// Null (after a "[Render]" warning naming `source`) for text that is not a JSON object.
    /// Bad values warn and keep the shader's defaults; shaders are found through the world's
    /// Graphics, textures through its resource store.
    static std::shared_ptr<MaterialAsset> FromJsonText(std::string_view text, std::string_view source,
                                                       World& world);
    /// Shaders live in the world's Graphics, so the loader needs the world besides its store.
    static void RegisterLoader(Resources& resources, World& world);

private:
    std::shared_ptr<Material> mMaterial;
};
