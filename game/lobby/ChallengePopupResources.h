#pragma once
#include <memory>

class ObjectTemplate;

/// The challenge popup's holder, "UI/ChallengePopupResources" ({"prefab": template path}), with
/// the layout's own path as the fallback.
class ChallengePopupResources {
public:
    static constexpr const char* sHolderName = "ChallengePopupResources";
    static constexpr const char* sTemplatePath = "UI/Prefabs_1/Popup3/ChallengePopupPanel";
    static constexpr const char* sMissingMessage = "ChallengePopupResources is missing its prefab reference.";

    ChallengePopupResources() = delete;

    /// The holder's template, else the template at sTemplatePath; throws InvalidOperation with
    /// sMissingMessage when neither loads.
    static std::shared_ptr<ObjectTemplate> Resolve();
};
