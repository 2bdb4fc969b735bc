/*
 * Builds a shared material from JSON text and registers that parser with the resource system. A
 * file that cannot be read, or text that is not a JSON object, yields null.
 */
#include "engine/physics/PhysicMaterialAsset.h"

#include <algorithm>

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

std::shared_ptr<PhysicMaterialAsset> PhysicMaterialAsset::FromJsonText(std::string_view text,
                                                                       std::string_view source) {
    std::string error;
    const nlohmann::json json = JsonRecord::ParseOrNull(text, &error);
    if (!json.is_object()) {
        // Valid JSON that is not an object, such as an array, ends here too; with an empty error
        // the colon is left out.
        Log::Warning("[Physics] physic material {} is not a JSON object{}{}; not loaded", source,
                     error.empty() ? "" : ": ", error);
        return nullptr;
    }
    PhysicMaterial material;
    // A friction of -0.5 becomes 0 and there is no upper limit, while a bounciness of 1.5 becomes
    // 1.
    material.friction = std::max(0.0f, JsonRecord::Float(json, "friction").ValueOr(material.friction));
    material.bounciness =
        std::clamp(JsonRecord::Float(json, "bounciness").ValueOr(material.bounciness), 0.0f, 1.0f);
    return std::make_shared<PhysicMaterialAsset>(material);
}

void PhysicMaterialAsset::RegisterLoader(Resources& resources) {
    resources.RegisterLoader<PhysicMaterialAsset>("PhysicMaterial", {"physicmaterial.json"},
                                                  [](const ResourceFile& file) {
                                                      const std::optional<std::string> text = file.ReadAll();
                                                      return text ? FromJsonText(*text, file.path) : nullptr;
                                                  });
}
