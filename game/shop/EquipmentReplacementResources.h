#pragma once
#include <memory>

class ObjectTemplate;

/// The holder of the one layout the item change and try-out popups share,
/// "UI/EquipmentReplacementResources" ({"prefab": template path}).
class EquipmentReplacementResources {
public:
    static constexpr const char* sHolderName = "EquipmentReplacementResources";
    static constexpr const char* sMissingMessage = "EquipmentReplacementResources prefab missing.";

    EquipmentReplacementResources() = delete;

    /// The layout template; throws InvalidOperation with sMissingMessage when the holder or the
    /// template is missing.
    static std::shared_ptr<ObjectTemplate> Resolve();
};
