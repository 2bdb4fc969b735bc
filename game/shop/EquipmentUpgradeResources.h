#pragma once
#include <memory>

class ObjectTemplate;

/// The holder of the shop's item detail layout, "UI/EquipmentUpgradeResources"
/// ({"prefab": template path}).
class EquipmentUpgradeResources {
public:
    static constexpr const char* sHolderPath = "UI/EquipmentUpgradeResources";
    static constexpr const char* sLayoutPath = "UI/Prefabs_1/Popup2/EquipmentUpgradePanel";
    static constexpr const char* sMissingMessage =
        "EquipmentUpgradeResources is missing its prefab reference.";

    EquipmentUpgradeResources() = delete;

    /// The holder's template, else the layout at its usual path; throws InvalidOperation with
    /// sMissingMessage when neither loads.
    static std::shared_ptr<ObjectTemplate> Resolve();
};
