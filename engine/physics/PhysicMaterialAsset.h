#pragma once
#include <memory>
#include <string_view>

#include "engine/physics/PhysicMaterial.h"
#include "engine/resources/Resource.h"

class Resources;

/// A physic material shared by path (NAME.physicmaterial.json): {"friction": 0.6, "bounciness": 0}.
/// A missing value keeps PhysicMaterial's default.
class PhysicMaterialAsset final : public Resource {
public:
    explicit PhysicMaterialAsset(const PhysicMaterial& material) : mMaterial(material) {}

    const PhysicMaterial& material() const { return mMaterial; }

    /// Null (after a "[Physics]" warning naming `source`) for text that is not a JSON object.
    static std::shared_ptr<PhysicMaterialAsset> FromJsonText(std::string_view text, std::string_view source);
    static void RegisterLoader(Resources& resources);

private:
    PhysicMaterial mMaterial;
};
