#pragma once
#include <memory>

class ObjectTemplate;

/// The settings popup's holder, "UI/OutGameSettingsResources" ({"prefab": template path}).
class OutGameSettingsResources {
public:
    static constexpr const char* sHolderName = "OutGameSettingsResources";
    static constexpr const char* sMissingMessage =
        "Out-of-game settings prefab is missing. Check Resources/UI/OutGameSettingsResources; legacy "
        "settings will not be shown silently.";

    OutGameSettingsResources() = delete;

    /// `templateOverride` when given, else the holder's template; throws InvalidOperation with
    /// sMissingMessage when neither is there. There is deliberately no older layout to fall back on.
    static std::shared_ptr<ObjectTemplate> Resolve(std::shared_ptr<ObjectTemplate> templateOverride);
};
